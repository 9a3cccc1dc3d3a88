// The halftone illustrations: simple silhouettes filled with a dot screen whose dots shrink towards
// the bottom, drawn in one mid grey that reads on both themes. Each shape is a test of a point in the
// unit square.

const SIZE = 240;
const STEP = 8;
const INK = "#8e8e93";

const inRect = (x, y, left, top, right, bottom) => x >= left && x <= right && y >= top && y <= bottom;
const inRing = (x, y, cx, cy, outer, inner) => {
  const d = Math.hypot(x - cx, y - cy);
  return d <= outer && d >= inner;
};
const inDisc = (x, y, cx, cy, r) => Math.hypot(x - cx, y - cy) <= r;

/** Silhouettes by illustration name. */
export const SHAPES = {
  "empty-state": (x, y) => inRing(x, y, 0.5, 0.5, 0.36, 0.24) && !inRect(x, y, 0.62, 0.2, 0.9, 0.42),
  library: (x, y) =>
    inRect(x, y, 0.16, 0.3, 0.3, 0.8) ||
    inRect(x, y, 0.34, 0.2, 0.48, 0.8) ||
    inRect(x, y, 0.52, 0.36, 0.64, 0.8) ||
    inRect(x, y, 0.1, 0.84, 0.9, 0.9) ||
    (y >= 0.3 && y <= 0.8 && Math.abs(x - (0.7 + (0.8 - y) * 0.25)) < 0.06),
  search: (x, y) => inRing(x, y, 0.42, 0.42, 0.26, 0.16) || (Math.abs(x - y) < 0.09 && x > 0.6 && x < 0.86),
  mac: (x, y) =>
    (inRect(x, y, 0.18, 0.2, 0.82, 0.66) && !inRect(x, y, 0.24, 0.26, 0.76, 0.6)) ||
    (y >= 0.7 && y <= 0.78 && Math.abs(x - 0.5) <= 0.4 - (0.78 - y)),
  windows: (x, y) =>
    [0.18, 0.52].some((left) => [0.18, 0.52].some((top) => inRect(x, y, left, top, left + 0.3, top + 0.3))),
  android: (x, y) =>
    (inRect(x, y, 0.3, 0.12, 0.7, 0.88) && !inRect(x, y, 0.35, 0.2, 0.65, 0.74)) || inDisc(x, y, 0.5, 0.81, 0.03),
  browser: (x, y) =>
    (inRect(x, y, 0.12, 0.2, 0.88, 0.8) && !inRect(x, y, 0.17, 0.34, 0.83, 0.75)) || inRect(x, y, 0.12, 0.2, 0.88, 0.3),
  passport: (x, y) =>
    inRect(x, y, 0.24, 0.12, 0.76, 0.88) &&
    !inRing(x, y, 0.5, 0.44, 0.16, 0.11) &&
    !inRect(x, y, 0.34, 0.7, 0.66, 0.74),
};

export function halftoneSvg(name) {
  const inside = SHAPES[name];
  let dots = "";
  for (let y = STEP / 2; y < SIZE; y += STEP) {
    for (let x = STEP / 2; x < SIZE; x += STEP) {
      if (!inside(x / SIZE, y / SIZE)) continue;
      const r = (STEP / 2) * (0.95 - 0.55 * (y / SIZE));
      dots += `<circle cx="${x}" cy="${y}" r="${r.toFixed(1)}"/>`;
    }
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" viewBox="0 0 ${SIZE} ${SIZE}"><g fill="${INK}">${dots}</g></svg>`;
}
