// Binds the required-update flow runner to the view: the record, the browser's network state and the
// frame platform go in, the flow state comes out. The flow starts over each time the blocker mounts.

import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { CachedClient } from "../client/layers";
import type { FlowState, FramePlatform } from "./update-flow";
import { createFlowRunner, type FlowRunner } from "./update-flow-runner";
import type { UpdateRecord } from "./update-record";

export function useUpdateFlow(client: CachedClient, record: UpdateRecord, platform: FramePlatform) {
  const latest = useRef({ record, platform });
  latest.current = { record, platform };
  const runnerRef = useRef<FlowRunner | null>(null);
  const [flow, setFlow] = useState<FlowState | null>(null);

  if (runnerRef.current === null) {
    runnerRef.current = createFlowRunner({
      now: () => Date.now(),
      record: () => latest.current.record,
      online: () => navigator.onLine,
      platform: () => latest.current.platform,
      retryUpdate: () => client.retryUpdate(),
      restartToUpdate: () => client.restartToUpdate(),
      reconnect: () => client.reconnect(),
      onChange: setFlow,
    });
  }
  const runner = runnerRef.current;

  useLayoutEffect(() => {
    const changed = () => runner.networkChanged(navigator.onLine);
    window.addEventListener("online", changed);
    window.addEventListener("offline", changed);
    return () => {
      window.removeEventListener("online", changed);
      window.removeEventListener("offline", changed);
      runner.stop();
    };
  }, [runner]);
  // At once after the render that brought the change: the flow follows the record without a frame's delay.
  useLayoutEffect(() => runner.recordChanged(), [runner, record.phase, record.received]);
  useLayoutEffect(() => runner.platformChanged(), [runner, platform]);

  return { flow: flow ?? runner.flow, runner };
}
