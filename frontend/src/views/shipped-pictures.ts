// The artwork paths the page answers itself: the built-in mods' pictures (served at their own paths)
// and the starter ideas' pictures.

import { starterPicture } from "./ideas/starter-art";
import { MODS } from "./mods/mods-table";

export function shippedPicture(path: string): string | undefined {
  if (MODS.some((mod) => mod.image === path)) return path;
  return starterPicture(path);
}
