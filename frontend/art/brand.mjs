// The brand pictures, drawn as SVG: the two wordmarks (shipped as SVG) and the banners and share
// images (shipped as JPEG previews), all from one sun, one wordmark and one halftone field.

const INK = "#1d1d1f";
const BLUE = "#1a5fd0";
const BLUE_BRIGHT = "#7ab0ff";
const FONT = "Geist, 'Helvetica Neue', Arial, sans-serif";

/** The sun: a ring with a small bright sun rising at its upper right. `size` is its full width. */
function sun(x, y, size, ring) {
  const scale = size / 24;
  return (
    `<g transform="translate(${x} ${y}) scale(${scale})">` +
    `<circle cx="12" cy="12" r="8.5" fill="none" stroke="${ring}" stroke-width="3"/>` +
    `<circle cx="17.2" cy="6.8" r="2.6" fill="${BLUE}"/></g>`
  );
}

/** A wordmark: the sun and "Orlume Games" on one line; `height` is the cap band's height. */
function wordmark(x, y, height, color) {
  const text = height * 1.05;
  return (
    sun(x, y, height * 1.3, color) +
    `<text x="${x + height * 1.6}" y="${y + height * 1.02}" font-family="${FONT}" font-weight="700" ` +
    `font-size="${text}" letter-spacing="${-text * 0.04}" fill="${color}">Orlume Games</text>`
  );
}

/** The two wordmark files: black on nothing for light backgrounds, white for dark ones. */
export function wordmarkSvg(color) {
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="440" height="64" viewBox="0 0 440 64">` +
    wordmark(4, 12, 40, color) +
    `</svg>`
  );
}

/** A halftone field: dots on a grid growing towards (cx, cy), the way the sun lights the page. */
function halftone(width, height, cx, cy, step, color) {
  const reach = Math.hypot(width, height) * 0.55;
  let dots = "";
  for (let y = step / 2; y < height; y += step) {
    for (let x = step / 2; x < width; x += step) {
      const light = 1 - Math.min(1, Math.hypot(x - cx, y - cy) / reach);
      const r = (step / 2) * 0.9 * light * light;
      if (r > 0.4) dots += `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${r.toFixed(1)}"/>`;
    }
  }
  return `<g fill="${color}">${dots}</g>`;
}

/** A banner or share image at its full size; `live` adds the "Now live" tag and a blue sky. */
export function bannerSvg(width, height, { live = false } = {}) {
  const short = Math.min(width, height);
  const sunSize = short * 0.9;
  const sunX = width - sunSize * 0.82;
  const sunY = (height - sunSize) / 2;
  const band = Math.max(18, Math.min(height * 0.16, width * 0.045));
  const left = Math.max(band * 1.2, width * 0.06);
  const top = height / 2 - band * (live ? 1.4 : 0.9);
  const tagline = band * 0.42;
  const background = live
    ? `<linearGradient id="sky" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#06122a"/><stop offset="1" stop-color="${BLUE}"/></linearGradient>`
    : `<linearGradient id="sky" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="${INK}"/><stop offset="1" stop-color="#2c2c30"/></linearGradient>`;
  const tag = live
    ? `<rect x="${left}" y="${top - band * 1.25}" width="${band * 3.3}" height="${band * 0.8}" rx="${band * 0.4}" fill="${BLUE_BRIGHT}"/>` +
      `<text x="${left + band * 0.4}" y="${top - band * 0.68}" font-family="${FONT}" font-weight="600" font-size="${band * 0.42}" fill="#06122a">NOW LIVE</text>`
    : "";
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">` +
    `<defs>${background}<radialGradient id="glow"><stop offset="0" stop-color="${BLUE_BRIGHT}" stop-opacity="0.45"/><stop offset="1" stop-color="${BLUE_BRIGHT}" stop-opacity="0"/></radialGradient></defs>` +
    `<rect width="${width}" height="${height}" fill="url(#sky)"/>` +
    halftone(width, height, sunX + sunSize * 0.7, sunY + sunSize * 0.3, Math.max(10, short / 22), "#ffffff1f") +
    `<circle cx="${sunX + sunSize * 0.72}" cy="${sunY + sunSize * 0.28}" r="${sunSize * 0.45}" fill="url(#glow)"/>` +
    sun(sunX, sunY, sunSize, "#ffffff") +
    tag +
    wordmark(left, top, band, "#ffffff") +
    (height >= 240
      ? `<text x="${left}" y="${top + band * 2.5}" font-family="${FONT}" font-size="${tagline}" fill="#ffffffcc">Games made with Orlume Engine</text>`
      : "") +
    `</svg>`
  );
}
