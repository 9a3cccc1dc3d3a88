// The starter ideas' pictures shipped with the page, by the paths the board hands out
// ("/ideas/starter/" + stem + ".webp"). Drawn by scripts/draw-art.mjs from art/ideas.mjs.

const PICTURES: Readonly<Record<string, string>> = {
  "lighthouse-keeper": new URL("./starter/lighthouse-keeper.webp", import.meta.url).href,
  "co-op-bakery": new URL("./starter/co-op-bakery.webp", import.meta.url).href,
  "rhythm-tracks": new URL("./starter/rhythm-tracks.webp", import.meta.url).href,
  "haunted-museum": new URL("./starter/haunted-museum.webp", import.meta.url).href,
  "jetpack-snails": new URL("./starter/jetpack-snails.webp", import.meta.url).href,
  "whale-city": new URL("./starter/whale-city.webp", import.meta.url).href,
  "puzzle-garden": new URL("./starter/puzzle-garden.webp", import.meta.url).href,
  "ghost-post": new URL("./starter/ghost-post.webp", import.meta.url).href,
  "tower-defence": new URL("./starter/tower-defence.webp", import.meta.url).href,
  "island-weather": new URL("./starter/island-weather.webp", import.meta.url).href,
};

const STARTER = /^\/ideas\/starter\/([a-z-]+)\.webp$/;

export function starterPicture(path: string): string | undefined {
  const stem = STARTER.exec(path)?.[1];
  return stem ? PICTURES[stem] : undefined;
}
