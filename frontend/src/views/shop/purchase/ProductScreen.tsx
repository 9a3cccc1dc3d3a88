// The first screen: what the product is, why it may not be bought, and the Buy button.

import { PathImage } from "../../../kit/ArtSlot";
import { useStoreServices } from "../../../kit/store-services";
import { sparksText } from "../../../kit/format";
import { currentQuote, problemMessage, type Facts } from "../purchase-flow";
import { useShopState, type OpenDialog, type Product } from "../shop-context";
import type { Purchase } from "../use-purchase";
import { CheckStatus } from "./CheckStatus";
import { EligibilityBlock } from "./EligibilityBlock";

export interface ProductScreenProps {
  product: Product;
  facts: Facts;
  opened: OpenDialog;
  purchase: Purchase;
  blocked: boolean;
  onBuy(): void;
}

export function ProductScreen({ product, facts, opened, purchase, blocked, onBuy }: ProductScreenProps) {
  const { shell } = useStoreServices();
  const { closeProduct } = useShopState();
  const state = purchase.state;
  const problem = state?.problem ?? null;
  const message = problem === "item_changed" || problem === "price_changed" ? null : problemMessage(problem, product);
  const otherPending = problem === "purchase_pending" && state?.purchase && !currentQuote(state, product);
  const name = product.kind === "item" ? product.item.name : product.bundle.name;
  const ownedIds = new Set(product.kind === "bundle" ? (product.personal?.ownedItemIds ?? []) : []);
  return (
    <>
      {product.kind === "item" ? (
        <p>{product.item.description}</p>
      ) : (
        <>
          <p>{product.bundle.description}</p>
          <ul class="shop-bundle-lines" aria-label={`In ${product.bundle.name}`}>
            {product.bundle.contents.map((line) => (
              <li key={line.itemId}>
                <PathImage path={line.image ?? null} class="shop-bundle-line-art" />
                <span>{line.name}</span>
                {line.quantity > 1 ? <span>{` × ${line.quantity}`}</span> : null}
                {ownedIds.has(line.itemId) ? <span class="shop-owned-chip">Owned</span> : null}
              </li>
            ))}
          </ul>
        </>
      )}
      <p class="shop-note">What you buy stays with your Orlume account.</p>
      {blocked ? <EligibilityBlock /> : null}
      {message ? (
        <div class="notice" role="status">
          <strong>{message.title}</strong> <span>{message.text}</span>
        </div>
      ) : null}
      <div class="dialog-actions">
        {opened.openGame ? (
          <button
            type="button"
            class="button button-quiet"
            onClick={() => {
              closeProduct();
              shell.navigate("discover", { game: product.kind === "item" ? product.item.gameId : product.gameId });
            }}
          >
            Open game
          </button>
        ) : null}
        {otherPending || (state?.saved && problem) ? <CheckStatus purchase={purchase} /> : null}
        {facts.buyable ? (
          <button
            type="button"
            class="button button-primary"
            aria-label={
              purchase.running?.startsWith("review") ? undefined : `Buy ${name} for ${sparksText(facts.price)}`
            }
            disabled={purchase.busy || blocked}
            onClick={onBuy}
          >
            {purchase.running?.startsWith("review") ? "Getting your purchase ready…" : "Buy"}
          </button>
        ) : null}
      </div>
    </>
  );
}
