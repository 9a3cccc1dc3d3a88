// While the dock is open beside the page, a control of the page that takes focus under the dock (the
// keyboard reaching "Buy" in the lower right) is scrolled up until it shows above the dock.

import type { RefObject } from "preact";
import { useEffect } from "preact/hooks";

const GAP = 16;

export function useFocusClearOfDock(dock: RefObject<HTMLElement>): void {
  useEffect(() => {
    let frame = 0;
    const onFocus = (event: FocusEvent) => {
      const target = event.target;
      if (!(target instanceof Element) || dock.current?.contains(target)) return;
      // After the browser's own scrolling to the focused control.
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => {
        const panel = dock.current;
        if (!panel || document.activeElement !== target) return;
        const place = target.getBoundingClientRect();
        const cover = panel.getBoundingClientRect();
        const under =
          place.bottom > cover.top && place.top < cover.bottom && place.right > cover.left && place.left < cover.right;
        if (under) window.scrollBy({ top: place.bottom - cover.top + GAP, behavior: "instant" });
      });
    };
    document.addEventListener("focusin", onFocus);
    return () => {
      cancelAnimationFrame(frame);
      document.removeEventListener("focusin", onFocus);
    };
  }, [dock]);
}
