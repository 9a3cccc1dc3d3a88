// What the scripts that keep the page's copies of the probe's output share: their command line and
// the difference they report when a copy no longer agrees.

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** `[--check] PATH/TO/orlume-probe`; exits with the usage line when the arguments are not of that form. */
export function probeArguments(script) {
  const args = process.argv.slice(2);
  const check = args[0] === "--check";
  const probe = check ? args[1] : args[0];
  if (!probe || args.length !== (check ? 2 : 1)) {
    console.error(`usage: node scripts/${script} [--check] PATH/TO/orlume-probe`);
    process.exit(2);
  }
  return { check, probe };
}

/** The unified difference from the held text to the probe's, each named by its label; "" when they agree. */
export function difference(held, heldLabel, fromProbe, probeLabel) {
  const scratch = mkdtempSync(join(tmpdir(), "probe-copy-"));
  try {
    writeFileSync(join(scratch, "held"), held);
    writeFileSync(join(scratch, "probe"), fromProbe);
    execFileSync("diff", ["-u", "--label", heldLabel, "--label", probeLabel, "held", "probe"], {
      cwd: scratch,
      encoding: "utf8",
    });
    return "";
  } catch (failed) {
    return failed.stdout;
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}
