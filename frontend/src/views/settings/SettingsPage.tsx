// The settings page with the sections this computer's library and application need: "Downloads",
// "Storage" and "On this computer".

import "../library/library.css";
import "./settings.css";
import { useLibraryServices } from "../library/library-services";
import { ComputerSection } from "./ComputerSection";
import { DownloadsSection } from "./DownloadsSection";
import { StorageSection } from "./StorageSection";

export function SettingsPage() {
  const services = useLibraryServices();
  return (
    <div class="library-page settings-page">
      <header class="library-header">
        <h1 class="page-title">Settings</h1>
      </header>
      <DownloadsSection services={services} />
      <StorageSection services={services} />
      <ComputerSection services={services} />
    </div>
  );
}
