// What the assistant offers the palette: its panel inside the palette's dialog, its ask row and its
// dock beside the dialog.

import type { PaletteAssistant, ViewParts } from "../../kit/view-parts";
import { useStore } from "../../state/store";
import { PaletteAssistant as InPalette } from "./AssistantPanel";
import { ASSISTANT_STATE } from "./assistant-state";

function usePalette(): PaletteAssistant {
  const { store } = ASSISTANT_STATE.use();
  const state = useStore(store.state);
  return {
    askOffered: state.restricted !== "age",
    docked: state.visible && state.expanded && !state.restricted,
    ask: (query) => store.ask(query),
    opened: (host, close) => store.paletteOpened(host, close),
    closed: () => store.paletteClosed(),
  };
}

export const ASSISTANT_PARTS: ViewParts["assistant"] = { InPalette, usePalette };
