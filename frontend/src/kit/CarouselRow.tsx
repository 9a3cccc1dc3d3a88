// A titled row of game cards that scrolls sideways, four to a view (three for deals), with page arrows
// and dots when it holds more than one page.

import { ChevronLeft, ChevronRight } from "lucide-preact";
import type { ComponentChildren } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";

export interface PageCount {
  readonly pages: number;
  readonly active: number;
}

/** Pages of a scroller: its scroll width over its visible width, and the page its offset is on. */
export function pageCount(scrollWidth: number, clientWidth: number, scrollLeft: number): PageCount {
  if (clientWidth <= 0) return { pages: 1, active: 0 };
  const pages = Math.max(1, Math.round(scrollWidth / clientWidth));
  return { pages, active: Math.min(pages - 1, Math.round(scrollLeft / clientWidth)) };
}

interface Props {
  title: string;
  /** The section's link ("See more", "See all", "Library"). */
  action?: ComponentChildren;
  perView?: 3 | 4;
  children: ComponentChildren;
}

export function SectionHeading({ title, action }: { title: string; action?: ComponentChildren }) {
  return (
    <div class="section-heading">
      <h2>{title}</h2>
      {action}
    </div>
  );
}

export function CarouselRow({ title, action, perView = 4, children }: Props) {
  const track = useRef<HTMLDivElement>(null);
  const [count, setCount] = useState<PageCount>({ pages: 1, active: 0 });

  useEffect(() => {
    const element = track.current;
    if (!element) return;
    const measure = () => setCount(pageCount(element.scrollWidth, element.clientWidth, element.scrollLeft));
    measure();
    element.addEventListener("scroll", measure, { passive: true });
    const resize = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    resize?.observe(element);
    return () => {
      element.removeEventListener("scroll", measure);
      resize?.disconnect();
    };
  }, []);

  const goTo = (page: number) => {
    const element = track.current;
    if (!element) return;
    const wrapped = (page + count.pages) % count.pages;
    element.scrollTo({ left: wrapped * element.clientWidth, behavior: "smooth" });
  };

  return (
    <section class="store-section carousel-row" aria-label={title}>
      <SectionHeading title={title} action={action} />
      <div class="carousel-track" data-per-view={perView} ref={track}>
        {children}
      </div>
      {count.pages > 1 ? (
        <div class="carousel-controls">
          <button
            type="button"
            class="icon-button"
            aria-label={`Previous ${title}`}
            onClick={() => goTo(count.active - 1)}
          >
            <ChevronLeft size={18} aria-hidden="true" />
          </button>
          <div class="carousel-dots">
            {Array.from({ length: count.pages }, (_, page) => (
              <button
                type="button"
                key={page}
                class="carousel-dot"
                aria-label={`${title}, page ${page + 1} of ${count.pages}`}
                aria-current={page === count.active ? "true" : undefined}
                onClick={() => goTo(page)}
              />
            ))}
          </div>
          <button type="button" class="icon-button" aria-label={`Next ${title}`} onClick={() => goTo(count.active + 1)}>
            <ChevronRight size={18} aria-hidden="true" />
          </button>
        </div>
      ) : null}
    </section>
  );
}
