// The shapes the registry and the shell ask of views: a page's props, and the app-wide surfaces
// (sign-in dialog, palette, account gate) with the window chrome a full-window screen draws.

import type { ComponentChildren, ComponentType } from "preact";
import type { PageName, Route } from "../shell/route";
import type { FramePlatform } from "../shell/window-frame";

export interface ViewProps {
  readonly route: Route;
}

/** What the sign-in dialog surface takes. */
export interface SignInDialogProps {
  readonly title: string;
  close(): void;
}

export interface PaletteDialogProps {
  /** The shell's sign-out rule. */
  signOut(): void;
  available(page: PageName): boolean;
}

/** What a full-window screen needs of the window frame: its platform and the caption buttons. */
export interface WindowChrome {
  readonly platform: FramePlatform;
  readonly captionButtons: ComponentChildren;
}

/** The gate every signed-in account passes before the pages show (onboarding), with its notices. */
export interface AccountGateSurface {
  /** Wraps the whole shell, so that the pages and the notices area share the gate's state. */
  Provider: ComponentType<{ children: ComponentChildren }>;
  /** Wraps the pages: shows them, or a full-window screen in their place. */
  Pages: ComponentType<{ chrome: WindowChrome; children: ComponentChildren }>;
  /** Drawn first in the notices area. */
  Notices: ComponentType;
}
