// The home page's jam band: the first open jam, while one is open.

import { JAMS, bandText, openJam } from "./jams";
import { JamImage } from "./jam-art";

export function JamBand({ onJam, now = Date.now() }: { onJam(slug: string): void; now?: number }) {
  const jam = openJam(JAMS, now);
  if (!jam) return null;
  return (
    <section class="store-section store-jam-band" aria-label={jam.title}>
      <JamImage path={jam.artUrl} alt="" class="store-jam-band-art" />
      <div class="store-jam-band-copy">
        <h2>{jam.title}</h2>
        <p>{bandText(jam)}</p>
        <button type="button" class="button button-primary" onClick={() => onJam(jam.slug)}>
          See the jam
        </button>
      </div>
    </section>
  );
}
