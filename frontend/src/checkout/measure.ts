// Reports the dialog's height to the presenter, which sizes its panel to it.

export const VERTICAL_PADDING = 40; // 12 px above the dialog, 28 px below

export function dialogElement(doc: Document): HTMLElement | null {
  return doc.querySelector<HTMLElement>("body.checkout-overlay .item-detail");
}

/** Measures now, on every size change and once the fonts have loaded; returns the stop function. */
export function watchHeight(doc: Document, report: (height: number) => void): () => void {
  const element = dialogElement(doc);
  if (!element) return () => undefined;
  let stopped = false;
  const measure = () => {
    if (!stopped) report(Math.ceil(element.scrollHeight + VERTICAL_PADDING));
  };
  measure();
  const observer = typeof ResizeObserver === "function" ? new ResizeObserver(measure) : undefined;
  observer?.observe(element);
  doc.fonts?.ready.then(measure, () => undefined);
  return () => {
    stopped = true;
    observer?.disconnect();
  };
}
