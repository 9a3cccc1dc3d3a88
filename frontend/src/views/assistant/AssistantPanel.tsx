// "Ask Orlume": the pill at the lower right corner and the dock it opens, over every page. The
// store is the page's one (made at the app root); the panel links it to the shell: actions reach the
// rest of the page through `perform`, the current page through `context`.

import { useEffect, useRef, useState } from "preact/hooks";
import "./assistant.css";
import { useShell, type ShellServices } from "../../shell/services";
import { useStore } from "../../state/store";
import { type ReportSubject, useViewParts } from "../../kit/view-parts";
import { FALLBACK_TEXTS } from "./assistant-problems";
import { performAction, turnContext } from "./assistant-shell";
import { ASSISTANT_STATE } from "./assistant-state";
import type { AssistantMessage, Message } from "./assistant-messages";
import type { AssistantStore } from "./assistant-store";
import { Dock } from "./Dock";
import { Sun } from "./Sun";

/** The page's assistant store, linked to the shell's services while the panel is drawn. */
function useAssistantStore(services: ShellServices): AssistantStore {
  const latest = useRef(services);
  latest.current = services;
  const handOverIdea = useViewParts().ideas.useHandOver();
  const { store, link } = ASSISTANT_STATE.use();
  useEffect(
    () =>
      link({
        perform: (action) => performAction(latest.current, handOverIdea, action),
        context: () => turnContext(latest.current.route),
      }),
    [],
  );
  const player = services.snapshot.account.player?.userId ?? null;
  useEffect(() => void store.setPlayer(player), [player]);
  return store;
}

/** What the polite live region says: the newest live answer's text, or its fallback text. */
function announcement(messages: readonly Message[]): string {
  const last = [...messages].reverse().find((m): m is AssistantMessage => m.role === "assistant" && m.live);
  if (!last) return "";
  if (last.state === "answered") return last.text;
  return last.state === "fallback" && last.fallback ? FALLBACK_TEXTS[last.fallback] : "";
}

/** The panel over the page; while the palette is open the palette draws it in its dialog instead. */
export function AssistantPanel() {
  const services = useShell();
  const store = useAssistantStore(services);
  const state = useStore(store.state);
  return state.host ? null : <PanelSurface store={store} />;
}

/** The panel inside the palette's dialog while the palette is its host (the palette draws this). */
export function PaletteAssistant() {
  return <PanelSurface store={ASSISTANT_STATE.use().store} />;
}

/**
 * The pill's open button, focused when the dock collapses (Escape, "Minimize") and took the focus
 * with it: the dock's controls are gone, so the focus would otherwise fall to the body.
 */
function usePillFocusAfterDock(expanded: boolean) {
  const pill = useRef<HTMLButtonElement>(null);
  const wasExpanded = useRef(expanded);
  useEffect(() => {
    const collapsed = wasExpanded.current && !expanded;
    wasExpanded.current = expanded;
    const lost = document.activeElement === null || document.activeElement === document.body;
    if (collapsed && lost) pill.current?.focus();
  }, [expanded]);
  return pill;
}

function PanelSurface({ store }: { store: AssistantStore }) {
  const state = useStore(store.state);
  // Beside the dock, not inside it: the report dialog's Escape must not reach the dock's.
  const [reporting, setReporting] = useState<ReportSubject | null>(null);
  const pill = usePillFocusAfterDock(state.expanded);
  const { ReportDialog } = useViewParts().social;
  if (!state.visible || state.restricted) return null;
  return (
    <aside class="assistant-panel" data-expanded={state.expanded}>
      <p class="visually-hidden" aria-live="polite">
        {announcement(state.messages)}
      </p>
      {state.expanded ? (
        <Dock store={store} report={setReporting} />
      ) : (
        <div class="assistant-pill">
          <button
            ref={pill}
            type="button"
            class="assistant-pill-open"
            aria-label="Open Ask Orlume"
            onClick={() => store.expand()}
          >
            <Sun busy={state.sending} />
            <span>Ask Orlume</span>
            <span class="assistant-pill-hint">{state.sending ? "Working…" : "Describe a game…"}</span>
          </button>
          <button type="button" class="icon-button" aria-label="Close Ask Orlume" onClick={() => store.close()}>
            ×
          </button>
        </div>
      )}
      {reporting ? <ReportDialog subject={reporting} onClose={() => setReporting(null)} /> : null}
    </aside>
  );
}
