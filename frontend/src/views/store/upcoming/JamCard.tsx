// A jam's card on the upcoming page, and the state pill it shares with the jam page.

import { cardText, jamState, PILLS, type Jam } from "./jams";
import { JamImage } from "./jam-art";

export function StatePill({ jam, now }: { jam: Jam; now: number }) {
  const pill = PILLS[jamState(jam, now)];
  return <span class={`store-pill ${pill.live ? "store-pill-live" : ""}`}>{pill.text}</span>;
}

export function JamCard({ jam, now, onOpen }: { jam: Jam; now: number; onOpen(): void }) {
  return (
    <button type="button" class="store-card-button store-jam-card" onClick={onOpen}>
      <span class="store-jam-card-art">
        <JamImage path={jam.cardUrl} alt={`Theme: ${jam.theme}`} />
      </span>
      <span class="store-jam-card-body">
        <StatePill jam={jam} now={now} />
        <span class="store-jam-card-title">{jam.title}</span>
        <span class="store-jam-card-text">{cardText(jam, now)}</span>
      </span>
    </button>
  );
}
