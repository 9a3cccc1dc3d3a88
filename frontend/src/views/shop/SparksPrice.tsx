// The sparks price block and the item card's price line, and the clock that keeps their ends current.

import { Sparkle } from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import { sparksText } from "../../kit/format";
import { priceBlockLabel, saveChip } from "./price-rules";

const CLOCK_MS = 30_000;

/** Now, drawn again every 30 seconds. */
export function useNow(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), CLOCK_MS);
    return () => clearInterval(timer);
  }, []);
  return now;
}

export function SparkIcon() {
  return <Sparkle size={14} aria-hidden="true" class="spark-icon" />;
}

/** An amount with the spark icon. */
export function SparksAmount({ amount }: { amount: number }) {
  return (
    <span class="sparks-amount shop-amount">
      <SparkIcon />
      {sparksText(amount, true)}
    </span>
  );
}

export function SparksPriceBlock({ amount, was, save }: { amount: number; was: number | null; save: number }) {
  if (was === null || was <= amount) {
    return (
      <span class="sparks-price">
        <SparksAmount amount={amount} />
      </span>
    );
  }
  return (
    <span class="sparks-price">
      <span class="visually-hidden">{priceBlockLabel(amount, was, save)}</span>
      <span aria-hidden="true" class="shop-sparks-price-shown">
        {save >= 1 ? <span class="shop-save-chip">{saveChip(save)}</span> : null}
        <s class="shop-sparks-was">{sparksText(was, true)}</s>
        <SparksAmount amount={amount} />
      </span>
    </span>
  );
}
