// The halftone illustrations shipped with the page (drawn by scripts/draw-art.mjs from art/halftone.mjs).

export const ILLUSTRATIONS = {
  emptyState: new URL("./illustrations/halftone-empty-state.svg", import.meta.url).href,
  library: new URL("./illustrations/halftone-library.svg", import.meta.url).href,
  search: new URL("./illustrations/halftone-search.svg", import.meta.url).href,
  mac: new URL("./illustrations/halftone-mac.svg", import.meta.url).href,
  windows: new URL("./illustrations/halftone-windows.svg", import.meta.url).href,
  android: new URL("./illustrations/halftone-android.svg", import.meta.url).href,
  browser: new URL("./illustrations/halftone-browser.svg", import.meta.url).href,
  passport: new URL("./illustrations/halftone-passport.svg", import.meta.url).href,
} as const;

export type IllustrationName = keyof typeof ILLUSTRATIONS;
