// Writes the page's copy of the native command table, src/native/command-table.ts, from the line
// `orlume-probe commands` prints; with --check, compares instead and fails with the difference.
//
//   node scripts/command-table.mjs [--check] PATH/TO/orlume-probe

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const TARGET = resolve(import.meta.dirname, "..", "src", "native", "command-table.ts");

function render(table) {
  const strings = (items) => items.map((item) => JSON.stringify(item)).join(", ");
  const rows = table.commands.map((row) => `    { name: ${JSON.stringify(row.name)}, args: [${strings(row.args)}] },`);
  const list = (items) => items.map((item) => `    ${JSON.stringify(item)},`);
  return [
    "// The native command table as the page sees it, written by scripts/command-table.mjs from",
    "// `orlume-probe commands`; a test fails when they differ. Do not edit: change the table, then run",
    "//   node frontend/scripts/command-table.mjs build/plain/bin/orlume-probe",
    "",
    "export const COMMAND_TABLE = {",
    "  /** Every row: the command's name and the argument keys the page sends. */",
    "  commands: [",
    ...rows,
    "  ],",
    "  /** Granted to a page but without a row yet: the program answers \"Command NAME not found\". */",
    "  notYetBuilt: [",
    ...list(table.notYetBuilt),
    "  ],",
    "  /** The framework's own commands a page may be granted. */",
    "  framework: [",
    ...list(table.framework),
    "  ],",
    "} as const;",
    "",
  ].join("\n");
}

const args = process.argv.slice(2);
const check = args[0] === "--check";
const probe = check ? args[1] : args[0];
if (!probe || args.length !== (check ? 2 : 1)) {
  console.error("usage: node scripts/command-table.mjs [--check] PATH/TO/orlume-probe");
  process.exit(2);
}

const wanted = render(JSON.parse(execFileSync(probe, ["commands"], { encoding: "utf8" })));
if (!check) {
  writeFileSync(TARGET, wanted);
  process.exit(0);
}
const held = readFileSync(TARGET, "utf8");
if (held === wanted) process.exit(0);

const scratch = mkdtempSync(join(tmpdir(), "command-table-"));
try {
  const fromProbe = join(scratch, "command-table.ts");
  writeFileSync(fromProbe, wanted);
  let difference = "";
  try {
    execFileSync("diff", ["-u", "--label", "src/native/command-table.ts", "--label", "orlume-probe commands", TARGET, fromProbe], {
      encoding: "utf8",
    });
  } catch (failed) {
    difference = failed.stdout;
  }
  console.error(`The page's command table differs from the probe's output; regenerate it with\n` +
    `  node frontend/scripts/command-table.mjs ${probe}\n\n${difference}`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(1);
