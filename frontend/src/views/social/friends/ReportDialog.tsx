// The report dialog every reportable thing in the page uses: a reason, optional details, then the
// moderators' acknowledgement. Other areas draw it as the social views' part.

import { useState } from "preact/hooks";
import { ModalDialog } from "../../../kit/ModalDialog";
import type { ReportSubject } from "../../../kit/view-parts";
import { useSocialRunner } from "../kit/social-runner";
import { AlertLine } from "../kit/parts";
import { socialProblemText } from "../kit/texts";
import { reportReasons } from "./report-reasons";

export const DETAILS_LIMIT = 4000;

export function ReportDialog({ subject, onClose }: { subject: ReportSubject; onClose: () => void }) {
  const runner = useSocialRunner();
  const [reason, setReason] = useState<string | null>(null);
  const [details, setDetails] = useState("");
  const [done, setDone] = useState<boolean | null>(null);
  const [error, setError] = useState<string | null>(null);
  const sending = runner.pending !== null;

  const send = async () => {
    if (!reason) return;
    setError(null);
    const trimmed = details.trim();
    const result = await runner.attempt("report", {
      kind: "report",
      target: { kind: subject.kind, id: subject.id },
      reason,
      details: trimmed === "" ? null : trimmed,
    });
    if (result.ok) {
      if (result.reply.kind === "reported") setDone(result.reply.alreadyOpen);
      return;
    }
    setError(
      result.problem === "not_found"
        ? "This is no longer available on Orlume, so it can’t be reported."
        : `${socialProblemText(result.problem)} What you wrote stays here.`,
    );
  };

  return (
    <ModalDialog title={`Report ${subject.label}`} busy={sending} onClose={onClose} extraClass="report-dialog">
      {done !== null ? (
        <>
          <p role="status">
            {done
              ? "You’ve already reported this. Orlume moderators will review it."
              : "Thanks. Orlume moderators will review your report."}
          </p>
          <div class="dialog-actions">
            <button type="button" class="button button-primary" onClick={onClose}>
              Done
            </button>
          </div>
        </>
      ) : (
        <form
          onSubmit={(event) => {
            event.preventDefault();
            void send();
          }}
        >
          {subject.excerpt ? (
            <p class="social-report-excerpt" dir="auto">
              {subject.excerpt}
            </p>
          ) : null}
          <fieldset class="social-report-reasons">
            <legend>What’s wrong?</legend>
            {reportReasons(subject.kind).map((option) => (
              <label key={option.value} class="social-report-reason">
                <input
                  type="radio"
                  name="report-reason"
                  value={option.value}
                  checked={reason === option.value}
                  onChange={() => setReason(option.value)}
                />
                <span>
                  <strong>{option.title}</strong>
                  <span>{option.guidance}</span>
                </span>
              </label>
            ))}
          </fieldset>
          <label class="social-field">
            <span>Details (optional)</span>
            <textarea
              rows={3}
              maxLength={DETAILS_LIMIT}
              value={details}
              onInput={(event) => setDetails(event.currentTarget.value)}
            />
          </label>
          <AlertLine text={error} />
          <div class="dialog-actions">
            <button type="button" class="button" disabled={sending} onClick={onClose}>
              Cancel
            </button>
            <button type="submit" class="button button-primary" disabled={!reason || sending}>
              {sending ? "Sending…" : "Send report"}
            </button>
          </div>
        </form>
      )}
    </ModalDialog>
  );
}
