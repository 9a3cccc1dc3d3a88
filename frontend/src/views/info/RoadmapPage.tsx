// The roadmap: a header with a jump list, one section per stage, numbered item cards and a footnote.

import "./info.css";
import { ILLUSTRATIONS } from "../../design/illustrations";
import type { ViewProps } from "../../kit/view-types";
import { ENGINE_ADDRESS } from "./brand-content";
import { Outbound, useOpeningPlace } from "./info-parts";
import {
  isLive,
  itemNumber,
  ROADMAP,
  ROADMAP_FOOTNOTE,
  ROADMAP_LEAD,
  ROADMAP_TITLE,
  type RoadmapSection,
  type RoadmapStatus,
} from "./roadmap-content";

const sectionId = (section: RoadmapSection) => `roadmap-${section.id}`;
const liveClass = (status: RoadmapStatus) => (isLive(status) ? "is-live" : "is-planned");

function jumpTo(section: RoadmapSection) {
  document.getElementById(sectionId(section))?.scrollIntoView({ behavior: "smooth", block: "start" });
}

function Section({ section, index }: { section: RoadmapSection; index: number }) {
  return (
    <section
      class="info-section roadmap-section"
      id={sectionId(section)}
      aria-labelledby={`${sectionId(section)}-heading`}
    >
      <span class={`info-pill ${liveClass(section.status)}`}>{section.label}</span>
      <h2 id={`${sectionId(section)}-heading`}>{section.title}</h2>
      <p class="info-section-text">{section.description}</p>
      <ol class="info-grid roadmap-items">
        {section.items.map((item, itemIndex) => (
          <li key={item.title} class="info-card roadmap-item">
            <div class="info-roadmap-item-top">
              <span class="info-roadmap-number">{itemNumber(index, itemIndex)}</span>
              <span class={`info-roadmap-status ${liveClass(section.status)}`}>{section.status}</span>
            </div>
            {item.art ? (
              <div class="info-roadmap-art">
                {item.art.map((name) => (
                  <img key={name} src={ILLUSTRATIONS[name]} width={56} height={56} alt="" />
                ))}
              </div>
            ) : null}
            <h3>{item.title}</h3>
            <p>{item.description}</p>
            <ul class="info-roadmap-points">
              {item.points.map((point) => (
                <li key={point}>{point}</li>
              ))}
            </ul>
            {item.engineLink ? <Outbound destination="orlume_engine">{ENGINE_ADDRESS}</Outbound> : null}
          </li>
        ))}
      </ol>
    </section>
  );
}

export function RoadmapPage({ route }: ViewProps) {
  useOpeningPlace(route, null);
  return (
    <article class="info-page roadmap-page">
      <header class="info-header">
        <h1 class="page-title">{ROADMAP_TITLE}</h1>
        <p class="info-lead">{ROADMAP_LEAD}</p>
        <nav class="info-roadmap-jumps" aria-label="Roadmap sections">
          {ROADMAP.map((section) => (
            <button key={section.id} type="button" class="button" onClick={() => jumpTo(section)}>
              <span class={`info-status-dot ${liveClass(section.status)}`} aria-hidden="true" />
              {section.title}
            </button>
          ))}
        </nav>
      </header>
      {ROADMAP.map((section, index) => (
        <Section key={section.id} section={section} index={index} />
      ))}
      <footer class="info-footer">
        <p>{ROADMAP_FOOTNOTE}</p>
        <Outbound destination="developers">Publishing a game? See the developer page</Outbound>
      </footer>
    </article>
  );
}
