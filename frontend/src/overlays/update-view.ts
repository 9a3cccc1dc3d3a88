// What the blocker's warning panel says for a failed or stalled flow.

import { isManual, type FlowState } from "./update-flow";
import { UPDATE_TEXTS } from "./update-texts";

export function warningText(flow: FlowState): { title: string; message: string } {
  const manual = isManual(flow);
  if (flow.state === "timed_out") return { title: UPDATE_TEXTS.stalledTitle, message: UPDATE_TEXTS.stalled };
  const title = manual ? UPDATE_TEXTS.manualTitle : UPDATE_TEXTS.failedTitle;
  if (!flow.online) return { title, message: UPDATE_TEXTS.failedOffline };
  return { title, message: manual ? UPDATE_TEXTS.manual : (flow.message ?? UPDATE_TEXTS.failedOnline) };
}
