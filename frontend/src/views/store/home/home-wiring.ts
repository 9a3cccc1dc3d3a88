// How a home section opens a game and watches for impressions: a game from a front-page row reports a
// front-page open, any other a browse open with the section's list name and the game's index. A mod
// card opens its mod's page and reports nothing.

import { storeContext } from "../../../client/store-event-recorder";
import { modSlugOf } from "../../../kit/game-rules";
import type { Watch } from "../kit/impressions";
import type { StoreServices } from "../../../kit/store-services";
import type { Slot } from "./home-layout";

export interface HomeWiring {
  open(list: string, slots: readonly Slot[], index: number): void;
  /**
   * The impression ref of a slot in a place of the page (the hero, a carousel, a list), when its row
   * is a front-page row other than "continue playing". One game may show in two places at once.
   */
  watch(slot: Slot, place: string): ((element: Element | null) => void) | undefined;
}

export function homeWiring(
  services: StoreServices,
  watch: Watch,
  continueRow: string | null,
  onSelect: (gameId: string) => void,
  onMod?: (slug: string) => void,
): HomeWiring {
  return {
    open(list, slots, index) {
      const slot = slots[index];
      if (!slot) return;
      const slug = modSlugOf(slot.game.id);
      if (slug !== null && onMod) return onMod(slug);
      if (slot.row !== null) services.recorder.openFrontPage(slot.row, slot.game.id);
      else services.recorder.open(slot.game.id, storeContext("browse", list, index));
      onSelect(slot.game.id);
    },
    watch(slot, place) {
      return slot.row !== null && slot.row !== continueRow ? watch(slot.row, slot.game.id, place) : undefined;
    },
  };
}
