// Page-drawn caption buttons of the Windows-style frame; their failures are ignored.

import { CloseGlyph, MaximizeGlyph, MinimizeGlyph, RestoreGlyph } from "../design/marks";
import type { FrameState, WindowFrame } from "./window-frame";

export function CaptionButtons({ frame, state }: { frame: WindowFrame; state: FrameState }) {
  return (
    <div class="caption-buttons">
      <button type="button" class="caption-button" aria-label="Minimize" title="Minimize" onClick={() => void frame.minimize()}>
        <MinimizeGlyph />
      </button>
      {state.maximized ? (
        <button type="button" class="caption-button" aria-label="Restore" title="Restore Down" onClick={() => void frame.toggleMaximize()}>
          <RestoreGlyph />
        </button>
      ) : (
        <button type="button" class="caption-button" aria-label="Maximize" title="Maximize" onClick={() => void frame.toggleMaximize()}>
          <MaximizeGlyph />
        </button>
      )}
      <button type="button" class="caption-button caption-close" aria-label="Close" title="Close" onClick={() => void frame.close()}>
        <CloseGlyph />
      </button>
    </div>
  );
}
