// The account area's world for the fake native side (test/fakes/fake-account.ts): a player with a
// profile, preferences, referrals part way to their stamp and a passport of four stamps, one removed.

/** A passport stamp under `key`. */
export const stamp = (key, name, removed = false) => ({
  ownedItemId: `owned-${key}`,
  definitionId: `stamp-${key}`,
  name,
  obtainedAt: "2026-03-01T10:00:00Z",
  artwork: { url: `https://cdn.test/${key}`, digest: `sha256-${key}` },
  removed,
});

/** The world, with `fields` in place of its own. */
export function accountWorld(fields = {}) {
  return {
    profile: { displayName: "Demo Player", handle: "demo", version: 3 },
    ageBand: "adult",
    preferences: { language: "", contentRegion: "", version: 1 },
    ideaEmail: false,
    referrals: {
      handle: "demo",
      inviteUrl: "https://orlume.games/join/demo",
      referredCount: 3,
      goal: 10,
      invitationsRemainingToday: 2,
      referrerHandle: null,
      stamp: { state: "locked", itemId: "stamp-referral" },
    },
    stamps: [
      stamp("founder", "Founder"),
      stamp("first-play", "First play"),
      stamp("jam", "Spring Jam"),
      stamp("owl", "Night owl", true),
    ],
    pageSize: 3,
    refuseOnce: {},
    ...fields,
  };
}
