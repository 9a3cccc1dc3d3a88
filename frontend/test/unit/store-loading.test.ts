import { describe, expect, it } from "vitest";
import type { CatalogPage, Game } from "../../src/native/store-records";
import { createArtworkCache } from "../../src/kit/artwork-cache";
import {
  createCatalogueList,
  REPEATED_CURSOR_TEXT,
  type CatalogueListSource,
} from "../../src/views/store/kit/catalogue-list";
import { walkCatalog, WALK_PAGE_LIMIT } from "../../src/kit/catalogue-walk";
import { settle } from "./support";
import { game } from "./store-support";

/** Reads that wait until the test answers them. */
function heldReads<T>() {
  const waiting: { key: string; answer(value: T): void; fail(error: unknown): void }[] = [];
  return {
    waiting,
    read: (key: string) =>
      new Promise<T>((answer, fail) => {
        waiting.push({ key, answer, fail });
      }),
    running: () => waiting.map((held) => held.key),
    answer(key: string, value: T) {
      const index = waiting.findIndex((held) => held.key === key);
      const [held] = waiting.splice(index, 1);
      held?.answer(value);
    },
    fail(key: string, error: unknown) {
      const index = waiting.findIndex((held) => held.key === key);
      const [held] = waiting.splice(index, 1);
      held?.fail(error);
    },
  };
}

describe("the artwork cache", () => {
  it("prefetches with at most four loads at a time, in list order, skipping repeats and empty paths", async () => {
    const reads = heldReads<string>();
    const cache = createArtworkCache({ fetch: reads.read });
    const done = cache.prefetch(["a", "b", "", "a", "c", "d", "e", "f"]);
    await settle();
    expect(reads.running()).toEqual(["a", "b", "c", "d"]);
    reads.answer("b", "B");
    await settle();
    expect(reads.running()).toEqual(["a", "c", "d", "e"]);
    reads.fail("a", "Artwork unavailable");
    await settle();
    expect(reads.running()).toEqual(["c", "d", "e", "f"]);
    for (const key of ["c", "d", "e", "f"]) reads.answer(key, key.toUpperCase());
    await done;
    expect(cache.heldPaths).toEqual(["b", "c", "d", "e", "f"]);
  });

  it("shares one load between requests for a path and forgets a failed load", async () => {
    const reads = heldReads<string>();
    const cache = createArtworkCache({ fetch: reads.read });
    const first = cache.load("a");
    const second = cache.load("a");
    expect(reads.running()).toEqual(["a"]);
    reads.fail("a", "Artwork unavailable");
    await expect(first).rejects.toBe("Artwork unavailable");
    await expect(second).rejects.toBe("Artwork unavailable");
    const retry = cache.load("a");
    reads.answer("a", "A");
    await expect(retry).resolves.toBe("A");
  });

  it("evicts the least recently used images over budget, never the new one and never a load in flight", async () => {
    const reads = heldReads<string>();
    const cache = createArtworkCache({ fetch: reads.read, budget: 10 });
    for (const [path, source] of [
      ["a", "aaaa"],
      ["b", "bbbb"],
    ] as const) {
      const loading = cache.load(path);
      reads.answer(path, source);
      await loading;
    }
    expect(cache.peek("a")).toBe("aaaa");
    const inFlight = cache.load("x");
    const big = cache.load("c");
    reads.answer("c", "cccccc");
    await big;
    expect(cache.heldPaths).toEqual(["a", "c"]);
    expect(cache.heldLength).toBe(10);
    const huge = cache.load("d");
    reads.answer("d", "d".repeat(12));
    await huge;
    expect(cache.heldPaths).toEqual(["d"]);
    reads.answer("x", "x");
    await inFlight;
    expect(cache.heldPaths).toEqual(["x"]);
  });

  it("serves shipped paths from the page and never asks the native side for them", async () => {
    const asked: string[] = [];
    const cache = createArtworkCache({
      fetch: async (path) => {
        asked.push(path);
        return path;
      },
      shipped: (path) => (path === "/mods/sky.png" ? "shipped-sky" : undefined),
    });
    await expect(cache.load("/mods/sky.png")).resolves.toBe("shipped-sky");
    await expect(cache.load("/ideas/starter/none.png")).rejects.toThrow();
    expect(asked).toEqual([]);
  });
});

const games = (...ids: string[]): Game[] => ids.map((id) => game({ id }));
const ids = (list: readonly Game[]) => list.map((item) => item.id);

function listWith(peek?: CatalogPage) {
  const reads = heldReads<CatalogPage>();
  const prefetched: string[][] = [];
  const source: CatalogueListSource = {
    read: (cursor) => reads.read(cursor ?? "first"),
    peek: () => peek,
    prefetch: (list) => prefetched.push(ids(list)),
  };
  return { list: createCatalogueList(source), reads, prefetched };
}

describe("the catalogue list", () => {
  it("loads page after page, drops in-development games and keeps one entry per id, the later copy in place", async () => {
    const { list, reads, prefetched } = listWith();
    list.start();
    expect(list.state.get().loading).toBe(true);
    reads.answer("first", { items: [...games("a", "b"), game({ id: "dev", inDevelopment: true })], nextCursor: "p2" });
    await settle();
    list.load("p2");
    list.load("p2");
    expect(reads.running()).toEqual(["p2"]);
    reads.answer("p2", { items: [game({ id: "b", title: "B again" }), game({ id: "c" })], nextCursor: null });
    await settle();
    const state = list.state.get();
    expect(ids(state.items)).toEqual(["a", "b", "c"]);
    expect(state.items[1]?.title).toBe("B again");
    expect(state.nextCursor).toBeNull();
    expect(prefetched).toEqual([
      ["a", "b"],
      ["b", "c"],
    ]);
  });

  it("fails the paging when the catalogue hands out a cursor it gave before", async () => {
    const { list, reads } = listWith();
    list.load();
    reads.answer("first", { items: games("a"), nextCursor: "p2" });
    await settle();
    list.load("p2");
    reads.answer("p2", { items: games("b"), nextCursor: "p2" });
    await settle();
    expect(list.state.get()).toMatchObject({ loading: false, error: REPEATED_CURSOR_TEXT });
    expect(ids(list.state.get().items)).toEqual(["a"]);
  });

  it("shows a failure's message, or the fixed text when it has none", async () => {
    const { list, reads } = listWith();
    list.load();
    reads.fail("first", new Error("Could not load Orlume's games. Try again."));
    await settle();
    expect(list.state.get().error).toBe("Could not load Orlume's games. Try again.");
    list.load();
    reads.fail("first", "odd");
    await settle();
    expect(list.state.get().error).toBe("Could not load Orlume's games. Try again.");
  });

  it("draws the cached first page at once and replaces it only with a different page", async () => {
    const cached = { items: games("a", "b"), nextCursor: "p2" };
    const { list, reads } = listWith(cached);
    list.start();
    expect(ids(list.state.get().items)).toEqual(["a", "b"]);
    expect(list.state.get().loading).toBe(false);
    reads.answer("first", cached);
    await settle();
    expect(list.state.get().items).toBe(list.state.get().items);
    list.refresh();
    reads.answer("first", { items: [game({ id: "b", title: "Fresh" }), game({ id: "z" })], nextCursor: null });
    await settle();
    expect(list.state.get().items.map((item) => item.title)).toEqual(["a", "Fresh"]);
  });

  it("drops a reply that arrives after the list was cleared", async () => {
    const { list, reads } = listWith();
    list.load();
    list.clear();
    reads.answer("first", { items: games("a"), nextCursor: null });
    await settle();
    expect(list.state.get().items).toEqual([]);
  });
});

describe("reading a whole listing", () => {
  it("stops at a repeated cursor and after twenty pages", async () => {
    const repeating: string[] = [];
    await walkCatalog(async (cursor) => {
      repeating.push(cursor ?? "first");
      return {
        items: games(`g${repeating.length}`),
        nextCursor: cursor === "c2" ? "c1" : cursor === "c1" ? "c2" : "c1",
      };
    }, null);
    expect(repeating).toEqual(["first", "c1", "c2"]);
    let pages = 0;
    const all = await walkCatalog(async () => {
      pages += 1;
      return { items: games(`g${pages}`), nextCursor: `c${pages}` };
    }, "in_development");
    expect(pages).toBe(WALK_PAGE_LIMIT);
    expect(all).toHaveLength(WALK_PAGE_LIMIT);
  });
});
