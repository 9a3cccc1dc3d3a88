// The page's modules as the TypeScript parser reads them (no type check, so it stays cheap): which
// names each file imports from which file, and which names it exports. The rules over the import graph
// (view areas apart, no export that nothing uses) read it.

import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import ts from "typescript";

export const FRONTEND = resolve(__dirname, "../..");
export const SRC = join(FRONTEND, "src");

/** Every name a module offers, for an import that can reach any of them. */
export const EVERY_NAME = "*";

export interface ModuleImport {
  /** The imported file (absolute), or the specifier as written when it is not one of ours. */
  readonly from: string;
  /** The names taken; EVERY_NAME for a namespace or dynamic import; none for a side-effect import. */
  readonly names: readonly string[];
  readonly line: number;
}

export interface ModuleExport {
  readonly name: string;
  readonly line: number;
  /** For `export { name } from "…"`: the module it forwards from, resolved as imports are. */
  readonly forwards?: string;
  /** Whether the name comes up in its own file other than where it is declared. */
  readonly usedInFile: boolean;
}

export interface Module {
  readonly file: string;
  readonly imports: readonly ModuleImport[];
  readonly exports: readonly ModuleExport[];
}

const SOURCE = /\.(ts|tsx|mts|mjs)$/;

export function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === "node_modules" ? [] : sourceFiles(path);
    return SOURCE.test(entry.name) && !entry.name.endsWith(".d.ts") ? [path] : [];
  });
}

/** The file among `files` a relative specifier names, as the bundler finds it. */
function resolveSpecifier(file: string, specifier: string, files: ReadonlySet<string>): string {
  if (!specifier.startsWith(".")) return specifier;
  const base = resolve(dirname(file), specifier);
  const candidates = [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts"), join(base, "index.tsx")];
  return candidates.find((path) => files.has(path)) ?? base;
}

const hasModifier = (node: ts.Node, kind: ts.SyntaxKind) =>
  ts.canHaveModifiers(node) && (ts.getModifiers(node) ?? []).some((modifier) => modifier.kind === kind);

/** The leftmost name of `A.B.C`: what `import("x").A.B` takes from the module. */
function leftmost(name: ts.EntityName): string {
  return ts.isIdentifier(name) ? name.text : leftmost(name.left);
}

function declaredNames(node: ts.Node): string[] {
  if (ts.isVariableStatement(node)) {
    return node.declarationList.declarations.flatMap((declaration) =>
      ts.isIdentifier(declaration.name) ? [declaration.name.text] : [],
    );
  }
  if (
    ts.isFunctionDeclaration(node) ||
    ts.isClassDeclaration(node) ||
    ts.isInterfaceDeclaration(node) ||
    ts.isTypeAliasDeclaration(node) ||
    ts.isEnumDeclaration(node) ||
    (ts.isModuleDeclaration(node) && ts.isIdentifier(node.name))
  ) {
    if (hasModifier(node, ts.SyntaxKind.DefaultKeyword)) return ["default"];
    return node.name && ts.isIdentifier(node.name) ? [node.name.text] : [];
  }
  return [];
}

/** The module `text` is, as file `file` among `files` (absolute paths). */
export function parseModule(file: string, text: string, files: ReadonlySet<string>): Module {
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, scriptKind(file));
  const imports: ModuleImport[] = [];
  const exports: Omit<ModuleExport, "usedInFile">[] = [];
  const identifiers = new Map<string, number>();
  const lineOf = (node: ts.Node) => source.getLineAndCharacterOfPosition(node.getStart(source)).line + 1;
  const addImport = (node: ts.Node, specifier: ts.Expression, names: string[]) => {
    if (ts.isStringLiteralLike(specifier)) {
      imports.push({ from: resolveSpecifier(file, specifier.text, files), names, line: lineOf(node) });
    }
  };

  const visit = (node: ts.Node): void => {
    if (ts.isIdentifier(node)) identifiers.set(node.text, (identifiers.get(node.text) ?? 0) + 1);
    if (ts.isImportDeclaration(node)) {
      const clause = node.importClause;
      const names: string[] = [];
      if (clause?.name) names.push("default");
      const bindings = clause?.namedBindings;
      if (bindings && ts.isNamespaceImport(bindings)) names.push(EVERY_NAME);
      if (bindings && ts.isNamedImports(bindings)) {
        for (const element of bindings.elements) names.push((element.propertyName ?? element.name).text);
      }
      addImport(node, node.moduleSpecifier, names);
      return;
    }
    if (ts.isExportDeclaration(node)) {
      const clause = node.exportClause;
      const specifier = node.moduleSpecifier;
      const forwards =
        specifier && ts.isStringLiteralLike(specifier)
          ? { forwards: resolveSpecifier(file, specifier.text, files) }
          : {};
      const named = clause && ts.isNamedExports(clause) ? clause.elements : [];
      for (const element of named) exports.push({ name: element.name.text, line: lineOf(element), ...forwards });
      if (clause && ts.isNamespaceExport(clause)) {
        exports.push({ name: clause.name.text, line: lineOf(clause), ...forwards });
      }
      if (specifier) {
        const taken = clause ? named.map((element) => (element.propertyName ?? element.name).text) : [EVERY_NAME];
        addImport(node, specifier, clause && ts.isNamespaceExport(clause) ? [EVERY_NAME] : taken);
      }
      return;
    }
    if (ts.isExportAssignment(node)) {
      exports.push({ name: "default", line: lineOf(node) });
    } else if (node.parent === source && hasModifier(node, ts.SyntaxKind.ExportKeyword)) {
      for (const name of declaredNames(node)) exports.push({ name, line: lineOf(node) });
    }
    if (ts.isCallExpression(node) && node.expression.kind === ts.SyntaxKind.ImportKeyword && node.arguments[0]) {
      addImport(node, node.arguments[0], [EVERY_NAME]);
    }
    if (ts.isImportTypeNode(node) && ts.isLiteralTypeNode(node.argument)) {
      addImport(node, node.argument.literal, [node.qualifier ? leftmost(node.qualifier) : EVERY_NAME]);
    }
    ts.forEachChild(node, visit);
  };
  ts.forEachChild(source, visit);
  const usedInFile = (name: string) => (identifiers.get(name) ?? 0) > 1;
  return {
    file,
    imports,
    exports: exports.map((exported) => ({ ...exported, usedInFile: usedInFile(exported.name) })),
  };
}

function scriptKind(file: string): ts.ScriptKind {
  if (file.endsWith(".tsx")) return ts.ScriptKind.TSX;
  return file.endsWith(".mjs") ? ts.ScriptKind.JS : ts.ScriptKind.TS;
}

/** Every module under `folders`. */
export function readModules(folders: readonly string[]): Module[] {
  const files = folders.flatMap(sourceFiles);
  const known = new Set(files);
  return files.map((file) => parseModule(file, readFileSync(file, "utf8"), known));
}

let page: Module[] | undefined;
/** The page's modules and the tests' (which count as users of what they import), read once per run. */
export function pageModules(): Module[] {
  page ??= readModules([SRC, join(FRONTEND, "test")]);
  return page;
}

/** A path as the messages name it: from the front end's folder. */
export const shown = (file: string) => relative(FRONTEND, file);
