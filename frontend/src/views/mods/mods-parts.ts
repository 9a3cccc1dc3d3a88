// What the mods views offer other areas: the built-in mods as cards among games, a mod's play dialog
// and the game page's remix block.

import type { ModPlay, ViewParts } from "../../kit/view-parts";
import { MOD_CARDS, modBySlug } from "./mod-rules";
import { RemixBlock } from "./RemixBlock";
import { useModPlay } from "./use-mod-play";

function usePlay(): ModPlay {
  const play = useModPlay();
  return {
    open(slug) {
      const mod = modBySlug(slug);
      if (mod) play.open(mod, "play");
      return mod !== undefined;
    },
    dialogView: play.dialogView,
  };
}

export const MODS_PARTS: ViewParts["mods"] = { cards: MOD_CARDS, usePlay, RemixBlock };
