// The QuillMere installer dialog: drives the desktop's installer through desktop_mod for playing or
// uninstalling. Its requests run on the dialog's action runner: a newer request or closing drops the
// one in flight, whose result then lands nowhere.

import { useEffect, useRef, useState } from "preact/hooks";
import { ModalDialog } from "../../kit/ModalDialog";
import type { InstallerAction, InstallerState } from "../../native/mod-records";
import { useLocalRunner } from "../../state/action-runner";
import {
  CHECKING,
  failureText,
  isBusy,
  primaryButton,
  RECONNECTING,
  shouldAutoPlay,
  showsStarted,
  STEAM_TITLES,
  type Purpose,
} from "./installer-rules";

export const FOLLOW_UP_MS = 1_000;
export const RETRY_MS = 2_000;

interface Props {
  purpose: Purpose;
  /** The device platform: only Windows PCs run the installer. */
  platform: string | null;
  modAction(action: InstallerAction): Promise<InstallerState>;
  onClose(): void;
}

export function InstallerDialog({ purpose, platform, modAction, onClose }: Props) {
  const title = purpose === "play" ? "Play QuillMere" : "Uninstall QuillMere?";
  if (platform !== "windows") {
    return (
      <ModalDialog title={title} onClose={onClose} extraClass="mod-installer">
        <p>
          QuillMere is available for Windows PCs. It needs Team Fortress 2, Source SDK Base 2013 Multiplayer and
          QuillMere itself.
        </p>
        <div class="mod-dialog-actions">
          <button type="button" class="button" onClick={onClose}>
            Close
          </button>
        </div>
      </ModalDialog>
    );
  }
  return <WindowsInstaller purpose={purpose} title={title} modAction={modAction} onClose={onClose} />;
}

function WindowsInstaller({ purpose, title, modAction, onClose }: Omit<Props, "platform"> & { title: string }) {
  const [state, setState] = useState<InstallerState | null>(null);
  const [error, setError] = useState<string | null>(null);
  // The dialog words a failure by what it was doing; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const requesting = runner.isPending("installer");
  const started = useRef(false);

  /** Runs `job` in place of the request in flight; whether it answered. */
  async function request(job: () => Promise<InstallerState>, failed: (failure: unknown) => string): Promise<boolean> {
    // An answer the dialog cannot read fails like a refused request.
    const outcome = await runner.latest("installer", async () => {
      const next = await job();
      return { next, started: showsStarted(next) };
    });
    if (outcome.ok) {
      if (outcome.value.started) started.current = true;
      setState(outcome.value.next);
    } else if ("error" in outcome) setError(failed(outcome.error));
    return outcome.ok;
  }
  async function send(action: InstallerAction, reconnecting = false): Promise<void> {
    if (
      await request(
        () => modAction(action),
        (failure) => (reconnecting ? RECONNECTING : failureText(failure)),
      )
    )
      setError(null);
  }

  // At opening: the status, then a check unless the installer is busy.
  useEffect(() => {
    void request(async () => {
      const next = await modAction({ kind: "status" });
      return isBusy(next) ? next : modAction({ kind: "check" });
    }, failureText);
    return () => runner.drop("installer");
  }, []);

  // Follow-up reads while busy; a failed read retries after a longer pause.
  useEffect(() => {
    if (requesting) return;
    const reconnecting = error === RECONNECTING;
    if (!isBusy(state) && !reconnecting) return;
    const timer = setTimeout(() => void send({ kind: "status" }, true), reconnecting ? RETRY_MS : FOLLOW_UP_MS);
    return () => clearTimeout(timer);
  }, [state, error, requesting]);

  // Starts the game once when it is installed.
  useEffect(() => {
    if (!shouldAutoPlay(purpose, state, error, requesting, started.current)) return;
    started.current = true;
    void send({ kind: "play" });
  }, [state, error, requesting]);

  const busy = requesting || isBusy(state);
  const primary = primaryButton(purpose, state, error);
  const press = () => {
    if (!primary) return;
    if (primary.restart) started.current = false;
    void send(primary.action);
  };
  const status =
    purpose === "uninstall" && state?.phase === "ready" && !state.removable
      ? "QuillMere is not installed by Orlume."
      : state?.message || CHECKING;
  const showMissing =
    purpose === "play" && state !== null && !isBusy(state) && state.phase !== "installed" && state.missing.length > 0;

  return (
    <ModalDialog title={title} onClose={onClose} extraClass="mod-installer">
      {purpose === "uninstall" ? (
        <p>Orlume will remove QuillMere. Team Fortress 2's worlds and your sign-in stay on this PC.</p>
      ) : null}
      <p class="mod-installer-status" role="status">
        {status}
      </p>
      {error ? (
        <p class="notice notice-error" role="alert">
          {error}
        </p>
      ) : null}
      {showMissing ? (
        <section aria-label="Missing games">
          <h3>Missing games</h3>
          <ul class="mod-missing">
            {state.missing.map((game) => (
              <li key={game}>
                <span>{STEAM_TITLES[game]}</span>
                <button
                  type="button"
                  class="button"
                  disabled={busy}
                  aria-label={`Install ${STEAM_TITLES[game]}`}
                  onClick={() => void send({ kind: "install_prerequisite", game })}
                >
                  Install
                </button>
              </li>
            ))}
          </ul>
          <p>QuillMere needs Team Fortress 2 and Source SDK Base 2013 Multiplayer, both free on Steam.</p>
          <p>
            Orlume sets up a separate Team Fortress 2 profile; sign in with your Steam account in its launcher the first
            time you play.
          </p>
        </section>
      ) : null}
      <div class="mod-dialog-actions">
        <button type="button" class="button" onClick={onClose}>
          Close
        </button>
        {primary ? (
          <button type="button" class="button button-primary" disabled={busy} onClick={press}>
            {primary.label}
          </button>
        ) : null}
      </div>
    </ModalDialog>
  );
}
