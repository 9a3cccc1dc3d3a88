// The idea tile, and the home page's row of the ideas players want most.

import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import { PathImage } from "../../kit/ArtSlot";
import { LinkButton } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { ideaClient } from "./idea-client";
import type { Idea } from "../../native/idea-records";
import { HOME_ROW_SIZE, likesText, statusLabel } from "./idea-rules";

export function IdeaTile({ idea, onOpen }: { idea: Idea; onOpen(): void }) {
  return (
    <button type="button" class="plain-button idea-tile" aria-label={`Open idea: ${idea.title}`} onClick={onOpen}>
      {idea.images.length > 0 ? <PathImage path={idea.images[0] ?? null} class="idea-tile-image" /> : null}
      <span class="idea-tile-title" dir="auto">
        {idea.title}
      </span>
      <span class="idea-status" data-status={idea.status}>
        {statusLabel(idea)}
      </span>
      {idea.likeCount > 0 ? <span class="idea-tile-likes">{likesText(idea.likeCount)}</span> : null}
    </button>
  );
}

export function IdeaGrid({ ideas, onOpen }: { ideas: readonly Idea[]; onOpen(id: string): void }) {
  return (
    <div class="idea-grid">
      {ideas.map((idea) => (
        <IdeaTile key={idea.id} idea={idea} onOpen={() => onOpen(idea.id)} />
      ))}
    </div>
  );
}

/** "Ideas players want" on the home page: the first ideas of the Top list, nothing while there are none. */
export function IdeasRow({ onIdea, onPostIdea }: { onIdea(id: string): void; onPostIdea(): void }) {
  const { client, connected } = useStoreServices();
  const [ideas, setIdeas] = useState<readonly Idea[]>([]);
  useLatestRead(
    connected ? () => ideaClient(client).list("top", null, null) : null,
    { answer: (reply) => reply?.kind === "page" && setIdeas(reply.items.slice(0, HOME_ROW_SIZE)) },
    [client, connected],
  );
  if (ideas.length === 0) return null;
  return (
    <section class="store-row ideas-row" aria-label="Ideas players want">
      <header class="store-row-head">
        <h2>Ideas players want</h2>
        <LinkButton onClick={onPostIdea}>Post an idea</LinkButton>
      </header>
      <IdeaGrid ideas={ideas} onOpen={onIdea} />
    </section>
  );
}
