// The upcoming page: the weekly game jams and the games being made on Orlume; with a jam's slug, that
// jam's page.

import { useEffect, useRef } from "preact/hooks";
import { storeContext } from "../../../client/store-event-recorder";
import type { ViewProps } from "../../../kit/view-types";
import { GameCard } from "../../../kit/GameCard";
import { useStoreServices } from "../../../kit/store-services";
import { GamesSkeleton, StoreState } from "../../../kit/StoreStates";
import { JamCard } from "./JamCard";
import { JamPage } from "./JamPage";
import { JAM_FORMAT_TEXT, JAMS, orderedJams } from "./jams";
import { useDevelopmentList } from "./use-development-list";

type Tab = "jams" | "development";

export function UpcomingPage({ route }: ViewProps) {
  if (route.game !== null) return <JamPage slug={route.game} />;
  return <Upcoming tab={route.filter === "development" ? "development" : "jams"} />;
}

/** The page with its tab, which the route's `filter` keeps ("development", else empty for the jams). */
function Upcoming({ tab }: { tab: Tab }) {
  const services = useStoreServices();
  const { shell, recorder } = services;
  const sections = { jams: useRef<HTMLElement>(null), development: useRef<HTMLElement>(null) };
  const list = useDevelopmentList(services);
  const now = Date.now();
  const jams = orderedJams(JAMS, now);
  const browse = (
    <button type="button" class="button" onClick={() => shell.navigate("discover")}>
      Browse games
    </button>
  );

  const scrolledOnce = useRef(false);
  useEffect(() => {
    if (list === null || scrolledOnce.current) return;
    scrolledOnce.current = true;
    if (tab === "development") sections.development.current?.scrollIntoView({ block: "start" });
  }, [list]);

  const choose = (next: Tab) => {
    shell.amendRoute({ filter: next === "development" ? "development" : "" });
    sections[next].current?.scrollIntoView({ behavior: "smooth", block: "start" });
  };

  return (
    <div class="store-upcoming">
      <header class="store-upcoming-header">
        <h1 class="page-title">Upcoming</h1>
        <p class="lead">The game jams you can play and enter, and the games being made on Orlume.</p>
        <nav class="store-segmented" aria-label="Upcoming">
          <button type="button" class="nav-link" aria-pressed={tab === "jams"} onClick={() => choose("jams")}>
            Game jams
          </button>
          <button
            type="button"
            class="nav-link"
            aria-pressed={tab === "development"}
            onClick={() => choose("development")}
          >
            In development
          </button>
        </nav>
      </header>
      <section class="store-section" aria-labelledby="upcoming-jams" ref={sections.jams}>
        <h2 id="upcoming-jams">Game jams</h2>
        <p class="store-section-lead">{JAM_FORMAT_TEXT}</p>
        {jams.length > 0 ? (
          <div class="store-jam-grid">
            {jams.map((jam) => (
              <JamCard
                key={jam.slug}
                jam={jam}
                now={now}
                onOpen={() => shell.navigate("upcoming", { game: jam.slug })}
              />
            ))}
          </div>
        ) : (
          <StoreState title="No game jams yet." body="Game jams show here when they are announced.">
            {browse}
          </StoreState>
        )}
      </section>
      <section class="store-section" aria-labelledby="upcoming-development" ref={sections.development}>
        <h2 id="upcoming-development">In development</h2>
        <p class="store-section-lead">
          Games being made right now. Try early versions and tell the creators what you think.
        </p>
        {list === null ? (
          <GamesSkeleton />
        ) : list.games.length > 0 ? (
          <div class="store-game-grid">
            {list.games.map((game, index) => (
              <GameCard
                key={game.id}
                game={game}
                onOpen={() => {
                  recorder.open(game.id, storeContext("browse", "upcoming:development", index));
                  shell.navigate("discover", { game: game.id });
                }}
              />
            ))}
          </div>
        ) : list.failed ? (
          <StoreState title="These games couldn’t load." body="Try again in a moment. Released games still work.">
            {browse}
          </StoreState>
        ) : (
          <StoreState title="Nothing in development yet." body="Games being made and games coming soon show here.">
            {browse}
          </StoreState>
        )}
      </section>
    </div>
  );
}
