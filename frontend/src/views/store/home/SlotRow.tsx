// A titled carousel of home slots, each a game card wired to the section's list name.

import type { ComponentChildren } from "preact";
import { CarouselRow } from "../../../kit/CarouselRow";
import { GameCard } from "../../../kit/GameCard";
import type { Slot } from "./home-layout";
import type { HomeWiring } from "./home-wiring";

interface Props {
  title: string;
  list: string;
  slots: readonly Slot[];
  wiring: HomeWiring;
  action?: ComponentChildren;
  perView?: 3 | 4;
  wide?: boolean;
}

export function SlotRow({ title, list, slots, wiring, action, perView, wide }: Props) {
  if (slots.length === 0) return null;
  return (
    <CarouselRow title={title} action={action} perView={perView}>
      {slots.map((slot, index) => (
        <GameCard
          key={slot.game.id}
          game={slot.game}
          wide={wide}
          watch={wiring.watch(slot, list)}
          onOpen={() => wiring.open(list, slots, index)}
        />
      ))}
    </CarouselRow>
  );
}
