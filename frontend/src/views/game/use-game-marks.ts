// The player's marks on the shown game (saved, liked, likes): read when signed in, changed at once
// on a press and put back when the change fails. Reads and presses run on the marks' action runner:
// another game or player drops the run in flight, and a press drops the read, so a stale answer never lands.

import { useEffect, useState } from "preact/hooks";
import type { GameMarks, GamePageAction } from "../../native/store-records";
import { SAVE_FAILED_TEXT, SAVE_UNAVAILABLE_TEXT, SIGN_IN_TO_SAVE, saveProblemText } from "../../kit/save-mark";
import type { StoreServices } from "../../kit/store-services";
import { useLocalRunner } from "../../state/action-runner";

export type MarkKind = "save" | "like";
export type NotePlace = "title" | "buy";

const TEXTS = {
  save: { unavailable: SAVE_UNAVAILABLE_TEXT, failed: SAVE_FAILED_TEXT, signIn: SIGN_IN_TO_SAVE },
  like: {
    unavailable: "Likes aren’t available right now.",
    failed: "Your like didn’t save. Try again.",
    signIn: "Sign in to like games",
  },
} as const;

function problemText(kind: MarkKind, error: unknown): string {
  const text = saveProblemText(error);
  return text === SAVE_FAILED_TEXT ? TEXTS[kind].failed : text;
}

/** The marks after pressing `kind`: the mark flipped, likes following a like, never below 0. */
export function pressed(marks: GameMarks, kind: MarkKind): GameMarks {
  if (kind === "save") return { ...marks, saved: !marks.saved };
  return { ...marks, liked: !marks.liked, likes: Math.max(0, marks.likes + (marks.liked ? -1 : 1)) };
}

const isMarked = (marks: GameMarks, kind: MarkKind) => (kind === "save" ? marks.saved : marks.liked);
const actionFor = (marks: GameMarks, kind: MarkKind): GamePageAction =>
  kind === "save" ? { kind: "save", saved: marks.saved } : { kind: "like", liked: marks.liked };

export interface GameMarksState {
  readonly marks: GameMarks | null;
  readonly busy: boolean;
  readonly note: { text: string; place: NotePlace } | null;
  press(kind: MarkKind, place?: NotePlace): void;
}

export function useGameMarks(services: StoreServices, gameId: string): GameMarksState {
  const { client, player, shell } = services;
  const [marks, setMarks] = useState<GameMarks | null>(null);
  const [note, setNote] = useState<GameMarksState["note"]>(null);
  // The marks say what failed in their own words; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });

  useEffect(() => {
    runner.drop("read");
    runner.drop("mark");
    setMarks(null);
    setNote(null);
    if (player === null) return;
    void runner
      .latest("read", () => client.gamePage(player, gameId, { kind: "read" }))
      .then((outcome) => outcome.ok && setMarks(outcome.value));
  }, [client, player, gameId]);

  async function change(kind: MarkKind, before: GameMarks, place: NotePlace): Promise<void> {
    if (player === null) return;
    const after = pressed(before, kind);
    setMarks(after);
    runner.drop("read");
    const outcome = await runner.latest("mark", () => client.gamePage(player, gameId, actionFor(after, kind)));
    if (outcome.ok) setMarks(outcome.value);
    else if ("error" in outcome) {
      setMarks(before);
      setNote({ text: problemText(kind, outcome.error), place });
    }
  }

  // A press made signed out runs after sign-in, once, and only when the account lacks the mark; its
  // answer replaces whatever the signed-in read brings.
  async function afterSignIn(kind: MarkKind, signedIn: string, place: NotePlace): Promise<void> {
    const outcome = await runner.run("signed-in", async () => {
      const read = await client.gamePage(signedIn, gameId, { kind: "read" });
      return isMarked(read, kind) ? read : client.gamePage(signedIn, gameId, actionFor(pressed(read, kind), kind));
    });
    if (outcome.ok) {
      runner.drop("read");
      setMarks(outcome.value);
    } else if ("error" in outcome) setNote({ text: problemText(kind, outcome.error), place });
  }

  function press(kind: MarkKind, place: NotePlace = "title"): void {
    setNote(null);
    if (player === null) {
      shell.requestSignIn({
        title: TEXTS[kind].signIn,
        then: (snapshot) => snapshot.player !== null && afterSignIn(kind, snapshot.player, place),
      });
      return;
    }
    if (!marks) {
      setNote({ text: TEXTS[kind].unavailable, place });
      return;
    }
    void change(kind, marks, place);
  }

  return { marks, busy: runner.isPending("mark"), note, press };
}
