// The player's marks on the shown game (saved, liked, likes): read when signed in, changed at once
// on a press and put back when the change fails.

import { useEffect, useRef, useState } from "preact/hooks";
import type { GameMarks, GamePageAction } from "../../native/store-records";
import { SAVE_FAILED_TEXT, SAVE_UNAVAILABLE_TEXT, SIGN_IN_TO_SAVE, saveProblemText } from "../../kit/save-mark";
import type { StoreServices } from "../../kit/store-services";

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
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState<GameMarksState["note"]>(null);
  const request = useRef(0);

  useEffect(() => {
    setMarks(null);
    setNote(null);
    if (player === null) return;
    const number = ++request.current;
    client.gamePage(player, gameId, { kind: "read" }).then(
      (read) => number === request.current && setMarks(read),
      () => undefined,
    );
  }, [client, player, gameId]);

  function change(kind: MarkKind, before: GameMarks, place: NotePlace): void {
    if (player === null) return;
    const after = pressed(before, kind);
    const number = ++request.current;
    setMarks(after);
    setBusy(true);
    client
      .gamePage(player, gameId, actionFor(after, kind))
      .then(
        (reply) => number === request.current && setMarks(reply),
        (error: unknown) => {
          if (number !== request.current) return;
          setMarks(before);
          setNote({ text: problemText(kind, error), place });
        },
      )
      .finally(() => number === request.current && setBusy(false));
  }

  // A press made signed out runs after sign-in, once, and only when the account lacks the mark.
  async function afterSignIn(kind: MarkKind, signedIn: string): Promise<void> {
    const read = await client.gamePage(signedIn, gameId, { kind: "read" });
    const reply = isMarked(read, kind)
      ? read
      : await client.gamePage(signedIn, gameId, actionFor(pressed(read, kind), kind));
    request.current += 1;
    setMarks(reply);
  }

  function press(kind: MarkKind, place: NotePlace = "title"): void {
    setNote(null);
    if (player === null) {
      shell.requestSignIn({
        title: TEXTS[kind].signIn,
        then: (snapshot) =>
          snapshot.player !== null &&
          afterSignIn(kind, snapshot.player).catch((error: unknown) =>
            setNote({ text: problemText(kind, error), place }),
          ),
      });
      return;
    }
    if (!marks) {
      setNote({ text: TEXTS[kind].unavailable, place });
      return;
    }
    change(kind, marks, place);
  }

  return { marks, busy, note, press };
}
