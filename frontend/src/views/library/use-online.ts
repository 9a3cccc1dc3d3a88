// Whether the computer is online, followed through the host's changes.

import { useEffect, useState } from "preact/hooks";
import type { HostState } from "../../native/bridge";

export function useOnline(host: HostState): boolean {
  const [online, setOnline] = useState(() => host.isOnline());
  useEffect(() => {
    setOnline(host.isOnline());
    return host.watch(() => setOnline(host.isOnline()));
  }, [host]);
  return online;
}
