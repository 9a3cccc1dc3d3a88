// The page-to-view table. Each page's view lives in a folder of its area beside this file
// (src/views/<area>/) and registers here; a page without a view has no entry in the header or the
// menus, so the shell never offers a page it cannot show.

import type { ComponentType } from "preact";
import type { PageName, Route } from "../shell/route";

export interface ViewProps {
  readonly route: Route;
}

export const PAGE_VIEWS: Partial<Record<PageName, ComponentType<ViewProps>>> = {};

export function hasView(page: PageName): boolean {
  return PAGE_VIEWS[page] !== undefined;
}

/** App-wide surfaces of later work (sign-in dialog, palette trigger); absent ones are not offered. */
export interface SignInDialogProps {
  readonly title: string;
  close(): void;
}

export const APP_SURFACES: {
  signInDialog?: ComponentType<SignInDialogProps>;
  paletteTrigger?: ComponentType;
} = {};
