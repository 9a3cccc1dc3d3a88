// The registered-records target's seeds: every record registered for `orlume-probe record` has one,
// a document its reader accepts. The record tests' documents come first (seed.sh); every record they
// leave without one gets a document made from its shape (`orlume-probe shapes`), tried against the
// reader (`record --batch`) and mended until it reads. A seed is the record's index in
// `record --list` as two bytes (little-endian), then the document; its file is named after the
// record, so a seed whose record moved in the list (one was registered before it) is stamped again.
// With --check, writes nothing and fails naming each record without a seed its reader accepts.
//
//   node fuzz/registered_records/seeds.mjs [--check] PATH/TO/orlume-probe

import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";

const CORPUS = resolve(import.meta.dirname, "corpus");
// Below this many nested records a list is left empty and a nullable member null.
const DEEPEST = 5;
// Rounds of mending before a record counts as one no document from its shape reads.
const ROUNDS = 40;

const check = process.argv[2] === "--check";
const probe = process.argv[check ? 3 : 2];
if (!probe || process.argv.length !== (check ? 4 : 3)) {
  console.error("usage: node fuzz/registered_records/seeds.mjs [--check] PATH/TO/orlume-probe");
  process.exit(2);
}
const run = (args, input) => execFileSync(probe, args, { input, maxBuffer: 64 << 20 });
const names = run(["record", "--list"]).toString().split("\n").filter(Boolean);
const shapes = JSON.parse(run(["shapes"]).toString());
const slug = (name) => name.replace(/[^A-Za-z0-9_]/g, "_");

/** Reads each [record, document] with the record's reader: "ok ..." or "err <reason>" each. */
function readBack(cases) {
  const input = Buffer.concat(
    cases.flatMap(([record, document]) => [Buffer.from(`${record} ${document.length}\n`), document]),
  );
  const output = run(["record", "--batch"], input);
  const answers = [];
  for (let at = 0; at < output.length; ) {
    const line = output.indexOf(10, at);
    const size = Number(output.subarray(at, line).toString());
    answers.push(output.subarray(line + 1, line + 1 + size).toString());
    at = line + 1 + size + 1;
  }
  return answers;
}

/** The record each seed file is named after (the longest name whose slug begins the file's name). */
function recordOf(file) {
  let best = null;
  for (const name of names) {
    if (file.startsWith(`${slug(name)}_`) && (!best || slug(name).length > slug(best).length)) best = name;
  }
  return best;
}

const stamped = (index, document) => Buffer.concat([Buffer.from([index & 255, index >> 8]), document]);

// ---- documents from shapes ----

// A string's candidates, tried in turn where the reader refuses one; each holds the place's number,
// so a refusal naming the value names the place.
const STRINGS = {
  text: (n) => `text-${n}`,
  time: (n) => `2026-01-${String(1 + Math.floor(n / 3600) % 28).padStart(2, "0")}T${String(Math.floor(n / 60) % 60).padStart(2, "0")}:${String(n % 60).padStart(2, "0")}:00Z`,
  address: (n) => `https://example.com/${n}`,
  email: (n) => `player${n}@example.com`,
  number: (n) => `${n}`,
  id: (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`,
  plain: (n) => `p${n}`,
};
function firstStringKind(key) {
  if (/(At|_at|Time|time|Date|date|Until|until|Since|since|Expires|expires)$/.test(key)) return "time";
  if (/(url|Url|URL|link|Link|href|Href|image|Image|icon|Icon|avatar|Avatar|address|Address)$/.test(key))
    return "address";
  if (/email/i.test(key)) return "email";
  return "text";
}
const INTEGERS = [(n) => n, () => 1, () => 0, () => 100];

/**
 * One document of `type`; `choices` holds, by place number, the candidate index tried there (a
 * place is every string, number, enum, union and nullable met, numbered in walking order).
 */
function document(type, choices) {
  let place = 0;
  const values = new Map();
  const pick = (count) => {
    const here = ++place;
    return [here, (choices.get(here) ?? 0) % count];
  };
  const walk = (type, key, depth) => {
    if (typeof type === "string") {
      if (type === "string") {
        const order = [firstStringKind(key), ...Object.keys(STRINGS).filter((k) => k !== firstStringKind(key))];
        const [here, choice] = pick(order.length);
        const value = STRINGS[order[choice]](here);
        values.set(JSON.stringify(value), here);
        return value;
      }
      if (type === "integer") {
        const [here, choice] = pick(INTEGERS.length);
        const value = INTEGERS[choice](here);
        values.set(String(value), here);
        return value;
      }
      if (type === "number") return place + 0.5;
      if (type === "boolean") return true;
      return {};
    }
    if ("nullable" in type) {
      const [, choice] = pick(2);
      return depth > DEEPEST || choice === 1 ? null : walk(type.nullable, key, depth);
    }
    if ("list" in type) return depth > DEEPEST ? [] : [walk(type.list, key, depth)];
    if ("all_of" in type) return Object.assign({}, ...type.all_of.map((part) => walk(part, key, depth)));
    const definition = shapes.types[type.ref];
    if ("record" in definition) {
      const out = {};
      for (const member of definition.members) out[member.key] = walk(member.type, member.key, depth + 1);
      return out;
    }
    if ("enum" in definition) {
      const [, choice] = pick(definition.names.length);
      return definition.names[choice];
    }
    const [, choice] = pick(definition.kinds.length);
    const kind = definition.kinds[choice];
    const body = kind.type === null ? null : walk(kind.type, key, depth + 1);
    if (definition.tag !== null) return { [definition.tag]: kind.name, ...(body ?? {}) };
    return body === null ? kind.name : { [kind.name]: body };
  };
  const text = JSON.stringify(walk(type, "", 0));
  return { text, values, places: place };
}

/** The place a refusal names by its found value, if it names one. */
function refusedPlace(reason, values) {
  const found = /(?:string (".*?(?<!\\)")|integer `(-?\d+)`)/.exec(reason);
  if (!found) return null;
  return values.get(found[1] ?? found[2]) ?? null;
}

/** Documents the readers accept, by record, for `wanted` records; those none was found for. */
function madeFromShapes(wanted) {
  const types = new Map(shapes.records.map((entry) => [entry.name, entry.type]));
  const pending = new Map(wanted.map((name) => [name, { choices: new Map(), next: 1 }]));
  const made = new Map();
  for (let round = 0; round < ROUNDS && pending.size > 0; round += 1) {
    const tries = [...pending].map(([name, state]) => [name, state, document(types.get(name), state.choices)]);
    const answers = readBack(tries.map(([name, , tried]) => [name, Buffer.from(tried.text)]));
    tries.forEach(([name, state, tried], i) => {
      if (answers[i].startsWith("ok ")) {
        made.set(name, tried.text);
        pending.delete(name);
        return;
      }
      state.reason = answers[i];
      // The refused place takes its next candidate; a refusal naming no place moves the places
      // one by one, from the last.
      const here = refusedPlace(answers[i], tried.values) ?? Math.max(1, tried.places - ((state.next++ - 1) % tried.places));
      state.choices.set(here, (state.choices.get(here) ?? 0) + 1);
    });
  }
  return { made, left: [...pending].map(([name, state]) => `${name}: ${state.reason}`) };
}

// ---- the corpus ----

const seeds = readdirSync(CORPUS).map((file) => {
  const bytes = readFileSync(resolve(CORPUS, file));
  return { file, bytes, record: recordOf(file), document: bytes.subarray(2) };
});
const named = seeds.filter((seed) => seed.record !== null);
const answers = readBack(named.map((seed) => [seed.record, seed.document]));
const seeded = new Set(named.filter((_, i) => answers[i].startsWith("ok ")).map((seed) => seed.record));
const restamp = named.filter((seed) => {
  const index = names.indexOf(seed.record);
  return seed.bytes[0] !== (index & 255) || seed.bytes[1] !== index >> 8;
});

if (check) {
  const problems = [
    ...names.filter((name) => !seeded.has(name)).map((name) => `${name} has no seed its reader accepts`),
    ...restamp.map((seed) => `${seed.file} does not point at ${seed.record} (${names.indexOf(seed.record)})`),
    ...seeds.filter((seed) => seed.record === null).map((seed) => `${seed.file} is named after no record`),
  ];
  if (problems.length > 0) {
    console.error(`Run node fuzz/registered_records/seeds.mjs PATH/TO/orlume-probe.\n\n${problems.join("\n")}`);
    process.exit(1);
  }
  console.log(`${names.length} records, each with a seed it reads`);
  process.exit(0);
}

for (const seed of restamp) writeFileSync(resolve(CORPUS, seed.file), stamped(names.indexOf(seed.record), seed.document));
const { made, left } = madeFromShapes(names.filter((name) => !seeded.has(name)));
for (const [name, text] of made) writeFileSync(resolve(CORPUS, `${slug(name)}_shape`), stamped(names.indexOf(name), Buffer.from(text)));
console.log(`${names.length} records: ${seeded.size} seeded already, ${made.size} made from shapes, ${restamp.length} stamped again`);
if (left.length > 0) {
  console.error(`no document from its shape reads for:\n${left.join("\n")}`);
  process.exit(1);
}
