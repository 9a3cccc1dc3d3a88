// The player's save mark on one game, read when signed in and changed at once on a press: the reply
// replaces it, a failure puts it back and says why.

import { useState } from "preact/hooks";
import { useLatestRead, useLocalRunner } from "../state/action-runner";
import { NativeError } from "../client/native-error";
import type { GameMarks } from "../native/store-records";
import { useStoreServices } from "./store-services";

export const SAVE_UNAVAILABLE_TEXT = "Saving isn’t available right now.";
export const SAVE_FAILED_TEXT = "Your library didn’t save. Try again.";
export const SIGN_IN_TO_SAVE = "Sign in to save games";

const SAVE_PROBLEMS: Readonly<Record<string, string>> = {
  not_addable: "Paid games join your Library when you buy them.",
  not_found: "This game isn’t available to add right now.",
  rate_limited: "That’s a lot of changes at once. Try again in a minute.",
  forbidden: "This account can’t do that right now.",
  sign_in_required: "Sign in with your Orlume account to continue.",
};

export function saveProblemText(error: unknown): string {
  const code = typeof error === "string" ? error : error instanceof NativeError ? error.code : null;
  return (code !== null && SAVE_PROBLEMS[code]) || SAVE_FAILED_TEXT;
}

export interface SaveMark {
  readonly saved: boolean;
  readonly busy: boolean;
  readonly note: string | null;
  press(): void;
}

export function useSaveMark(gameId: string): SaveMark {
  const { client, player, shell } = useStoreServices();
  const [marks, setMarks] = useState<GameMarks | null>(null);
  const [note, setNote] = useState<string | null>(null);
  // The mark says what failed in its own words; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });

  useLatestRead(
    () => {
      setMarks(null);
      runner.drop("save");
      return player === null ? Promise.resolve(null) : client.gamePage(player, gameId, { kind: "read" });
    },
    { answer: setMarks },
    [client, player, gameId],
  );

  async function press(): Promise<void> {
    setNote(null);
    if (player === null) {
      shell.requestSignIn({
        title: SIGN_IN_TO_SAVE,
        then: async (snapshot) => {
          if (snapshot.player === null) return;
          const read = await client.gamePage(snapshot.player, gameId, { kind: "read" });
          setMarks(read.saved ? read : await client.gamePage(snapshot.player, gameId, { kind: "save", saved: true }));
        },
      });
      return;
    }
    if (!marks) {
      setNote(SAVE_UNAVAILABLE_TEXT);
      return;
    }
    const before = marks;
    setMarks({ ...marks, saved: !marks.saved });
    const outcome = await runner.run("save", () =>
      client.gamePage(player, gameId, { kind: "save", saved: !before.saved }),
    );
    if (outcome.ok) setMarks(outcome.value);
    else if ("error" in outcome) {
      setMarks(before);
      setNote(saveProblemText(outcome.error));
    }
  }

  return { saved: marks?.saved === true, busy: runner.isPending("save"), note, press: () => void press() };
}
