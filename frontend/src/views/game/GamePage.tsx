// The game page: one game of the catalogue with its media, action box, updates, description, player
// score and comments, a rail of facts and shelves of related games. It shows the catalogue's copy of
// the game at once and the detail's sections once the detail is read.

import { useEffect, useState } from "preact/hooks";
import type { Game } from "../../native/store-records";
import { addRecentGame } from "../../shell/recent-games";
import type { Route } from "../../shell/route";
import { stageText } from "../../kit/GameCard";
import { tagLabel } from "../../kit/game-rules";
import { useStoreServices, type StoreServices } from "../../kit/store-services";
import { GamesSkeleton, LinkButton, StoreState } from "../../kit/StoreStates";
import { availabilityText } from "../../kit/game-texts";
import { type CatalogueView, type ReportSubject, useViewParts } from "../../kit/view-parts";
import { ActionBox } from "./ActionBox";
import { isPaid } from "./action-box";
import { Comments } from "./Comments";
import { Gallery } from "./Gallery";
import type { GameDetail } from "./game-records";
import "./game-page.css";
import { PlayerScore } from "./PlayerScore";
import { Rail } from "./Rail";
import { RelatedShelves } from "./RelatedShelves";
import { TitleActions } from "./TitleActions";
import { Updates } from "./Updates";
import { useGameDetail } from "./use-game-detail";
import { useGameMarks } from "./use-game-marks";

interface Props {
  route: Route;
  catalogue: CatalogueView;
  onClose(): void;
  /** A tag chosen on the page (breadcrumb, rail). */
  onTag(tag: string): void;
}

const matches = (reference: string) => (game: Game) =>
  game.id === reference || (!!game.slug && game.slug === reference);

export function GamePage({ route, catalogue, onClose, onTag }: Props) {
  const services = useStoreServices();
  const reference = route.game ?? "";
  const { detail, failed, reload } = useGameDetail(services, reference);
  const game = detail?.game ?? catalogue.items.find(matches(reference)) ?? null;
  useEffect(() => window.scrollTo?.({ top: 0 }), [game?.id]);

  if (!game) {
    if (!catalogue.loading && (catalogue.failed || !services.connected || failed)) {
      const body =
        failed && !catalogue.failed && services.connected
          ? "Nothing is ready to show yet. This game isn’t published here."
          : "This game isn’t available right now. You can still browse other games and return here later.";
      return (
        <StoreState title="Game" body={body}>
          <button type="button" class="button" onClick={onClose}>
            Browse games
          </button>
        </StoreState>
      );
    }
    return <GamesSkeleton count={4} />;
  }
  return (
    <ShownGame
      key={game.id}
      game={game}
      detail={detail}
      route={route}
      services={services}
      catalogue={catalogue}
      onClose={onClose}
      onTag={onTag}
      onReload={reload}
    />
  );
}

interface ShownProps {
  game: Game;
  detail: GameDetail | null;
  route: Route;
  services: StoreServices;
  catalogue: CatalogueView;
  onClose(): void;
  onTag(tag: string): void;
  onReload(): void;
}

function ShownGame({ game, detail, route, services, catalogue, onClose, onTag: setTag, onReload }: ShownProps) {
  const { shell, recorder, device, player } = services;
  const marks = useGameMarks(services, game.id);
  const [report, setReport] = useState<ReportSubject | null>(null);
  const parts = useViewParts();
  const invite = parts.social.useInvite();
  useEffect(() => {
    if (route.via === "link") recorder.arriveDirectly(game.id);
    recorder.view(game.id);
    addRecentGame(game.id, game.title);
  }, [recorder, game.id]);

  // A related game stays on the same list entry's view, so closing it still finds that list.
  const openGame = (other: Game) =>
    shell.navigate(route.page, {
      tag: route.tag,
      query: route.query,
      platform: route.platform,
      filter: route.filter,
      game: other.id,
    });
  const askReport = (subject: ReportSubject, signInTitle: string) => {
    if (player === null) shell.requestSignIn({ title: signInTitle, then: () => setReport(subject) });
    else setReport(subject);
  };
  const reportGame = () =>
    askReport(
      { kind: "game", id: game.id, label: "game", excerpt: `Tell us what’s wrong with ${game.title}.` },
      "Sign in to report this game",
    );
  const stage = stageText(game);
  const firstTag = game.tags[0];
  const { ReportDialog } = parts.social;
  const { ContentRail } = parts.shop;
  const { RemixBlock } = parts.mods;

  return (
    <article class="game-page">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <LinkButton onClick={onClose}>All Games</LinkButton>
        {firstTag ? (
          <>
            <span aria-hidden="true">›</span>
            <LinkButton onClick={() => setTag(firstTag)}>{tagLabel(firstTag)}</LinkButton>
          </>
        ) : null}
        <span aria-hidden="true">›</span>
        <span>{game.title}</span>
      </nav>
      <header class="game-title-row">
        <div>
          <h1 class="page-title">{game.title}</h1>
          <p class="game-subtitle">{game.subtitle}</p>
          {stage ? <span class="chip chip-stage">{stage}</span> : null}
        </div>
        <TitleActions
          game={game}
          services={services}
          marks={marks}
          publicLikes={detail?.likes ?? null}
          onReport={reportGame}
        />
      </header>
      <div class="game-columns">
        <div class="game-main">
          <Gallery game={game} trailers={detail?.trailers ?? []} services={services} onTrailerExpired={onReload} />
          <section class="game-buy-box" aria-label={isPaid(game) ? `Buy ${game.title}` : `Play ${game.title}`}>
            <h2>{isPaid(game) ? `Buy ${game.title}` : `Play ${game.title}`}</h2>
            {game.inDevelopment ? (
              <p class="game-buy-note">
                In development. This game is an early version and may change a lot. Play it and tell the creator what
                you think.
              </p>
            ) : null}
            <AvailabilityNote game={game} detail={detail} services={services} />
            <ActionBox game={game} webPlayable={detail?.webPlayable ?? false} services={services} marks={marks} />
            <button type="button" class="button" onClick={() => invite(game)}>
              Invite friends
            </button>
            {game.spinnable && !game.upcoming ? <RemixBlock game={game} /> : null}
          </section>
          <ContentRail game={game} />
          {detail ? <Updates game={game} updates={detail.updates} services={services} /> : null}
          <section class="game-section" aria-label="About this game">
            <h2>About this game</h2>
            <p class="creator-text">{game.description}</p>
          </section>
          <PlayerScore rating={detail?.rating ?? null} />
          {detail ? <Comments game={game} first={detail.comments} services={services} report={askReport} /> : null}
        </div>
        <Rail game={game} detail={detail} onTag={setTag} onReport={reportGame} />
      </div>
      <RelatedShelves shown={game} detail={detail} catalogue={catalogue.items} services={services} open={openGame} />
      {report ? <ReportDialog subject={report} onClose={() => setReport(null)} /> : null}
    </article>
  );
}

function AvailabilityNote({
  game,
  detail,
  services,
}: {
  game: Game;
  detail: GameDetail | null;
  services: StoreServices;
}) {
  const note = availabilityText(game, services.device, detail?.webPlayable ?? false);
  return note ? <p class="notice">{note}</p> : null;
}
