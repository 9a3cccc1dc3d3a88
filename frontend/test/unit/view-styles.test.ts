// Every stylesheet of the main page ends up in one document, so a rule written in one file reaches every
// area: a selector defined in two files is styled by whichever loaded last (the game page's .download-row
// once turned the downloads page's rows into centred columns; the shop's .dialog-actions respaced every
// dialog). Shared rules live in design/, each class a view stylesheet begins a selector with belongs
// to one view area, and an area's rules sit under its root class: the selector begins with a class
// named for the area (its root, or the root and a dash), so no page outside the area can take them by
// using a common name.

import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";

const SRC = join(__dirname, "../../src");
const VIEWS = join(SRC, "views");
/** The checkout surface is a page of its own, with its own document. */
const OWN_DOCUMENTS = [join(SRC, "checkout")];

function stylesheets(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return OWN_DOCUMENTS.includes(path) ? [] : stylesheets(path);
    return entry.name.endsWith(".css") ? [path] : [];
  });
}

interface Rule {
  /** The media or container queries it sits in. */
  readonly context: readonly string[];
  readonly selector: string;
}

/** Each selector of a sheet's style rules, spaces folded; keyframes are not selectors. */
function rules(css: string): Rule[] {
  const found: Rule[] = [];
  const open: string[] = [];
  for (const token of css.replace(/\/\*[\s\S]*?\*\//g, "").matchAll(/([^{}]*)([{}])/g)) {
    if (token[2] === "}") {
      open.pop();
      continue;
    }
    const head = (token[1] ?? "").trim().replace(/\s+/g, " ");
    const context = open.filter((outer) => outer.startsWith("@"));
    open.push(head);
    if (head.startsWith("@") || context.some((outer) => outer.startsWith("@keyframes"))) continue;
    for (const selector of head.split(",")) if (selector.trim()) found.push({ context, selector: selector.trim() });
  }
  return found;
}

/** A selector under different media is a different selector. */
const selectors = (css: string) => new Set(rules(css).map((rule) => [...rule.context, rule.selector].join(" ")));

/** The files that define each selector more than once across `sheets`. */
function definedTwice(sheets: ReadonlyMap<string, string>): Array<[string, string[]]> {
  const owners = new Map<string, string[]>();
  for (const [file, css] of sheets) {
    for (const selector of selectors(css)) owners.set(selector, [...(owners.get(selector) ?? []), file]);
  }
  return [...owners].filter(([, files]) => files.length > 1);
}

/** The classes a sheet's selectors begin with. */
function leadingClasses(css: string): Set<string> {
  return new Set(rules(css).flatMap((rule) => /^\.([\w-]+)/.exec(rule.selector)?.[1] ?? []));
}

/** Each view area's root class names. */
const AREA_ROOTS: Readonly<Record<string, readonly string[]>> = {
  account: ["account"],
  assistant: ["assistant"],
  commerce: ["game-checkout"],
  game: ["game"],
  ideas: ["ideas", "idea"],
  info: ["info"],
  library: ["library"],
  mods: ["mods", "mod"],
  palette: ["palette"],
  settings: ["settings"],
  shop: ["shop"],
  social: ["social"],
  sparks: ["sparks"],
  store: ["store"],
};

/** The view area a sheet belongs to, or null for the shared sheets. */
function areaOf(file: string): string | null {
  const path = join(SRC, file);
  return path.startsWith(VIEWS) ? (relative(VIEWS, path).split("/")[0] ?? null) : null;
}

/** The selectors of an area's sheet that do not begin with a class under one of the area's roots. */
function outsideRoot(css: string, roots: readonly string[]): string[] {
  const under = (name: string) => roots.some((root) => name === root || name.startsWith(`${root}-`));
  return rules(css)
    .map((rule) => rule.selector)
    .filter((selector) => {
      const leading = /^[a-z]*\.([\w-]+)/.exec(selector)?.[1];
      return leading === undefined || !under(leading);
    });
}

/** Per area, the selectors of its sheets outside its roots. */
function outsideRoots(all: ReadonlyMap<string, string>): Map<string, string[]> {
  const found = new Map<string, string[]>();
  for (const [file, css] of all) {
    const area = areaOf(file);
    if (area === null) continue;
    const outside = outsideRoot(css, AREA_ROOTS[area] ?? []);
    if (outside.length > 0) found.set(area, [...(found.get(area) ?? []), ...outside]);
  }
  return found;
}

/** The custom properties the sheets read that none of them defines, and each read that brings a fallback. */
function tokenFaults(all: ReadonlyMap<string, string>): { undefined: string[]; fallbacks: string[] } {
  const text = [...all.values()].join("\n").replace(/\/\*[\s\S]*?\*\//g, "");
  const defined = new Set([...text.matchAll(/(--[\w-]+)\s*:/g)].map((match) => match[1]));
  const read = [...text.matchAll(/var\((--[\w-]+)\s*(,[^)]*)?\)/g)];
  return {
    undefined: [...new Set(read.map((match) => match[1] ?? "").filter((name) => !defined.has(name)))],
    fallbacks: read.filter((match) => match[2] !== undefined).map((match) => match[1] ?? ""),
  };
}

const sheets = new Map(stylesheets(SRC).map((file) => [relative(SRC, file), readFileSync(file, "utf8")]));

describe("the page's stylesheets", () => {
  it("never define the same selector in two files", () => {
    expect(definedTwice(sheets)).toEqual([]);
  });

  it("find a selector defined in two files, and keep apart the same selector under different media", () => {
    const cases = new Map([
      [
        "design/components.css",
        ".dialog-actions { gap: 10px; }\n@media (max-width: 767px) { .notices { padding: 0; } }",
      ],
      ["views/shop/shop.css", "/* .lead { } */ .item-detail .dialog-actions, .dialog-actions { gap: 8px; }"],
      ["overlays/overlays.css", ".notices { display: grid; }\n@keyframes fade { from { opacity: 0; } }"],
    ]);
    expect(definedTwice(cases)).toEqual([[".dialog-actions", ["design/components.css", "views/shop/shop.css"]]]);
  });

  // A view takes its colours and sizes from the design's tokens: a token nobody defines, or a fallback,
  // draws a colour of the sheet's own (a grey tint where the theme has its own).
  it("read only the tokens they define, without fallbacks", () => {
    expect(tokenFaults(sheets)).toEqual({ undefined: [], fallbacks: [] });
  });

  it("find a token nobody defines and a fallback", () => {
    const cases = new Map([
      ["design/tokens.css", ":root { --muted: #0000000d; --gap: 4px; }"],
      ["views/shop/shop.css", ".shop-x { background: var(--surface-raised, rgba(0, 0, 0, 0.1)); gap: var(--gap); }"],
      ["views/mods/mods.css", "/* var(--old) */ .mod-x { color: var(--muted, #eee); border: var(--line); }"],
    ]);
    expect(tokenFaults(cases)).toEqual({
      undefined: ["--surface-raised", "--line"],
      fallbacks: ["--surface-raised", "--muted"],
    });
  });

  it("never style the same class first in two view areas", () => {
    const owners = new Map<string, string[]>();
    for (const [file, css] of sheets) {
      if (!join(SRC, file).startsWith(VIEWS)) continue;
      const area = relative(VIEWS, join(SRC, file)).split("/")[0] ?? file;
      for (const name of leadingClasses(css)) {
        const areas = owners.get(name) ?? [];
        if (!areas.includes(area)) owners.set(name, [...areas, area]);
      }
    }
    expect([...owners].filter(([, areas]) => areas.length > 1)).toEqual([]);
  });

  it("name a root for every view area", () => {
    const areas = new Set([...sheets.keys()].flatMap((file) => areaOf(file) ?? []));
    expect([...areas].filter((area) => AREA_ROOTS[area] === undefined)).toEqual([]);
  });

  it("keep each area's rules under its root class", () => {
    expect(Object.fromEntries(outsideRoots(sheets))).toEqual({});
  });

  it("find a rule outside its area's root, whatever it begins with", () => {
    const cases = new Map([
      ["design/components.css", ".lead { margin: 0; }"],
      [
        "views/mods/mods.css",
        [
          ".mods-page, .mod-card:hover, dialog.mod-dialog, .mod-card .lead { gap: 0; }",
          ".section-note, .modern { gap: 0; }",
          "button, :root .mod-card, [data-x] { gap: 0; }",
          "@media (max-width: 767px) { .note { gap: 0; } }",
        ].join("\n"),
      ],
    ]);
    expect(Object.fromEntries(outsideRoots(cases))).toEqual({
      mods: [".section-note", ".modern", "button", ":root .mod-card", "[data-x]", ".note"],
    });
  });
});
