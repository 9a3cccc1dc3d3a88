// One image of a game in a slot (hero, tall, wide or any): the art set's image at its focus point, else
// the plain artwork; the placeholder mark while nothing can be shown.

import { OrlumeMark } from "../design/marks";
import type { Game } from "../native/store-records";
import { slotArt, type ArtSlot as Slot } from "./game-rules";
import { useStoreServices } from "./store-services";
import { useArtwork } from "./use-artwork";

interface Props {
  game: Game;
  slot: Slot;
  class?: string;
}

export function ArtSlot({ game, slot, class: extra }: Props) {
  const { artwork } = useStoreServices();
  const chosen = slotArt(game, slot);
  const { source } = useArtwork(artwork, chosen?.path ?? game.artwork ?? null);
  const alt = slot === "hero" ? "" : `${game.title} artwork`;
  return (
    <span class={`art-slot art-${slot} ${extra ?? ""}`}>
      {source ? (
        <img
          src={source}
          alt={alt}
          draggable={false}
          style={chosen ? { objectPosition: `${chosen.focusX}% ${chosen.focusY}%` } : undefined}
        />
      ) : (
        <ArtPlaceholder />
      )}
    </span>
  );
}

export function ArtPlaceholder() {
  return (
    <span class="art-placeholder" aria-hidden="true">
      <OrlumeMark size={28} />
    </span>
  );
}

/** An image by path alone (screenshots, category tiles). */
export function PathImage({ path, alt = "", class: extra }: { path: string | null; alt?: string; class?: string }) {
  const { artwork } = useStoreServices();
  const { source } = useArtwork(artwork, path);
  return (
    <span class={`art-slot ${extra ?? ""}`}>
      {source ? <img src={source} alt={alt} draggable={false} /> : <ArtPlaceholder />}
    </span>
  );
}
