// The buying part of a paid game's action box: the game's sale state for the signed-in player, the
// buy and resume actions that open the payment view, and polling while a payment is being confirmed.
// Its actions run one at a time on its action runner; another game, player or connection drops the
// one in flight, so its answer lands nowhere.

import { useEffect, useRef, useState } from "preact/hooks";
import { stringForm } from "../../client/failures";
import type { Game } from "../../native/store-records";
import { useShell } from "../../shell/services";
import { useLocalRunner } from "../../state/action-runner";
import { useCheckoutView } from "./sparks-page-state";
import { moneyText } from "../../kit/game-texts";
import type { GamePurchaseAction, GamePurchaseState } from "./records";
import { useOwnedKey, useRecordOwned } from "./owned-games";
import { gamePriceText } from "../../kit/game-texts";
import { gamePurchaseErrorText } from "./texts";

export const GAME_POLL_MS = 5_000;
export const GAME_POLL_LIMIT_MS = 120_000;

type Kind = GamePurchaseAction["kind"];
const KINDS: readonly Kind[] = ["read", "buy", "resume"];

interface Area {
  state: GamePurchaseState | null;
  running: Kind | null;
  error: string | null;
  perform(action: GamePurchaseAction): void;
}

function useGamePurchase(game: Game): Area {
  const { client, snapshot } = useShell();
  const checkoutView = useCheckoutView();
  const connected = snapshot.connection === "connected";
  const player = snapshot.player;
  const key = `${game.id}|${snapshot.account.revision}|${player ?? ""}|${snapshot.connection}`;
  const [state, setState] = useState<GamePurchaseState | null>(null);
  // The error is a problem code, which the area words itself.
  const runner = useLocalRunner({ failureText: (failure) => stringForm(failure) }, { oneAtATime: true });
  const running = KINDS.find((kind) => runner.isPending(kind)) ?? null;
  const ownedKey = useOwnedKey(game.id);
  const recordOwned = useRecordOwned();

  useEffect(() => {
    for (const kind of KINDS) runner.drop(kind);
    setState(null);
    runner.setError(null);
  }, [key]);

  async function perform(action: GamePurchaseAction): Promise<void> {
    if (!connected || player === null) return;
    const outcome = await runner.run(action.kind, () => client.gamePurchase(player, game.id, action));
    if (outcome.ok) {
      const answer = outcome.value;
      if (answer.playerId !== player || answer.gameId !== game.id) return runner.setError("invalid_response");
      setState(answer);
      runner.setError(answer.problem ?? null);
      if (ownedKey !== null) recordOwned(ownedKey, answer.owned);
    } else if ("error" in outcome && action.kind === "buy") setState(null);
  }
  const performLatest = useRef(perform);
  performLatest.current = perform;
  const read = () => void performLatest.current({ kind: "read" });

  const shown = game.accessModel === "paid" && connected && player !== null;
  useEffect(() => {
    if (!shown) return;
    read();
    const onFocus = () => {
      if (document.visibilityState === "visible") read();
    };
    window.addEventListener("focus", onFocus);
    document.addEventListener("visibilitychange", onFocus);
    return () => {
      window.removeEventListener("focus", onFocus);
      document.removeEventListener("visibilitychange", onFocus);
    };
  }, [key, shown]);

  // A payment view of this purchase closing means the daemon may know more now.
  const belonged = useRef(false);
  useEffect(() => {
    const view = checkoutView;
    const ours =
      view !== null &&
      view.playerId === player &&
      (view.orderId === state?.purchase?.purchaseId || (running !== null && view.orderId.startsWith("gpu_")));
    if (ours) belonged.current = true;
    else if (view === null && belonged.current) {
      belonged.current = false;
      read();
    }
  }, [checkoutView]);

  // Polls a pending purchase while the window is visible, for at most GAME_POLL_LIMIT_MS.
  const pendingId = state?.pending ? (state.purchase?.purchaseId ?? "") : null;
  useEffect(() => {
    if (pendingId === null) return;
    const started = performance.now();
    const timer = window.setInterval(() => {
      if (performance.now() - started >= GAME_POLL_LIMIT_MS) return window.clearInterval(timer);
      if (document.visibilityState === "visible") read();
    }, GAME_POLL_MS);
    return () => window.clearInterval(timer);
  }, [pendingId, key]);

  return { state, running, error: runner.error, perform: (action) => void perform(action) };
}

export function GamePurchaseArea({ game }: { game: Game }) {
  const { snapshot } = useShell();
  const { state, running, error, perform } = useGamePurchase(game);
  const disabled = running !== null || snapshot.connection !== "connected";
  const price = gamePriceText(game);
  const purchasable = game.price?.purchasable !== false;
  const alert = error ? (
    <p class="sparks-purchase-error" role="alert">
      {gamePurchaseErrorText(error)}
    </p>
  ) : null;

  if (state?.owned) return <p class="sparks-purchase-owned">In your library</p>;
  if (state?.pending) {
    const purchase = state.purchase;
    return (
      <div class="sparks-purchase-area" data-pending="true">
        <p class="sparks-purchase-note">Your purchase is saved. We’ll confirm here when your game is ready.</p>
        {purchase ? (
          <p class="purchase-money game-action-price">{moneyText(purchase.amountMinor, purchase.currency)}</p>
        ) : null}
        <div class="sparks-purchase-actions">
          <button
            type="button"
            class="button button-primary action-primary"
            disabled={disabled}
            onClick={() => perform({ kind: "resume" })}
          >
            Continue payment
          </button>
          <button type="button" class="button" disabled={disabled} onClick={() => perform({ kind: "read" })}>
            Check purchase
          </button>
        </div>
        {alert}
      </div>
    );
  }
  if (state) {
    return (
      <div class="sparks-purchase-area">
        {state.purchase?.state === "expired" ? <p>Checkout expired. You can try again.</p> : null}
        <button
          type="button"
          class="button button-primary action-primary"
          disabled={disabled || !purchasable}
          onClick={() => perform({ kind: "buy" })}
        >
          {!purchasable ? "Purchase unavailable" : running === "buy" ? "Opening payment…" : `Buy ${price}`}
        </button>
        {alert}
      </div>
    );
  }
  return (
    <div class="sparks-purchase-area">
      <button type="button" class="button" disabled={disabled} onClick={() => perform({ kind: "read" })}>
        {running === "read" ? "Checking purchase…" : "Check purchase"}
      </button>
      {alert}
    </div>
  );
}
