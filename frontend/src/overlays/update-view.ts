// What the blocker's warning panel says for a failed or stalled flow. A browser that did not open
// for "Download latest" says so in place of any other message.

import { isManual, type FlowState } from "./update-flow";
import { UPDATE_TEXTS } from "./update-texts";

function warningTitle(flow: FlowState): string {
  if (flow.state === "timed_out") return UPDATE_TEXTS.stalledTitle;
  return isManual(flow) ? UPDATE_TEXTS.manualTitle : UPDATE_TEXTS.failedTitle;
}

function warningMessage(flow: FlowState): string {
  if (flow.browserText !== null) return flow.browserText;
  if (flow.state === "timed_out") return UPDATE_TEXTS.stalled;
  if (!flow.online) return UPDATE_TEXTS.failedOffline;
  return isManual(flow) ? UPDATE_TEXTS.manual : (flow.message ?? UPDATE_TEXTS.failedOnline);
}

export function warningText(flow: FlowState): { title: string; message: string } {
  return { title: warningTitle(flow), message: warningMessage(flow) };
}
