/// <reference types="vite/client" />
// The starter ideas' pictures shipped with the page, by the paths the board hands out
// ("/ideas/starter/" + stem + ".webp"). Drawn by scripts/draw-art.mjs from art/ideas.mjs.

const PICTURES = import.meta.glob<string>("./starter/*.webp", { eager: true, query: "?url", import: "default" });

const STARTER = /^\/ideas\/starter\/([a-z-]+)\.webp$/;

export function starterPicture(path: string): string | undefined {
  const stem = STARTER.exec(path)?.[1];
  return stem ? PICTURES[`./starter/${stem}.webp`] : undefined;
}
