// The play-together service every view uses: invite friends (the invite dialog's request is held for
// the whole page), play a game with the party, open a game or the party page.

import { useMemo } from "preact/hooks";
import { usableSocial, type PageSnapshot } from "../../../session/snapshot";
import { useShell } from "../../../shell/services";
import { SOCIAL_STATE } from "../social-page-state";

export interface InviteRequest {
  readonly gameId: string | null;
  readonly gameTitle?: string | null;
  readonly friends?: readonly string[];
}

export interface PlayableGame {
  readonly id: string;
  readonly title?: string | null;
}

export interface PlayTogether {
  invite(request: InviteRequest): void;
  play(game: PlayableGame, install?: boolean): Promise<void>;
  openGame(gameId: string): void;
  openParty(): void;
}

export function socialAvailable(snapshot: PageSnapshot): boolean {
  return usableSocial(snapshot)?.availability === "available";
}

export function usePlayTogether(): PlayTogether {
  const shell = useShell();
  const { client, snapshot, navigate, requestSignIn } = shell;
  const { inviteRequest, gameToStart } = SOCIAL_STATE.use();
  return useMemo<PlayTogether>(() => {
    const openGame = (gameId: string) => navigate("home", { game: gameId });
    return {
      invite(request) {
        if (snapshot.player === null) {
          requestSignIn({ title: "Sign in to invite friends", then: () => inviteRequest.set(request) });
        } else if (socialAvailable(snapshot)) {
          inviteRequest.set(request);
        } else {
          navigate("party");
        }
      },
      async play(game, install = true) {
        const entry = snapshot.games.find((candidate) => candidate.id === game.id);
        if (entry && (entry.state === "running" || entry.state === "starting")) return;
        if (entry?.installed) {
          await client.gameAction(game.id, "play").catch(() => openGame(game.id));
          return;
        }
        // Where the client cannot play, the game's page says what it can do instead.
        if (!install || !client.capabilities.play) return openGame(game.id);
        const title = game.title || entry?.title || "Game";
        try {
          await client.gameAction(game.id, "install", { title, artwork: null });
          gameToStart.set(game.id);
        } catch {
          // The game page offers the install again.
        }
        openGame(game.id);
      },
      openGame,
      openParty: () => navigate("party"),
    };
  }, [client, snapshot, navigate, requestSignIn]);
}
