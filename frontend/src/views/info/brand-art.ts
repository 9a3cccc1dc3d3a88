// The brand pictures shipped with the page; drawn by scripts/draw-art.mjs from art/brand.mjs.

import type { BrandImage } from "./brand-content";

export const WHITE_WORDMARK = new URL("./art/brand-wordmark-white.svg", import.meta.url).href;
export const BLACK_WORDMARK = new URL("./art/brand-wordmark-black.svg", import.meta.url).href;
export const SHARE_IMAGE = new URL("./art/brand-share-image.jpg", import.meta.url).href;

// Keyed by file name; each is the full picture scaled down to a card's width.
const PREVIEWS: Record<string, string> = {
  "orlume-games-x-header.jpg": new URL("./art/previews/brand-preview-x-header.jpg", import.meta.url).href,
  "orlume-games-youtube-banner.jpg": new URL("./art/previews/brand-preview-youtube-banner.jpg", import.meta.url).href,
  "orlume-games-linkedin-profile.jpg": new URL("./art/previews/brand-preview-linkedin-profile.jpg", import.meta.url).href,
  "orlume-games-linkedin-page.jpg": new URL("./art/previews/brand-preview-linkedin-page.jpg", import.meta.url).href,
  "orlume-games-github-preview.jpg": new URL("./art/previews/brand-preview-github-preview.jpg", import.meta.url).href,
  "orlume-games-discord-banner.jpg": new URL("./art/previews/brand-preview-discord-banner.jpg", import.meta.url).href,
  "orlume-games-og.jpg": new URL("./art/previews/brand-preview-og.jpg", import.meta.url).href,
  "orlume-games-og-live.jpg": new URL("./art/previews/brand-preview-og-live.jpg", import.meta.url).href,
};

export const previewOf = (image: BrandImage): string | undefined => PREVIEWS[image.file];
