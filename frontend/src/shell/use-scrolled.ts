// Whether the page is scrolled: a zero-height marker above the header has left the viewport.

import { useEffect, useRef, useState } from "preact/hooks";

export function useScrolled() {
  const marker = useRef<HTMLDivElement>(null);
  const [scrolled, setScrolled] = useState(false);
  useEffect(() => {
    const element = marker.current;
    if (!element || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(([entry]) => setScrolled(entry ? !entry.isIntersecting : false));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { marker, scrolled };
}
