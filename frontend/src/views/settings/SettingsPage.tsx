// The settings page: this computer's sections, then, while a player is signed in, the account's own
// (made afresh for each player), and About last. Each section carries the id a deep link scrolls to.

import "./settings.css";
import { useShell } from "../../shell/services";
import { useLibraryServices } from "../../kit/library-services";
import { AboutSection } from "./AboutSection";
import { AccountSection } from "./AccountSection";
import { AppearanceSection } from "./AppearanceSection";
import { ComputerSection } from "./ComputerSection";
import { DownloadsSection } from "./DownloadsSection";
import { PreferencesSection } from "./PreferencesSection";
import { PrivacySection } from "./PrivacySection";
import { StorageSection } from "./StorageSection";

const COMPUTER_SECTIONS = [
  ["appearance", "Appearance"],
  ["downloads", "Downloads"],
  ["storage", "Storage"],
  ["computer", "On this computer"],
] as const;
const ACCOUNT_SECTIONS = [
  ["account", "Orlume account"],
  ["preferences", "Preferences"],
  ["privacy", "Privacy and data"],
] as const;

export function SettingsPage() {
  const services = useLibraryServices();
  const { snapshot, navigate } = useShell();
  const player = snapshot.player;
  const sections = [
    ...COMPUTER_SECTIONS,
    ...(player !== null ? ACCOUNT_SECTIONS : []),
    ["about", "About Orlume Games"] as const,
  ];
  return (
    <div class="settings-page">
      <header class="settings-header">
        <a
          class="settings-kicker"
          href="#account"
          onClick={(event) => {
            event.preventDefault();
            navigate("account");
          }}
        >
          Account
        </a>
        <h1 class="page-title">Settings</h1>
        <nav aria-label="Settings sections" class="settings-nav">
          {sections.map(([id, label]) => (
            <a
              key={id}
              href={`#settings-${id}`}
              onClick={(event) => {
                event.preventDefault();
                document.getElementById(`settings-${id}`)?.scrollIntoView({ block: "start" });
              }}
            >
              {label}
            </a>
          ))}
        </nav>
      </header>
      <AppearanceSection />
      <DownloadsSection services={services} />
      <StorageSection services={services} />
      <ComputerSection services={services} />
      {player !== null ? <AccountSections key={player} player={player} /> : null}
      <AboutSection />
    </div>
  );
}

function AccountSections({ player }: { player: string }) {
  return (
    <>
      <AccountSection player={player} />
      <PreferencesSection player={player} />
      <PrivacySection />
    </>
  );
}
