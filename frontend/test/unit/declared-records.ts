// Holds a JSON value against a type as src/native/records.ts (or a domain's `*-records.ts` beside it)
// declares it, read from the files themselves:
// members missing or not declared, values of another type or outside a union of literals. The page's
// status fixtures come from the daemon, so a member the daemon renames fails a page test here.

import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import ts from "typescript";

const NATIVE = join(import.meta.dirname, "..", "..", "src", "native");
const RECORD_FILES = readdirSync(NATIVE).filter((name) => name === "records.ts" || name.endsWith("-records.ts"));

type Declared = ts.InterfaceDeclaration | ts.TypeNode;
type Members = readonly ts.TypeElement[];

const GENERATED_FILE = "generated-records.ts";

// A domain's file names a generated record in the page's words (`export type { A as B }`). The
// page's names and the generated ones are two scopes, as they are to `tsc`: a name asked for or
// written in a page file is the page's first, one written in the generated file is the generated one.
function declarations(): { page: Map<string, Declared>; generated: Map<string, Declared> } {
  const page = new Map<string, Declared>();
  const generated = new Map<string, Declared>();
  const renamed = new Map<string, string>();
  for (const file of RECORD_FILES) {
    const path = join(NATIVE, file);
    const found = file === GENERATED_FILE ? generated : page;
    const source = ts.createSourceFile(path, readFileSync(path, "utf8"), ts.ScriptTarget.ES2022, true);
    for (const statement of source.statements) {
      if (ts.isInterfaceDeclaration(statement)) found.set(statement.name.text, statement);
      else if (ts.isTypeAliasDeclaration(statement)) found.set(statement.name.text, statement.type);
      else if (ts.isExportDeclaration(statement) && statement.exportClause && ts.isNamedExports(statement.exportClause))
        for (const element of statement.exportClause.elements)
          if (element.propertyName) renamed.set(element.name.text, element.propertyName.text);
    }
  }
  for (const [name, original] of renamed) {
    const declared = page.get(original) ?? generated.get(original);
    if (declared) page.set(name, declared);
  }
  return { page, generated };
}

const DECLARED = declarations();

/** What `name` means where `at` is written (the page's files when `at` is absent). */
function lookUp(name: string, at?: ts.Node): Declared | undefined {
  const inGenerated = at?.getSourceFile().fileName.endsWith(GENERATED_FILE) ?? false;
  return inGenerated ? DECLARED.generated.get(name) : (DECLARED.page.get(name) ?? DECLARED.generated.get(name));
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const show = (value: unknown) => JSON.stringify(value);

// An optional member may also be null: the daemon writes an absent optional member as null, and the
// page reads both as absent. `open` lets the object carry members it does not declare.
function membersProblems(value: unknown, members: Members, path: string, open = false): string[] {
  if (!isRecord(value)) return [`${path} is ${show(value)}, not an object`];
  const problems: string[] = [];
  const declared = new Set<string>();
  for (const member of members) {
    if (!ts.isPropertySignature(member) || !member.type) continue;
    const name = member.name.getText();
    declared.add(name);
    if (!(name in value) || (member.questionToken && value[name] === null)) {
      if (!member.questionToken) problems.push(`${path} lacks \`${name}\``);
      continue;
    }
    problems.push(...typeProblems(value[name], member.type, `${path}.${name}`));
  }
  if (!open && !members.some(ts.isIndexSignatureDeclaration)) {
    for (const name of Object.keys(value)) {
      if (!declared.has(name)) problems.push(`${path} has \`${name}\`, which records.ts does not declare`);
    }
  }
  return problems;
}

function literalValue(literal: ts.LiteralTypeNode): unknown {
  if (literal.literal.kind === ts.SyntaxKind.NullKeyword) return null;
  if (ts.isStringLiteral(literal.literal)) return literal.literal.text;
  return JSON.parse(literal.literal.getText());
}

// The members of an object type, written in place, named, or the parts of an intersection together
// (a generated tagged alternative is `({ kind: "x" } & X)`).
function objectMembers(type: ts.TypeNode): Members | undefined {
  if (ts.isParenthesizedTypeNode(type)) return objectMembers(type.type);
  if (ts.isTypeLiteralNode(type)) return type.members;
  if (ts.isIntersectionTypeNode(type)) {
    const parts = type.types.filter((part) => !isRecordReference(part)).map(objectMembers);
    return parts.every((part) => part !== undefined) ? parts.flat() : undefined;
  }
  const declared = ts.isTypeReferenceNode(type) ? lookUp(type.typeName.getText(), type) : undefined;
  if (!declared) return undefined;
  return ts.isInterfaceDeclaration(declared) ? declared.members : objectMembers(declared);
}

const isRecordReference = (type: ts.TypeNode) => ts.isTypeReferenceNode(type) && type.typeName.getText() === "Record";

// The tag of an object alternative: its first member whose type is one text.
function tagOf(members: Members): { name: string; value: unknown } | undefined {
  for (const member of members) {
    if (
      ts.isPropertySignature(member) &&
      member.type &&
      ts.isLiteralTypeNode(member.type) &&
      ts.isStringLiteral(member.type.literal)
    ) {
      return { name: member.name.getText(), value: member.type.literal.text };
    }
  }
  return undefined;
}

/** The alternative of a union of tagged objects that `value` names; undefined when the union is not one. */
function taggedProblems(value: Record<string, unknown>, union: ts.UnionTypeNode, path: string): string[] | undefined {
  const objects = union.types.filter(
    (type) => !(ts.isLiteralTypeNode(type) && type.literal.kind === ts.SyntaxKind.NullKeyword),
  );
  const tags = objects.map((type) => {
    const members = objectMembers(type);
    return members && tagOf(members);
  });
  const name = tags[0]?.name;
  if (name === undefined || tags.some((tag) => tag?.name !== name)) return undefined;
  const chosen = tags.findIndex((tag) => tag?.value === value[name]);
  if (chosen < 0)
    return [`${path}.${name} is ${show(value[name])}, not one of ${tags.map((tag) => show(tag?.value)).join(", ")}`];
  return typeProblems(value, objects[chosen]!, path);
}

/** A union holds when one of its alternatives does; otherwise the alternative the value names, or the closest, tells why. */
function unionProblems(value: unknown, union: ts.UnionTypeNode, path: string): string[] {
  if (isRecord(value)) {
    const tagged = taggedProblems(value, union, path);
    if (tagged) return tagged;
  }
  let closest: string[] | undefined;
  for (const alternative of union.types) {
    const problems = typeProblems(value, alternative, path);
    if (problems.length === 0) return [];
    if (!closest || problems.length < closest.length) closest = problems;
  }
  if (union.types.every(ts.isLiteralTypeNode)) {
    return [
      `${path} is ${show(value)}, not one of ${union.types.map((literal) => show(literalValue(literal as ts.LiteralTypeNode))).join(", ")}`,
    ];
  }
  return closest ?? [];
}

/**
 * The objects' members together hold, so a member one part declares is no stranger to another; a
 * `Record<…>` part lets the object carry members no part declares. Parts that are not objects hold
 * each on their own.
 */
function intersectionProblems(value: unknown, intersection: ts.IntersectionTypeNode, path: string): string[] {
  const open = intersection.types.some(isRecordReference);
  const members: ts.TypeElement[] = [];
  const others: ts.TypeNode[] = [];
  for (const part of intersection.types.filter((type) => !isRecordReference(type))) {
    const own = objectMembers(part);
    if (own) members.push(...own);
    else others.push(part);
  }
  return [
    ...(members.length > 0 || open ? membersProblems(value, members, path, open) : []),
    ...others.flatMap((part) => typeProblems(value, part, path)),
  ];
}

const KEYWORDS: Partial<Record<ts.SyntaxKind, string>> = {
  [ts.SyntaxKind.StringKeyword]: "string",
  [ts.SyntaxKind.NumberKeyword]: "number",
  [ts.SyntaxKind.BooleanKeyword]: "boolean",
};

function typeProblems(value: unknown, type: ts.TypeNode, path: string): string[] {
  if (ts.isParenthesizedTypeNode(type)) return typeProblems(value, type.type, path);
  if (ts.isUnionTypeNode(type)) return unionProblems(value, type, path);
  if (ts.isIntersectionTypeNode(type)) return intersectionProblems(value, type, path);
  if (ts.isLiteralTypeNode(type))
    return value === literalValue(type) ? [] : [`${path} is ${show(value)}, not ${show(literalValue(type))}`];
  if (ts.isTypeLiteralNode(type)) return membersProblems(value, type.members, path);
  if (ts.isArrayTypeNode(type)) {
    if (!Array.isArray(value)) return [`${path} is ${show(value)}, not a list`];
    return value.flatMap((element, i) => typeProblems(element, type.elementType, `${path}[${i}]`));
  }
  const keyword = KEYWORDS[type.kind];
  if (keyword) return typeof value === keyword ? [] : [`${path} is ${show(value)}, not a ${keyword}`];
  if (ts.isTypeReferenceNode(type)) {
    // A name records.ts declares is followed; the language's own types (Record<…>) hold anything.
    const declared = lookUp(type.typeName.getText(), type);
    return declared ? declaredProblems(value, declared, path) : [];
  }
  return []; // unknown, any
}

function declaredProblems(value: unknown, declared: Declared, path: string): string[] {
  return ts.isInterfaceDeclaration(declared)
    ? membersProblems(value, declared.members, path)
    : typeProblems(value, declared, path);
}

/** Why `value` is not a `name` as records.ts declares it; empty when it is. */
export function declaredRecordProblems(value: unknown, name: string, path = name): string[] {
  const declared = lookUp(name);
  return declared ? declaredProblems(value, declared, path) : [`records.ts declares no ${name}`];
}
