/// <reference types="vite/client" />
// The brand pictures shipped with the page; drawn by scripts/draw-art.mjs from art/brand.mjs.

import type { BrandImage } from "./brand-content";

export const WHITE_WORDMARK = new URL("./art/brand-wordmark-white.svg", import.meta.url).href;
export const BLACK_WORDMARK = new URL("./art/brand-wordmark-black.svg", import.meta.url).href;
export const SHARE_IMAGE = new URL("./art/brand-share-image.jpg", import.meta.url).href;

// Each the full picture scaled down to a card's width, named after the image's file.
const PREVIEWS = import.meta.glob<string>("./art/previews/*.jpg", { eager: true, query: "?url", import: "default" });

export const previewOf = (image: BrandImage): string | undefined =>
  PREVIEWS[`./art/previews/brand-preview-${image.file.replace(/^orlume-games-/, "")}`];
