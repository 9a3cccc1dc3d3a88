// Records the program answers that several page tests hand the fake host, each in its one form; a test
// names only what its case changes.

import { PLAYER } from "./harness.mjs";

/** The assistant's status for a player it is available to, who has consented. */
export const availableAssistant = (playerId) => ({
  kind: "status",
  playerId,
  available: true,
  unavailableReason: null,
  consentVersion: "v1",
  consented: true,
});

/** An in-game purchase prompt of lamp oil in Lantern Circuit, awaiting the player's approval. */
export const purchasePrompt = (fields = {}) => ({
  id: "prompt-1",
  playerId: PLAYER.userId,
  gameId: "game-lantern",
  gameName: "Lantern Circuit",
  gamePid: 4242,
  requestId: "request-1",
  version: 1,
  state: "awaiting_approval",
  expiresAt: "2099-12-31T23:59:59Z",
  lines: [{ name: "Lamp oil", quantity: 1, unitSparks: 15, lineSparks: 15 }],
  totalSparks: 15,
  balance: 250,
  errorCode: null,
  decided: false,
  problem: null,
  ...fields,
});

/** Copper Harbor's private test as the player joined it, with its builds (by default the Mac's alone). */
export const joinedPrivateTest = (targets = [{ platform: "macos", version: "0.9.8-beta" }]) => ({
  playerId: PLAYER.userId,
  version: {
    environmentId: "env_production",
    gameId: "game_003beta",
    releaseId: "release-beta-7",
    gameName: "Copper Harbor (private test)",
    creatorId: "creator-harbor",
    minimumAge: 12,
    targets,
    expiresAt: "2030-01-01T00:00:00Z",
  },
});

/** The QuillMere installer's state once it is ready to install. */
export const READY_INSTALLER = {
  phase: "ready",
  version: "2.4.1",
  folder: null,
  message: "Ready to install.",
  missing: [],
  removable: false,
};
