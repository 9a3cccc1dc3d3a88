// Prints, for each input of a URL corpus, what the WHATWG URL parser of Node gives: one JSON line each.
// Corpus lines: input, optionally a tab and a base URL. ";;" starts a comment line; blank lines are
// skipped. {TAB} {LF} {CR} {SP} {NUL} and {xHH} (ASCII only) stand for the characters they name.
import { readFileSync } from "node:fs";

const escapes = { TAB: "\t", LF: "\n", CR: "\r", SP: " ", NUL: "\0" };
const unescape = (text) =>
  text.replace(/\{(TAB|LF|CR|SP|NUL|x[0-7][0-9A-F])\}/g, (_, name) =>
    name.startsWith("x") ? String.fromCharCode(parseInt(name.slice(1), 16)) : escapes[name]);

const fields = ["href", "origin", "protocol", "username", "password", "host", "hostname", "port", "pathname", "search", "hash"];

for (const line of readFileSync(process.argv[2], "utf8").split("\n")) {
  if (line === "" || line.startsWith(";;")) continue;
  const tab = line.indexOf("\t");
  const input = unescape(tab < 0 ? line : line.slice(0, tab));
  const base = tab < 0 ? null : unescape(line.slice(tab + 1));
  const result = { line, failure: false };
  try {
    const url = base === null ? new URL(input) : new URL(input, base);
    for (const field of fields) result[field] = url[field];
  } catch {
    result.failure = true;
    for (const field of fields) result[field] = "";
  }
  console.log(JSON.stringify(result));
}
