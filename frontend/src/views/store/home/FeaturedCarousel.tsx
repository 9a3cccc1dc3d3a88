// "Featured and recommended": the active capsule between its two neighbours. Arrow keys, the arrow
// buttons, the dots and a sideways wheel gesture turn it; only the active capsule reports impressions.

import { ChevronLeft, ChevronRight } from "lucide-preact";
import { useMemo, useState } from "preact/hooks";
import { ArtSlot, PathImage } from "../../../kit/ArtSlot";
import { PriceBlock } from "../../../kit/PriceBlock";
import { TagChips } from "../kit/TagChips";
import { SectionHeading } from "../../../kit/CarouselRow";
import { createWheelGesture, ringDistance } from "./carousel-rules";
import type { Badge, Slot } from "./home-layout";
import type { HomeWiring } from "./home-wiring";

const TITLE = "Featured and recommended";

interface Props {
  capsule: readonly Slot[];
  badges: readonly Badge[];
  wiring: HomeWiring;
}

export function FeaturedCarousel({ capsule, badges, wiring }: Props) {
  const [active, setActive] = useState(0);
  const gesture = useMemo(createWheelGesture, []);
  const count = capsule.length;
  if (count === 0) return null;
  const turn = (step: number) => setActive((now) => (now + step + count) % count);

  return (
    <section
      class="store-section featured"
      aria-label={TITLE}
      onKeyDown={(event) => {
        if (event.key === "ArrowLeft") turn(-1);
        else if (event.key === "ArrowRight") turn(1);
      }}
      onWheel={(event) => {
        const step = gesture.feed(
          { deltaX: event.deltaX, deltaY: event.deltaY, shiftKey: event.shiftKey, at: event.timeStamp },
          count,
        );
        if (step !== 0) turn(step);
      }}
    >
      <SectionHeading title={TITLE} />
      <div class="store-featured-stage">
        {capsule.map((slot, index) => {
          const distance = ringDistance(index, active, count);
          if (Math.abs(distance) > 1) return null;
          return (
            <Capsule
              key={slot.game.id}
              slot={slot}
              badge={badges[index] ?? null}
              place={distance === 0 ? "active" : distance < 0 ? "before" : "after"}
              watch={distance === 0 ? wiring.watch(slot, "featured") : undefined}
              onChoose={() => (distance === 0 ? wiring.open("shelf:games", capsule, index) : setActive(index))}
            />
          );
        })}
      </div>
      {count > 1 ? (
        <div class="carousel-controls">
          <button type="button" class="icon-button" aria-label="Previous featured game" onClick={() => turn(-1)}>
            <ChevronLeft size={18} aria-hidden="true" />
          </button>
          <div class="carousel-dots" role="group" aria-label="Choose a featured game">
            {capsule.map((slot, index) => (
              <button
                type="button"
                key={slot.game.id}
                class="carousel-dot"
                aria-label={slot.game.title}
                aria-current={index === active ? "true" : undefined}
                onClick={() => setActive(index)}
              />
            ))}
          </div>
          <button type="button" class="icon-button" aria-label="Next featured game" onClick={() => turn(1)}>
            <ChevronRight size={18} aria-hidden="true" />
          </button>
        </div>
      ) : null}
    </section>
  );
}

interface CapsuleProps {
  slot: Slot;
  badge: Badge;
  place: "active" | "before" | "after";
  watch: ((element: Element | null) => void) | undefined;
  onChoose(): void;
}

function Capsule({ slot, badge, place, watch, onChoose }: CapsuleProps) {
  const { game } = slot;
  const [preview, setPreview] = useState<string | null>(null);
  const thumbnails = (game.screenshots ?? []).slice(1, 5);
  return (
    <button
      type="button"
      class="store-card-button store-capsule"
      data-place={place}
      aria-label={place === "active" ? `Featured: ${game.title}` : game.title}
      onClick={onChoose}
      ref={watch}
    >
      <span class="store-capsule-media">
        {preview ? <PathImage path={preview} /> : <ArtSlot game={game} slot="hero" />}
      </span>
      <span class="store-capsule-body">
        <span class="store-capsule-title">{game.title}</span>
        <TagChips tags={game.tags} limit={4} />
        {thumbnails.length > 1 ? (
          <span class="store-capsule-thumbs" onMouseLeave={() => setPreview(null)}>
            {thumbnails.map((path) => (
              <span class="store-capsule-thumb" key={path} onMouseEnter={() => setPreview(path)}>
                <PathImage path={path} />
              </span>
            ))}
          </span>
        ) : (
          <span class="store-capsule-text">{game.description || game.subtitle}</span>
        )}
        <span class="store-capsule-foot">
          {badge ? <span class="store-badge">{badge}</span> : <span />}
          <PriceBlock game={game} />
        </span>
      </span>
    </button>
  );
}
