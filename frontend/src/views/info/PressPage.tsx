// The press page: the contact, the boilerplate and facts, and the way to the logos and images.

import "./info.css";
import type { ViewProps } from "../../kit/view-types";
import { useShell } from "../../shell/services";
import { CopyButton } from "../../kit/CopyButton";
import { SHARE_IMAGE, WHITE_WORDMARK } from "./brand-art";
import { BOILERPLATE, factDestination, KIT_SIZE, PRESS_ADDRESS, PRESS_FACTS, type PressFact } from "./brand-content";
import { InfoSection, Outbound, useOpeningPlace } from "./info-parts";

function Fact({ fact }: { fact: PressFact }) {
  const destination = factDestination(fact);
  return (
    <div class="info-press-fact">
      <dt>{fact.label}</dt>
      <dd>{destination ? <Outbound destination={destination}>{fact.value}</Outbound> : fact.value}</dd>
    </div>
  );
}

export function PressPage({ route }: ViewProps) {
  const { client, navigate } = useShell();
  useOpeningPlace(route, null);
  const copy = (text: string) => client.bridge.host.writeClipboard(text);
  return (
    <article class="info-page press-page">
      <header class="info-header info-press-header">
        <div>
          <h1 class="page-title">Press</h1>
          <p class="info-lead">News, facts and assets for writing about Orlume Games.</p>
          <Outbound destination="press_email" look="primary">
            Email {PRESS_ADDRESS}
          </Outbound>
        </div>
        <img class="info-press-featured" src={SHARE_IMAGE} width={1200} height={630} alt="Orlume Games" />
      </header>
      <InfoSection id="press-about" title="About Orlume Games.">
        <div class="info-grid info-grid-two">
          <div class="info-card">
            <h3>Boilerplate</h3>
            <blockquote class="info-press-boilerplate">{BOILERPLATE}</blockquote>
            <CopyButton text={BOILERPLATE} copy={copy} label="Copy text" />
          </div>
          <dl class="info-card info-press-facts">
            {PRESS_FACTS.map((fact) => (
              <Fact key={fact.label} fact={fact} />
            ))}
          </dl>
        </div>
      </InfoSection>
      <InfoSection
        id="press-assets"
        title="Logos and images."
        text="The logo, colors, banners and share images, ready to use."
      >
        <div class="info-grid info-grid-two">
          <div class="info-card">
            <div class="info-tile is-dark">
              <img src={WHITE_WORDMARK} width={440} height={64} alt="Orlume Games white wordmark" />
            </div>
            <h3>Brand kit</h3>
            <p>Wordmarks, the sun, colors, type and how to use them.</p>
            <div class="info-links">
              <button type="button" class="text-link" onClick={() => navigate("brand")}>
                See the brand kit
              </button>
              <Outbound destination="brand_kit">Download brand kit</Outbound>
            </div>
          </div>
          <div class="info-card">
            <img class="info-picture" src={SHARE_IMAGE} width={1200} height={630} alt="Orlume Games share image" />
            <h3>Banners and share images</h3>
            <p>{`Sized for each profile and for link previews. All in the zip, ${KIT_SIZE}.`}</p>
            <div class="info-links">
              <button type="button" class="text-link" onClick={() => navigate("brand", { filter: "images" })}>
                See all images
              </button>
              <Outbound destination="share_image">Download share image</Outbound>
            </div>
          </div>
        </div>
      </InfoSection>
    </article>
  );
}
