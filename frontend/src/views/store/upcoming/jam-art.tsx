// The jam images shipped with the page, looked up by the paths of the jam table; a path without an
// image shows none.

const SHIPPED: Readonly<Record<string, string>> = {
  "/og/jam-party-tricks.jpg": new URL("./art/jam-party-tricks-card.jpg", import.meta.url).href,
  "/jams/party-tricks-cover.jpg": new URL("./art/jam-party-tricks-cover.jpg", import.meta.url).href,
  "/og/jam-out-of-control.jpg": new URL("./art/jam-out-of-control-card.jpg", import.meta.url).href,
  "/jams/out-of-control-cover.jpg": new URL("./art/jam-out-of-control-cover.jpg", import.meta.url).href,
  "/og/jam-light.jpg": new URL("./art/jam-light-card.jpg", import.meta.url).href,
  "/jams/light-cover.jpg": new URL("./art/jam-light-cover.jpg", import.meta.url).href,
  "/og/jam-new-beginnings.jpg": new URL("./art/jam-new-beginnings-card.jpg", import.meta.url).href,
  "/jams/new-beginnings-cover.jpg": new URL("./art/jam-new-beginnings-cover.jpg", import.meta.url).href,
};

export function jamImage(path: string): string | null {
  return SHIPPED[path] ?? null;
}

export function JamImage({ path, alt, class: extra }: { path: string; alt: string; class?: string }) {
  const source = jamImage(path);
  return source ? <img class={extra} src={source} alt={alt} draggable={false} /> : null;
}
