// The game card every store list shows: a button that opens the game, with its art, price, title,
// stage, subtitle and why it cannot be played here.

import type { Ref } from "preact";
import type { Game } from "../native/store-records";
import { ArtSlot } from "./ArtSlot";
import { isModCard } from "./game-rules";
import { PriceBlock } from "./PriceBlock";
import { useStoreServices } from "./store-services";
import { availabilityText } from "./game-texts";

export function stageText(game: Game): string | null {
  if (game.inDevelopment === true) return "In development";
  return game.earlyAccess === true ? "Early access" : null;
}

interface Props {
  game: Game;
  wide?: boolean;
  onOpen(): void;
  /** Registers the card for impressions. */
  watch?: Ref<HTMLButtonElement>;
}

export function GameCard({ game, wide = false, onOpen, watch }: Props) {
  const { device } = useStoreServices();
  const stage = wide ? null : stageText(game);
  const note = availabilityText(game, device);
  return (
    <button
      type="button"
      class={`plain-button game-card ${wide ? "game-card-wide" : "game-card-tall"}${isModCard(game) ? " game-card-mod" : ""}`}
      aria-label={`View ${game.title}`}
      onClick={onOpen}
      ref={watch}
    >
      <span class="game-card-art">
        <ArtSlot game={game} slot={wide ? "wide" : "tall"} />
        <PriceBlock game={game} class="price-on-art" />
      </span>
      <span class="game-card-title">{game.title}</span>
      {stage ? <span class="chip chip-stage">{stage}</span> : null}
      {wide ? null : <span class="game-card-subtitle">{game.subtitle}</span>}
      {note ? <span class="game-card-note">{note}</span> : null}
    </button>
  );
}
