// The prompt dialog of the checkout page: one instance per epoch and prompt id.

import type { ComponentChildren } from "preact";
import { useEffect } from "preact/hooks";
import { useModal } from "../kit/use-modal";
import { Logo } from "./Logo";
import type { Arming } from "./arming";
import { watchHeight } from "./measure";
import type { Prompt, StateMessage } from "./records";
import type { PromptHost } from "./session";
import { FORBIDDEN, problemText, sparks, TEXT } from "./texts";
import { useArming } from "./use-arming";
import { useDecision, type Decision } from "./use-decision";
import { useStatusPolling } from "./use-status-polling";
import { dialogFacts, type DialogFacts } from "./view";

interface DialogProps {
  session: PromptHost;
  state: StateMessage;
  prompt: Prompt;
  /** The presenter's and a purchase window's page show the logo; the main page's prompt does not. */
  embedded?: boolean;
  /**
   * Drawn over another page (the main page's prompt): a modal dialog that takes focus, keeps it and
   * gives it back, and takes Escape only when it is the top layer. Otherwise the dialog is the page.
   */
  modal?: boolean;
}

const TITLE_ID = "checkout-title";

export function CheckoutDialog({ session, state, prompt, embedded = true, modal = false }: DialogProps) {
  const decision = useDecision(session, state);
  const { arming, armed } = useArming();
  const slow = useStatusPolling(prompt, decision);
  const facts = dialogFacts(state, prompt, decision.local);
  const { busy } = decision;
  const dismiss = () => void decision.decide("dismiss");

  useEffect(() => watchHeight(document, (height) => session.resize(height)), [prompt.id, session]);
  const escape = () => {
    if (!decision.inFlight()) dismiss();
  };
  const frame = useModal(escape);
  // As the page itself, Escape is the dialog's unless something on the page took it first.
  useEffect(() => {
    if (modal) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || decision.inFlight()) return;
      event.preventDefault();
      dismiss();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [decision, modal]);

  const guard: Guard = { arming, armed, busy };
  const closePrompt = () => decision.decide(facts.view === "approve" ? "cancel" : "dismiss");
  const getSparks = () => session.sparks(state.epoch, closePrompt);
  const singleLine = prompt.lines.length === 1 ? prompt.lines[0] : undefined;
  const title = singleLine ? singleLine.name : prompt.gameName;

  const content = (
    <>
      {embedded && <Logo />}
      <header class="checkout-header">
        <h1 id={TITLE_ID}>{title}</h1>
        <button type="button" class="button icon" aria-label={TEXT.close} disabled={busy} onClick={dismiss}>
          ×
        </button>
      </header>
      {singleLine && <p class="checkout-game">{prompt.gameName}</p>}
      {facts.single && singleLine && (
        <p class="checkout-unit-price">
          <span class="currency-mark" aria-hidden="true">
            ✦
          </span>{" "}
          {sparks(singleLine.unitSparks)}
        </p>
      )}
      <Body prompt={prompt} facts={facts} slow={slow} />
      {facts.problem !== null && !facts.showsProblemNotice && (
        <p class="notice notice-error" role="alert">
          {problemText(facts.problem).title}
        </p>
      )}
      <div class="checkout-actions">
        <Actions facts={facts} decision={decision} guard={guard} getSparks={getSparks} dismiss={dismiss} />
      </div>
    </>
  );
  return modal ? (
    <dialog {...frame} class="item-detail" aria-labelledby={TITLE_ID}>
      {content}
    </dialog>
  ) : (
    <div class="item-detail" role="dialog" aria-modal="true" aria-labelledby={TITLE_ID}>
      {content}
    </div>
  );
}

function Body({ prompt, facts, slow }: { prompt: Prompt; facts: DialogFacts; slow: boolean }) {
  switch (facts.view) {
    case "approve":
      return <ApproveBody prompt={prompt} facts={facts} />;
    case "waiting":
      return (
        <>
          <p class="checkout-status" role="status">
            {waitingText(prompt, slow)}
          </p>
          {facts.showsProblemNotice && <ProblemNotice problem={facts.problem!} />}
        </>
      );
    case "done":
      return (
        <div class="checkout-outcome">
          <h2>{TEXT.doneTitle}</h2>
          <p>{TEXT.doneBody}</p>
        </div>
      );
    case "ended":
      return <EndedBody prompt={prompt} facts={facts} />;
  }
}

function ApproveBody({ prompt, facts }: { prompt: Prompt; facts: DialogFacts }) {
  const balance = prompt.balance;
  return (
    <>
      <p>{TEXT.approveIntro}</p>
      {!facts.single && (
        <ul class="checkout-lines" aria-label={TEXT.linesLabel}>
          {prompt.lines.map((line, index) => (
            <li key={index}>
              <span>
                {line.name} × {line.quantity}
              </span>
              <span>{sparks(line.lineSparks)}</span>
            </li>
          ))}
        </ul>
      )}
      <dl class="checkout-facts">
        <Fact label={TEXT.price}>{sparks(prompt.totalSparks)}</Fact>
        {balance !== null && <Fact label={TEXT.balance}>{sparks(balance)}</Fact>}
        {balance !== null && !facts.short && <Fact label={TEXT.after}>{sparks(balance - prompt.totalSparks)}</Fact>}
      </dl>
      {facts.short && <p class="checkout-short">{TEXT.short}</p>}
      {!facts.spendingAllowed && facts.problem === null && <Notice text={FORBIDDEN} eligibility />}
      {facts.showsProblemNotice && <ProblemNotice problem={facts.problem!} />}
    </>
  );
}

function EndedBody({ prompt, facts }: { prompt: Prompt; facts: DialogFacts }) {
  return (
    <div class="checkout-outcome">
      <h2>{endedTitle(prompt, facts)}</h2>
      {prompt.state === "expired" && <p>{TEXT.nothingCharged}</p>}
      {facts.insufficientFunds && <p>{TEXT.short}</p>}
    </div>
  );
}

function endedTitle(prompt: Prompt, facts: DialogFacts): string {
  if (facts.insufficientFunds) return TEXT.insufficientTitle;
  if (prompt.state === "rejected") return TEXT.rejectedTitle;
  if (prompt.state === "declined") return TEXT.declinedTitle;
  return TEXT.endedTitle;
}

function waitingText(prompt: Prompt, slow: boolean): string {
  if (prompt.state === "awaiting_approval") return TEXT.decidedUnknown;
  if (prompt.state === "manual_review") return TEXT.review;
  return slow ? TEXT.slow : TEXT.pending;
}

function Fact({ label, children }: { label: string; children: ComponentChildren }) {
  return (
    <div class="checkout-fact">
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

function ProblemNotice({ problem }: { problem: string }) {
  return <Notice text={problemText(problem)} eligibility={problem === "forbidden"} />;
}

function Notice({
  text,
  eligibility = false,
}: {
  text: { title: string; body: string | null };
  eligibility?: boolean;
}) {
  return (
    <div
      class={eligibility ? "notice notice-eligibility" : "notice notice-error"}
      role={eligibility ? "status" : "alert"}
    >
      <strong>{text.title}</strong>
      {text.body !== null && <p>{text.body}</p>}
    </div>
  );
}

interface Guard {
  arming: Arming;
  armed: boolean;
  busy: boolean;
}

interface ActionsProps {
  facts: DialogFacts;
  decision: Decision;
  guard: Guard;
  getSparks(): void;
  dismiss(): void;
}

function Actions({ facts, decision, guard, getSparks, dismiss }: ActionsProps) {
  const { busy } = decision;
  switch (facts.view) {
    case "approve":
      return (
        <>
          <Button kind="quiet" busy={busy} onClick={() => void decision.decide("cancel")}>
            {TEXT.cancel}
          </Button>
          {facts.short && facts.spendingAllowed ? (
            <GuardedButton name="sparks" guard={guard} onAct={getSparks}>
              {TEXT.getSparks}
            </GuardedButton>
          ) : (
            <GuardedButton
              name="confirm"
              guard={guard}
              disabled={facts.blocked || facts.short}
              onAct={() => void decision.decide("confirm")}
            >
              {busy ? TEXT.buying : TEXT.confirm}
            </GuardedButton>
          )}
        </>
      );
    case "waiting":
      return (
        <>
          <Button kind="quiet" busy={busy} onClick={dismiss}>
            {TEXT.close}
          </Button>
          <Button kind="secondary" busy={busy} onClick={() => void decision.decide("check")}>
            {busy ? TEXT.checking : TEXT.check}
          </Button>
        </>
      );
    case "done":
      return (
        <Button kind="primary" busy={busy} onClick={dismiss}>
          {TEXT.done}
        </Button>
      );
    case "ended":
      return (
        <>
          <Button kind={facts.insufficientFunds ? "quiet" : "primary"} busy={busy} onClick={dismiss}>
            {TEXT.done}
          </Button>
          {facts.insufficientFunds && facts.spendingAllowed && (
            <GuardedButton name="sparks" guard={guard} onAct={getSparks}>
              {TEXT.getSparks}
            </GuardedButton>
          )}
        </>
      );
  }
}

function Button(props: {
  kind: "quiet" | "secondary" | "primary";
  busy: boolean;
  onClick(): void;
  children: ComponentChildren;
}) {
  return (
    <button type="button" class={`button ${props.kind}`} disabled={props.busy} onClick={props.onClick}>
      {props.children}
    </button>
  );
}

/** A primary button that acts only for a press that began while the dialog was armed. */
function GuardedButton(props: {
  name: string;
  guard: Guard;
  disabled?: boolean;
  onAct(): void;
  children: ComponentChildren;
}) {
  const { arming, armed, busy } = props.guard;
  return (
    <button
      type="button"
      class="button primary"
      data-guard={props.name}
      disabled={busy || !armed || props.disabled === true}
      onPointerDown={() => arming.pointerDown(props.name)}
      onKeyDown={(event) => arming.keyDown(props.name, event.key, event.repeat)}
      onClick={() => {
        if (arming.click(props.name)) props.onAct();
      }}
    >
      {props.children}
    </button>
  );
}
