// The brand pictures shipped with the page; drawn by scripts/draw-art.mjs from art/brand.mjs.

import type { BrandImage } from "./brand-content";

export const WHITE_WORDMARK = new URL("./art/wordmark-white.svg", import.meta.url).href;
export const BLACK_WORDMARK = new URL("./art/wordmark-black.svg", import.meta.url).href;
export const SHARE_IMAGE = new URL("./art/share-image.jpg", import.meta.url).href;

// Keyed by file name; each is the full picture scaled down to a card's width.
const PREVIEWS: Record<string, string> = {
  "orlume-games-x-header.jpg": new URL("./art/previews/x-header.jpg", import.meta.url).href,
  "orlume-games-youtube-banner.jpg": new URL("./art/previews/youtube-banner.jpg", import.meta.url).href,
  "orlume-games-linkedin-profile.jpg": new URL("./art/previews/linkedin-profile.jpg", import.meta.url).href,
  "orlume-games-linkedin-page.jpg": new URL("./art/previews/linkedin-page.jpg", import.meta.url).href,
  "orlume-games-github-preview.jpg": new URL("./art/previews/github-preview.jpg", import.meta.url).href,
  "orlume-games-discord-banner.jpg": new URL("./art/previews/discord-banner.jpg", import.meta.url).href,
  "orlume-games-og.jpg": new URL("./art/previews/og.jpg", import.meta.url).href,
  "orlume-games-og-live.jpg": new URL("./art/previews/og-live.jpg", import.meta.url).href,
};

export const previewOf = (image: BrandImage): string | undefined => PREVIEWS[image.file];
