// Page-drawn caption buttons of the Windows-style frame; their failures are ignored.

import type { ComponentType } from "preact";
import { CloseGlyph, MaximizeGlyph, MinimizeGlyph, RestoreGlyph } from "../design/marks";
import type { FrameState, WindowFrame } from "./window-frame";

interface Caption {
  label: string;
  tooltip: string;
  Glyph: ComponentType;
  press: () => Promise<void>;
}

export function CaptionButtons({ frame, state }: { frame: WindowFrame; state: FrameState }) {
  const captions: Caption[] = [
    { label: "Minimize", tooltip: "Minimize", Glyph: MinimizeGlyph, press: frame.minimize },
    state.maximized
      ? { label: "Restore", tooltip: "Restore Down", Glyph: RestoreGlyph, press: frame.toggleMaximize }
      : { label: "Maximize", tooltip: "Maximize", Glyph: MaximizeGlyph, press: frame.toggleMaximize },
    { label: "Close", tooltip: "Close", Glyph: CloseGlyph, press: frame.close },
  ];
  return (
    <div class="caption-buttons">
      {captions.map(({ label, tooltip, Glyph, press }) => (
        <button
          type="button"
          key={label}
          class="caption-button"
          aria-label={label}
          title={tooltip}
          onClick={() => void press()}
        >
          <Glyph />
        </button>
      ))}
    </div>
  );
}
