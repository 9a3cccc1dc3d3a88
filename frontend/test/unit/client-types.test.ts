// The page's types run unbroken from the native records to the views: the client layer hands on the
// generated argument and reply types, so a member renamed in a native record fails `tsc` in the view
// that reads it. Two things break that chain silently, and this check refuses both: an exported
// signature of src/client that takes or answers `Json` or `unknown` (the view must then guess the
// shape), and a cast through `unknown` anywhere in the page's sources (it tells `tsc` to stop
// comparing). Each exception is named below with its reason.

import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const ROOT = join(__dirname, "../..");
const SRC = join(ROOT, "src");
const CLIENT = join(SRC, "client");

/** A file, or "file: export", whose signatures may take `Json` or `unknown`, and why that is the honest type there. */
const OPEN_SIGNATURES: Readonly<Record<string, string>> = {
  "client/failures.ts": "turns a caught failure, which may be any value, into the operation's error",
  "client/native-error.ts": "classifies a caught failure or a command's error value, which may be any value",
  "client/texts.ts: isProblemCode": "checks whether a caught failure is a problem code",
};

/** An operation, by its name on every facade, whose signature may take `Json`, and why. */
const OPEN_OPERATIONS: Readonly<Record<string, string>> = {
  analytics: "an event's properties are free-form JSON by design: the native side records them unread",
};

/** A file that casts through `unknown`, and why no generated type serves there. */
const CASTS_THROUGH_UNKNOWN: Readonly<Record<string, string>> = {
  "native/webkit-bridge.ts":
    "reads the global the backend's bridge script installs on the window, which the DOM's types do not name",
  "checkout/main.tsx":
    "hands the window to the checkout host as the message-handler window WebKit makes, which the DOM's types do not describe",
  "telemetry/scrub.ts":
    "gives back the caller's own event type after dropping members, which TypeScript cannot follow for a type parameter",
};

function sources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** Where `type` holds `Json` or `unknown`: itself, a union's part, a type argument, a callback's parameter or result, a member of an unnamed object. */
function openParts(checker: ts.TypeChecker, type: ts.Type, seen = new Set<ts.Type>()): string[] {
  if (seen.has(type)) return [];
  seen.add(type);
  if (type.aliasSymbol?.name === "Json") return ["Json"];
  if (type.flags & ts.TypeFlags.Unknown) return ["unknown"];
  if (type.flags & ts.TypeFlags.Any) return ["any"];
  const inner: ts.Type[] = [...(type.aliasTypeArguments ?? [])];
  if (type.isUnionOrIntersection()) inner.push(...type.types);
  if (type.flags & ts.TypeFlags.Object) {
    const object = type as ts.ObjectType;
    if (object.objectFlags & ts.ObjectFlags.Reference)
      inner.push(...checker.getTypeArguments(type as ts.TypeReference));
    for (const signature of type.getCallSignatures()) inner.push(...signatureParts(checker, signature));
    if (isUnnamedObject(type))
      for (const property of type.getProperties()) inner.push(checker.getTypeOfSymbol(property));
  }
  return inner.flatMap((part) => openParts(checker, part, seen));
}

/** An object type written in place, not a named record: its members belong to the signature. */
const isUnnamedObject = (type: ts.Type) =>
  Boolean(type.flags & ts.TypeFlags.Object) &&
  Boolean((type as ts.ObjectType).objectFlags & ts.ObjectFlags.Anonymous) &&
  !type.aliasSymbol &&
  type.getCallSignatures().length === 0;

function signatureParts(checker: ts.TypeChecker, signature: ts.Signature): ts.Type[] {
  return [...signature.parameters.map((parameter) => checker.getTypeOfSymbol(parameter)), signature.getReturnType()];
}

/** The page's own members, not those of the platform's strings, sets and errors. */
const declaredInThePage = (member: ts.Symbol) =>
  (member.declarations ?? []).some((declaration) => declaration.getSourceFile().fileName.startsWith(SRC));

/** Every exported signature of the client layer that takes or answers `Json` or `unknown`, as "file: export.member (what)". */
function openSignatures(): string[] {
  const files = sources(CLIENT);
  const program = ts.createProgram(files, { strict: true, noEmit: true, skipLibCheck: true, jsx: ts.JsxEmit.Preserve });
  const checker = program.getTypeChecker();
  const found: string[] = [];
  for (const file of files) {
    const module = checker.getSymbolAtLocation(program.getSourceFile(file)!);
    if (!module) continue;
    for (const exported of checker.getExportsOfModule(module)) {
      const symbol = exported.flags & ts.SymbolFlags.Alias ? checker.getAliasedSymbol(exported) : exported;
      const isType = symbol.flags & (ts.SymbolFlags.TypeAlias | ts.SymbolFlags.Interface);
      const type = isType ? checker.getDeclaredTypeOfSymbol(symbol) : checker.getTypeOfSymbol(symbol);
      const places: Array<[string, ts.Type[]]> = [];
      for (const signature of type.getCallSignatures()) {
        // An operations factory: each operation it makes is a place of its own.
        const made = signature.getReturnType();
        const operations = isUnnamedObject(made) ? made.getProperties() : [];
        const parameters = signature.parameters.map((parameter) => checker.getTypeOfSymbol(parameter));
        places.push([exported.name, operations.length > 0 ? parameters : [...parameters, made]]);
        for (const operation of operations)
          places.push([`${exported.name}().${operation.name}`, [checker.getTypeOfSymbol(operation)]]);
      }
      // An operations object, the facade, a core or a class's instances: each member's signature.
      const members = isType ? type.getProperties() : type.getCallSignatures().length > 0 ? [] : type.getProperties();
      for (const member of members.filter(declaredInThePage)) {
        const memberType = checker.getTypeOfSymbol(member);
        const signatures = memberType.getCallSignatures();
        const parts = signatures.length > 0 ? signatures.flatMap((s) => signatureParts(checker, s)) : [memberType];
        places.push([`${exported.name}.${member.name}`, parts]);
      }
      for (const [name, parts] of places) {
        const open = [...new Set(parts.flatMap((part) => openParts(checker, part)))];
        if (open.length > 0) found.push(`${relative(SRC, file)}: ${name} (${open.join(", ")})`);
      }
    }
  }
  return [...new Set(found)];
}

const CAST_THROUGH_UNKNOWN = /\bas\s+(?:unknown|Promise<unknown>)\s+as\b/;

function castsThroughUnknown(): string[] {
  return sources(SRC).flatMap((file) =>
    readFileSync(file, "utf8")
      .split("\n")
      .flatMap((line, index) => (CAST_THROUGH_UNKNOWN.test(line) ? [`${relative(SRC, file)}:${index + 1}`] : [])),
  );
}

/** Whether `place` ("file", "file: export" or "file: export.member", a line "file:N") falls under a named exception. */
const named = (place: string, exceptions: Readonly<Record<string, string>>) =>
  Object.keys(exceptions).some(
    (exception) => place === exception || place.startsWith(`${exception}:`) || place.startsWith(`${exception}.`),
  );
const namedOperation = (place: string) => Object.keys(OPEN_OPERATIONS).some((name) => place.endsWith(`.${name}`));

describe("the types from the native records to the views", () => {
  it("no exported signature of the client layer takes or answers Json or unknown", () => {
    const refused = openSignatures().filter((place) => {
      const name = place.replace(/ \(.*\)$/, "");
      return !named(name, OPEN_SIGNATURES) && !namedOperation(name);
    });
    expect(refused, "give these the generated records, or name them with a reason in OPEN_SIGNATURES").toEqual([]);
  }, 60_000);

  it("no source casts through unknown", () => {
    const refused = castsThroughUnknown().filter((place) => !named(place, CASTS_THROUGH_UNKNOWN));
    expect(
      refused,
      "type these from the generated records, or name the file with a reason in CASTS_THROUGH_UNKNOWN",
    ).toEqual([]);
  });
});
