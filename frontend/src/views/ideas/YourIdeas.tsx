// "Your ideas": the ideas the player is making (claims still running), past claims, and liked ideas.

import { useEffect, useRef, useState } from "preact/hooks";
import { GamesSkeleton, StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { ideaClient } from "./idea-client";
import type { Idea, MineItem } from "../../native/idea-records";
import { isRunning, problemText } from "./idea-rules";
import { IdeaGrid } from "./IdeaTile";

const TABS = [
  { id: "making", label: "Making", list: "claims", empty: "Ideas you claim show here with their countdowns." },
  { id: "past", label: "Past", list: "claims", empty: "Claims you released, finished or let run out show here." },
  {
    id: "likes",
    label: "Liked",
    list: "likes",
    empty: "Ideas you like show here. You’ll hear when someone starts making one.",
  },
] as const;
type Tab = (typeof TABS)[number];

/** The tab's ideas of a page, each once, leaving out those already shown. */
export function ideasOf(items: readonly MineItem[], tab: Tab["id"], now: number, shown: readonly Idea[] = []): Idea[] {
  const seen = new Set(shown.map((idea) => idea.id));
  const kept: Idea[] = [];
  for (const item of items) {
    if (tab !== "likes") {
      const running = item.claim !== null && isRunning(item.claim, now);
      if (running !== (tab === "making")) continue;
    }
    if (seen.has(item.idea.id)) continue;
    seen.add(item.idea.id);
    kept.push(item.idea);
  }
  return kept;
}

interface Listing {
  readonly key: string;
  readonly ideas: readonly Idea[];
  readonly cursor: string | null;
}

export function YourIdeas({ onBoard, onIdea }: { onBoard(): void; onIdea(id: string): void }) {
  const { client, player, shell } = useStoreServices();
  const [tab, setTab] = useState<Tab>(TABS[0]);
  const [listing, setListing] = useState<Listing | null>(null);
  const [failed, setFailed] = useState<string | null>(null);
  const [more, setMore] = useState<{ busy: boolean; note: string | null }>({ busy: false, note: null });
  const key = `${player}:${tab.id}`;
  const current = useRef(key);
  current.current = key;

  const load = (cursor: string | null, shown: readonly Idea[]) =>
    ideaClient(client)
      .board(player ?? "", { kind: "mine", list: tab.list, cursor })
      .then((reply) => {
        if (reply?.kind !== "mine") throw "invalid_response";
        return { key, ideas: [...shown, ...ideasOf(reply.items, tab.id, Date.now(), shown)], cursor: reply.nextCursor };
      });

  useEffect(() => {
    setListing(null);
    setFailed(null);
    if (player === null) return;
    load(null, []).then(
      (next) => current.current === next.key && setListing(next),
      (error) =>
        current.current === key && setFailed(problemText(error, "Your ideas couldn’t load. Try again in a moment.")),
    );
  }, [client, key]);

  function showMore(): void {
    if (!listing?.cursor) return;
    setMore({ busy: true, note: null });
    load(listing.cursor, listing.ideas).then(
      (next) => {
        if (current.current === next.key) setListing(next);
        setMore({ busy: false, note: null });
      },
      (error) => setMore({ busy: false, note: problemText(error, "More ideas couldn’t load. Try again.") }),
    );
  }

  const head = (
    <>
      <nav class="breadcrumb">
        <button type="button" class="text-link" onClick={onBoard}>
          Idea Board
        </button>
      </nav>
      <h1>Your ideas</h1>
      <p class="ideas-lead">
        Ideas you’re making, with the time left on each claim, the ones you made or let go, and ideas you liked.
      </p>
    </>
  );
  if (player === null)
    return (
      <div class="ideas-yours">
        {head}
        <StoreState title="Your ideas" body="Sign in to see the ideas you’re making and the ones you liked.">
          <button
            type="button"
            class="button button-primary"
            onClick={() => shell.requestSignIn({ title: "Sign in to see your ideas" })}
          >
            Sign in
          </button>
        </StoreState>
      </div>
    );
  const shown = listing?.key === key ? listing : null;
  return (
    <div class="ideas-yours">
      {head}
      <div role="tablist" aria-label="Your idea lists" class="ideas-tabs">
        {TABS.map((candidate) => (
          <button
            key={candidate.id}
            type="button"
            role="tab"
            class="filter-chip"
            aria-selected={candidate.id === tab.id}
            onClick={() => setTab(candidate)}
          >
            {candidate.label}
          </button>
        ))}
      </div>
      {failed !== null ? (
        <StoreState title="Your ideas are resting" body={failed} />
      ) : shown === null ? (
        <GamesSkeleton count={4} />
      ) : shown.ideas.length === 0 && shown.cursor === null ? (
        <StoreState title={tab.label} body={tab.empty}>
          <button type="button" class="button" onClick={onBoard}>
            Browse ideas
          </button>
        </StoreState>
      ) : (
        <>
          <IdeaGrid ideas={shown.ideas} onOpen={onIdea} />
          {shown.cursor !== null ? (
            <button type="button" class="button ideas-more" disabled={more.busy} onClick={showMore}>
              {more.busy ? "Loading…" : "Show more ideas"}
            </button>
          ) : null}
          {more.note ? <p role="status">{more.note}</p> : null}
        </>
      )}
    </div>
  );
}
