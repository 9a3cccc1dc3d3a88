// A stamp's picture: the artwork the program fetches for its reference, or a placeholder stamp named
// by the stamp while there is none, before it arrives or when it fails.

import { useEffect, useState } from "preact/hooks";
import type { StampArtwork } from "../../native/account-records";
import { useShell } from "../../shell/services";

export function StampIcon({ label }: { label?: string }) {
  return (
    <svg
      class="stamp-icon"
      viewBox="0 0 24 24"
      width="40"
      height="40"
      role={label ? "img" : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : "true"}
    >
      <path
        fill="currentColor"
        d="M4 3h16v3a2 2 0 0 0 0 4v4a2 2 0 0 0 0 4v3H4v-3a2 2 0 0 0 0-4v-4a2 2 0 0 0 0-4zm4 5v8h8V8z"
      />
    </svg>
  );
}

export function StampArt({ name, artwork }: { name: string; artwork: StampArtwork | null }) {
  const { client } = useShell();
  const [source, setSource] = useState<string | null>(null);
  const url = artwork?.url ?? null;
  const digest = artwork?.digest ?? null;
  useEffect(() => {
    setSource(null);
    if (url === null || digest === null) return;
    let current = true;
    client.passportArtwork({ url, digest }).then(
      (data) => current && setSource(data),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [client, url, digest]);
  if (source === null) return <StampIcon label={name} />;
  return <img class="account-stamp-art" src={source} alt={name} />;
}
