// The ideas board's starter pictures: one small scene per starter idea, each a sky, a ground and the
// idea's motif in flat shapes.

const W = 800;
const H = 450;

const scene = (top, bottom, ground, motif) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">` +
  `<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient></defs>` +
  `<rect width="${W}" height="${H}" fill="url(#sky)"/>` +
  `<path d="M0 340 Q200 310 400 335 T800 325 V450 H0Z" fill="${ground}"/>` +
  motif +
  `</svg>`;

const ghost = (x, y, s, fill = "#f4f1ff") =>
  `<path transform="translate(${x} ${y}) scale(${s})" d="M0 60 V20 A30 30 0 0 1 60 20 V60 L50 52 L40 60 L30 52 L20 60 L10 52Z" fill="${fill}"/>` +
  `<circle cx="${x + 20 * s}" cy="${y + 22 * s}" r="${4 * s}" fill="#2a2440"/><circle cx="${x + 40 * s}" cy="${y + 22 * s}" r="${4 * s}" fill="#2a2440"/>`;

/** Scenes by the picture's file stem, in the order of the starter ideas. */
export const STARTER_SCENES = {
  "lighthouse-keeper": scene(
    "#0d1b3d",
    "#3a4f8a",
    "#1b2540",
    `<circle cx="640" cy="90" r="34" fill="#fff3c4"/><path d="M330 120 L800 40 L800 220Z" fill="#fff3c4" opacity="0.25"/>` +
      `<path d="M300 340 L312 130 L348 130 L360 340Z" fill="#f2efe8"/><rect x="306" y="180" width="48" height="22" fill="#d9534f"/><rect x="306" y="250" width="52" height="22" fill="#d9534f"/>` +
      `<rect x="314" y="104" width="32" height="26" fill="#ffd166"/><path d="M306 104 L330 84 L354 104Z" fill="#d9534f"/>`,
  ),
  "co-op-bakery": scene(
    "#ffe3c2",
    "#ffc58a",
    "#8a5a3c",
    `<ellipse cx="400" cy="280" rx="170" ry="80" fill="#c98a4b"/><ellipse cx="400" cy="262" rx="150" ry="60" fill="#e0a866"/>` +
      [330, 400, 470]
        .map(
          (x) =>
            `<path d="M${x - 24} 235 q24 -14 48 0" stroke="#a86a33" stroke-width="8" fill="none" stroke-linecap="round"/>`,
        )
        .join("") +
      [350, 400, 450]
        .map(
          (x) =>
            `<path d="M${x} 180 q-16 -30 0 -60 q16 -30 0 -60" stroke="#ffffff" stroke-width="6" fill="none" opacity="0.8" stroke-linecap="round"/>`,
        )
        .join(""),
  ),
  "rhythm-tracks": scene(
    "#2b0f4c",
    "#c2407a",
    "#3a2030",
    `<path d="M380 330 L120 450 M420 330 L680 450" stroke="#d9d9e0" stroke-width="8"/>` +
      [350, 375, 405, 440]
        .map((y, i) => `<rect x="${330 - i * 60}" y="${y}" width="${140 + i * 120}" height="8" fill="#7a5a4a"/>`)
        .join("") +
      [120, 220, 580, 680]
        .map(
          (x, i) =>
            `<rect x="${x}" y="${150 + (i % 2) * 60}" width="24" height="${60 + i * 10}" rx="6" fill="#ffd166"/>`,
        )
        .join(""),
  ),
  "haunted-museum": scene(
    "#15122b",
    "#3b2f5c",
    "#231d3a",
    `<path d="M200 150 L400 80 L600 150Z" fill="#cfc8e6"/><rect x="210" y="150" width="380" height="14" fill="#cfc8e6"/>` +
      [230, 310, 390, 470, 550].map((x) => `<rect x="${x}" y="164" width="24" height="176" fill="#b7afd6"/>`).join("") +
      ghost(380, 210, 1.2),
  ),
  "jetpack-snails": scene(
    "#9fd8ff",
    "#e6f6ff",
    "#6cbf6a",
    [0, 1]
      .map((i) => {
        const x = 220 + i * 300;
        const y = 270 - i * 50;
        return (
          `<path d="M${x - 90} ${y + 50} q110 20 180 0 v12 h-180z" fill="#c7a27a"/>` +
          `<circle cx="${x}" cy="${y}" r="52" fill="#e07a5f"/><path d="M${x} ${y} m-30 0 a30 30 0 1 1 30 30 a18 18 0 1 1 -18 -18" stroke="#f4d35e" stroke-width="8" fill="none"/>` +
          `<rect x="${x - 70}" y="${y - 20}" width="26" height="46" rx="8" fill="#5a6270"/><path d="M${x - 70} ${y + 28} l13 40 l13 -40z" fill="#ff9f1c"/>`
        );
      })
      .join(""),
  ),
  "whale-city": scene(
    "#a5d8ff",
    "#4d8fcc",
    "#2f6fa8",
    `<path d="M140 330 Q160 220 400 220 Q620 220 660 300 L740 250 L720 330 Z" fill="#31477a"/><circle cx="600" cy="280" r="7" fill="#fff"/>` +
      [220, 270, 320, 380, 440, 500]
        .map(
          (x, i) =>
            `<rect x="${x}" y="${180 - (i % 3) * 22}" width="40" height="${50 + (i % 3) * 22}" fill="${["#f4a261", "#e9c46a", "#e76f51"][i % 3]}"/>`,
        )
        .join(""),
  ),
  "puzzle-garden": scene(
    "#e8f5d0",
    "#c7e6a3",
    "#7fb069",
    [0, 1, 2, 3]
      .map((col) =>
        [0, 1]
          .map(
            (row) =>
              `<rect x="${220 + col * 92}" y="${190 + row * 92}" width="84" height="84" rx="10" fill="${(col + row) % 2 ? "#a7c957" : "#6a994e"}"/>`,
          )
          .join(""),
      )
      .join("") +
      [262, 446, 354, 538]
        .map(
          (x, i) =>
            `<circle cx="${x}" cy="${232 + (i % 2) * 92}" r="22" fill="${["#f28482", "#f6bd60", "#84a59d", "#f5cac3"][i]}"/>`,
        )
        .join(""),
  ),
  "ghost-post": scene(
    "#26213f",
    "#5b4b8a",
    "#2e2850",
    `<rect x="420" y="180" width="200" height="130" rx="8" fill="#f7ede2"/><path d="M420 188 L520 260 L620 188" stroke="#c9b79c" stroke-width="8" fill="none"/>` +
      ghost(230, 170, 1.6),
  ),
  "tower-defence": scene(
    "#ffd6a5",
    "#ff9b71",
    "#8c5e58",
    `<rect x="330" y="130" width="140" height="210" fill="#6d597a"/>` +
      [330, 372, 414, 456]
        .map((x) => `<rect x="${x}" y="108" width="${x === 456 ? 14 : 24}" height="24" fill="#6d597a"/>`)
        .join("") +
      `<rect x="380" y="180" width="40" height="50" rx="20" fill="#ffd166"/><rect x="376" y="280" width="48" height="60" rx="24" fill="#3d2c44"/>` +
      [180, 600].map((x) => `<circle cx="${x}" cy="320" r="22" fill="#355070"/>`).join(""),
  ),
  "island-weather": scene(
    "#bde0fe",
    "#8ecae6",
    "#219ebc",
    `<path d="M230 340 Q400 230 570 340Z" fill="#e9c46a"/><rect x="396" y="240" width="10" height="70" fill="#6b4f3a"/><path d="M401 244 q-40 -10 -60 10 M401 244 q40 -10 60 10 M401 244 q-10 -40 -40 -50" stroke="#2a9d8f" stroke-width="12" fill="none" stroke-linecap="round"/>` +
      `<circle cx="610" cy="110" r="40" fill="#ffd166"/><g fill="#ffffff"><circle cx="220" cy="120" r="34"/><circle cx="262" cy="108" r="42"/><circle cx="304" cy="124" r="30"/><rect x="220" y="120" width="84" height="34"/></g>`,
  ),
};
