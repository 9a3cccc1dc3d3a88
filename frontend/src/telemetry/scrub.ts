// What leaves the page in a crash report: no user, request or extra data, no breadcrumbs, no frame
// variables, and addresses cut to their origin and path (the page's own assets to "app://" paths).

import type { StackFrame } from "./stack";

const OWN_SCHEME = "orlume:";
const OWN_ASSET_HOST = "app.localhost";

function isOwnAsset(url: URL): boolean {
  return url.protocol === OWN_SCHEME || url.hostname === OWN_ASSET_HOST;
}

export function rewriteAddress(text: string): string {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return text;
  }
  if (isOwnAsset(url)) return `app://${url.pathname}`;
  const origin = url.origin === "null" ? `${url.protocol}//${url.host}` : url.origin;
  return `${origin}${url.pathname}`;
}

export interface ScrubbableEvent {
  user?: unknown;
  request?: unknown;
  extra?: unknown;
  breadcrumbs?: unknown[];
  exception?: { values: { stacktrace?: { frames: StackFrame[] } }[] };
}

function scrubFrame(frame: StackFrame): StackFrame {
  const { vars: _vars, ...kept } = frame;
  if (kept.filename !== undefined) kept.filename = rewriteAddress(kept.filename);
  if (kept.abs_path !== undefined) kept.abs_path = rewriteAddress(kept.abs_path);
  return kept;
}

export function scrubEvent<E extends ScrubbableEvent>(event: E): E {
  const { user: _user, request: _request, extra: _extra, ...kept } = event;
  const scrubbed = { ...kept, breadcrumbs: [] } as unknown as E;
  if (event.exception) {
    scrubbed.exception = {
      values: event.exception.values.map((value) =>
        value.stacktrace ? { ...value, stacktrace: { frames: value.stacktrace.frames.map(scrubFrame) } } : value,
      ),
    };
  }
  return scrubbed;
}
