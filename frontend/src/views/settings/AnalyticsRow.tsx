// "Share product analytics": read when shown (a failure counts as not eligible), toggled through the
// shell action "product-analytics".

import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { LibraryServices } from "../../kit/library-services";
import { SettingsRow, Switch } from "./SettingsRow";

export const ANALYTICS_PROVIDER = "PostHog";

interface SharingPreference {
  eligible: boolean;
  share: boolean;
}

const NOT_ELIGIBLE: SharingPreference = { eligible: false, share: false };

export function analyticsText(eligible: boolean): string {
  return eligible
    ? `On unless you turn it off. Shares which Orlume Games pages you open and what you do with games, like downloads and Play, with ${ANALYTICS_PROVIDER} in the EU. No account details, messages, search text or game content are sent.`
    : "Available to signed-in adult accounts. Nothing is collected.";
}

export function AnalyticsRow({ services }: { services: LibraryServices }) {
  const { client, shell, busy } = services;
  const [preference, setPreference] = useState<SharingPreference>(NOT_ELIGIBLE);
  useLatestRead(
    () => client.analyticsPreference(null),
    { answer: (read) => setPreference(read ?? NOT_ELIGIBLE), failed: () => setPreference(NOT_ELIGIBLE) },
    [client],
  );
  const toggle = (share: boolean) =>
    void shell.runAction("product-analytics", async () => {
      setPreference((await client.analyticsPreference(share)) ?? NOT_ELIGIBLE);
    });
  return (
    <SettingsRow id="product-analytics" title="Share product analytics" text={analyticsText(preference.eligible)}>
      <Switch
        id="product-analytics"
        checked={preference.eligible && preference.share}
        disabled={busy || !preference.eligible}
        onChange={toggle}
      />
    </SettingsRow>
  );
}
