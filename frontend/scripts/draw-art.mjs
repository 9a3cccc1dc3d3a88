// Draws the page's pictures from the SVG drawings in art/ and writes them where the views import
// them: SVG as is, JPEG through Debian's Chromium. Run it after changing a drawing and commit the
// output; the page build only reads the files.
// Usage: node scripts/draw-art.mjs

import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { bannerSvg, wordmarkSvg } from "../art/brand.mjs";

const FRONTEND = resolve(import.meta.dirname, "..");
const BRAND = join(FRONTEND, "src", "views", "info", "art");
const PREVIEW_WIDTH = 560;

/** [output path, svg, width, height] for each JPEG; previews are the full drawing scaled down. */
function brandPictures() {
  const images = [
    ["x-header", 1500, 500],
    ["youtube-banner", 2560, 1440],
    ["linkedin-profile", 1584, 396],
    ["linkedin-page", 1128, 191],
    ["github-preview", 1280, 640],
    ["discord-banner", 960, 540],
    ["og", 1200, 630],
    ["og-live", 1200, 630, { live: true }],
  ];
  return [
    ...images.map(([stem, width, height, options]) => [
      join(BRAND, "previews", `${stem}.jpg`),
      bannerSvg(width, height, options),
      PREVIEW_WIDTH,
      Math.round((PREVIEW_WIDTH * height) / width),
    ]),
    [join(BRAND, "share-image.jpg"), bannerSvg(1200, 630), 1200, 630],
  ];
}

async function drawJpegs(pictures) {
  const browser = await chromium.launch({
    executablePath: process.env.ORLUME_CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"],
  });
  const page = await browser.newPage();
  for (const [path, svg, width, height] of pictures) {
    await page.setViewportSize({ width, height });
    const scaled = svg.replace(/^<svg ([^>]*?)width="\d+" height="\d+"/, `<svg $1width="${width}" height="${height}"`);
    await page.setContent(`<html><body style="margin:0">${scaled}</body></html>`);
    await page.screenshot({ path, type: "jpeg", quality: 82 });
  }
  await browser.close();
}

import { mkdirSync } from "node:fs";
mkdirSync(join(BRAND, "previews"), { recursive: true });
writeFileSync(join(BRAND, "wordmark-white.svg"), wordmarkSvg("#ffffff"));
writeFileSync(join(BRAND, "wordmark-black.svg"), wordmarkSvg("#1d1d1f"));
await drawJpegs(brandPictures());
