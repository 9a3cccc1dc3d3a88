import { describe, expect, it } from "vitest";
import { linkStep } from "../../src/shell/link-handling";
import { acceptLink } from "../../src/shell/link-check";
import type { Link } from "../../src/native/records";

const long = "a".repeat(129);

describe("the link check", () => {
  it.each([
    [{ kind: "private_test", requestId: 7 }, "a positive safe integer request"],
    [{ kind: "mod", slug: "quillmere" }, "the one moddable game"],
    [{ kind: "game", game: "game_abc" }, "a game id"],
    [{ kind: "game", game: "a".repeat(128) }, "a 128-character id"],
    [{ kind: "game", game: "a.b~c-d_e" }, "an id with every allowed sign"],
    [{ kind: "invite", invitationId: "inv_1" }, "an invitation"],
    [{ kind: "party", partyId: "party.1" }, "a party"],
    [{ kind: "conversation", playerId: "player-ada" }, "a conversation"],
    [{ kind: "profile", handle: "ada_99" }, "a lower-case handle"],
    [{ kind: "page", page: "games" }, "the games page"],
    [{ kind: "page", page: "inbox" }, "the inbox page"],
    [{ kind: "settings" }, "settings without a section"],
    [{ kind: "settings", section: "storage" }, "a settings section"],
  ] as Array<[unknown, string]>)("accepts %j (%s)", (link) => {
    expect(acceptLink(link)).toEqual(link);
  });

  it.each([
    [{ kind: "mod", slug: "otherworld" }, "another mod slug"],
    [{ kind: "game", game: ".." }, "an id of dots only"],
    [{ kind: "game", game: long }, "a 129-character id"],
    [{ kind: "game", game: "a b" }, "a space in the id"],
    [{ kind: "game", game: 7 }, "a number for the id"],
    [{ kind: "profile", handle: "Ada_99" }, "an upper-case letter in the handle"],
    [{ kind: "profile", handle: "ad" }, "a handle too short"],
    [{ kind: "settings", section: "privacy" }, "an unknown settings section"],
    [{ kind: "settings", section: null }, "a null section"],
    [{ kind: "page", page: "store" }, "an unknown page"],
    [{ kind: "page", page: "discover" }, "a page name that links do not use"],
    [{ kind: "private_test", requestId: 0 }, "request id zero"],
    [{ kind: "private_test", requestId: 2 ** 53 }, "an unsafe integer"],
    [{ kind: "private_test", requestId: "7" }, "a request id as text"],
    [{ kind: "private_test", requestId: 1.5 }, "a fraction"],
    [{ kind: "game", game: "sky", via: "link" }, "an extra member"],
    [{ kind: "game" }, "a missing member"],
    [{ kind: "friend", playerId: "p1" }, "an unknown kind"],
    [{ kind: "toString" }, "an inherited name as kind"],
    [{ game: "sky" }, "no kind"],
    [null, "null"],
    ["game", "a text"],
    [[{ kind: "settings" }], "an array"],
  ] as Array<[unknown, string]>)("drops %j (%s)", (link) => {
    expect(acceptLink(link)).toBeNull();
  });

  it("rebuilds the accepted link from its accepted members only", () => {
    const source = Object.assign(Object.create({ inherited: true }), { kind: "game", game: "sky" });
    const link = acceptLink(source);
    expect(link).toEqual({ kind: "game", game: "sky" });
    expect(Object.getPrototypeOf(link)).toBe(Object.prototype);
  });
});

describe("link handling", () => {
  it.each([
    [
      { kind: "page", page: "games" },
      { kind: "navigate", page: "discover", params: {} },
    ],
    [
      { kind: "page", page: "library" },
      { kind: "navigate", page: "library", params: {} },
    ],
    [
      { kind: "mod", slug: "quillmere" },
      { kind: "navigate", page: "mods", params: { game: "quillmere" } },
    ],
    [
      { kind: "game", game: "sky" },
      { kind: "game", game: "sky" },
    ],
    [
      { kind: "private_test", requestId: 9 },
      { kind: "private_test", requestId: 9 },
    ],
    [{ kind: "settings" }, { kind: "settings", section: null }],
    [
      { kind: "settings", section: "about" },
      { kind: "settings", section: "about" },
    ],
  ] as Array<[Link, unknown]>)("turns %j into its step", (link, step) => {
    expect(linkStep(link)).toEqual(step);
  });

  it.each<{ link: Link; page: string }>([
    { link: { kind: "conversation", playerId: "p1" }, page: "messages" },
    { link: { kind: "profile", handle: "ada" }, page: "friends" },
    { link: { kind: "invite", invitationId: "i1" }, page: "party" },
    { link: { kind: "party", partyId: "x1" }, page: "party" },
  ])("hands a $link.kind link to the social pages on $page", ({ link, page }) => {
    expect(linkStep(link)).toEqual({ kind: "social", page, link });
  });
});
