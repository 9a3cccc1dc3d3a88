// Draws the page's pictures from the drawings in art/ and writes them where the views import them:
// SVG as drawn, and JPEG, PNG and WebP through Debian's Chromium (WebP by its canvas encoder). Run it after
// changing a drawing and commit the output; the page build only reads the files.
// Usage: node scripts/draw-art.mjs

import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { basename, dirname, join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { bannerSvg, wordmarkSvg } from "../art/brand.mjs";
import { halftoneSvg, SHAPES } from "../art/halftone.mjs";
import { STARTER_SCENES } from "../art/ideas.mjs";

const FRONTEND = resolve(import.meta.dirname, "..");
const ART = join(FRONTEND, "art");
const SRC = join(FRONTEND, "src");
const BRAND = join(SRC, "views", "info", "art");
const PREVIEW_WIDTH = 560;
const QUALITY = 82;

/** A picture to draw: where it goes, its SVG text, and the size it is drawn at. */
const picture = (out, svg, width, height) => ({ out, svg, width, height });

function drawnSize(svg) {
  const [, , width, height] = svg
    .match(/viewBox="([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)"/)
    .slice(1)
    .map(Number);
  return { width, height };
}

/** Each drawing in an art/ folder, drawn at its own size into `outDir` as `type`, or as `typeOf(stem)`. */
function fromFolder(folder, outDir, type) {
  const typeOf = typeof type === "function" ? type : () => type;
  return readdirSync(join(ART, folder))
    .filter((name) => name.endsWith(".svg"))
    .map((name) => {
      const svg = readFileSync(join(ART, folder, name), "utf8");
      const { width, height } = drawnSize(svg);
      const stem = basename(name, ".svg");
      return picture(join(outDir, `${stem}.${typeOf(stem)}`), svg, width, height);
    });
}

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
    ...images.map(([stem, width, height, options]) =>
      picture(
        join(BRAND, "previews", `brand-preview-${stem}.jpg`),
        bannerSvg(width, height, options),
        PREVIEW_WIDTH,
        Math.round((PREVIEW_WIDTH * height) / width),
      ),
    ),
    picture(join(BRAND, "brand-share-image.jpg"), bannerSvg(1200, 630), 1200, 630),
  ];
}

/** The drawing scaled to fill the page's viewport exactly. */
const filling = (svg) =>
  svg.replace(/^<svg /, '<svg preserveAspectRatio="xMidYMid slice" style="display:block;width:100vw;height:100vh" ');

async function draw(pictures) {
  const browser = await chromium.launch({
    executablePath: process.env.ORLUME_CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--no-first-run",
    ],
  });
  const page = await browser.newPage();
  for (const { out, svg, width, height } of pictures) {
    mkdirSync(dirname(out), { recursive: true });
    await page.setViewportSize({ width, height });
    await page.setContent(`<html><body style="margin:0;overflow:hidden">${filling(svg)}</body></html>`);
    const type = out.split(".").pop();
    if (type === "webp") {
      const png = await page.screenshot({ type: "png" });
      const data = await page.evaluate(
        async ([base64, quality]) => {
          const image = new Image();
          image.src = `data:image/png;base64,${base64}`;
          await image.decode();
          const canvas = Object.assign(document.createElement("canvas"), { width: image.width, height: image.height });
          canvas.getContext("2d").drawImage(image, 0, 0);
          return canvas.toDataURL("image/webp", quality).split(",")[1];
        },
        [png.toString("base64"), QUALITY / 100],
      );
      writeFileSync(out, Buffer.from(data, "base64"));
    } else {
      await page.screenshot({
        path: out,
        type: type === "jpg" ? "jpeg" : "png",
        ...(type === "jpg" ? { quality: QUALITY } : {}),
      });
    }
  }
  await browser.close();
}

const ILLUSTRATIONS = join(SRC, "design", "illustrations");
mkdirSync(ILLUSTRATIONS, { recursive: true });
for (const name of Object.keys(SHAPES)) writeFileSync(join(ILLUSTRATIONS, `halftone-${name}.svg`), halftoneSvg(name));
mkdirSync(BRAND, { recursive: true });
writeFileSync(join(BRAND, "brand-wordmark-white.svg"), wordmarkSvg("#ffffff"));
writeFileSync(join(BRAND, "brand-wordmark-black.svg"), wordmarkSvg("#1d1d1f"));
await draw([
  ...brandPictures(),
  ...fromFolder("jams", join(SRC, "views", "store", "upcoming", "art"), "jpg"),
  ...fromFolder("backdrop", join(SRC, "overlays", "art"), "jpg"),
  ...Object.entries(STARTER_SCENES).map(([stem, svg]) =>
    picture(join(SRC, "views", "ideas", "starter", `${stem}.webp`), svg, 800, 450),
  ),
  // The moddable game's picture is a PNG, the other mods' pictures JPEG.
  ...fromFolder("mods", join(FRONTEND, "public", "mods"), (stem) => (stem === "quillmere" ? "png" : "jpg")),
]);
