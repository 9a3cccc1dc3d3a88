// Boot: one client per page load, crash reporting and analytics on it, then the app root inside the
// window-level recovery boundary.

import { render } from "preact";
// Before the app and its areas' sheets, which build on these shared pieces.
import "./design/pieces.css";
import { App } from "./app/App";
import { setUpCrashReporting } from "./app/crash-reporting";
import { RecoveryBoundary } from "./app/RecoveryBoundary";
import { createDesktopClient } from "./client/desktop-client";
import { withResponseCache, withStoreEvents } from "./client/layers";
import "./design/index.css";
import { createWebkitBridge } from "./native/webkit-bridge";
import { acceptLink } from "./shell/link-check";
import { createPageRecorder } from "./shell/store-events";
import { setAnalyticsSink } from "./telemetry/record";

const client = createDesktopClient(createWebkitBridge(), { acceptLink });
setUpCrashReporting(client);
setAnalyticsSink(client);

const decorated = withResponseCache(withStoreEvents(client, createPageRecorder(client)));

const root = document.getElementById("root");
if (root) {
  render(
    <RecoveryBoundary level="window" onQuit={() => void client.quit().catch(() => undefined)}>
      <App client={decorated} />
    </RecoveryBoundary>,
    root,
  );
}
