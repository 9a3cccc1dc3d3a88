import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { createDesktopClient, type DesktopClient } from "../../src/client/desktop-client";
import type { NativeError } from "../../src/client/native-error";
import { createFakeBridge } from "../fakes/fake-bridge";
import type { FakeOptions } from "../fakes/fake-native";
import { DEFAULT_LIBRARY_PREFERENCES } from "../../src/native/library-records";
import type { Account, Connection, LibraryItem, LibrarySnapshot } from "../../src/native/records";
import itemTemplate from "../fixtures/library/item.json";

// The native writer's golden files: ui/tests/connection/connection_golden_test.cpp checks them byte for byte.
const FIXTURES = join(import.meta.dirname, "..", "fixtures", "connection");

/** The status records as the native writer writes them, by state name. */
export function statusFixtures(): Record<string, Connection> {
  const records: Record<string, Connection> = {};
  for (const file of readdirSync(FIXTURES).filter((name) => name.endsWith(".json"))) {
    records[file.replace(/\.json$/, "")] = JSON.parse(readFileSync(join(FIXTURES, file), "utf8"));
  }
  return records;
}

export function fixture<S extends Connection["state"]>(state: S): Extract<Connection, { state: S }> {
  const record = statusFixtures()[state];
  if (!record) throw new Error(`no status fixture for ${state}`);
  return structuredClone(record) as Extract<Connection, { state: S }>;
}

export const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

export function makeClient(options: FakeOptions = {}) {
  const bridge = createFakeBridge(options);
  const client = createDesktopClient(bridge);
  const reports: NativeError[] = [];
  client.setCrashReporter({ capture: (error) => reports.push(error) });
  return { bridge, native: bridge.native, client, reports };
}

/** Connects the client with `messages` pushed on the status channel before `desktop_connect` answers. */
export async function connect(
  client: DesktopClient,
  native: ReturnType<typeof makeClient>["native"],
  messages: Connection[],
) {
  native.scriptOnce("desktop_connect", () => {
    for (const message of messages) native.status(message);
    return null;
  });
  await client.reconnect();
}

export function account(revision: number, player: string | null = "player-ada"): Account {
  return player
    ? { revision, status: "signed_in", player: { userId: player, name: "Ada", handle: "ada" }, problem: null }
    : { revision, status: "signed_out", player: null, problem: null };
}

/** An installed, idle library item with every member the writer writes; `fields` replace any of them. */
export function item(fields: Partial<LibraryItem> & { gameId: string }): LibraryItem {
  return { ...(itemTemplate as LibraryItem), title: fields.gameId, ...fields };
}

export function library(revision: number, items: LibraryItem[], extra: Partial<LibrarySnapshot> = {}): LibrarySnapshot {
  return {
    revision,
    playerId: "player-ada",
    target: "windows-amd64",
    items,
    updates: [],
    preferences: { ...DEFAULT_LIBRARY_PREFERENCES },
    storage: { usedBytes: 0, availableBytes: 0, reclaimableBytes: 0, location: "/library" },
    checkingUpdates: false,
    movingStorage: false,
    managementProblem: null,
    ...extra,
  };
}

export function connected(acc: Account, lib: LibrarySnapshot): Connection {
  return {
    state: "connected",
    account: acc,
    library: lib,
    password_reset: { kind: "website", url: "https://orlume.games/reset-password" },
  };
}
