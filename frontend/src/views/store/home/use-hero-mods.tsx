// The home hero's way to a mod: its play dialog (drawn by the home page) and its page.

import type { JSX } from "preact";
import { useViewParts } from "../../../kit/view-parts";
import type { HeroMods } from "./DiscoveryHero";

/** Without the mods page there is nothing to offer: `mods` is then absent. */
export function useHeroMods(onMod: ((slug: string) => void) | undefined): {
  mods?: HeroMods;
  dialogView: JSX.Element | null;
} {
  const play = useViewParts().mods.usePlay();
  if (!onMod) return { dialogView: null };
  const mods: HeroMods = {
    play(slug) {
      // A card the table no longer lists has no dialog; its page says so.
      if (!play.open(slug)) onMod(slug);
    },
    details: onMod,
    playing: play.dialogView !== null,
  };
  return { mods, dialogView: play.dialogView };
}
