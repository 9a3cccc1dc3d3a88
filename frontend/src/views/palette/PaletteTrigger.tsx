// The header's "Search games" button: pointing at it or focusing it starts loading the game list.

import { Search } from "lucide-preact";
import { useShell } from "../../shell/services";
import { listSession, onMac, usePaletteState } from "./palette-state";

export function PaletteTrigger() {
  const { snapshot } = useShell();
  const { open, games } = usePaletteState();
  const warm = () => games.load(listSession(snapshot));
  return (
    <button
      type="button"
      class="palette-trigger"
      aria-label="Search games"
      aria-keyshortcuts={onMac() ? "Meta+K" : "Control+K"}
      onPointerEnter={warm}
      onFocus={warm}
      onClick={() => open.set(true)}
    >
      <Search size={16} aria-hidden="true" />
      <span class="palette-trigger-label">Search games</span>
      <kbd class="palette-trigger-keys" aria-hidden="true">
        {onMac() ? "⌘" : "Ctrl"} K
      </kbd>
    </button>
  );
}
