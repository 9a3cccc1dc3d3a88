// The window frame's platform and last reported state, and the header's drag region.

import { useEffect, useMemo, useState } from "preact/hooks";
import type { NativeBridge } from "../native/bridge";
import {
  createWindowFrame,
  INITIAL_FRAME_STATE,
  installDragRegions,
  type FrameState,
  type WindowFrame,
} from "./window-frame";

export function useWindowFrame(bridge: NativeBridge): { frame: WindowFrame; state: FrameState } {
  const frame = useMemo(() => createWindowFrame(bridge), [bridge]);
  const [state, setState] = useState<FrameState>(INITIAL_FRAME_STATE);
  useEffect(() => frame.onState(setState), [frame]);
  useEffect(() => installDragRegions(bridge), [bridge]);
  return { frame, state };
}
