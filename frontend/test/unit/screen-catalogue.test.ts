import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { BROWSED_PLATFORMS, GAME_ID, SCREENS } from "../../src/telemetry/screen-events";

// The analytics catalogue the native sender validates every event against.
const catalogue = JSON.parse(
  readFileSync(resolve(import.meta.dirname, "../../../lib/analytics/catalog/product-events.json"), "utf8"),
) as {
  screens: string[];
  values: { game_id: { pattern: string }; platform_key: { enum: string[] }; game_source: { enum: string[] } };
  events: Record<string, { properties: Record<string, { ref?: string }> }>;
};

describe("the screen events' copies are the analytics catalogue's", () => {
  it("names exactly the catalogue's screens", () => {
    expect([...SCREENS].sort()).toEqual([...catalogue.screens].sort());
  });
  it("checks game ids with the catalogue's pattern", () => {
    expect(GAME_ID.source).toBe(catalogue.values.game_id.pattern);
  });
  it("browses exactly the platforms the platform event takes", () => {
    expect(catalogue.events.platform_browsed?.properties.browsed_platform?.ref).toBe("platform_key");
    expect([...BROWSED_PLATFORMS].sort()).toEqual([...catalogue.values.platform_key.enum].sort());
  });
});
