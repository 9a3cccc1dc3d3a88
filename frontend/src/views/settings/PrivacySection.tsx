// "Privacy and data": how to get a copy of the account's data until it can be downloaded here.

import { WebsiteButton } from "../../kit/WebsiteButton";
import { SettingsSection } from "./SettingsSection";

export function PrivacySection() {
  return (
    <SettingsSection id="privacy" title="Privacy and data">
      <p class="settings-lead">
        Self-serve data download is coming. Until then, Orlume Support handles download requests. Email from the address
        on your Orlume account so we can confirm it’s you.
      </p>
      <div class="settings-row">
        <div class="settings-row-text">
          <span class="settings-row-title">
            Download your data <span class="settings-chip">Coming</span>
          </span>
          <span class="settings-row-detail">Get a copy of the personal information in your Orlume account.</span>
        </div>
        <div class="settings-row-control">
          <WebsiteButton destination="data_request" label="Request by email" />
        </div>
      </div>
    </SettingsSection>
  );
}
