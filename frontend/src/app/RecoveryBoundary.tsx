// The recovery boundaries: when rendering inside fails, a state frame replaces the content. The
// window-level one (at boot, with a quit action) fills the window; the page-level one sits around the
// content area and clears when the route changes. Each catch is crash-reported, then recorded.

import { Component, type ComponentChildren } from "preact";
import { recordEvent } from "../telemetry/record";
import { asError } from "../telemetry/crash-client";
import { captureError } from "./crash-reporting";

export const RECOVERY_TEXTS = {
  heading: "Something went wrong",
  body: "Orlume Games could not show this page. Reload to try again.",
  reload: "Reload",
  quit: "Quit Orlume Games",
} as const;

export type RecoveryLevel = "window" | "page";

interface Props {
  /** "window" (the default) fills the window and reports "window_failed"; "page" reports "page_failed". */
  level?: RecoveryLevel;
  /** Shown as "Quit Orlume Games" when given (the window-level boundary). */
  onQuit?: () => void;
  /** Runs after the catch was reported and recorded. */
  onError?: (error: Error) => void;
  /** A new value clears a caught failure (the page-level boundary gets the route record). */
  resetKey?: unknown;
  children: ComponentChildren;
}

interface State {
  failed: boolean;
  resetKey: unknown;
}

export class RecoveryBoundary extends Component<Props, State> {
  override state: State = { failed: false, resetKey: this.props.resetKey };

  static override getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    return props.resetKey !== state.resetKey ? { failed: false, resetKey: props.resetKey } : null;
  }

  override componentDidCatch(caught: unknown): void {
    const error = asError(caught);
    const level = this.props.level ?? "window";
    captureError(error, { tags: { boundary: "recovery" }, mechanism: "generic", handled: true });
    recordEvent("error_shown", {
      area: "app",
      code: level === "window" ? "window_failed" : "page_failed",
      recoverable: true,
    });
    this.setState({ failed: true });
    this.props.onError?.(error);
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    const frame = <RecoveryFrame onQuit={this.props.onQuit} />;
    return (this.props.level ?? "window") === "window" ? <main class="recovery-screen">{frame}</main> : frame;
  }
}

function RecoveryFrame({ onQuit }: { onQuit: (() => void) | undefined }) {
  return (
    <div class="state-frame" role="alert">
      <h1>{RECOVERY_TEXTS.heading}</h1>
      <p>{RECOVERY_TEXTS.body}</p>
      <div class="actions">
        <button type="button" class="button button-primary" onClick={() => window.location.reload()}>
          {RECOVERY_TEXTS.reload}
        </button>
        {onQuit ? (
          <button type="button" class="button" onClick={onQuit}>
            {RECOVERY_TEXTS.quit}
          </button>
        ) : null}
      </div>
    </div>
  );
}
