// The Idea Board: four lists of ideas as tabs, a page at a time.

import { useEffect, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import { GamesSkeleton, StoreState } from "../../kit/StoreStates";
import { useStoreServices } from "../../kit/store-services";
import { ideaClient } from "./idea-client";
import type { Idea } from "../../native/idea-records";
import { IdeaGrid } from "./IdeaTile";

const EVERYONE = "Be the first. Describe a game you wish existed, and creators can claim it and make it.";

export const BOARD_TABS = [
  { id: "", label: "Top", sort: "top", status: null, empty: ["No ideas yet", EVERYONE] },
  { id: "new", label: "New", sort: "new", status: null, empty: ["No ideas yet", EVERYONE] },
  {
    id: "being_made",
    label: "Being made",
    sort: "top",
    status: "being_made",
    empty: ["Nothing is being made right now", "When a creator claims an idea, it shows here with a 7-day countdown."],
  },
  {
    id: "made",
    label: "Made",
    sort: "new",
    status: "made",
    empty: ["No ideas have shipped yet", "Games made from player ideas will show here with a link to play them."],
  },
] as const;

interface Props {
  filter: string;
  onTab(filter: string): void;
  onIdea(id: string): void;
  onPost(): void;
}

export function BoardView({ filter, onTab, onIdea, onPost }: Props) {
  const { client, connected } = useStoreServices();
  const tab = BOARD_TABS.find((candidate) => candidate.id === filter) ?? BOARD_TABS[0];
  const [ideas, setIdeas] = useState<readonly Idea[] | null>(null);
  const [cursor, setCursor] = useState<string | null>(null);
  const [failed, setFailed] = useState(false);
  const [attempt, setAttempt] = useState(0);
  // A first page runs in place of the read in flight, and a next page after it; the board says what failed.
  const runner = useLocalRunner({ failureText: () => null });
  const loading = runner.isPending("page");

  const load = async (from: string | null) => {
    const read = async () => {
      const reply = await ideaClient(client).list(tab.sort, tab.status, from);
      if (reply?.kind !== "page") throw new Error("Unexpected reply");
      return reply;
    };
    const outcome = await (from === null ? runner.latest("page", read) : runner.run("page", read));
    if (outcome.ok) {
      const reply = outcome.value;
      setIdeas((shown) => (from === null || shown === null ? reply.items : [...shown, ...reply.items]));
      setCursor(reply.nextCursor);
      setFailed(false);
    } else if ("error" in outcome) setFailed(true);
  };

  useEffect(() => {
    setIdeas(null);
    setCursor(null);
    setFailed(false);
    runner.drop("page");
    if (connected) void load(null);
    return () => runner.drop("page");
  }, [client, connected, tab.id, attempt]);

  return (
    <div class="ideas-board">
      <header class="ideas-head">
        <div>
          <h1>Idea Board</h1>
          <p class="ideas-lead">
            Game ideas from players. Like the ones you want to play; creators claim an idea and have 7 days to make it.
          </p>
        </div>
        <button type="button" class="button button-primary" onClick={onPost}>
          Post an idea
        </button>
      </header>
      <div role="tablist" aria-label="Idea lists" class="ideas-tabs">
        {BOARD_TABS.map((candidate) => (
          <button
            key={candidate.id}
            type="button"
            role="tab"
            aria-selected={candidate.id === tab.id}
            class="filter-chip"
            onClick={() => onTab(candidate.id)}
          >
            {candidate.label}
          </button>
        ))}
      </div>
      <section aria-label={`${tab.label} ideas`}>
        {failed && (ideas === null || ideas.length === 0) ? (
          <StoreState title="Ideas are resting" body="The Idea Board couldn’t load. Try again in a moment.">
            <button type="button" class="button" onClick={() => setAttempt((n) => n + 1)}>
              Try again
            </button>
          </StoreState>
        ) : ideas === null ? (
          <GamesSkeleton count={8} />
        ) : ideas.length === 0 ? (
          <StoreState title={tab.empty[0]} body={tab.empty[1]} />
        ) : (
          <>
            <IdeaGrid ideas={ideas} onOpen={onIdea} />
            {cursor !== null ? (
              <button type="button" class="button ideas-more" disabled={loading} onClick={() => void load(cursor)}>
                {loading ? "Loading…" : "Load more ideas"}
              </button>
            ) : null}
          </>
        )}
      </section>
    </div>
  );
}
