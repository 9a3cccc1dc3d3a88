// The library's native commands scripted for page tests: the saved games, the desktop and analytics
// preferences, and the install-family commands answering success. Library states reach the page as
// statuses the tests push (test/page/library-states.mjs builds them).

import { Rejection, type FakeNative } from "./fake-native";

export interface LibraryWorld {
  /** Saved game ids and the account's other game ids; "fails" rejects the read. */
  saved?: { gameIds: string[]; accountGameIds: string[] } | "fails";
  /** The desktop preferences; "fails" rejects the read. */
  desktop?: { openAtLogin: boolean; notifications: boolean } | "fails";
  analytics?: { eligible: boolean; share: boolean } | "fails";
  /** Management kinds `desktop_manage_library` refuses, with the code; read at each call. */
  refuse?: Record<string, string>;
}

export function installLibraryWorld(native: FakeNative, world: LibraryWorld): void {
  native.script("desktop_saved_games", (args) => {
    if (world.saved === "fails") return new Rejection("unavailable");
    const saved = world.saved ?? { gameIds: [], accountGameIds: [] };
    return { playerId: String(args.playerId), ...saved, complete: true };
  });
  native.script("desktop_analytics_preference", (args) => {
    if (world.analytics === "fails") return new Rejection("unavailable");
    const held = world.analytics ?? { eligible: true, share: true };
    if (typeof args.share === "boolean") world.analytics = { ...held, share: args.share };
    return world.analytics ?? held;
  });
  if (!native.hasCommand("desktop_preferences")) return;
  native.script("desktop_preferences", (args) => {
    if (world.desktop === "fails") return new Rejection("Could not read desktop settings");
    const changes = (args.changes ?? {}) as { openAtLogin?: boolean; notifications?: boolean };
    world.desktop = { ...(world.desktop ?? { openAtLogin: false, notifications: false }), ...changes };
    return world.desktop;
  });
  native.script("desktop_manage_library", (args) => {
    const code = world.refuse?.[(args.action as { kind: string }).kind];
    return code ? new Rejection(code) : null;
  });
  for (const command of ["desktop_install", "desktop_download", "desktop_move_library"] as const)
    native.reply(command, null);
}
