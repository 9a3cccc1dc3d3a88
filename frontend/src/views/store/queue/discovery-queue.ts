// The discovery queue's rules: which games are candidates, when the daemon's queue replaces them, and
// which feedback may be sent for a game of a server queue.

import type { Discovery, DiscoveryFeedback, Game } from "../../../native/store-records";
import { hasArt, isModCard, playableFirst, uniqueById } from "../../../kit/game-rules";

export const CANDIDATE_LIMIT = 12;

/** The first catalogue page as queue candidates: released, playable here first, with art, no mod cards. */
export function discoveryCandidates(firstPage: readonly Game[], platform: string | null): Game[] {
  const released = firstPage.filter((game) => game.inDevelopment !== true);
  const eligible = playableFirst(released, platform).filter((game) => hasArt(game) && !isModCard(game));
  return uniqueById(eligible, (game) => game.id).slice(0, CANDIDATE_LIMIT);
}

export interface ServerQueue {
  readonly id: string;
  readonly games: readonly Game[];
}

/** The daemon's queue made of known candidates, in its order; null when it names none of them. */
export function serverQueue(reply: Discovery, candidates: readonly Game[]): ServerQueue | null {
  if (!reply.queueId) return null;
  const byId = new Map(candidates.map((game) => [game.id, game]));
  const games = reply.gameIds.map((id) => byId.get(id)).filter((game): game is Game => game !== undefined);
  return games.length > 0 ? { id: reply.queueId, games } : null;
}

export interface QueueState {
  readonly candidates: readonly Game[] | null;
  readonly server: ServerQueue | null;
  /** The shown game; equal to the number of games once the queue is finished. */
  readonly index: number;
  readonly movedOn: boolean;
}

export const INITIAL_QUEUE: QueueState = Object.freeze({ candidates: null, server: null, index: 0, movedOn: false });

export function queueGames(state: QueueState): readonly Game[] {
  return state.server?.games ?? state.candidates ?? [];
}

/** The state with the daemon's answer to "start", unless the player has moved past the first game. */
export function withStartReply(state: QueueState, reply: Discovery): QueueState {
  if (state.movedOn || !state.candidates) return state;
  const server = serverQueue(reply, state.candidates);
  return server ? { ...state, server, index: 0 } : state;
}

export function moveTo(state: QueueState, index: number): QueueState {
  const last = queueGames(state).length;
  const bounded = Math.max(0, Math.min(index, last));
  return { ...state, index: bounded, movedOn: state.movedOn || bounded > 0 };
}

/** "3 of 12". */
export function positionText(index: number, count: number): string {
  return `${index + 1} of ${count}`;
}

export interface FeedbackLog {
  /** Whether `action` for `gameId` may be sent now; a yes is remembered as sent. */
  take(gameId: string, action: DiscoveryFeedback): boolean;
}

/** Per server queue: impression and not-interested once, skip once and never after not-interested, open always. */
export function createFeedbackLog(): FeedbackLog {
  const sent = new Map<string, Set<DiscoveryFeedback>>();
  return {
    take(gameId, action) {
      const said = sent.get(gameId) ?? new Set<DiscoveryFeedback>();
      sent.set(gameId, said);
      if (action === "open") return true;
      if (said.has(action)) return false;
      if (action === "skip" && said.has("not_interested")) return false;
      said.add(action);
      return true;
    },
  };
}
