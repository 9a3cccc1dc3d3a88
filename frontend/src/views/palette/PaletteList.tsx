// The palette's rows in their groups, the "Popular" placeholder while the game list loads, and the
// line saying nothing matched.

import type { PaletteItem, PaletteResults } from "./palette-results";
import { PaletteRow } from "./PaletteRow";

interface Props {
  results: PaletteResults;
  query: string;
  /** The selected row's index among all rows. */
  current: number;
  select(index: number): void;
  activate(item: PaletteItem): void;
  clearRecent(): void;
}

export function PaletteList({ results, query, current, select, activate, clearRecent }: Props) {
  let index = 0;
  return (
    <div class="palette-results" id="palette-results" role="listbox" aria-label="Results">
      {results.groups.map((group, groupIndex) => (
        <div
          class="palette-group"
          role="group"
          aria-label={group.title ?? undefined}
          key={group.title ?? `untitled-${groupIndex}`}
        >
          {group.title ? (
            <div class="palette-group-head">
              <span class="palette-group-title">{group.title}</span>
              {group.title === "Recent searches" ? (
                <button type="button" class="palette-clear" onClick={clearRecent}>
                  Clear
                </button>
              ) : null}
            </div>
          ) : null}
          {group.items.map((item) => {
            const at = index++;
            return (
              <PaletteRow
                key={at}
                item={item}
                id={`palette-row-${at}`}
                selected={at === current}
                select={() => select(at)}
                activate={() => activate(item)}
              />
            );
          })}
        </div>
      ))}
      {results.loadingPopular ? <PopularPlaceholder /> : null}
      {results.nothing ? <p class="palette-nothing">Nothing here matches “{query.trim()}” yet.</p> : null}
    </div>
  );
}

function PopularPlaceholder() {
  return (
    <div class="palette-group" aria-busy="true" aria-label="Popular">
      <div class="palette-group-head">
        <span class="palette-group-title">Popular</span>
      </div>
      {Array.from({ length: 5 }, (_, row) => (
        <div class="palette-row palette-row-game palette-row-placeholder" key={row} aria-hidden="true">
          <span class="palette-art" />
          <span class="palette-placeholder-line" />
        </div>
      ))}
    </div>
  );
}
