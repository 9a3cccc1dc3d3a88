// A trailer on the gallery's stage: its poster behind it, playing at once muted and looping unless
// motion is reduced. Its first playback error asks for fresh links (they expire); a second one gives up.

import { Volume2, VolumeX } from "lucide-preact";
import { useRef, useState } from "preact/hooks";
import type { StoreServices } from "../../kit/store-services";
import { useArtwork } from "../../kit/use-artwork";
import type { Trailer } from "./game-records";

const reducedMotion = () => typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;

interface Props {
  trailer: Trailer;
  services: StoreServices;
  onExpired(): void;
}

export function TrailerPlayer({ trailer, services, onExpired }: Props) {
  const poster = useArtwork(services.artwork, trailer.poster);
  const video = useRef<HTMLVideoElement>(null);
  const [errors, setErrors] = useState(0);
  const [muted, setMuted] = useState(!reducedMotion());
  const [started, setStarted] = useState(!reducedMotion());

  if (errors >= 2) return <p class="game-trailer-failed">The trailer couldn’t play right now.</p>;

  const onError = () => {
    if (errors === 0) onExpired();
    setErrors((count) => count + 1);
  };
  const start = () => {
    setStarted(true);
    setMuted(false);
    void video.current?.play().catch(() => undefined);
  };

  return (
    <div class="game-trailer-player">
      {poster.source ? <img class="game-trailer-poster" src={poster.source} alt="" /> : null}
      <video
        ref={video}
        src={trailer.url}
        muted={muted}
        loop={!reducedMotion()}
        autoPlay={started}
        playsInline
        onError={onError}
      />
      {started ? (
        <button
          type="button"
          class="button icon-button game-trailer-sound"
          aria-label={muted ? "Turn sound on" : "Turn sound off"}
          onClick={() => setMuted(!muted)}
        >
          {muted ? <VolumeX size={16} aria-hidden="true" /> : <Volume2 size={16} aria-hidden="true" />}
        </button>
      ) : (
        <button type="button" class="button game-trailer-start" onClick={start}>
          Play trailer
        </button>
      )}
    </div>
  );
}
