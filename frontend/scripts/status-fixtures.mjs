// Writes the page's status fixtures (test/fixtures/connection/<state>.json) that a connect to the
// stand-in daemon produces: the probe connects with XDG_DATA_HOME in a fresh folder, so it starts the
// daemon built beside it on its shipped demo data, and each fixture is the first status of its state
// on the channel. The other fixtures are written by hand for states the demo never reaches; every
// record in them that the daemon also sends must have the daemon's members and shapes.
// With --check, compares instead and fails with the differences.
//
//   node scripts/status-fixtures.mjs [--check] PATH/TO/orlume-probe

import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { difference, probeArguments } from "./probe-copies.mjs";

const FIXTURES = resolve(import.meta.dirname, "..", "test", "fixtures", "connection");
// The states a connect to the demo sends within the wait: the first library and social pushes come
// 1.5 s and 2 s after the watches open, well inside it.
const DEMO_STATES = ["connecting", "connected", "library", "social", "game_checkout"];
const WAIT_MS = 4000;

/** What the probe prints for one desktop_connect to the demo daemon. */
function connectToDemo(probe) {
  const home = mkdtempSync(join(tmpdir(), "status-fixtures-"));
  try {
    const run = spawnSync(
      probe,
      ["invoke", "--wait-ms", String(WAIT_MS), "desktop_connect", JSON.stringify({ onStatus: "__CHANNEL__" })],
      {
        encoding: "utf8",
        env: { PATH: process.env.PATH, HOME: home, XDG_DATA_HOME: join(home, "data") },
        timeout: 50_000,
      },
    );
    return {
      lines: (run.stdout ?? "").split("\n"),
      printed: `${run.error ?? ""}${run.stdout ?? ""}${run.stderr ?? ""}`,
    };
  } finally {
    // The daemon stops when the probe's end of its input closes, and may still be writing its log.
    rmSync(home, { recursive: true, force: true, maxRetries: 10 });
  }
}

/** The first status of each state, in its exact text, keyed by state; or the reason there is none. */
function demoStatuses(probe) {
  const { lines, printed } = connectToDemo(probe);
  const statuses = new Map();
  for (const line of lines) {
    if (!line.startsWith("channel onStatus ")) continue;
    const text = line.slice("channel onStatus ".length);
    const { state } = JSON.parse(text);
    // The web-game registry's own state: its fixture is written by hand with a game in it.
    if (state === "web_games") continue;
    if (!statuses.has(state)) statuses.set(state, text);
  }
  const missing = DEMO_STATES.filter((state) => !statuses.has(state));
  if (!lines.includes("ok null") || missing.length > 0) {
    return {
      problem: `The connect to the demo daemon sent no ${missing.join(", ") || "answer"} within ${WAIT_MS} ms:\n${printed}`,
    };
  }
  return { statuses };
}

/** A fixture's difference from the daemon's status, one member a line where that shows it. */
function fixtureDifference(state, held, text) {
  const labels = [`test/fixtures/connection/${state}.json`, `the demo daemon's "${state}" status`];
  const unfolded = (json) => {
    try {
      return `${JSON.stringify(JSON.parse(json), null, 1)}\n`;
    } catch {
      return json;
    }
  };
  return (
    difference(unfolded(held), labels[0], unfolded(text), labels[1]) ||
    difference(held, labels[0], `${text}\n`, labels[1])
  );
}

const kind = (value) => (value === null ? "null" : Array.isArray(value) ? "array" : typeof value);

/**
 * Where `held` differs from the daemon's record of the same name: members missing or added, values of
 * another JSON type, each element of a list against the daemon's first. A null on either side is an
 * absent optional member and compares with anything.
 */
function shapeDifferences(held, daemon, path) {
  if (held === null || daemon === null) return [];
  if (kind(held) !== kind(daemon)) return [`${path} is ${kind(held)}, the daemon's is ${kind(daemon)}`];
  if (Array.isArray(held)) {
    return daemon.length === 0
      ? []
      : held.flatMap((element, i) => shapeDifferences(element, daemon[0], `${path}[${i}]`));
  }
  if (kind(held) !== "object") return [];
  const members = Object.keys(held);
  const theirs = Object.keys(daemon);
  return [
    ...theirs.filter((key) => !members.includes(key)).map((key) => `${path} lacks \`${key}\``),
    ...members.filter((key) => !theirs.includes(key)).map((key) => `${path} has \`${key}\`, which the daemon's lacks`),
    ...members
      .filter((key) => theirs.includes(key))
      .flatMap((key) => shapeDifferences(held[key], daemon[key], `${path}.${key}`)),
  ];
}

/** The hand-written fixtures' records held against the daemon's record of the same member name. */
function handWrittenDifferences(statuses) {
  const daemonRecords = new Map();
  for (const text of statuses.values()) {
    for (const [key, value] of Object.entries(JSON.parse(text)))
      if (!daemonRecords.has(key)) daemonRecords.set(key, value);
  }
  const handWritten = readdirSync(FIXTURES)
    .filter((name) => name.endsWith(".json") && !statuses.has(name.replace(/\.json$/, "")))
    .sort();
  return handWritten.flatMap((name) =>
    Object.entries(JSON.parse(readFileSync(join(FIXTURES, name), "utf8")))
      .filter(([key]) => key !== "state" && daemonRecords.has(key))
      .flatMap(([key, value]) => shapeDifferences(value, daemonRecords.get(key), `${name}: ${key}`)),
  );
}

const { check, probe } = probeArguments("status-fixtures.mjs");
const demo = demoStatuses(probe);
if (demo.problem) {
  console.error(demo.problem);
  process.exit(1);
}
const failures = [];
for (const [state, text] of demo.statuses) {
  const file = join(FIXTURES, `${state}.json`);
  if (!check) {
    writeFileSync(file, `${text}\n`);
    continue;
  }
  const held = existsSync(file) ? readFileSync(file, "utf8") : "";
  if (held !== `${text}\n`) failures.push(fixtureDifference(state, held, text));
}
if (failures.length > 0) {
  failures.unshift(
    `The page's status fixtures differ from what the stand-in daemon's demo data produces; regenerate them with\n` +
      `  node frontend/scripts/status-fixtures.mjs ${probe}\n`,
  );
}
const shapes = handWrittenDifferences(demo.statuses);
if (shapes.length > 0) {
  failures.push(
    `Hand-written fixtures whose records are not of the daemon's shape; edit them by hand:\n  ${shapes.join("\n  ")}`,
  );
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
