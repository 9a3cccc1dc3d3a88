// What the three information pages share: the website opener every outbound control goes through,
// the outbound control itself, and scrolling a page's opening place into view.

import type { ComponentChildren } from "preact";
import { ExternalLink } from "lucide-preact";
import { useEffect } from "preact/hooks";
import { displayMessage } from "../../client/native-error";
import type { WebsiteDestination } from "../../native/records";
import { useShell } from "../../shell/services";

/** Opens a named website destination; a refusal shows as the page's error. */
export function useWebsite(): (destination: WebsiteDestination) => void {
  const { client, showError } = useShell();
  return (destination) =>
    void client.openWebsite(destination).catch((error: unknown) => showError(displayMessage(error)));
}

type Look = "link" | "button" | "primary";
const LOOKS: Record<Look, string> = {
  link: "text-link info-outbound",
  button: "button",
  primary: "button button-primary",
};

/** A control that leaves the application for `destination`, marked with the outbound icon. */
export function Outbound({
  destination,
  look = "link",
  children,
}: {
  destination: WebsiteDestination;
  look?: Look;
  children: ComponentChildren;
}) {
  const open = useWebsite();
  return (
    <button type="button" class={LOOKS[look]} onClick={() => open(destination)}>
      {children}
      <ExternalLink size={14} aria-label="Opens in your browser" />
    </button>
  );
}

/**
 * Scrolls to the element with `id` when given, else to the top, each time `route` changes. A frame
 * later, so it follows the app's own scroll to the top of a newly opened page.
 */
export function useOpeningPlace(route: unknown, id: string | null) {
  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      const target = id ? document.getElementById(id) : null;
      if (target) target.scrollIntoView({ block: "start", behavior: "instant" });
      else window.scrollTo({ top: 0, behavior: "instant" });
    });
    return () => cancelAnimationFrame(frame);
  }, [route, id]);
}

export function InfoSection({
  id,
  title,
  text,
  children,
}: {
  id: string;
  title: string;
  text?: string;
  children: ComponentChildren;
}) {
  const heading = `${id}-heading`;
  return (
    <section class="info-section" id={id} aria-labelledby={heading}>
      <h2 id={heading}>{title}</h2>
      {text ? <p class="info-section-text">{text}</p> : null}
      {children}
    </section>
  );
}
