// Behind the update panel: the looping film (or its poster), fade, glow and wash layers, the text art
// while the update progresses, and a vignette.

import { useEffect, useRef, useState } from "preact/hooks";
import { artFrame } from "./text-art";

export const POSTER = new URL("./art/update-flowers.jpg", import.meta.url).href;
const FILM_RATE = 0.75;
const ART_SPEED = 1;

function useFilm(): string | null {
  const [film, setFilm] = useState<string | null>(null);
  useEffect(() => {
    let address: string | null = null;
    let open = true;
    import("./update-film")
      .then(({ updateFilm }) => {
        address = updateFilm();
        if (open) setFilm(address);
        else if (address) URL.revokeObjectURL(address);
      })
      .catch(() => undefined);
    return () => {
      open = false;
      if (address) URL.revokeObjectURL(address);
    };
  }, []);
  return film;
}

function BackdropFilm() {
  const film = useFilm();
  const video = useRef<HTMLVideoElement>(null);
  const slow = () => {
    if (video.current) video.current.playbackRate = FILM_RATE;
  };
  useEffect(slow, [film]);
  return (
    <video
      ref={video}
      class="update-film"
      src={film ?? undefined}
      poster={POSTER}
      autoplay
      muted
      loop
      playsInline
      preload="auto"
      aria-hidden="true"
      onLoadedMetadata={slow}
      onCanPlay={slow}
    />
  );
}

function TextArt({ step }: { step: number }) {
  const block = useRef<HTMLPreElement>(null);
  const begun = useRef(performance.now());
  useEffect(() => {
    let frame = 0;
    const draw = (time: number) => {
      const seconds = Math.max(0, time - begun.current) / 1000;
      if (block.current) block.current.textContent = artFrame(seconds * ART_SPEED, step);
      frame = requestAnimationFrame(draw);
    };
    frame = requestAnimationFrame(draw);
    return () => cancelAnimationFrame(frame);
  }, [step]);
  return <pre ref={block} class="update-text-art" aria-hidden="true" />;
}

/** `artStep`: the current step while the progress view shows, else null (no text art). */
export function UpdateBackdrop({ artStep }: { artStep: number | null }) {
  return (
    <div class="update-backdrop" aria-hidden="true">
      <BackdropFilm />
      <div class="update-fade" />
      <div class="update-glow" />
      <div class="update-wash" />
      {artStep !== null ? <TextArt step={artStep} /> : null}
      <div class="update-vignette" />
    </div>
  );
}
