// Boot: one client per page load, crash reporting on it, the app root inside the recovery boundary.

import { render } from "preact";
import { App } from "./app/App";
import { RecoveryBoundary } from "./app/RecoveryBoundary";
import { envelopeReporter } from "./app/crash-reporting";
import { DesktopClient } from "./client/desktop-client";
import { withResponseCache, withStoreEvents } from "./client/layers";
import { createWebkitBridge } from "./native/webkit-bridge";

const client = new DesktopClient(createWebkitBridge());
client.setCrashReporter(envelopeReporter(client));

const recorder = { record: () => undefined };
const decorated = withResponseCache(withStoreEvents(client, recorder));

const root = document.getElementById("root");
if (root) {
  render(
    <RecoveryBoundary
      onQuit={() => void client.quit().catch(() => undefined)}
      onError={() => client.analytics("error_shown", { area: "app", code: "window_failed", recoverable: true })}
    >
      <App client={decorated} />
    </RecoveryBoundary>,
    root,
  );
}
