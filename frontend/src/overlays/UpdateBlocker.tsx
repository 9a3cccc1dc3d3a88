// The full-window update blocker. Filled in by the required-update flow.

import type { ComponentChildren } from "preact";
import type { CachedClient } from "../client/layers";
import type { UpdateSurface } from "./update-surface";

interface Props {
  client: CachedClient;
  surface: Exclude<UpdateSurface, { kind: "none" } | { kind: "invite" }>;
  framePlatform: "macos" | "windows";
  captionButtons?: ComponentChildren;
}

export function UpdateBlocker(_props: Props) {
  return null;
}
