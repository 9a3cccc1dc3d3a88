// The discovery hero: up to five featured games, one shown at a time, each shown for seven seconds
// while the pointer and the keyboard are elsewhere. With reduced motion it stays on the chosen game.

import { useState } from "preact/hooks";
import { ArtSlot } from "../kit/ArtSlot";
import { PriceBlock } from "../kit/PriceBlock";
import { SaveButton } from "../kit/SaveButton";
import type { Slot } from "./home-layout";
import type { HomeWiring } from "./home-wiring";

export const HERO_SECONDS = 7;

function prefersReducedMotion(): boolean {
  return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
}

export function DiscoveryHero({ heroes, wiring }: { heroes: readonly Slot[]; wiring: HomeWiring }) {
  const slots = heroes.slice(0, 5);
  const [shown, setShown] = useState(0);
  const [paused, setPaused] = useState({ hover: false, focus: false });
  const still = prefersReducedMotion();
  const index = shown < slots.length ? shown : 0;
  const slot = slots[index];
  if (!slot) return null;
  const { game } = slot;
  const advance = () => {
    if (!still) setShown((index + 1) % slots.length);
  };

  return (
    <section
      class="discovery-hero"
      aria-label="Explore Orlume games"
      data-paused={paused.hover || paused.focus || still}
      onMouseEnter={() => setPaused((now) => ({ ...now, hover: true }))}
      onMouseLeave={() => setPaused((now) => ({ ...now, hover: false }))}
      onFocusIn={() => setPaused((now) => ({ ...now, focus: true }))}
      onFocusOut={() => setPaused((now) => ({ ...now, focus: false }))}
    >
      <div class="hero-media" ref={wiring.watch(slot, "hero")}>
        <ArtSlot game={game} slot="hero" />
      </div>
      <div class="hero-copy">
        <span class="eyebrow">Featured</span>
        <h2 class="hero-title">{game.title}</h2>
        <p class="hero-subtitle">{game.subtitle}</p>
        <PriceBlock game={game} />
        <div class="hero-actions">
          <button type="button" class="button button-primary" aria-label={`Explore ${game.title}`} onClick={() => wiring.open("shelf:games", slots, index)}>
            View game
          </button>
          <SaveButton game={game} class="button-on-art" />
        </div>
      </div>
      {slots.length > 1 ? (
        <div class="hero-pages">
          {slots.map((candidate, position) => (
            <button
              type="button"
              key={candidate.game.id}
              class="hero-page"
              aria-label={`Show ${candidate.game.title}`}
              aria-current={position === index ? "true" : undefined}
              onClick={() => setShown(position)}
            >
              <span class="hero-page-track">
                <span
                  class="hero-page-fill"
                  data-state={position === index ? (still ? "full" : "filling") : position < index ? "full" : "empty"}
                  onAnimationEnd={position === index ? advance : undefined}
                />
              </span>
            </button>
          ))}
        </div>
      ) : null}
    </section>
  );
}
