// The home page's layout, computed from the front page (or, when it is missing, failed or empty, from
// the catalogue), the deal shelves and the device platform. Every section draws from these lists.

import type { FrontPage, FrontPageRow, Game } from "../../../native/store-records";
import {
  CATEGORY_VOCABULARY,
  hasArt,
  isFree,
  isHomeEligible,
  isModCard,
  playableFirst,
  playableHere,
  publishedTime,
  tagLabel,
  tagSlug,
  tilePath,
  uniqueById,
} from "../../../kit/game-rules";

/** A game placed in a home section, with the key of the front-page row it came from. */
export interface Slot {
  readonly game: Game;
  readonly row: string | null;
}

export type Badge = "Coming soon" | "New release" | "Featured" | null;

export interface TagBlock {
  readonly key: string;
  readonly tag: string;
  readonly title: string;
  readonly games: readonly Slot[];
}

export interface Category {
  readonly tag: string;
  readonly label: string;
  readonly art: readonly string[];
}

export interface GameShelf {
  readonly key: string;
  readonly tag: string;
  readonly title: string;
  readonly games: readonly Slot[];
}

export interface GameTab {
  readonly id: string;
  readonly label: string;
  /** The index filter of its "See more" link: "" opens the index unfiltered, null shows no link. */
  readonly filter: string | null;
  readonly games: readonly Slot[];
}

export interface HomeLayout {
  readonly all: readonly Slot[];
  readonly listed: readonly Slot[];
  readonly showcase: boolean;
  readonly heroes: readonly Slot[];
  readonly capsule: readonly Slot[];
  readonly badges: readonly Badge[];
  readonly continuePlaying: readonly Slot[];
  readonly deals: readonly Slot[];
  readonly tagBlocks: readonly TagBlock[];
  readonly shelves: readonly GameShelf[];
  readonly tabs: readonly GameTab[];
  readonly categories: readonly Category[];
  readonly underTen: readonly Slot[];
}

export interface HomeInputs {
  readonly frontPage: FrontPage | null;
  readonly frontPageFailed: boolean;
  readonly catalogue: readonly Game[];
  readonly discounted: readonly Game[];
  readonly underTen: readonly Game[];
  readonly platform: string | null;
  readonly now: number;
}

const NEW_RELEASE_MS = 60 * 86_400_000;
const SPECIAL_ROW_KINDS = new Set(["featured", "continue_playing", "tag", "catalog"]);
const LIST_TABS: Readonly<Record<string, { label: string; filter: string | null }>> = {
  popular: { label: "Trending", filter: "" },
  new: { label: "New releases", filter: "" },
  top_rated: { label: "Top rated", filter: null },
  rising: { label: "Rising", filter: null },
};

const dedupe = (slots: readonly Slot[]) => uniqueById(slots, (slot) => slot.game.id);
const slotsOf = (games: readonly Game[], row: string | null): Slot[] => games.map((game) => ({ game, row }));
const withArt = (row: FrontPageRow) => slotsOf(row.items.filter(hasArt), row.key);
const notUpcoming = (slot: Slot) => slot.game.upcoming !== true;
const cardGames = (games: readonly Game[]) =>
  dedupe(
    slotsOf(
      games.filter((game) => hasArt(game) && !isModCard(game)),
      null,
    ),
  );
const homeReady = (games: readonly Game[]) =>
  cardGames(games).filter((slot) => notUpcoming(slot) && isHomeEligible(slot.game));

/** The front page to lay out: none when it failed or every row is empty. */
export function usableFrontPage(page: FrontPage | null, failed: boolean): FrontPage | null {
  if (!page || failed || page.rows.every((row) => row.items.length === 0)) return null;
  return page;
}

function rowSlug(row: FrontPageRow): string {
  return tagSlug(row.tag ?? row.title);
}

export function computeHomeLayout(inputs: HomeInputs): HomeLayout {
  const page = usableFrontPage(inputs.frontPage, inputs.frontPageFailed);
  const rows = page?.rows ?? [];
  const catalogue = page ? inputs.catalogue : playableFirst(inputs.catalogue, inputs.platform);
  const featuredRow = rows.find((row) => row.kind === "featured");
  const continueRow = rows.find((row) => row.kind === "continue_playing");

  const featured = featuredRow ? withArt(featuredRow) : [];
  const frontGames = dedupe([
    ...featured,
    ...rows.filter((row) => row !== featuredRow && row !== continueRow).flatMap(withArt),
  ]);
  const catalogueEligible = homeReady(catalogue);
  const base = page ? frontGames : cardGames(catalogue).filter(notUpcoming);
  const all = dedupe([...base, ...catalogueEligible]);

  const platform = page?.platform ?? inputs.platform;
  const heroes = (page ? featured : base).filter((slot) => playableHere(slot.game, platform)).slice(0, 5);
  const heroIds = new Set(heroes.map((slot) => slot.game.id));
  const rest = all.filter((slot) => !heroIds.has(slot.game.id));
  const capsule = (rest.length >= 3 ? rest : all).slice(0, 8);
  const featuredIds = new Set(featured.map((slot) => slot.game.id));
  const badges = capsule.map(({ game }): Badge => {
    if (game.upcoming === true) return "Coming soon";
    const published = publishedTime(game);
    const age = inputs.now - published;
    if (published > 0 && age >= 0 && age <= NEW_RELEASE_MS) return "New release"; // a future date is not a release yet
    return featuredIds.has(game.id) ? "Featured" : null;
  });

  const deals = atLeast(homeReady(inputs.discounted).slice(0, 12), 3);
  const tagBlocks = computeTagBlocks(rows);
  const candidates = categoryCandidates(all, rows);

  return {
    all,
    listed: dedupe([...frontGames, ...cardGames(catalogue)]),
    showcase: all.length >= 3,
    heroes,
    capsule,
    badges,
    continuePlaying: continueRow ? dedupe(slotsOf(continueRow.items, continueRow.key)) : [],
    deals,
    tagBlocks,
    shelves: computeShelves(candidates, tagBlocks),
    tabs: computeTabs(rows, deals, catalogueEligible),
    categories: candidates.length >= 4 ? candidates.map(categoryTile) : [],
    underTen: atLeast(homeReady(inputs.underTen).slice(0, 12), 4),
  };
}

function atLeast<T>(list: T[], count: number): T[] {
  return list.length >= count ? list : [];
}

function computeTagBlocks(rows: readonly FrontPageRow[]): TagBlock[] {
  const blocks = rows
    .filter((row) => row.kind === "tag")
    .map((row) => ({ row, games: withArt(row) }))
    .filter(({ row, games }) => games.length >= 4 && rowSlug(row) !== "free-to-play")
    .slice(0, 2)
    .map(({ row, games }) => ({
      key: row.key,
      tag: row.tag ?? row.title,
      title: `${tagLabel(row.title)} games`,
      games: games.slice(0, 4),
    }));
  return blocks.length === 2 ? blocks : [];
}

interface Candidate {
  readonly key: string;
  readonly tag: string;
  readonly label: string;
  readonly rowGames: readonly Slot[];
  readonly tagged: readonly Slot[];
}

function categoryCandidates(all: readonly Slot[], rows: readonly FrontPageRow[]): Candidate[] {
  const tagged = new Map<string, { tag: string; games: Slot[] }>();
  for (const slot of all) {
    for (const tag of slot.game.tags) {
      const slug = tagSlug(tag);
      const entry = tagged.get(slug) ?? { tag, games: [] };
      if (!entry.games.includes(slot)) entry.games.push(slot);
      tagged.set(slug, entry);
    }
  }
  const tagRows = rows.filter((row) => row.kind === "tag" && row.items.length > 0);
  const rowGames = (slug: string) => {
    const row = tagRows.find((candidate) => rowSlug(candidate) === slug);
    return row ? withArt(row) : [];
  };
  const vocabulary = new Map(CATEGORY_VOCABULARY.map((label) => [tagSlug(label), label]));
  const fromVocabulary = [...vocabulary.keys()].filter((slug) => tagged.has(slug) || rowGames(slug).length > 0);
  const others = [...tagged.entries()]
    .filter(([slug, entry]) => !vocabulary.has(slug) && entry.games.length >= 2)
    .map(([slug]) => slug);
  return [...fromVocabulary, ...others].map((slug) => {
    const entry = tagged.get(slug);
    const tag = entry?.tag ?? slug;
    return {
      key: slug,
      tag,
      label: vocabulary.get(slug) ?? tagLabel(tag),
      rowGames: rowGames(slug),
      tagged: entry?.games ?? [],
    };
  });
}

function categoryTile(candidate: Candidate): Category {
  const source = candidate.rowGames.length > 0 ? candidate.rowGames : candidate.tagged;
  const art = source.map((slot) => tilePath(slot.game)).filter((path): path is string => Boolean(path));
  return { tag: candidate.tag, label: candidate.label, art: art.slice(0, 3) };
}

function computeShelves(candidates: readonly Candidate[], blocks: readonly TagBlock[]): GameShelf[] {
  const excluded = new Set(["free-to-play", ...blocks.map((block) => tagSlug(block.tag))]);
  const ranked = candidates
    .filter((candidate) => !excluded.has(candidate.key))
    .map((candidate) => ({ candidate, games: dedupe([...candidate.rowGames, ...candidate.tagged]) }))
    .sort((a, b) => b.games.length - a.games.length);
  const shown = new Set<string>();
  const shelves: GameShelf[] = [];
  for (const { candidate, games } of ranked) {
    if (shelves.length === 4) break;
    const fresh = games.filter((slot) => !shown.has(slot.game.id)).slice(0, 12);
    if (fresh.length < 4) continue;
    for (const slot of fresh) shown.add(slot.game.id);
    shelves.push({ key: candidate.key, tag: candidate.tag, title: `${candidate.label} games`, games: fresh });
  }
  return shelves;
}

function computeTabs(rows: readonly FrontPageRow[], deals: readonly Slot[], eligible: readonly Slot[]): GameTab[] {
  const listTabs = rows
    .filter((row) => !SPECIAL_ROW_KINDS.has(row.kind))
    .map((row): GameTab => {
      const known = LIST_TABS[row.kind];
      return { id: row.key, label: known?.label ?? row.title, filter: known?.filter ?? null, games: withArt(row) };
    });
  const tabs = [
    ...listTabs,
    { id: "specials", label: "Specials", filter: "specials", games: deals },
    { id: "free", label: "Free to play", filter: "free", games: eligible.filter((slot) => isFree(slot.game)) },
  ]
    .map((tab) => ({ ...tab, games: tab.games.slice(0, 10) }))
    .filter((tab) => tab.games.length >= 3);
  return tabs.length >= 2 ? tabs : [];
}
