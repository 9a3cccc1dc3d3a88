// Reads each envelope file named on the command line with the crash-report vendor's own parser and
// prints one JSON line per file: {"header": {...}, "items": [{"header": {...}, "payload": ...}]}.
// A payload given by length is decoded as strict UTF-8 and read as JSON; one that is not JSON is
// printed as {"bytes": n}.
import { readFileSync } from 'node:fs';
import { parseEnvelope } from '@sentry/core';

function readPayload(payload) {
  if (!(payload instanceof Uint8Array)) return payload;
  try {
    return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(payload));
  } catch {
    return { bytes: payload.length };
  }
}

for (const path of process.argv.slice(2)) {
  const [header, items] = parseEnvelope(new Uint8Array(readFileSync(path)));
  const out = items.map(([itemHeader, payload]) => ({ header: itemHeader, payload: readPayload(payload) }));
  process.stdout.write(JSON.stringify({ header, items: out }) + '\n');
}
