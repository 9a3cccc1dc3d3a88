// The discovery hero: up to five featured games, one shown at a time, each shown for seven seconds
// while the pointer and the keyboard are elsewhere and no mod dialog is open. With reduced motion it
// stays on the chosen game. A mod card offers its play dialog and its page instead of the game's.

import { useState } from "preact/hooks";
import type { Game } from "../../../native/store-records";
import { modSlugOf } from "../../../kit/game-rules";
import { ArtSlot } from "../../../kit/ArtSlot";
import { PriceBlock } from "../../../kit/PriceBlock";
import { SaveButton } from "../kit/SaveButton";
import type { Slot } from "./home-layout";
import type { HomeWiring } from "./home-wiring";

function prefersReducedMotion(): boolean {
  return typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
}

/** What the hero does with a mod card: open its play dialog or its page; `playing` while the dialog is open. */
export interface HeroMods {
  play(slug: string): void;
  details(slug: string): void;
  readonly playing: boolean;
}

interface Props {
  heroes: readonly Slot[];
  wiring: HomeWiring;
  mods?: HeroMods;
}

export function DiscoveryHero({ heroes, wiring, mods }: Props) {
  const slots = heroes.slice(0, 5);
  const [shown, setShown] = useState(0);
  const [paused, setPaused] = useState({ hover: false, focus: false });
  const still = prefersReducedMotion();
  const index = shown < slots.length ? shown : 0;
  const slot = slots[index];
  if (!slot) return null;
  const { game } = slot;
  const modSlug = mods ? modSlugOf(game.id) : null;
  const advance = () => {
    if (!still) setShown((index + 1) % slots.length);
  };

  return (
    <section
      class="store-discovery-hero"
      aria-label="Explore Orlume games"
      data-paused={paused.hover || paused.focus || still || (mods?.playing ?? false)}
      onMouseEnter={() => setPaused((now) => ({ ...now, hover: true }))}
      onMouseLeave={() => setPaused((now) => ({ ...now, hover: false }))}
      onFocusIn={() => setPaused((now) => ({ ...now, focus: true }))}
      onFocusOut={() => setPaused((now) => ({ ...now, focus: false }))}
    >
      <div class="store-hero-media" ref={wiring.watch(slot, "hero")}>
        <ArtSlot game={game} slot="hero" />
      </div>
      <div class="store-hero-copy">
        <span class="store-eyebrow">{modSlug !== null ? "Mod" : "Featured"}</span>
        <h2 class="store-hero-title">{game.title}</h2>
        <p class="store-hero-subtitle">{game.subtitle}</p>
        <PriceBlock game={game} />
        <div class="store-hero-actions">
          {modSlug !== null && mods ? (
            <ModActions slug={modSlug} mods={mods} />
          ) : (
            <GameActions game={game} onOpen={() => wiring.open("shelf:games", slots, index)} />
          )}
        </div>
      </div>
      {slots.length > 1 ? (
        <div class="store-hero-pages">
          {slots.map((candidate, position) => (
            <button
              type="button"
              key={candidate.game.id}
              class="store-hero-page"
              aria-label={`Show ${candidate.game.title}`}
              aria-current={position === index ? "true" : undefined}
              onClick={() => setShown(position)}
            >
              <span class="store-hero-page-track">
                <span
                  class="store-hero-page-fill"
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

function GameActions({ game, onOpen }: { game: Game; onOpen(): void }) {
  return (
    <>
      <button type="button" class="button button-primary" aria-label={`Explore ${game.title}`} onClick={onOpen}>
        View game
      </button>
      <SaveButton game={game} class="button-on-art" />
    </>
  );
}

function ModActions({ slug, mods }: { slug: string; mods: HeroMods }) {
  return (
    <>
      <button type="button" class="button button-primary" onClick={() => mods.play(slug)}>
        Play
      </button>
      <button type="button" class="button button-on-art" onClick={() => mods.details(slug)}>
        Details
      </button>
    </>
  );
}
