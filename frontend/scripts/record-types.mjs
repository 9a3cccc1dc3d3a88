// Writes the page's types of the native records, src/native/generated-records.ts, from the line
// `orlume-probe shapes` prints (every registered record, every command's arguments and reply, every
// event's payload and every command channel's message, walked from the record descriptions); with
// --check, compares instead and fails with the difference.
//
//   node scripts/record-types.mjs [--check] PATH/TO/orlume-probe
//
// Each type is written as the program writes it: a member left out when absent is optional, one
// written as null is `T | null`. What the page sends is typed as the program reads it: a command's
// optional argument may be left out or sent as null, and a record an argument reaches whose reader
// takes a member's absence as null or as its default gets a second type, `<Name>Input`, where that
// member may be left out. A type takes its description's name; names that several C++ types
// share take their namespace's last part in front ("settings::Action" -> SettingsAction).

import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { difference, probeArguments } from "./probe-copies.mjs";

const TARGET = resolve(import.meta.dirname, "..", "src", "native", "generated-records.ts");

const pascal = (text) =>
  text
    .split(/[^A-Za-z0-9]+/)
    .filter(Boolean)
    .map((part) => part[0].toUpperCase() + part.slice(1))
    .join("");

/** C++ name -> page name: the description's name, qualified by namespaces until unique. */
function pageNames(types) {
  const qualified = (cpp, depth) => {
    const parts = cpp.split("::");
    const own = pascal(types[cpp].record ?? types[cpp].enum ?? types[cpp].union);
    return pascal(parts.slice(Math.max(0, parts.length - 1 - depth), parts.length - 1).join("_")) + own;
  };
  const names = new Map();
  for (let depth = 0, pending = Object.keys(types); pending.length > 0; depth += 1) {
    const taken = new Map();
    for (const cpp of pending) {
      const name = qualified(cpp, depth);
      taken.set(name, [...(taken.get(name) ?? []), cpp]);
    }
    const clashing = [];
    for (const [name, cpps] of taken) {
      const clashesWithDone = [...names.values()].includes(name);
      if (cpps.length === 1 && !clashesWithDone) names.set(cpps[0], name);
      else if (depth >= 8) throw new Error(`no unique page name for ${cpps.join(", ")}`);
      else clashing.push(...cpps);
    }
    pending = clashing;
  }
  return names;
}

function expression(type, names) {
  if (type === null) return "null";
  if (typeof type === "string") {
    return { string: "string", boolean: "boolean", integer: "number", number: "number", json: "Json" }[type];
  }
  if ("nullable" in type) return `${expression(type.nullable, names)} | null`;
  if ("list" in type) {
    const item = expression(type.list, names);
    return /[|&]/.test(item) ? `(${item})[]` : `${item}[]`;
  }
  if ("ref" in type) return names.get(type.ref);
  if ("all_of" in type) return type.all_of.map((part) => expression(part, names)).join(" & ");
  throw new Error(`unknown type expression ${JSON.stringify(type)}`);
}

const key = (name) => (/^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) ? name : JSON.stringify(name));

/** The presences of members the writer always writes and the reader may miss (null or the default). */
const READ_WHEN_ABSENT = new Set(["null_when_absent", "defaulted"]);

/** The types whose reading form differs from their writing form: a member the reader may miss, or such a type inside. */
function readingDiffers(types) {
  const differs = new Set();
  const reaches = (type) =>
    type !== null &&
    typeof type === "object" &&
    (differs.has(type.ref) ||
      [type.nullable, type.list, ...(type.all_of ?? [])].some((inner) => inner !== undefined && reaches(inner)));
  for (let grew = true; grew;) {
    grew = false;
    for (const [cpp, shape] of Object.entries(types)) {
      if (differs.has(cpp)) continue;
      const own = (shape.members ?? []).some((m) => READ_WHEN_ABSENT.has(m.presence) || reaches(m.type));
      if (own || (shape.kinds ?? []).some((kind) => reaches(kind.type))) {
        differs.add(cpp);
        grew = true;
      }
    }
  }
  return differs;
}

/** Every type `roots` reach. */
function reached(roots, types) {
  const seen = new Set();
  const walk = (type) => {
    if (type === null || typeof type !== "object") return;
    if (type.ref !== undefined && !seen.has(type.ref)) {
      seen.add(type.ref);
      const shape = types[type.ref];
      for (const m of shape.members ?? []) walk(m.type);
      for (const kind of shape.kinds ?? []) walk(kind.type);
    }
    for (const inner of [type.nullable, type.list, ...(type.all_of ?? [])]) if (inner !== undefined) walk(inner);
  };
  roots.forEach(walk);
  return seen;
}

function member(m, names, reading) {
  const leftOut = m.presence === "left_out_when_absent" || m.presence === "left_out_when_empty";
  if (reading && READ_WHEN_ABSENT.has(m.presence)) return `  ${key(m.key)}?: ${expression(m.type, names)};`;
  const type = leftOut && m.type.nullable !== undefined ? m.type.nullable : m.type;
  return `  ${key(m.key)}${leftOut ? "?" : ""}: ${expression(type, names)};`;
}

/** A command's arguments as the program reads them; a channel carries messages it writes. */
function argumentsType(taken, inputs, names) {
  if (taken.length === 0) return "Record<never, never>";
  const type = (a) =>
    a.type.channel !== undefined ? `Channel<${expression(a.type.channel, names)}>` : expression(a.type, inputs);
  const members = taken.map((a) => (a.optional ? `${key(a.key)}?: ${type(a)} | null` : `${key(a.key)}: ${type(a)}`));
  return `{ ${members.join("; ")} }`;
}

// The C++ name as every compiler prints it: GCC writes a class-type template argument's value with
// its namespaces (orlume::protocol::FixedName<9>{"..."}), Clang without them.
const portableName = (cpp) => cpp.replace(/(?:\w+::)+(?=\w+(?:<[^<>{}]*>)?\{)/g, "");

function definition(cpp, shape, names, types, reading = false) {
  const name = names.get(cpp);
  const head = reading ? `/** ${portableName(cpp)}, as the program reads it */` : `/** ${portableName(cpp)} */`;
  if ("record" in shape) {
    if (shape.members.length === 0) return [head, `export type ${name} = Record<string, never>;`];
    // A type literal, not an interface: it stays assignable to the page's `Json`.
    return [head, `export type ${name} = {`, ...shape.members.map((m) => member(m, names, reading)), "};"];
  }
  if ("enum" in shape)
    return [
      head,
      `export type ${name} =`,
      ...shape.names.map((n) => `  | ${JSON.stringify(n)}`).map((l, i, all) => (i === all.length - 1 ? `${l};` : l)),
    ];
  const kinds = shape.kinds.map(({ name: kind, type }) => {
    const body = type === null ? null : expression(type, names);
    if (shape.tag !== null) {
      const tagged = `{ ${key(shape.tag)}: ${JSON.stringify(kind)} }`;
      // A kind whose record has no members is its tag alone: `Record<string, never>` beside the
      // tag would forbid the tag itself, and no value would be of the kind.
      const empty = type?.ref !== undefined && types[type.ref]?.members?.length === 0;
      return body === null || empty ? tagged : `(${tagged} & ${body})`;
    }
    return body === null ? JSON.stringify(kind) : `{ ${key(kind)}: ${body} }`;
  });
  return [head, `export type ${name} =`, ...kinds.map((k, i) => `  | ${k}${i === kinds.length - 1 ? ";" : ""}`)];
}

/** The page names of the types as the program reads them: `<Name>Input` where that differs from their written form. */
function readingNames(shapes, names) {
  const differs = readingDiffers(shapes.types);
  const sent = shapes.arguments.flatMap((command) =>
    command.arguments.map((argument) => argument.type).filter((type) => type.channel === undefined),
  );
  const taken = new Set(names.values());
  const inputs = new Map(names);
  for (const cpp of reached(sent, shapes.types)) {
    if (!differs.has(cpp)) continue;
    const name = `${names.get(cpp)}Input`;
    if (taken.has(name)) throw new Error(`no unique page name for the reading form of ${cpp}`);
    inputs.set(cpp, name);
  }
  return inputs;
}

function render(shapes) {
  const names = pageNames(shapes.types);
  const inputs = readingNames(shapes, names);
  const lines = [
    "// The native records as the program writes them, written by scripts/record-types.mjs from",
    "// `orlume-probe shapes`; a test fails when they differ. Do not edit: change the record's",
    "// description, then run",
    "//   node frontend/scripts/record-types.mjs build/plain/bin/orlume-probe",
    "",
    'import type { Channel } from "./bridge";',
    "",
    "export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };",
  ];
  for (const [cpp, shape] of Object.entries(shapes.types)) {
    lines.push("", ...definition(cpp, shape, names, shapes.types));
    if (inputs.get(cpp) !== names.get(cpp)) lines.push("", ...definition(cpp, shape, inputs, shapes.types, true));
  }
  lines.push("", "/** What each command takes, in its row's reading order. */", "export interface CommandArguments {");
  for (const { command, arguments: taken } of [...shapes.arguments].sort((a, b) =>
    a.command.localeCompare(b.command),
  )) {
    lines.push(`  ${command}: ${argumentsType(taken, inputs, names)};`);
  }
  lines.push("}", "", "/** What each command answers when it succeeds. */", "export interface CommandReplies {");
  for (const { command, type } of [...shapes.replies].sort((a, b) => a.command.localeCompare(b.command))) {
    lines.push(`  ${command}: ${expression(type, names)};`);
  }
  lines.push("}", "", "/** What each event the program emits to the page carries. */", "export interface Events {");
  for (const { event, type } of [...shapes.events].sort((a, b) => a.event.localeCompare(b.event))) {
    lines.push(`  ${key(event)}: ${expression(type, names)};`);
  }
  lines.push("}", "", "/** What a command's channel argument hears, by command and argument key. */");
  lines.push("export interface ChannelMessages {");
  for (const command of [...new Set(shapes.channels.map((channel) => channel.command))].sort()) {
    const heard = shapes.channels
      .filter((channel) => channel.command === command)
      .map((channel) => `${key(channel.key)}: ${expression(channel.type, names)}`);
    lines.push(`  ${command}: { ${heard.join("; ")} };`);
  }
  lines.push(
    "}",
    "",
    "/** Every record `orlume-probe record` reads, by its C++ name. */",
    "export interface RegisteredRecords {",
  );
  for (const { name, type } of shapes.records) lines.push(`  ${JSON.stringify(name)}: ${expression(type, names)};`);
  lines.push("}", "");
  return lines.join("\n");
}

const { check, probe } = probeArguments("record-types.mjs");
const wanted = render(JSON.parse(execFileSync(probe, ["shapes"], { encoding: "utf8", maxBuffer: 64 << 20 })));
if (!check) {
  writeFileSync(TARGET, wanted);
  process.exit(0);
}
const held = readFileSync(TARGET, "utf8");
if (held === wanted) process.exit(0);
console.error(
  `The page's record types differ from the probe's output; regenerate them with\n` +
    `  node frontend/scripts/record-types.mjs ${probe}\n\n` +
    difference(held, "src/native/generated-records.ts", wanted, "orlume-probe shapes"),
);
process.exit(1);
