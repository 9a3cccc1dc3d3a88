// The application itself: quit, self-update, links, the window's theme and full screen, the website,
// analytics, crash reports and diagnostics.

import { invoke, listen, type Unlisten } from "../native/bridge";
import type { ArgsOf, ReplyOf } from "../native/commands";
import type { Json, Link, UpdateAvailable } from "../native/records";
import type { ClientCore } from "./core";

export interface ApplicationOptions {
  /** The navigation shell's link check; only links it accepts reach `onLink` callbacks. */
  acceptLink?: (taken: ReplyOf<"desktop_take_link">) => Link | null;
}

const anyLinkRecord = (taken: ReplyOf<"desktop_take_link">): Link | null => taken;

export function applicationOperations({ bridge, call, follow }: ClientCore, options: ApplicationOptions = {}) {
  const acceptLink = options.acceptLink ?? anyLinkRecord;
  return {
    async about(): Promise<{ name: string; version: string; channel: "staging" | "production" }> {
      const identifier = await bridge.app.identifier().catch(() => "");
      const [name, version] = await Promise.all([bridge.app.name(), bridge.app.version()]);
      return { name, version, channel: identifier.endsWith(".staging") ? "staging" : "production" };
    },
    async onQuitRequested(callback: () => void): Promise<Unlisten> {
      return listen(bridge, "desktop-quit-requested", () => {
        call("desktop_quit_shown", {}).catch(() => undefined);
        callback();
      });
    },
    quit(): Promise<null> {
      return call("desktop_quit", {});
    },
    /** The offer made before load (when there is one), then every "desktop-update". */
    onAppUpdate(callback: (update: UpdateAvailable | null) => void): Promise<Unlisten> {
      // A failed first read only misses an offer made before load; the pushed events still arrive.
      const current = async () => (await call("desktop_update", { action: "status" }).catch(() => null)) ?? undefined;
      return follow("desktop-update", current, callback);
    },
    restartToUpdate(): Promise<UpdateAvailable | null> {
      return call("desktop_update", { action: "restart" });
    },
    retryUpdate(): Promise<UpdateAvailable | null> {
      return call("desktop_update", { action: "retry" });
    },
    checkForAppUpdate(): Promise<UpdateAvailable | null> {
      return call("desktop_update", { action: "retry" });
    },
    async onLink(callback: (link: Link) => void): Promise<Unlisten> {
      const take = async () => {
        const link = acceptLink(await call("desktop_take_link", {}));
        if (link) callback(link);
      };
      const unlisten = await listen(bridge, "desktop-link", () => {
        take().catch(() => undefined);
      });
      try {
        await take();
      } catch (error) {
        unlisten();
        throw error;
      }
      return unlisten;
    },
    setTheme(theme: "system" | "light" | "dark", background: string): Promise<null> {
      return call("desktop_set_theme", { theme: theme === "system" ? null : theme, background });
    },
    toggleFullscreen(): Promise<null> {
      return call("desktop_toggle_fullscreen", {});
    },
    openWebsite(destination: ArgsOf<"desktop_open_website">["destination"]): Promise<null> {
      return call("desktop_open_website", { destination });
    },
    gameLink(game: string): Promise<string> {
      return call("desktop_game_link", { game });
    },
    analytics(event: string, properties?: Record<string, Json>): void {
      call("desktop_analytics", { event, properties: properties ?? {} }).catch(() => undefined);
    },
    analyticsPreference(share: boolean | null): Promise<ReplyOf<"desktop_analytics_preference">> {
      return call("desktop_analytics_preference", { share });
    },
    /** Invokes directly: a failing crash report must never produce another report. */
    reportError(envelope: string): Promise<null> {
      return invoke(bridge, "desktop_report_error", { envelope });
    },
    openDiagnostics(): Promise<null> {
      return call("desktop_open_diagnostics", {});
    },
    /** True once the logs are written; false when the player closed the save dialog. */
    exportDiagnostics(): Promise<boolean> {
      return call("desktop_export_diagnostics", {});
    },
  };
}

export type ApplicationOperations = ReturnType<typeof applicationOperations>;
