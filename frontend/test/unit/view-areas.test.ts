// Each folder of views/ is one area of the page, and areas stay apart: an area imports the kit, state/,
// client/, design/, the shell's services and its own files, never another area's. What two areas
// share moves to the kit; what one area draws or knows for another (the game page's purchase area,
// the report dialog) is handed down as a view part, which the registry, the one module that knows
// every view, fills. An area that reached into another's files could not be read, moved or tested
// alone, and the readme's rule would hold only as long as everyone remembered it.

import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { type Module, pageModules, parseModule, SRC } from "./module-graph";

const VIEWS = join(SRC, "views");

/** The area of a file under views/ (its first folder), or null for the registry and the files beside it. */
function areaOf(file: string): string | null {
  const parts = relative(VIEWS, file).split("/");
  return parts[0] !== ".." && parts.length > 1 ? (parts[0] ?? null) : null;
}

/** Each import from one area into another's files, as "importer -> imported". */
function crossings(modules: readonly Module[]): string[] {
  return modules.flatMap((module) => {
    const area = areaOf(module.file);
    if (area === null) return [];
    return module.imports
      .filter((imported) => {
        const other = areaOf(imported.from);
        return other !== null && other !== area;
      })
      .map((imported) => `${relative(VIEWS, module.file)}:${imported.line} -> ${relative(VIEWS, imported.from)}`);
  });
}

describe("the view areas", () => {
  it("import nothing of each other's", { timeout: 60_000 }, () => {
    expect(crossings(pageModules())).toEqual([]);
  });

  it("are found reaching into each other by every form of import, and not for the kit or their own files", () => {
    const files: Record<string, string> = {
      "views/store/Home.tsx": [
        'import { IdeasRow } from "../ideas/IdeaTile";',
        'import { Save } from "./kit/Save";',
        'import { ArtSlot } from "../../kit/ArtSlot";',
        'import "../library/library.css";',
        'const later = () => import("../mods/ModsPage");',
      ].join("\n"),
      "views/store/kit/Save.tsx": 'export type { Mod } from "../../mods/mods-table";',
      "views/registry.ts": 'import { IdeasRow } from "./ideas/IdeaTile";',
      "views/ideas/IdeaTile.tsx": "export function IdeasRow() {}",
      "views/mods/ModsPage.tsx": "export function ModsPage() {}",
      "views/mods/mods-table.ts": "export type Mod = {};",
      "views/library/library.css": "",
      "kit/ArtSlot.tsx": "export function ArtSlot() {}",
    };
    const known = new Set(Object.keys(files).map((file) => join(SRC, file)));
    const modules = Object.entries(files).map(([file, text]) => parseModule(join(SRC, file), text, known));
    expect(crossings(modules)).toEqual([
      "store/Home.tsx:1 -> ideas/IdeaTile.tsx",
      "store/Home.tsx:4 -> library/library.css",
      "store/Home.tsx:5 -> mods/ModsPage.tsx",
      "store/kit/Save.tsx:1 -> mods/mods-table.ts",
    ]);
  });
});
