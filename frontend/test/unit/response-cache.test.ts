import { describe, expect, it } from "vitest";
import { createResponseCache } from "../../src/client/response-cache";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

describe("the response cache", () => {
  it("shares one load among concurrent readers", async () => {
    const cache = createResponseCache(() => 0);
    let loads = 0;
    const load = deferred<string>();
    const first = cache.read("k", () => (loads++, load.promise));
    const second = cache.read("k", () => (loads++, load.promise));
    load.resolve("v");
    expect([await first, await second, loads]).toEqual(["v", "v", 1]);
  });
  it("keeps a value for a minute, then loads again while peek still sees the old value", async () => {
    let now = 0;
    const cache = createResponseCache(() => now);
    await cache.read("k", async () => "old");
    now = 59_999;
    expect(await cache.read("k", async () => "unused")).toBe("old");
    now = 60_000;
    const load = deferred<string>();
    const reading = cache.read("k", () => load.promise);
    expect(cache.peek("k")).toBe("old");
    load.resolve("new");
    expect([await reading, cache.peek("k")]).toEqual(["new", "new"]);
  });
  it("returns to the old value when a load fails, and holds nothing when there was none", async () => {
    let now = 0;
    const cache = createResponseCache(() => now);
    await expect(cache.read("empty", () => Promise.reject(new Error("x")))).rejects.toThrow("x");
    expect(cache.entries.has("empty")).toBe(false);
    await cache.read("k", async () => "old");
    now = 70_000;
    await expect(cache.read("k", () => Promise.reject(new Error("y")))).rejects.toThrow("y");
    expect(cache.peek("k")).toBe("old");
    expect(await cache.read("k", async () => "fresh")).toBe("fresh");
  });
  it("does not store a load for a key forgotten meanwhile", async () => {
    const cache = createResponseCache(() => 0);
    const load = deferred<string>();
    const reading = cache.read("front:p", () => load.promise);
    cache.forget("front:");
    load.resolve("late");
    expect(await reading).toBe("late");
    expect(cache.peek("front:p")).toBeUndefined();
  });
  it("forgets by prefix", async () => {
    const cache = createResponseCache(() => 0);
    await cache.read("front:a", async () => 1);
    await cache.read("ideas:x", async () => 2);
    cache.forget("front:");
    expect([cache.peek("front:a"), cache.peek("ideas:x")]).toEqual([undefined, 2]);
    cache.forget("");
    expect(cache.entries.size).toBe(0);
  });
});
