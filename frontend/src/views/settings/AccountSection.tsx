// "Orlume account": the age the player confirmed, the AI apps connected to the account and signing
// out everywhere (after its confirmation).

import { useState } from "preact/hooks";
import { useLatestRead } from "../../state/action-runner";
import type { OnboardingSnapshot } from "../../native/records";
import { usePageStores } from "../../overlays/page-stores";
import { useShell } from "../../shell/services";
import { WebsiteButton } from "../../kit/WebsiteButton";
import { SettingsSection } from "./SettingsSection";

const AGE_LABELS: Record<string, string> = { adult: "18 or older", teen: "Under 18", child: "Under 13" };

type AgeReading = { state: "reading" } | { state: "read"; band: string | null } | { state: "failed" };

function AgeRow({ player }: { player: string }) {
  const { client } = useShell();
  const [age, setAge] = useState<AgeReading>({ state: "reading" });
  const [reads, setReads] = useState(0);
  useLatestRead(
    () => {
      setAge({ state: "reading" });
      return client.onboarding(player, { kind: "read" });
    },
    {
      answer: (snapshot: OnboardingSnapshot) => setAge({ state: "read", band: snapshot.ageBand ?? null }),
      failed: () => setAge({ state: "failed" }),
    },
    [client, player, reads],
  );
  const known = age.state === "read" && age.band !== null;
  return (
    <div class="settings-row">
      <div class="settings-row-text">
        <span class="settings-row-title">Age</span>
        <span class="settings-row-detail">
          {known
            ? "Based on the age you confirmed. It decides which games and purchases are available. To correct it, contact Support."
            : "You’ll be asked to confirm your age once."}
        </span>
      </div>
      <div class="settings-row-control">
        {age.state === "reading" ? <span>…</span> : null}
        {age.state === "read" ? (
          <span class="settings-value">{age.band !== null ? (AGE_LABELS[age.band] ?? age.band) : "Not added"}</span>
        ) : null}
        {age.state === "failed" ? (
          <button type="button" class="button" onClick={() => setReads((count) => count + 1)}>
            Try again
          </button>
        ) : null}
      </div>
    </div>
  );
}

export function AccountSection({ player }: { player: string }) {
  const { busyId } = useShell();
  const { confirmation } = usePageStores();
  return (
    <SettingsSection id="account" title="Orlume account">
      <AgeRow player={player} />
      <div class="settings-row">
        <div class="settings-row-text">
          <span class="settings-row-title">Connected apps</span>
          <span class="settings-row-detail">AI apps like ChatGPT and Claude that can use your Orlume account.</span>
        </div>
        <div class="settings-row-control">
          <WebsiteButton destination="connected_apps" label="Manage" />
        </div>
      </div>
      <div class="settings-row">
        <div class="settings-row-text">
          <span class="settings-row-title">Sign out everywhere</span>
          <span class="settings-row-detail">Sign out of Orlume on every device, including this one.</span>
        </div>
        <div class="settings-row-control">
          <button
            type="button"
            class="button"
            disabled={busyId !== null}
            onClick={() => confirmation.set("sign-out-everywhere")}
          >
            Sign out everywhere
          </button>
        </div>
      </div>
    </SettingsSection>
  );
}
