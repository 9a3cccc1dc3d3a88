// A jam's card on the upcoming page, and the state pill it shares with the jam page.

import { cardText, jamState, PILLS, type Jam } from "./jams";
import { JamImage } from "./jam-art";

export function StatePill({ jam, now }: { jam: Jam; now: number }) {
  const pill = PILLS[jamState(jam, now)];
  return <span class={`pill ${pill.live ? "pill-live" : ""}`}>{pill.text}</span>;
}

export function JamCard({ jam, now, onOpen }: { jam: Jam; now: number; onOpen(): void }) {
  return (
    <button type="button" class="card-button jam-card" onClick={onOpen}>
      <span class="jam-card-art">
        <JamImage path={jam.cardUrl} alt={`Theme: ${jam.theme}`} />
      </span>
      <span class="jam-card-body">
        <StatePill jam={jam} now={now} />
        <span class="jam-card-title">{jam.title}</span>
        <span class="jam-card-text">{cardText(jam, now)}</span>
      </span>
    </button>
  );
}
