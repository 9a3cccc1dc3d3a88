// The brand kit: the logo files, colors, type, banners and share images, the logo rules and the press contact.

import "./info.css";
import { Check } from "lucide-preact";
import { useState } from "preact/hooks";
import { OrlumeMark } from "../../design/marks";
import type { ViewProps } from "../../kit/view-types";
import { useShell } from "../../shell/services";
import { BLACK_WORDMARK, previewOf, WHITE_WORDMARK } from "./brand-art";
import {
  BRAND_IMAGES,
  brandFile,
  COLORS,
  KIT_SIZE,
  LOGO_CARDS,
  LOGO_RULES,
  type LogoCard,
  PRESS_ADDRESS,
  sizeText,
  TYPE_FAMILIES,
} from "./brand-content";
import { InfoSection, Outbound, useOpeningPlace } from "./info-parts";

export const IMAGES_SECTION = "brand-images";

function LogoPreview({ card }: { card: LogoCard }) {
  const alt = `Orlume Games ${card.title.toLowerCase()}`;
  if (card.preview === "sun") {
    return (
      <span class="info-brand-sun" role="img" aria-label={alt}>
        <OrlumeMark size={72} />
      </span>
    );
  }
  return <img src={card.preview === "white" ? WHITE_WORDMARK : BLACK_WORDMARK} width={440} height={64} alt={alt} />;
}

function ColorCard({ name, hex, use }: (typeof COLORS)[number]) {
  const { client } = useShell();
  const [copied, setCopied] = useState(false);
  const copy = () =>
    void client.bridge.host.writeClipboard(hex).then(
      () => setCopied(true),
      () => undefined,
    );
  return (
    <li>
      <button type="button" class="info-card info-brand-color" onClick={copy}>
        <span class="info-brand-swatch" style={{ background: hex }} aria-hidden="true" />
        <span class="info-brand-color-name">{name}</span>
        <span class="info-brand-hex">{hex}</span>
        <span class="info-brand-color-use">{use}</span>
        <span class="info-brand-copy" aria-live="polite">
          {copied ? (
            <>
              <Check size={14} aria-hidden="true" /> Copied
            </>
          ) : (
            "Copy hex"
          )}
        </span>
      </button>
    </li>
  );
}

export function BrandPage({ route }: ViewProps) {
  const { navigate } = useShell();
  useOpeningPlace(route, route.filter === "images" ? IMAGES_SECTION : null);
  return (
    <article class="info-page brand-page">
      <header class="info-header">
        <h1 class="page-title">Brand kit</h1>
        <p class="info-lead">Logos, banners and images for Orlume Games.</p>
        <div class="info-links">
          <Outbound destination="brand_kit" look="primary">
            Download everything
          </Outbound>
          <span class="info-note">{`ZIP, ${KIT_SIZE}`}</span>
        </div>
      </header>
      <InfoSection
        id="brand-logo"
        title="Logo."
        text="The sun and the Orlume Games wordmark. Use the white wordmark on dark backgrounds and the black one on light."
      >
        <ul class="info-grid">
          {LOGO_CARDS.map((card) => (
            <li key={card.title} class="info-card">
              <div class={`info-tile is-${card.tone}`}>
                <LogoPreview card={card} />
              </div>
              <h3>{card.title}</h3>
              <p>{card.text}</p>
              <div class="info-links">
                {card.files.map((file) => (
                  <Outbound key={file.path} destination={brandFile(file.path)}>
                    {file.label}
                  </Outbound>
                ))}
              </div>
            </li>
          ))}
        </ul>
      </InfoSection>
      <InfoSection
        id="brand-colors"
        title="Colors."
        text="Black and white first. Color comes from the games. Click a color to copy it."
      >
        <ul class="info-grid">
          {COLORS.map((color) => (
            <ColorCard key={color.hex} {...color} />
          ))}
        </ul>
      </InfoSection>
      <InfoSection
        id="brand-type"
        title="Typography."
        text="One family: Geist. Big, bold and tight for headlines; regular for reading."
      >
        <ul class="info-grid info-grid-two">
          {TYPE_FAMILIES.map(({ family, text, mono }) => (
            <li key={family} class="info-card">
              <span class={mono ? "info-brand-sample is-mono" : "info-brand-sample"} aria-hidden="true">
                Aa
              </span>
              <h3>{family}</h3>
              <p>{text}</p>
              <Outbound destination="geist">{`Get ${family}`}</Outbound>
            </li>
          ))}
        </ul>
      </InfoSection>
      <InfoSection
        id={IMAGES_SECTION}
        title="Banners and share images."
        text="Sized for each profile and for link previews."
      >
        <ul class="info-grid">
          {BRAND_IMAGES.map((image) => (
            <li key={image.file} class="info-card">
              <img
                class="info-picture"
                src={previewOf(image)}
                width={image.width}
                height={image.height}
                loading="lazy"
                alt=""
              />
              <h3>{image.title}</h3>
              <p class="info-note">{sizeText(image)}</p>
              <Outbound destination={brandFile(`${image.folder}/${image.file}`)}>Download</Outbound>
            </li>
          ))}
        </ul>
      </InfoSection>
      <InfoSection id="brand-rules" title="Using the logo.">
        <ol class="info-grid">
          {LOGO_RULES.map((rule) => (
            <li key={rule.title} class="info-card">
              <h3>{rule.title}</h3>
              <p>{rule.text}</p>
            </li>
          ))}
        </ol>
      </InfoSection>
      <InfoSection id="brand-press" title="Press.">
        <p>
          For press, write to <Outbound destination="press_email">{PRESS_ADDRESS}</Outbound>.
        </p>
        <div class="info-links">
          <button type="button" class="text-link" onClick={() => navigate("press")}>
            Press page
          </button>
          <Outbound destination="engine_brand">Orlume Engine brand kit</Outbound>
        </div>
      </InfoSection>
    </article>
  );
}
