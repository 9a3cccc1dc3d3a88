// The built main page's weight: every asset of the front end's output raw, gzip (level 9) and Brotli
// (quality 11, as the asset table stores it), and the main page's script (the entry and the chunks
// it loads at start) against the goal of 250 KB compressed.
// Usage: node bench/page_size.mjs DIST_DIR

import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const GOAL_BYTES = 250 * 1024;
const dist = process.argv[2];
if (!dist) {
  console.error("usage: node bench/page_size.mjs DIST_DIR");
  process.exit(2);
}

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function sizes(bytes) {
  return {
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}

const add = (a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, brotli: a.brotli + b.brotli });
const zero = { raw: 0, gzip: 0, brotli: 0 };
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const line = (label, size) =>
  console.log(`${label.padEnd(28)} raw ${kb(size.raw).padStart(10)}  gzip ${kb(size.gzip).padStart(10)}  brotli ${kb(size.brotli).padStart(10)}`);

const measured = new Map(files(dist).map((path) => [relative(dist, path), sizes(readFileSync(path))]));
const kinds = new Map();
for (const [path, size] of measured) {
  const kind = path.split(".").pop();
  kinds.set(kind, add(kinds.get(kind) ?? zero, size));
}
for (const [kind, size] of [...kinds].sort()) line(`.${kind} files`, size);
line(`all ${measured.size} files`, [...measured.values()].reduce(add, zero));

// The entry script and every chunk index.html preloads with it; chunks loaded later (the update film) are not counted.
const html = readFileSync(join(dist, "index.html"), "utf8");
const startScripts = [...html.matchAll(/<(?:script[^>]*type="module"[^>]*src|link[^>]*rel="modulepreload"[^>]*href)="\/([^"]+\.js)"/g)].map((match) => match[1]);
const script = startScripts.map((path) => measured.get(path) ?? zero).reduce(add, zero);
line("main page script", script);
console.log(
  `main page script compressed: ${kb(script.brotli)} brotli, ${kb(script.gzip)} gzip; goal under ${kb(GOAL_BYTES)}: ` +
    `${(script.brotli / GOAL_BYTES).toFixed(2)}x of the goal (${script.brotli < GOAL_BYTES ? "met" : "missed"})`,
);
