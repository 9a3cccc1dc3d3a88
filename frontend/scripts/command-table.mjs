// Writes the page's copy of the native command table, src/native/command-table.ts, from the line
// `orlume-probe commands` prints; with --check, compares instead and fails with the difference.
//
//   node scripts/command-table.mjs [--check] PATH/TO/orlume-probe

import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { difference, probeArguments } from "./probe-copies.mjs";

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
    '  /** Granted to a page but without a row yet: the program answers "Command NAME not found". */',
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

const { check, probe } = probeArguments("command-table.mjs");
const wanted = render(JSON.parse(execFileSync(probe, ["commands"], { encoding: "utf8" })));
if (!check) {
  writeFileSync(TARGET, wanted);
  process.exit(0);
}
const held = readFileSync(TARGET, "utf8");
if (held === wanted) process.exit(0);
console.error(
  `The page's command table differs from the probe's output; regenerate it with\n` +
    `  node frontend/scripts/command-table.mjs ${probe}\n\n` +
    difference(held, "src/native/command-table.ts", wanted, "orlume-probe commands"),
);
process.exit(1);
