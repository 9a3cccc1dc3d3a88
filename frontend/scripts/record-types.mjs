// Writes the page's types of the native records, src/native/generated-records.ts, from the line
// `orlume-probe shapes` prints (every registered record, every command's reply, every event's
// payload and every command channel's message, walked from the record descriptions); with --check,
// compares instead and fails with the difference.
//
//   node scripts/record-types.mjs [--check] PATH/TO/orlume-probe
//
// Each type is written as the program writes it: a member left out when absent is optional, one
// written as null is `T | null`. A type takes its description's name; names that several C++ types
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

function member(m, names) {
  const leftOut = m.presence === "left_out_when_absent" || m.presence === "left_out_when_empty";
  const type = leftOut && m.type.nullable !== undefined ? m.type.nullable : m.type;
  return `  ${key(m.key)}${leftOut ? "?" : ""}: ${expression(type, names)};`;
}

// The C++ name as every compiler prints it: GCC writes a class-type template argument's value with
// its namespaces (orlume::protocol::FixedName<9>{"..."}), Clang without them.
const portableName = (cpp) => cpp.replace(/(?:\w+::)+(?=\w+(?:<[^<>{}]*>)?\{)/g, "");

function definition(cpp, shape, names, types) {
  const name = names.get(cpp);
  const head = `/** ${portableName(cpp)} */`;
  if ("record" in shape) {
    if (shape.members.length === 0) return [head, `export type ${name} = Record<string, never>;`];
    // A type literal, not an interface: it stays assignable to the page's `Json`.
    return [head, `export type ${name} = {`, ...shape.members.map((m) => member(m, names)), "};"];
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

function render(shapes) {
  const names = pageNames(shapes.types);
  const lines = [
    "// The native records as the program writes them, written by scripts/record-types.mjs from",
    "// `orlume-probe shapes`; a test fails when they differ. Do not edit: change the record's",
    "// description, then run",
    "//   node frontend/scripts/record-types.mjs build/plain/bin/orlume-probe",
    "",
    "export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };",
  ];
  for (const [cpp, shape] of Object.entries(shapes.types))
    lines.push("", ...definition(cpp, shape, names, shapes.types));
  lines.push("", "/** What each command answers when it succeeds. */", "export interface CommandReplies {");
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
