// The sparks page: the balance, the pack purchase in progress, the packs, and how sparks work.

import { useShell } from "../../shell/services";
import { useSparksReturn } from "./sparks-page-state";
import { settled, type SparksCheckout, type SparksPack, type SparksState } from "./records";
import { useSparks, useSparksActive } from "./SparksProvider";
import { balanceText, BLOCK_TEXTS, BLOCKED_TEXT, packMoneyText, sparksErrorText, sparksText } from "./texts";
import "./sparks.css";
import type { WebsiteDestination } from "../../native/records";

type Sparks = ReturnType<typeof useSparks>;

function BackLink() {
  const { target, returnFromSparks } = useSparksReturn();
  if (!target) return null;
  return (
    <button type="button" class="text-link sparks-back" onClick={returnFromSparks}>
      Back to <span>{target.name}</span>
    </button>
  );
}

function Balance({ sparks }: { sparks: Sparks }) {
  const { snapshot, requestSignIn } = useShell();
  if (!sparks.owner) {
    return (
      <section class="sparks-balance" aria-label="Your balance">
        <h2>Your balance</h2>
        {snapshot.player !== null ? (
          <p>Balance unavailable</p>
        ) : (
          <>
            <p>Sign in to see your balance</p>
            <button
              type="button"
              class="button button-primary"
              onClick={() => requestSignIn({ title: "Sign in to buy Sparks" })}
            >
              Sign in
            </button>
          </>
        )}
      </section>
    );
  }
  const balance = sparks.state?.balance;
  return (
    <section class="sparks-balance" aria-label="Your balance">
      <h2>Your balance</h2>
      <p class="sparks-amount">{balance ? balanceText(balance.amount) : "—"}</p>
      <button
        type="button"
        class="text-link"
        aria-label="Refresh Sparks"
        disabled={sparks.busy}
        onClick={() => sparks.perform({ kind: "read" })}
      >
        Refresh
      </button>
      {sparks.error ? (
        <p class="sparks-error" role="alert">
          {sparksErrorText(sparks.error)}{" "}
          <button type="button" class="text-link" onClick={() => sparks.perform({ kind: "read" })}>
            Try again
          </button>
        </p>
      ) : null}
    </section>
  );
}

function purchaseTexts(pending: SparksPack, checkout: SparksCheckout | null): { heading: string; text: string } {
  const amount = sparksText(pending.sparksAmount);
  if (checkout?.status === "paid" && checkout.fulfillment?.state === "credited")
    return {
      heading: `${amount} added`,
      text: "Your balance is ready. Choose another pack below or return to your game.",
    };
  if (checkout?.status === "expired")
    return { heading: "Purchase cancelled or expired", text: "You can choose a new pack below." };
  if (checkout?.status === "paid")
    return { heading: "Payment received. Adding your Sparks…", text: "We’ll confirm here when your Sparks are ready." };
  const money = packMoneyText(pending);
  if (checkout?.status === "open")
    return { heading: "Finish your payment", text: `${amount} · ${money} · Continue your secure payment.` };
  return {
    heading: "Checking your purchase",
    text: `${amount} · ${money} · Your purchase is saved. Check its status before trying again.`,
  };
}

function CurrentPurchase({ sparks, state }: { sparks: Sparks; state: SparksState }) {
  const pending = state.pending;
  if (!pending) return null;
  const checkout = state.checkout;
  const { heading, text } = purchaseTexts(pending, checkout);
  const done = settled(state);
  const canBuy = state.catalog?.canPurchaseSparks === true;
  return (
    <section class="sparks-current" aria-label="Current purchase">
      <h2>{heading}</h2>
      <p>{text}</p>
      {checkout ? <p class="sparks-order">Order {checkout.orderId}</p> : null}
      <div class="sparks-current-actions">
        {done ? (
          <button
            type="button"
            class="button button-primary"
            disabled={sparks.busy}
            onClick={() => sparks.perform({ kind: "finish" })}
          >
            Done
          </button>
        ) : (
          <>
            {checkout?.status === "open" && canBuy ? (
              <button
                type="button"
                class="button button-primary"
                disabled={sparks.busy}
                onClick={() => sparks.perform({ kind: "resume" })}
              >
                Continue to payment
              </button>
            ) : null}
            <button
              type="button"
              class="button"
              disabled={sparks.busy}
              onClick={() => sparks.perform({ kind: "read" })}
            >
              {sparks.busy ? "Checking…" : "Check payment"}
            </button>
            {checkout?.status !== "paid" ? (
              <button
                type="button"
                class="button button-quiet"
                disabled={sparks.busy}
                onClick={() => sparks.perform({ kind: "cancel" })}
              >
                Cancel purchase
              </button>
            ) : null}
          </>
        )}
      </div>
    </section>
  );
}

function Packs({ sparks }: { sparks: Sparks }) {
  const state = sparks.state;
  const catalog = state?.catalog ?? null;
  const allowed = catalog?.canPurchaseSparks === true;
  const buyable =
    !sparks.busy &&
    (!state?.pending || settled(state)) &&
    (sparks.error === null || sparks.error === "purchase_removed") &&
    allowed;
  const packs = catalog?.packs ?? [];
  return (
    <section class="sparks-packs" aria-labelledby="sparks-packs-title">
      <h2 id="sparks-packs-title">Choose a pack</h2>
      {catalog?.sandbox ? <p class="sparks-sandbox">Staging: test payments only</p> : null}
      {catalog && !allowed ? (
        <p class="sparks-blocked">{BLOCK_TEXTS[catalog.purchaseBlockReason ?? ""] ?? BLOCKED_TEXT}</p>
      ) : null}
      {packs.length === 0 ? (
        <p>{sparks.busy ? "Loading Sparks…" : "Sparks packs aren’t available right now."}</p>
      ) : (
        <ul class="sparks-pack-list">
          {packs.map((pack) => (
            <li key={pack.packId} class="sparks-pack">
              <h3>{pack.displayName}</h3>
              <p class="sparks-pack-amount">{sparksText(pack.sparksAmount)}</p>
              <p class="sparks-pack-price">{packMoneyText(pack)}</p>
              <button
                type="button"
                class="button button-primary"
                aria-label={`Buy ${sparksText(pack.sparksAmount)} for ${packMoneyText(pack)}`}
                disabled={!buyable}
                onClick={() => sparks.perform({ kind: "buy", packId: pack.packId })}
              >
                Buy
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

const STEPS: ReadonlyArray<readonly [string, string]> = [
  ["Get Sparks", "Buy a pack with secure payment. Sparks land in your Orlume account."],
  ["Spend them in games", "Unlock passes, items, and upgrades in games that support Sparks."],
  ["Keep them everywhere", "Your balance follows your Orlume account across web, mobile, and desktop."],
];

function Questions() {
  const { client } = useShell();
  const open = (destination: WebsiteDestination) => (event: Event) => {
    event.preventDefault();
    client.openWebsite(destination).catch(() => undefined);
  };
  const questions: ReadonlyArray<readonly [string, preact.ComponentChildren]> = [
    [
      "What are Sparks?",
      "Sparks are the virtual currency of Orlume Games. Spend them on eligible digital items in games that support Sparks.",
    ],
    [
      "Where are my Sparks?",
      "Sparks are stored with the Orlume account you used to buy them. Your balance shows on this page and in the Orlume Games app, and it updates after delivery.",
    ],
    [
      "Do Sparks expire?",
      <>
        Purchased Sparks don’t expire and aren’t reduced by inactivity fees. See the{" "}
        <a href="#" class="text-link" onClick={open("terms")}>
          Terms
        </a>{" "}
        for other circumstances that affect your license.
      </>,
    ],
    [
      "Who can buy Sparks?",
      "Buying Sparks is available to adults aged 18 or older. You’ll be asked for your birthday before your first purchase.",
    ],
    [
      "Are Sparks crypto?",
      "No. Sparks are a virtual currency for use on Orlume. They aren’t a cryptocurrency or a token.",
    ],
    [
      "Can I get a refund?",
      <>
        See the{" "}
        <a href="#" class="text-link" onClick={open("refunds")}>
          refund policy
        </a>{" "}
        for what can be refunded and how to ask.
      </>,
    ],
  ];
  return (
    <section class="sparks-questions" aria-labelledby="sparks-questions-title">
      <h2 id="sparks-questions-title">Questions</h2>
      {questions.map(([question, answer]) => (
        <details key={question}>
          <summary>{question}</summary>
          <p>{answer}</p>
        </details>
      ))}
    </section>
  );
}

export function SparksPage() {
  const sparks = useSparks();
  const { snapshot } = useShell();
  useSparksActive();
  return (
    <div class="sparks-page page">
      <BackLink />
      <header class="sparks-hero">
        <p class="sparks-kicker">Orlume’s virtual currency</p>
        <h1>Sparks</h1>
        <p>
          Buy Sparks once and spend them on items in games across Orlume. Your balance follows your account on every
          device.
        </p>
      </header>
      <Balance sparks={sparks} />
      {sparks.owner && sparks.state ? <CurrentPurchase sparks={sparks} state={sparks.state} /> : null}
      {sparks.owner ? (
        <Packs sparks={sparks} />
      ) : snapshot.player !== null ? (
        <section class="sparks-packs">
          <h2>Choose a pack</h2>
          <p>Sparks packs aren’t available right now.</p>
        </section>
      ) : null}
      <section class="sparks-how" aria-labelledby="sparks-how-title">
        <h2 id="sparks-how-title">How Sparks work</h2>
        <ol>
          {STEPS.map(([title, text]) => (
            <li key={title}>
              <h3>{title}</h3>
              <p>{text}</p>
            </li>
          ))}
        </ol>
      </section>
      <Questions />
    </div>
  );
}
