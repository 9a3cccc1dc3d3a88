// One jam's page: its state, theme, times, prize and basics, and the two ways to the website, where
// entries are played and submitted.

import { ExternalLink } from "lucide-preact";
import { useEffect } from "preact/hooks";
import { displayMessage } from "../../../client/native-error";
import type { WebsiteDestination } from "../../../native/records";
import { useStoreServices } from "../../../kit/store-services";
import { LinkButton, StoreState } from "../../../kit/StoreStates";
import { JamImage } from "./jam-art";
import { StatePill } from "./JamCard";
import { DEFAULT_BASICS, findJam, JAM_FORMAT_TEXT, jamState, statusLine } from "./jams";

export function JamPage({ slug }: { slug: string }) {
  const { client, shell } = useStoreServices();
  const jam = findJam(slug);
  useEffect(() => window.scrollTo({ top: 0, behavior: "instant" }), [slug]);
  const backToJams = () => shell.navigate("upcoming", { filter: "jams" });
  const openWebsite = (destination: WebsiteDestination) =>
    client.openWebsite(destination).catch((error: unknown) => shell.showError(displayMessage(error)));

  if (!jam) {
    return (
      <StoreState title="This jam isn’t listed." body="Other game jams are still on Upcoming.">
        <button type="button" class="button" onClick={backToJams}>
          Game jams
        </button>
      </StoreState>
    );
  }
  const now = Date.now();
  const leaving = <ExternalLink size={15} aria-label="Opens in your browser" />;
  return (
    <article class="store-jam-page">
      <nav class="breadcrumb" aria-label="Breadcrumb">
        <LinkButton onClick={backToJams}>Game jams</LinkButton>
      </nav>
      <div class="store-jam-page-art">
        <JamImage path={jam.cardUrl} alt={`Theme: ${jam.theme}`} />
      </div>
      <StatePill jam={jam} now={now} />
      <h1 class="page-title">{jam.title}</h1>
      <p class="store-jam-theme">Theme: {jam.theme}</p>
      <p class="store-jam-status">{statusLine(jam, now)}</p>
      <p class="jam-prize">{jam.prize}</p>
      <p class="store-jam-format">{JAM_FORMAT_TEXT}</p>
      <h2>The basics</h2>
      <ul class="store-jam-basics">
        {(jam.basics ?? DEFAULT_BASICS).map((rule) => (
          <li key={rule}>{rule}</li>
        ))}
      </ul>
      <div class="store-jam-actions">
        <button type="button" class="button button-primary" onClick={() => openWebsite({ jam: { slug: jam.slug } })}>
          {jamState(jam, now) === "open" ? "Play entries and submit" : "Play the entries"}
          {leaving}
        </button>
        <button type="button" class="text-link" onClick={() => openWebsite("jam_rules")}>
          Game jam rules {leaving}
        </button>
      </div>
    </article>
  );
}
