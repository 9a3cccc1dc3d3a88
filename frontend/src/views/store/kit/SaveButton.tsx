// The save button of the discovery hero and the discovery queue: "Save" or "Saved", with its note.

import { Bookmark, BookmarkCheck } from "lucide-preact";
import type { Game } from "../../../native/store-records";
import { useSaveMark } from "../../../kit/save-mark";

export function SaveButton({ game, class: extra }: { game: Game; class?: string }) {
  const mark = useSaveMark(game.id);
  const label = mark.saved ? "Saved" : "Save";
  return (
    <span class="store-save-control">
      <button
        type="button"
        class={`button ${extra ?? ""}`}
        aria-label={`${label} ${game.title}`}
        aria-pressed={mark.saved}
        disabled={mark.busy}
        onClick={mark.press}
      >
        {mark.saved ? <BookmarkCheck size={16} aria-hidden="true" /> : <Bookmark size={16} aria-hidden="true" />}
        {label}
      </button>
      {mark.note ? (
        <span class="store-save-note" role="status">
          {mark.note}
        </span>
      ) : null}
    </span>
  );
}
