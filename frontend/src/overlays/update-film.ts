// The update blocker's backdrop film, loaded as its own module only when a blocker opens. The clip is
// a base64 data address turned into a blob (the policy lets media play from blob: only). This build
// ships no clip: the poster stands alone.

const FILM_DATA: string | null = null;

function decode(dataAddress: string): Blob {
  const comma = dataAddress.indexOf(",");
  const bytes = Uint8Array.from(atob(dataAddress.slice(comma + 1)), (char) => char.charCodeAt(0));
  return new Blob([bytes], { type: "video/mp4" });
}

/** An object address for the film, to be revoked when the backdrop closes; null without a film. */
export function updateFilm(): string | null {
  return FILM_DATA === null ? null : URL.createObjectURL(decode(FILM_DATA));
}
