import { describe, expect, it } from "vitest";
import itemTemplate from "../fixtures/library/item.json";
import { declaredRecordProblems } from "./declared-records";

describe("a value held against a record records.ts declares", () => {
  const item = itemTemplate;
  const cases: { why: string; name: string; value: unknown; problems: string[] }[] = [
    {
      why: "a record as declared holds",
      name: "Player",
      value: { userId: "p", name: "P", handle: "p" },
      problems: [],
    },
    {
      why: "a renamed member is missing and undeclared",
      name: "Player",
      value: { userId: "p", displayName: "P", handle: "p" },
      problems: ["Player lacks `name`", "Player has `displayName`, which records.ts does not declare"],
    },
    {
      why: "a text outside its union of literals",
      name: "Account",
      value: { revision: 1, status: "signed-in", player: null, problem: null },
      problems: [
        'Account.status is "signed-in", not one of "signed_out", "restoring", "signing_in", "signed_in", "signing_out", "sign_out_failed", "error", "rate_limited"',
      ],
    },
    {
      why: "a nested record's member of another type",
      name: "LibraryItem",
      value: { ...item, space: { neededBytes: "5 GB", availableBytes: 1, disk: "/" } },
      problems: ['LibraryItem.space.neededBytes is "5 GB", not a number'],
    },
    {
      why: "an undeclared member of a list's element",
      name: "WebGames",
      value: { playerId: null, accountRevision: 1, games: [{ gameId: "g", windowId: "w", title: "G" }] },
      problems: ["WebGames.games[0] has `title`, which records.ts does not declare"],
    },
    {
      why: "an optional member absent or null holds",
      name: "LibraryItem",
      value: { ...item, crash: null, programs: null },
      problems: [],
    },
    {
      why: "a record with an index signature may carry more members",
      name: "Json",
      value: { kind: "party", partyId: "party-1", source: "invite" },
      problems: [],
    },
    {
      why: "a tagged alternative carries only the members of its kind",
      name: "Link",
      value: { kind: "party", partyId: "party-1", source: "invite" },
      problems: ["Link has `source`, which records.ts does not declare"],
    },
    {
      why: "a tagged alternative is chosen by its tag",
      name: "PasswordReset",
      value: { kind: "website" },
      problems: ["PasswordReset lacks `url`"],
    },
    {
      why: "an unknown tag names the alternatives",
      name: "Connection",
      value: { state: "paused" },
      problems: [
        'Connection.state is "paused", not one of "connecting", "connected", "account", "library", "web_games", "social", "game_checkout", "disconnected"',
      ],
    },
  ];
  it.each(cases)("$why", ({ name, value, problems }) => {
    expect(declaredRecordProblems(value, name)).toEqual(problems);
  });
});
