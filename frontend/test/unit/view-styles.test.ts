// Every view's stylesheet ends up in one document: a class that two views style for themselves is
// styled by whichever loaded last (the game page's .download-row once turned the downloads page's
// rows into centred columns). Each class a view stylesheet begins a selector with belongs to one view.

import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";

const VIEWS = join(__dirname, "../../src/views");
// Shared on purpose: the library's game view shows the creator's text as the store does, and the
// storage figures are laid out by the settings page.
const SHARED = new Set(["creator-text", "settings-figures"]);

function stylesheets(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return stylesheets(path);
    return entry.name.endsWith(".css") ? [path] : [];
  });
}

/** The classes a sheet's selectors begin with. */
function leadingClasses(css: string): Set<string> {
  const classes = new Set<string>();
  const text = css.replace(/\/\*[\s\S]*?\*\//g, "");
  for (const rule of text.matchAll(/([^{}]+)\{/g)) {
    for (const selector of (rule[1] ?? "").split(",")) {
      const leading = /^\s*\.([\w-]+)/.exec(selector)?.[1];
      if (leading) classes.add(leading);
    }
  }
  return classes;
}

describe("view stylesheets", () => {
  it("never style the same class in two views", () => {
    const owners = new Map<string, string[]>();
    for (const sheet of stylesheets(VIEWS)) {
      const view = relative(VIEWS, sheet).split("/")[0] ?? sheet;
      for (const name of leadingClasses(readFileSync(sheet, "utf8"))) {
        const views = owners.get(name) ?? [];
        if (!views.includes(view)) owners.set(name, [...views, view]);
      }
    }
    const shared = [...owners].filter(([name, views]) => views.length > 1 && !SHARED.has(name));
    expect(shared).toEqual([]);
  });
});
