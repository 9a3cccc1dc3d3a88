// An export that nothing uses, neither another module nor its own file, reads as something the page
// relies on, so nobody dares remove it, and it rots (a crash reporter for a boot that no longer exists, a
// timing the stylesheet keeps on its own). The page's modules and the tests count as users. The native
// records are exempt: `generated-records.ts` holds every record the native side describes, and a records
// file's `export { … } from` another gives the page's name to one, whether a view reads it yet or not.

import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { EVERY_NAME, type Module, type ModuleExport, pageModules, parseModule, shown, SRC } from "./module-graph";

const GENERATED_RECORDS = join(SRC, "native/generated-records.ts");
const isRecord = (module: Module, exported: ModuleExport) =>
  module.file === GENERATED_RECORDS || (exported.forwards?.endsWith("records.ts") ?? false);

/** The exports of the modules under `scope` that no module imports and their own file does not use, as "file:line name". */
function unusedExports(modules: readonly Module[], scope: string): string[] {
  const taken = new Map<string, Set<string>>();
  for (const module of modules) {
    for (const imported of module.imports) {
      const names = taken.get(imported.from) ?? new Set();
      for (const name of imported.names) names.add(name);
      taken.set(imported.from, names);
    }
  }
  return modules
    .filter((module) => module.file.startsWith(scope))
    .flatMap((module) => {
      const names = taken.get(module.file) ?? new Set();
      if (names.has(EVERY_NAME)) return [];
      return module.exports
        .filter((exported) => !names.has(exported.name) && !exported.usedInFile && !isRecord(module, exported))
        .map((exported) => `${shown(module.file)}:${exported.line} ${exported.name}`);
    });
}

const FIXTURE = join(SRC, "fixture");

/** Modules from texts, as files of a fixture folder under src/ (and one test beside them). */
function fixture(texts: Record<string, string>): Module[] {
  const files = new Map(Object.entries(texts).map(([name, text]) => [join(FIXTURE, name), text]));
  const known = new Set(files.keys());
  return [...files].map(([file, text]) => parseModule(file, text, known));
}

describe("the page's exports", () => {
  // Reading every module takes a second; more while the machine is busy.
  it("are each used by some module or test", { timeout: 60_000 }, () => {
    expect(unusedExports(pageModules(), SRC)).toEqual([]);
  });

  it("are found unused whatever form the export takes, and used by every form of import", () => {
    const modules = fixture({
      "a.ts": [
        "export function used() {}",
        "export const unused = 1, other = 2;",
        "export const LIMIT = 3;",
        "export interface Shape { limit: typeof LIMIT }",
        "export function make(): Shape { return { limit: LIMIT }; }",
        "function helper() {}",
        "export { helper as renamed };",
        "export default class {}",
      ].join("\n"),
      "b.tsx": [
        'import { used as local } from "./a";',
        'import type { Kind } from "./c";',
        'const deep: import("./d").Deep.Inner = local();',
        'const later = () => import("./h");',
      ].join("\n"),
      "c.ts": "export type Kind = 1;\nexport interface Other {}",
      "d.ts": "export declare namespace Deep { type Inner = 1; }\nexport enum Also { One }",
      "e.ts": 'import * as everything from "./f";\nexport * from "./k";',
      "f.ts": "export const anything = 1;",
      "g.ts":
        'export type { Account, Player as Gamer } from "./generated-records";\nexport { used as again } from "./a";',
      "generated-records.ts": "export type Account = {};\nexport type Player = {};",
      "h.ts": "export const lazy = 1;",
      "k.ts": "export const forwarded = 1;",
      "../../test/unit/a.test.ts": 'import def, { renamed } from "../../src/fixture/a";',
    });
    expect(unusedExports(modules, FIXTURE)).toEqual([
      "src/fixture/a.ts:2 unused",
      "src/fixture/a.ts:2 other",
      "src/fixture/a.ts:5 make",
      "src/fixture/c.ts:2 Other",
      "src/fixture/d.ts:2 Also",
      "src/fixture/g.ts:2 again",
    ]);
  });
});
