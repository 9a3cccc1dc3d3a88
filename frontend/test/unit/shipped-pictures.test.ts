import { describe, expect, it } from "vitest";
import { MODS } from "../../src/views/mods/mods-table";
import { shippedPicture } from "../../src/views/shipped-pictures";

describe("the pictures the page ships for artwork paths", () => {
  it.each([
    ["a built-in mod's picture, at its own path", MODS[0]!.image, MODS[0]!.image],
    [
      "a starter idea's picture",
      "/ideas/starter/lighthouse-keeper.webp",
      expect.stringMatching(/lighthouse-keeper.*\.webp$/),
    ],
    [
      "every starter idea has one",
      "/ideas/starter/island-weather.webp",
      expect.stringMatching(/island-weather.*\.webp$/),
    ],
    ["a mod picture the table does not name", "/mods/unknown.jpg", undefined],
    ["a starter stem that is not shipped", "/ideas/starter/unknown.webp", undefined],
    ["a starter picture in another format", "/ideas/starter/lighthouse-keeper.png", undefined],
    ["a path reaching out of the folder", "/ideas/starter/../lighthouse-keeper.webp", undefined],
    ["a daemon path", "art/game_002/item/hm-starter-seeds", undefined],
  ])("%s", (_, path, expected) => {
    expect(shippedPicture(path)).toEqual(expected);
  });
});
