// The purchase dialog: the product, then the screen of the item-shop state (a quote to approve, a
// purchase being confirmed, its outcome, or the product itself), and the buttons that move it on.

import { useEffect, useRef } from "preact/hooks";
import type { ItemQuote } from "../../native/shop-records";
import { ModalDialog } from "../../kit/ModalDialog";
import { PathImage } from "../../kit/ArtSlot";
import { useStoreServices } from "../../kit/store-services";
import { bundleOffer, endsText, itemPrice, ownedLine, sparksText } from "./price-rules";
import { currentQuote, endedTitle, problemMessage, productFacts, reviewAction, screenOf, settled, type Facts } from "./purchase-flow";
import { ALLOWED, advanceStore, closeProduct, productMark, useSpendingEligibility, type OpenDialog, type Product } from "./shop-context";
import { SparksAmount, SparksPriceBlock, useNow } from "./SparksPrice";
import { usePurchase, type Purchase } from "./use-purchase";

const SAVED_ERROR = "We couldn’t confirm this purchase. Check its status before buying again.";

function productName(product: Product): string {
  return product.kind === "item" ? product.item.name : product.bundle.name;
}

function gameTitle(product: Product): string | null {
  return product.kind === "item" ? (product.item.gameTitle ?? null) : product.gameTitle;
}

export function PurchaseDialog({ opened }: { opened: OpenDialog }) {
  const { product } = opened;
  const { shell, player } = useStoreServices();
  const now = useNow();
  const eligibility = useSpendingEligibility();
  const purchase = usePurchase(product);
  const { state, busy, perform } = purchase;
  const facts = productFacts(product, now, state?.problem ?? null);
  const allowed = eligibility === ALLOWED;
  const forbidden = state?.problem === "forbidden" || currentQuote(state, product)?.errorCode === "forbidden";

  // On opening, once the player is known: the quote at once when buying at once, else the state.
  const started = useRef(false);
  useEffect(() => {
    if (started.current || !player || (opened.buyAtOnce && eligibility === null)) return;
    started.current = true;
    const review = opened.buyAtOnce && allowed && facts.buyable ? reviewAction(product, facts) : null;
    void perform(review ?? { kind: "read" });
  }, [player, eligibility]);

  const quote = currentQuote(state, product);
  const declineWaiting = async () => {
    if (quote?.state === "awaiting_approval") await perform({ kind: "decline", requestId: quote.requestId });
  };
  const close = () => {
    if (!busy && quote) {
      if (quote.state === "awaiting_approval") void perform({ kind: "decline", requestId: quote.requestId });
      else if (settled(quote)) void perform({ kind: "finish", requestId: quote.requestId });
    }
    closeProduct();
  };
  const done = async () => {
    if (!quote) return closeProduct();
    const answer = await perform({ kind: "finish", requestId: quote.requestId });
    if (answer && !answer.saved) closeProduct();
  };
  const toSparks = async (first: () => Promise<unknown>) => {
    await first();
    closeProduct();
    shell.goToSparks(productName(product), productMark(product));
  };
  const refresh = async () => {
    await declineWaiting();
    closeProduct();
    advanceStore();
  };
  const buy = () => {
    if (!player) return shell.requestSignIn({ title: "Sign in to buy this" });
    const review = reviewAction(product, facts);
    if (review) void perform(review);
  };

  const screen = screenOf(state, product, facts);
  // Until the sparks state answers, spending counts as allowed; the daemon refuses it otherwise.
  const blocked = Boolean(player) && ((eligibility !== null && !allowed) || forbidden);
  return (
    <ModalDialog title={productName(product)} onClose={close} busy={busy} extraClass="item-detail">
      <ProductHead product={product} facts={facts} now={now} />
      <div class="purchase-screen" aria-live="polite">
        {screen.kind === "changed" ? (
          <>
            <h3>{screen.message.title}</h3>
            <p>{screen.message.text}</p>
            <div class="dialog-actions">
              <button type="button" class="button button-primary" disabled={busy} onClick={() => void refresh()}>
                Refresh Store
              </button>
            </div>
          </>
        ) : screen.kind === "approval" ? (
          <Approval
            product={product}
            quote={screen.quote}
            short={screen.short}
            purchase={purchase}
            blocked={forbidden}
            onCancel={close}
            onSparks={() => void toSparks(declineWaiting)}
          />
        ) : screen.kind === "waiting" ? (
          <>
            <p>
              {screen.quote.state === "manual_review"
                ? "Your purchase is being reviewed. Don’t buy again."
                : purchase.slow
                  ? "This is taking longer than usual. Your purchase is saved. Check its status without buying again."
                  : "Confirming your purchase. Don’t buy again."}
            </p>
            <div class="dialog-actions">
              <CheckStatus purchase={purchase} />
            </div>
          </>
        ) : screen.kind === "purchased" ? (
          <>
            <h3>Purchase complete</h3>
            <p>{product.kind === "bundle" ? "Your items have been delivered." : "Your item has been delivered."}</p>
            <div class="dialog-actions">
              <button type="button" class="button button-quiet" onClick={() => { closeProduct(); shell.navigate("purchases"); }}>
                View purchases
              </button>
              <button type="button" class="button button-primary" disabled={busy} onClick={() => void done()}>
                Done
              </button>
            </div>
          </>
        ) : screen.kind === "ended" ? (
          <Ended
            product={product}
            quote={screen.quote}
            allowed={allowed}
            busy={busy}
            onDone={() => void done()}
            onSparks={() => void toSparks(() => perform({ kind: "finish", requestId: screen.quote.requestId }))}
          />
        ) : (
          <ProductScreen
            product={product}
            facts={facts}
            opened={opened}
            purchase={purchase}
            blocked={blocked}
            onBuy={buy}
          />
        )}
      </div>
      {purchase.error ? (
        <p class="notice notice-error" role="alert">
          {state?.saved ? SAVED_ERROR : purchase.error}
        </p>
      ) : null}
    </ModalDialog>
  );
}

function ProductHead({ product, facts, now }: { product: Product; facts: Facts; now: number }) {
  const title = gameTitle(product);
  if (product.kind === "item") {
    const shown = itemPrice(product.item, now);
    const ends = endsText(shown.ends, now);
    return (
      <div class="item-detail-head">
        <PathImage path={product.item.image ?? null} class="item-detail-art" />
        {title ? <p class="item-detail-game">{title}</p> : null}
        <p class="item-detail-price">
          {facts.owned ? (
            <span class="owned-chip">Owned</span>
          ) : (
            <>
              <SparksAmount amount={shown.price} />
              {shown.was !== null ? <s class="sparks-was">{sparksText(shown.was, true)}</s> : null}
              {ends ? <span class="ends-text">{ends}</span> : null}
            </>
          )}
        </p>
      </div>
    );
  }
  const offer = bundleOffer(product.bundle, product.personal, now);
  const owned = ownedLine(offer.owned, offer.of);
  const ends = offer.state === "buyable" ? endsText(offer.ends, now) : null;
  return (
    <div class="item-detail-head">
      <div class="bundle-art">
        {product.bundle.contents.slice(0, 4).map((line) => (
          <PathImage key={line.itemId} path={line.image ?? null} />
        ))}
      </div>
      {title ? <p class="item-detail-game">{title}</p> : null}
      <p class="item-detail-price">
        {offer.state === "owned" ? <span class="owned-chip">Owned</span> : <SparksPriceBlock amount={offer.price} was={offer.was} save={offer.save} />}
        {owned ? <span class="owned-line">{owned}</span> : null}
        {ends ? <span class="ends-text">{ends}</span> : null}
      </p>
    </div>
  );
}

function EligibilityBlock() {
  return (
    <div class="eligibility-block" role="note">
      <h3>Purchases are unavailable</h3>
      <p>Buying items requires an account for someone 18 or older.</p>
    </div>
  );
}

function CheckStatus({ purchase }: { purchase: Purchase }) {
  return (
    <button type="button" class="button" disabled={purchase.busy} onClick={() => void purchase.perform({ kind: "read" })}>
      {purchase.running === "read" ? "Checking…" : "Check purchase status"}
    </button>
  );
}

interface ApprovalProps {
  product: Product;
  quote: ItemQuote;
  short: boolean;
  purchase: Purchase;
  blocked: boolean;
  onCancel(): void;
  onSparks(): void;
}

function Approval({ product, quote, short, purchase, blocked, onCancel, onSparks }: ApprovalProps) {
  const balance = purchase.state?.balance?.amount;
  const quoted = purchase.state?.bundle;
  return (
    <>
      {product.kind === "bundle" ? (
        <>
          <p>Review your bundle and price before confirming.</p>
          <ul class="quote-lines" aria-label={`In ${product.bundle.name}`}>
            {quote.lines.map((line) => (
              <li key={line.itemId}>
                <span>{`${line.name} × ${line.quantity}`}</span>
                <span>{sparksText(line.lineSparks, true)}</span>
              </li>
            ))}
          </ul>
          {quoted && quoted.ownedItemIds.length > 0 ? <p>Items you already own are left out.</p> : null}
        </>
      ) : (
        <p>Review your item and price before confirming.</p>
      )}
      <dl class="purchase-facts">
        <dt>Price</dt>
        <dd>
          {product.kind === "bundle" && quoted ? (
            <SparksPriceBlock amount={quote.totalSparks} was={quoted.itemsSparks} save={quoted.savePercent} />
          ) : (
            sparksText(quote.totalSparks, true)
          )}
        </dd>
        {balance !== undefined ? (
          <>
            <dt>Your balance</dt>
            <dd>{sparksText(balance, true)}</dd>
            {!short ? (
              <>
                <dt>After purchase</dt>
                <dd>{sparksText(balance - quote.totalSparks, true)}</dd>
              </>
            ) : null}
          </>
        ) : null}
      </dl>
      {short ? <p class="notice">You don’t have enough Sparks for this purchase.</p> : null}
      {blocked ? <EligibilityBlock /> : null}
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" disabled={purchase.busy} onClick={onCancel}>
          Cancel
        </button>
        {short ? (
          <button type="button" class="button button-primary" disabled={purchase.busy} onClick={onSparks}>
            Get Sparks
          </button>
        ) : (
          <button
            type="button"
            class="button button-primary"
            disabled={purchase.busy || blocked}
            onClick={() => void purchase.perform({ kind: "accept", requestId: quote.requestId, version: quote.version })}
          >
            {purchase.running === "accept" ? "Buying…" : `Buy for ${sparksText(quote.totalSparks)}`}
          </button>
        )}
      </div>
    </>
  );
}

interface EndedProps {
  product: Product;
  quote: ItemQuote;
  allowed: boolean;
  busy: boolean;
  onDone(): void;
  onSparks(): void;
}

function Ended({ product, quote, allowed, busy, onDone, onSparks }: EndedProps) {
  const insufficient = quote.errorCode === "insufficient_funds";
  return (
    <>
      <h3>{endedTitle(quote)}</h3>
      {quote.state === "expired" ? <p>Nothing was charged.</p> : null}
      {insufficient ? <p>You don’t have enough Sparks for this purchase.</p> : null}
      {product.kind === "bundle" && quote.state === "rejected" && quote.errorCode === "denied" ? (
        <p>Nothing was charged. Prices changed; check the bundle again.</p>
      ) : null}
      <div class="dialog-actions">
        <button type="button" class={`button ${insufficient ? "button-quiet" : "button-primary"}`} disabled={busy} onClick={onDone}>
          Done
        </button>
        {insufficient && allowed ? (
          <button type="button" class="button button-primary" disabled={busy} onClick={onSparks}>
            Get Sparks
          </button>
        ) : null}
      </div>
    </>
  );
}

interface ProductScreenProps {
  product: Product;
  facts: Facts;
  opened: OpenDialog;
  purchase: Purchase;
  blocked: boolean;
  onBuy(): void;
}

function ProductScreen({ product, facts, opened, purchase, blocked, onBuy }: ProductScreenProps) {
  const { shell } = useStoreServices();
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
          <ul class="bundle-lines" aria-label={`In ${product.bundle.name}`}>
            {product.bundle.contents.map((line) => (
              <li key={line.itemId}>
                <PathImage path={line.image ?? null} class="bundle-line-art" />
                <span>{line.name}</span>
                {line.quantity > 1 ? <span>{` × ${line.quantity}`}</span> : null}
                {ownedIds.has(line.itemId) ? <span class="owned-chip">Owned</span> : null}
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
          <button type="button" class="button button-quiet" onClick={() => { closeProduct(); shell.navigate("discover", { game: product.kind === "item" ? product.item.gameId : product.gameId }); }}>
            Open game
          </button>
        ) : null}
        {otherPending || (state?.saved && problem) ? <CheckStatus purchase={purchase} /> : null}
        {facts.buyable ? (
          <button
            type="button"
            class="button button-primary"
            aria-label={purchase.running?.startsWith("review") ? undefined : `Buy ${name} for ${sparksText(facts.price)}`}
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

export function ShopDialogHost({ dialog }: { dialog: OpenDialog | null }) {
  return dialog ? <PurchaseDialog key={dialog.key} opened={dialog} /> : null;
}
