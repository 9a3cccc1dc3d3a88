// Every described type that a registered record or a command's answer reaches is itself registered
// for `orlume-probe record` (and so read by the record fuzz target), under its own C++ name. A kind of
// a union is read with its union, so it needs no entry of its own; the application's own records
// (native::...) and those of modules that register none (analytics) are not the table's.
//
//   node tools/probe/tests/registered_records.mjs PATH/TO/orlume-probe

import { execFileSync } from "node:child_process";

const probe = process.argv[2];
if (!probe || process.argv.length !== 3) {
  console.error("usage: node registered_records.mjs PATH/TO/orlume-probe");
  process.exit(2);
}
const shapes = JSON.parse(execFileSync(probe, ["shapes"], { encoding: "utf8", maxBuffer: 64 << 20 }));
const registered = new Set(shapes.records.map(({ type }) => type.ref));
// A union's domain is its first alternative's: std::variant<orlume::auth::...> is auth's.
const domain = (type) => type.replace(/^std::variant<orlume::/, "").split("::")[0];
const registering = new Set([...registered].filter(Boolean).map(domain));
const kinds = new Set(
  Object.values(shapes.types).flatMap((shape) => (shape.kinds ?? []).map((kind) => kind.type?.ref).filter(Boolean)),
);
const problems = [];
for (const type of Object.keys(shapes.types)) {
  if (registering.has(domain(type)) && !registered.has(type) && !kinds.has(type))
    problems.push(`${type} is reached but not registered`);
}
if (problems.length > 0) {
  console.error(
    "Add each record to its domain's register_records (lib/<domain>/src/records.cpp), under its C++ name\n" +
      "without orlume::; a new domain's register_records is called from tools/probe/record_modules.cpp.\n\n" +
      problems.join("\n"),
  );
  process.exit(1);
}
