// The library's toolbar: search, sort, collection, the grid or list switch and "Check for updates",
// then the filter chips.

import { LayoutGrid, List } from "lucide-preact";
import { COLLECTION_PREFIX, type LibraryFilter, type LibrarySort, type ViewSettings } from "./library-rules";
import type { LibraryServices } from "../../kit/library-services";

interface Props {
  services: LibraryServices;
  settings: ViewSettings;
  collections: readonly string[];
  showSaved: boolean;
  onChange(next: Partial<ViewSettings>): void;
}

const SORTS: ReadonlyArray<[LibrarySort, string]> = [
  ["recent", "Recently played"],
  ["name", "Name A–Z"],
  ["playtime", "Most played"],
];

const FILTERS: ReadonlyArray<[LibraryFilter, string]> = [
  ["all", "All games"],
  ["installed", "Installed"],
  ["ready", "Ready to play"],
  ["favorites", "Saved"],
];

export function LibraryToolbar({ services, settings, collections, showSaved, onChange }: Props) {
  const { shell, snapshot, available, busy } = services;
  const checking = snapshot.library?.checkingUpdates === true;
  const view = shell.presentation.view;
  const setView = (next: "grid" | "list") => shell.setPresentation({ ...shell.presentation, view: next });
  const collection = settings.filter.startsWith(COLLECTION_PREFIX)
    ? settings.filter.slice(COLLECTION_PREFIX.length)
    : "";
  return (
    <div class="library-toolbar-block">
      <div class="library-toolbar">
        <span class="search-field library-search">
          <input
            type="search"
            aria-label="Search your games"
            placeholder="Search your games"
            value={settings.search}
            onInput={(event) => onChange({ search: event.currentTarget.value })}
          />
          {settings.search ? (
            <button type="button" class="button button-quiet" onClick={() => onChange({ search: "" })}>
              Clear
            </button>
          ) : null}
        </span>
        <select
          aria-label="Sort games"
          value={settings.sort}
          onChange={(event) => onChange({ sort: event.currentTarget.value as LibrarySort })}
        >
          {SORTS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        {collections.length > 0 ? (
          <select
            aria-label="Collection"
            value={collection}
            onChange={(event) => {
              const name = event.currentTarget.value;
              onChange({ filter: name ? `${COLLECTION_PREFIX}${name}` : "all" });
            }}
          >
            <option value="">All collections</option>
            {collections.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        ) : null}
        <span class="library-segmented-switch" role="group" aria-label="Library view">
          <button
            type="button"
            class="icon-button"
            aria-label="Grid view"
            aria-pressed={view === "grid"}
            onClick={() => setView("grid")}
          >
            <LayoutGrid size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            class="icon-button"
            aria-label="List view"
            aria-pressed={view === "list"}
            onClick={() => setView("list")}
          >
            <List size={16} aria-hidden="true" />
          </button>
        </span>
        <button
          type="button"
          class="button"
          disabled={checking || busy || !available}
          onClick={() => void services.manage("check-updates", { kind: "check_updates" })}
        >
          {checking ? "Checking updates…" : "Check for updates"}
        </button>
      </div>
      <div class="chip-row" role="group" aria-label="Library filter">
        {FILTERS.filter(([value]) => value !== "favorites" || showSaved).map(([value, label]) => (
          <button
            key={value}
            type="button"
            class="filter-chip"
            aria-pressed={settings.filter === value}
            onClick={() => onChange({ filter: value })}
          >
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}
