// The gallery: trailers first, then screenshots (or the game's artwork), one on the stage with
// thumbnails below, and a full-screen dialog that steps through them with the arrow keys.

import { X } from "lucide-preact";
import { useEffect, useMemo, useState } from "preact/hooks";
import { useModal } from "../../kit/use-modal";
import type { Game } from "../../native/store-records";
import { ArtSlot, PathImage } from "../../kit/ArtSlot";
import type { StoreServices } from "../../kit/store-services";
import { useArtwork } from "../../kit/use-artwork";
import type { Trailer } from "./game-records";
import { TrailerPlayer } from "./TrailerPlayer";

type Media =
  | { kind: "trailer"; trailer: Trailer; number: number }
  | { kind: "image"; path: string; full: string; square: boolean };

interface Props {
  game: Game;
  trailers: readonly Trailer[];
  services: StoreServices;
  onTrailerExpired(): void;
}

function imagesOf(game: Game, square: ReadonlySet<string>): Media[] {
  const shots = game.screenshots?.length ? game.screenshots : game.artwork ? [game.artwork] : [];
  const images = shots.map((path, index) => ({
    kind: "image" as const,
    path,
    full: game.fullScreenshots?.[index] ?? path,
    square: square.has(path),
  }));
  // An icon among them goes last and is shown whole.
  return [...images.filter((image) => !image.square), ...images.filter((image) => image.square)];
}

function imageAlt(game: Game, media: Media, images: readonly Media[]): string {
  if (media.kind !== "image") return "";
  if (media.square) return `${game.title} icon`;
  return `${game.title} screenshot ${images.indexOf(media) + 1} of ${images.length}`;
}

export function Gallery({ game, trailers, services, onTrailerExpired }: Props) {
  const [square, setSquare] = useState<ReadonlySet<string>>(new Set());
  const [selected, setSelected] = useState(0);
  const [fullScreen, setFullScreen] = useState(false);
  const images = useMemo(() => imagesOf(game, square), [game, square]);
  const media: Media[] = [
    ...trailers.map((trailer, index) => ({ kind: "trailer" as const, trailer, number: index + 1 })),
    ...images,
  ];
  useEffect(() => setSelected(0), [trailers.length]);
  useEffect(
    () => void services.artwork.prefetch(images.map((image) => (image.kind === "image" ? image.full : ""))),
    [images],
  );

  const markSquare = (path: string) => (event: Event) => {
    const image = event.currentTarget as HTMLImageElement;
    if (image.naturalWidth > 0 && image.naturalWidth === image.naturalHeight && !square.has(path))
      setSquare(new Set([...square, path]));
  };
  const current = media[Math.min(selected, media.length - 1)];
  if (!current)
    return (
      <div class="game-gallery-stage">
        <ArtSlot game={game} slot="hero" />
      </div>
    );

  return (
    <section class="gallery" aria-label="Media">
      <div class="game-gallery-stage">
        {current.kind === "trailer" ? (
          // Keyed by its place, not its link: fresh links keep the player and the errors it counted.
          <TrailerPlayer
            key={current.number}
            trailer={current.trailer}
            services={services}
            onExpired={onTrailerExpired}
          />
        ) : (
          <button
            type="button"
            class={`plain-button game-gallery-image ${current.square ? "is-square" : ""}`}
            aria-label={`Open ${game.title} media full screen`}
            onClick={() => setFullScreen(true)}
          >
            <PathImage path={current.path} alt={imageAlt(game, current, images)} />
            <span class="game-gallery-hint">View full screen</span>
          </button>
        )}
      </div>
      {media.length > 1 ? (
        <div class="game-gallery-thumbs">
          {media.map((item, index) => (
            <button
              type="button"
              key={index}
              class={`plain-button game-gallery-thumb ${index === selected ? "is-selected" : ""}`}
              aria-label={
                item.kind === "trailer"
                  ? `Show trailer${trailers.length > 1 ? ` ${item.number}` : ""}`
                  : `Show image ${images.indexOf(item) + 1} of ${images.length}`
              }
              aria-pressed={index === selected}
              onClick={() => setSelected(index)}
            >
              {item.kind === "trailer" ? (
                <PathImage path={item.trailer.poster} />
              ) : (
                <ThumbImage path={item.path} onLoad={markSquare(item.path)} services={services} />
              )}
            </button>
          ))}
        </div>
      ) : null}
      {fullScreen ? (
        <FullScreen game={game} media={media} images={images} start={selected} onClose={() => setFullScreen(false)} />
      ) : null}
    </section>
  );
}

function ThumbImage({ path, onLoad, services }: { path: string; onLoad(event: Event): void; services: StoreServices }) {
  const art = useArtwork(services.artwork, path);
  return art.source ? <img src={art.source} alt="" onLoad={onLoad} /> : <span class="art-placeholder" />;
}

function FullScreen({
  game,
  media,
  images,
  start,
  onClose,
}: {
  game: Game;
  media: Media[];
  images: Media[];
  start: number;
  onClose(): void;
}) {
  const [index, setIndex] = useState(start);
  const step = (by: number) => setIndex((now) => (now + by + media.length) % media.length);
  const modal = useModal(onClose);
  const onKey = (event: KeyboardEvent) => {
    if (event.key === "ArrowRight") step(1);
    if (event.key === "ArrowLeft") step(-1);
  };
  const item = media[index]!;
  return (
    <dialog
      class="game-gallery-dialog"
      aria-label={`${game.title} · ${index + 1} / ${media.length}`}
      onKeyDown={onKey}
      {...modal}
    >
      <div class="game-gallery-dialog-bar">
        <span>
          {game.title} · {index + 1} / {media.length}
        </span>
        <button type="button" class="button" onClick={() => step(-1)}>
          Previous
        </button>
        <button type="button" class="button" onClick={() => step(1)}>
          Next
        </button>
        <button type="button" class="button icon-button" aria-label="Close" onClick={onClose}>
          <X size={16} aria-hidden="true" />
        </button>
      </div>
      {item.kind === "trailer" ? (
        <video src={item.trailer.url} controls autoPlay playsInline />
      ) : (
        <PathImage path={item.full} alt={imageAlt(game, item, images)} />
      )}
    </dialog>
  );
}
