// The page's views run their requests on the one action runner (src/state/action-runner.ts): its pending
// keys are their busy flags, and `drop` lets go of a stale run by its identity. A view that keeps a busy
// flag of its own beside it (a state named busy, saving, sending, …) is a second way to do that job, and
// with it come press counters and liveness refs. The views that still keep one are named here until they
// move to the runner; the list only shrinks.

import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { sourceFiles, SRC } from "./module-graph";

const BUSY_FLAG =
  /const \[(busy|saving|sending|running|working|submitting|liking|joining|claiming|starting)\w*, set\w*\] = useState/;

const NOT_YET_ON_THE_RUNNER = new Set<string>([]);

/** The files under views/ and overlays/ that keep a busy flag of their own. */
function withOwnBusyFlag(texts: ReadonlyMap<string, string>): string[] {
  return [...texts].filter(([, text]) => BUSY_FLAG.test(text)).map(([file]) => file);
}

const views = new Map(
  [join(SRC, "views"), join(SRC, "overlays")]
    .flatMap(sourceFiles)
    .map((file) => [relative(SRC, file), readFileSync(file, "utf8")] as const),
);

describe("the views' busy flags", () => {
  it("are the action runner's pending keys, but in the views not moved to it yet", () => {
    expect(withOwnBusyFlag(views).filter((file) => !NOT_YET_ON_THE_RUNNER.has(file))).toEqual([]);
  });

  it("are listed as not yet moved only while the view still keeps one", () => {
    const keeping = new Set(withOwnBusyFlag(views));
    expect([...NOT_YET_ON_THE_RUNNER].filter((file) => !keeping.has(file))).toEqual([]);
  });

  it("are found under any of the names a view gives them", () => {
    const cases = new Map([
      ["views/a.tsx", "const [saving, setSaving] = useState(false);"],
      ["views/b.tsx", "const [runningAction, setRunningAction] = useState<string | null>(null);"],
      ["views/c.tsx", 'const busy = runner.isPending("save");'],
      ["views/d.tsx", "const [loading, setLoading] = useState(true);"],
    ]);
    expect(withOwnBusyFlag(cases)).toEqual(["views/a.tsx", "views/b.tsx"]);
  });
});
