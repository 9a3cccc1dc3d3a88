// A game's first tags as chips, each with its label.

import { tagLabel } from "../../../kit/game-rules";

export function TagChips({ tags, limit }: { tags: readonly string[]; limit?: number }) {
  return (
    <span class="chips">
      {tags.slice(0, limit).map((tag) => (
        <span class="chip" key={tag}>
          {tagLabel(tag)}
        </span>
      ))}
    </span>
  );
}
