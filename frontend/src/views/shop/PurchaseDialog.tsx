// The purchase dialog: the product, then the screen of the item-shop state (a quote to approve, a
// purchase being confirmed, its outcome, or the product itself; one file each in purchase/), and what
// each screen's buttons do to the purchase.

import { useEffect, useRef } from "preact/hooks";
import { ModalDialog } from "../../kit/ModalDialog";
import { useStoreServices } from "../../kit/store-services";
import { useViewParts } from "../../kit/view-parts";
import { ApprovalScreen } from "./purchase/ApprovalScreen";
import { ChangedScreen } from "./purchase/ChangedScreen";
import { EndedScreen } from "./purchase/EndedScreen";
import { ProductHead } from "./purchase/ProductHead";
import { ProductScreen } from "./purchase/ProductScreen";
import { PurchasedScreen } from "./purchase/PurchasedScreen";
import { WaitingScreen } from "./purchase/WaitingScreen";
import { currentQuote, productFacts, reviewAction, screenOf, settled } from "./purchase-flow";
import { ALLOWED, reopenOf, useShopState, type OpenDialog, type Product } from "./shop-context";
import { useNow } from "./SparksPrice";
import { usePurchase } from "./use-purchase";

const SAVED_ERROR = "We couldn’t confirm this purchase. Check its status before buying again.";

function productName(product: Product): string {
  return product.kind === "item" ? product.item.name : product.bundle.name;
}

export function PurchaseDialog({ opened }: { opened: OpenDialog }) {
  const { product } = opened;
  const { shell, player } = useStoreServices();
  const { advanceStore, closeProduct } = useShopState();
  const { sparks } = useViewParts();
  const goToSparks = sparks.useGoToSparks();
  const now = useNow();
  const eligibility = sparks.useSpendingEligibility();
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
  // Leaving an approval leaves nothing behind: a waiting quote is declined, then acknowledged, so the
  // item opens as itself the next time (after a close, or on the way back from the sparks page).
  const declineAndFinish = async () => {
    if (quote?.state !== "awaiting_approval") return;
    const declined = currentQuote(await perform({ kind: "decline", requestId: quote.requestId }), product);
    if (declined && settled(declined)) await perform({ kind: "finish", requestId: declined.requestId });
  };
  const close = () => {
    if (!busy && quote) {
      if (quote.state === "awaiting_approval") void declineAndFinish();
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
    goToSparks(productName(product), reopenOf(product));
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
    <ModalDialog title={productName(product)} onClose={close} busy={busy} extraClass="shop-item-detail">
      <ProductHead product={product} facts={facts} now={now} />
      <div class="purchase-screen" aria-live="polite">
        {screen.kind === "changed" ? (
          <ChangedScreen message={screen.message} busy={busy} onRefresh={() => void refresh()} />
        ) : screen.kind === "approval" ? (
          <ApprovalScreen
            product={product}
            quote={screen.quote}
            short={screen.short}
            purchase={purchase}
            blocked={forbidden}
            onCancel={close}
            onSparks={() => void toSparks(declineAndFinish)}
          />
        ) : screen.kind === "waiting" ? (
          <WaitingScreen quote={screen.quote} purchase={purchase} />
        ) : screen.kind === "purchased" ? (
          <PurchasedScreen
            bundle={product.kind === "bundle"}
            busy={busy}
            onPurchases={() => {
              closeProduct();
              shell.navigate("purchases");
            }}
            onDone={() => void done()}
          />
        ) : screen.kind === "ended" ? (
          <EndedScreen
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

export function ShopDialogHost({ dialog }: { dialog: OpenDialog | null }) {
  return dialog ? <PurchaseDialog key={dialog.key} opened={dialog} /> : null;
}
