// A running game's permission prompt (game permissions or the microphone), shown over everything
// while the pushed state carries it. A decision runs on the prompt's action runner.

import type { ConsentDecision, ConsentPresentation } from "../../../native/social-records";
import { AlertLine } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { useLocalRunner } from "../../../state/action-runner";
import { attemptSocial, useSendSocial } from "../kit/social-runner";

export function consentProblemText(problem: string | null | undefined): string | null {
  if (!problem) return null;
  return problem === "conflict"
    ? "This changed while you were deciding. Choose again."
    : "Couldn’t save your choice. Try again.";
}

export function ConsentPrompt({ consent }: { consent: ConsentPresentation }) {
  const send = useSendSocial();
  const runner = useLocalRunner();
  const deciding = runner.isPending("decide");
  const decide = (decision: ConsentDecision) =>
    runner.run("decide", () => attemptSocial(send, { kind: "decide_consent", requestId: consent.requestId, decision }));
  const name = consent.gameName;
  const title = consent.microphone ? `${name} uses your microphone only while you play.` : `Allow ${name} to:`;
  return (
    <ModalDialog title={title} busy={deciding} onClose={() => void decide("dismiss")} extraClass="consent-prompt">
      <AlertLine text={consentProblemText(consent.problem)} />
      {consent.microphone ? null : (
        <>
          <ul class="social-permission-list" aria-label="Permissions">
            {consent.permissions.map((permission) => (
              <li key={permission.id}>
                <strong>{permission.title}</strong>
                <span>{permission.description}</span>
              </li>
            ))}
          </ul>
          <p>{`You can keep playing either way. If you allow this, anything ${name} receives stays with the game even if access ends later.`}</p>
        </>
      )}
      <div class="dialog-actions">
        <button type="button" class="button" disabled={deciding} onClick={() => void decide("decline")}>
          {consent.microphone ? "Type instead" : "Don’t allow"}
        </button>
        <button type="button" class="button button-primary" disabled={deciding} onClick={() => void decide("allow")}>
          {consent.microphone ? "Use mic" : "Allow"}
        </button>
      </div>
    </ModalDialog>
  );
}
