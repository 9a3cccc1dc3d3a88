// A download counts as stalled once its received bytes have not changed for 5 seconds while it
// downloads; any change of the figure ends the stall.

import { useEffect, useState } from "preact/hooks";

export const STALL_AFTER_MS = 5_000;

export function useStall(received: number, watching: boolean): boolean {
  const [stalledAt, setStalledAt] = useState<number | null>(null);
  useEffect(() => {
    setStalledAt(null);
    if (!watching) return;
    const timer = setTimeout(() => setStalledAt(received), STALL_AFTER_MS);
    return () => clearTimeout(timer);
  }, [received, watching]);
  return watching && stalledAt === received;
}
