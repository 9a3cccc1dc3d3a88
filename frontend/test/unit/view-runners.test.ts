// The page's views run their requests on the one action runner (src/state/action-runner.ts): its pending
// keys are their busy flags, and `drop`, `dropAll` and `latest` let go of a stale run by its identity. A
// view that keeps a busy flag of its own beside it (a state named busy, saving, posting, …) or counts its
// requests to tell the latest answer (`++reads.current`), or flags a read whose effect was left
// (`let live = true`), does that job a second way: `useLatestRead` is the runner's read of an effect.

import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { sourceFiles, SRC } from "./module-graph";

const SECOND_WAYS: readonly RegExp[] = [
  // A busy flag of its own.
  /const \[(busy|saving|sending|running|working|submitting|liking|joining|claiming|starting|posting|asking|deciding|requesting|signing|inFlight)\w*, set\w*\] = useState/,
  // A request counter: each request takes the next number, and only the latest number's answer lands.
  /\+\+\w+\.current\b|\b\w+\.current \+= 1\b/,
  // A flag an effect clears when it is left, or a view's own check that it is still shown, so a late
  // answer does not land: the runner drops what is in flight when the effect or the component goes.
  /\blet (live|alive|cancelled|active) = (true|false);|\buseShown\(\)/,
];

/** The files under views/, overlays/ and the kit that keep a busy flag or a request counter of their own. */
function withSecondWay(texts: ReadonlyMap<string, string>): string[] {
  return [...texts].filter(([, text]) => SECOND_WAYS.some((way) => way.test(text))).map(([file]) => file);
}

const views = new Map(
  [join(SRC, "views"), join(SRC, "overlays"), join(SRC, "kit")]
    .flatMap(sourceFiles)
    .map((file) => [relative(SRC, file), readFileSync(file, "utf8")] as const),
);

describe("the views' busy flags, request counters and read flags", () => {
  it("are the action runner's pending keys and runs, in every view", () => {
    expect(withSecondWay(views)).toEqual([]);
  });

  it("are found under any of the names a view gives them", () => {
    const cases = new Map([
      ["views/a.tsx", "const [saving, setSaving] = useState(false);"],
      ["views/b.tsx", "const [runningAction, setRunningAction] = useState<string | null>(null);"],
      ["views/c.tsx", 'const busy = runner.isPending("save");'],
      ["views/d.tsx", "const [loading, setLoading] = useState(true);"],
      ["views/e.tsx", "const mine = ++reads.current;"],
      ["views/f.tsx", "sequence.current += 1;"],
      ["views/g.tsx", "marked.current = highest;"],
      ["views/h.tsx", "let live = true;"],
      ["views/j.tsx", "const shown = useShown();"],
      ["views/i.tsx", "let away = !host.isFocused();"],
    ]);
    expect(withSecondWay(cases)).toEqual([
      "views/a.tsx",
      "views/b.tsx",
      "views/e.tsx",
      "views/f.tsx",
      "views/h.tsx",
      "views/j.tsx",
    ]);
  });
});
