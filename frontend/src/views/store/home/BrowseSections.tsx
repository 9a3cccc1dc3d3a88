// "Browse by category", "Under $10" and "Browse by platform": tiles that open the games index with a
// tag, a price filter or a platform. Tiles record no store events.

import type { RouteParams } from "../../../shell/route";
import { PathImage } from "../../../kit/ArtSlot";
import { SectionHeading } from "../../../kit/CarouselRow";
import { gamesCount } from "../../../kit/game-texts";
import { platformTiles } from "./carousel-rules";
import type { Category, Slot } from "./home-layout";
import type { HomeWiring } from "./home-wiring";
import { SlotRow } from "./SlotRow";

type Browse = (params: RouteParams) => void;

export function CategoryTiles({ categories, onBrowse }: { categories: readonly Category[]; onBrowse: Browse }) {
  if (categories.length < 4) return null;
  return (
    <section class="store-section" aria-label="Browse by category">
      <SectionHeading title="Browse by category" />
      <div class="store-tile-grid">
        {categories.map((category) => (
          <button
            type="button"
            class="store-card-button store-category-tile"
            key={category.tag}
            onClick={() => onBrowse({ tag: category.tag })}
          >
            <span class="store-category-art" data-count={category.art.length} aria-hidden="true">
              {category.art.map((path) => (
                <PathImage key={path} path={path} />
              ))}
            </span>
            <span class="store-category-label">{category.label}</span>
          </button>
        ))}
      </div>
    </section>
  );
}

export function UnderTen({
  games,
  wiring,
  onBrowse,
}: {
  games: readonly Slot[];
  wiring: HomeWiring;
  onBrowse: Browse;
}) {
  if (games.length === 0) return null;
  const pills = (
    <span class="store-pill-links">
      <button type="button" class="filter-chip" onClick={() => onBrowse({ filter: "under-10" })}>
        Under $10
      </button>
      <button type="button" class="filter-chip" onClick={() => onBrowse({ filter: "under-5" })}>
        Under $5
      </button>
    </span>
  );
  return <SlotRow title="Under $10" list="shelf:under_ten" slots={games} wiring={wiring} action={pills} />;
}

export function PlatformTiles({ listed, onBrowse }: { listed: readonly Slot[]; onBrowse: Browse }) {
  const tiles = platformTiles(listed.map((slot) => slot.game.platforms));
  if (tiles.length === 0) return null;
  return (
    <section class="store-section" aria-label="Browse by platform">
      <SectionHeading title="Browse by platform" />
      <div class="store-tile-grid store-platform-grid">
        {tiles.map((tile) => (
          <button
            type="button"
            class="store-card-button store-platform-tile"
            key={tile.id}
            onClick={() => onBrowse({ platform: tile.id })}
          >
            <span class="store-platform-label">{tile.label}</span>
            <span class="store-platform-count">{gamesCount(tile.count)}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
