// The connection and session state: attaches the page to the status channel, adopts pushed records
// only when they are newer, and publishes a fresh snapshot to the subscribers on every change.

import type { Account, Connection, GameCheckoutSnapshot, LibrarySnapshot, WebGames } from "../native/records";
import { createBaselines } from "./baselines";
import { applyTarget, clearTarget, createCapabilities, type Capabilities } from "./capabilities";
import { libraryLists } from "./library-lists";
import { INITIAL_SNAPSHOT, SIGNED_OUT, signedInPlayer, type ConnectionState, type PageSnapshot } from "./snapshot";

export const CONNECT_FAILED_TEXT = "Could not connect to Orlume Games. Try again.";

export type Listener = (snapshot: PageSnapshot) => void;

/** Opens a status channel with `onMessage` and resolves when `desktop_connect` has answered. */
export type Connect = (onMessage: (message: Connection) => void) => Promise<unknown>;

export interface Session {
  readonly snapshot: PageSnapshot;
  readonly generation: number;
  readonly capabilities: Capabilities;
  subscribe(listener: Listener): () => void;
  reconnect(): Promise<void>;
  /** Offers a game-checkout state that a command answered; republishes when it is newer. */
  offerCheckout(checkout: GameCheckoutSnapshot): void;
}

export function createSession(connect: Connect): Session {
  const baselines = createBaselines();
  const capabilities = createCapabilities();
  const listeners = new Set<Listener>();
  let snapshot: PageSnapshot = INITIAL_SNAPSHOT;
  let webGames: WebGames | null = null;

  function publish(connection: ConnectionState, account: Account): void {
    const player = signedInPlayer(connection, account);
    const held = baselines.library;
    const usable: LibrarySnapshot | null = held && player !== null && held.playerId === player ? held : null;
    const showsWebGames =
      webGames !== null &&
      player !== null &&
      webGames.playerId === player &&
      webGames.accountRevision === account.revision;
    snapshot = {
      connection,
      account,
      player,
      webGames: showsWebGames && webGames ? webGames.games : [],
      ...(baselines.library ? { library: baselines.library } : {}),
      ...(baselines.social ? { social: baselines.social } : {}),
      ...(baselines.gameCheckout ? { gameCheckout: baselines.gameCheckout } : {}),
      ...libraryLists(usable, capabilities.play),
    };
    for (const listener of [...listeners]) listener(snapshot);
  }

  const republish = () => publish(snapshot.connection, snapshot.account);

  function handle(message: Connection): void {
    switch (message.state) {
      case "connected":
        baselines.baseline(message.library);
        applyTarget(capabilities, message.library?.target);
        capabilities.passwordReset = message.password_reset?.kind;
        return publish("connected", message.account);
      case "account":
        if (snapshot.connection === "connected" && message.account.revision > snapshot.account.revision) {
          publish("connected", message.account);
        }
        return;
      case "library":
        if (baselines.adoptLibrary(message.library)) republish();
        return;
      case "social":
        if (baselines.adoptSocial(message.social)) republish();
        return;
      case "game_checkout":
        if (baselines.adoptCheckout(message.checkout)) republish();
        return;
      case "web_games":
        webGames = message.web_games;
        return republish();
      default:
        return publish((message as { state: string }).state, SIGNED_OUT);
    }
  }

  return {
    get snapshot() {
      return snapshot;
    },
    get generation() {
      return baselines.generation;
    },
    capabilities,
    subscribe(listener) {
      listeners.add(listener);
      listener(snapshot);
      return () => listeners.delete(listener);
    },
    async reconnect() {
      const generation = baselines.begin();
      webGames = null;
      clearTarget(capabilities);
      publish("connecting", SIGNED_OUT);
      try {
        await connect((message) => {
          if (generation === baselines.generation) handle(message);
        });
      } catch {
        if (generation !== baselines.generation) return;
        publish("disconnected", SIGNED_OUT);
        throw new Error(CONNECT_FAILED_TEXT);
      }
    },
    offerCheckout(checkout) {
      if (baselines.adoptCheckout(checkout)) republish();
    },
  };
}
