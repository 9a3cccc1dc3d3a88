import { describe, expect, it } from "vitest";
import { withStoreEvents } from "../../src/client/layers";
import { storeContext } from "../../src/client/store-event-recorder";
import { createPageRecorder } from "../../src/shell/store-events";
import { installStoreWorld } from "../fakes/fake-store";
import { account, connect, connected, item, library, makeClient, settle } from "./support";

describe("the page's store-event recorder", () => {
  it("sends for the signed-in player when the page is hidden, and reports an install once the library shows the game installed", async () => {
    const made = makeClient({ withCommandsNotYetBuilt: true });
    installStoreWorld(made.native);
    made.native.reply("desktop_install", null);
    const page = new EventTarget();
    const recorder = createPageRecorder(made.client, page);
    const client = withStoreEvents(made.client, recorder);
    const lib = (revision: number, installed: boolean) =>
      library(revision, [item({ gameId: "game-orbit", installed, status: installed ? "complete" : "not_installed" })]);
    await connect(made.client, made.native, [connected(account(2), lib(1, false))]);

    recorder.open("game-orbit", storeContext("browse", "shelf:games", 1));
    await client.gameAction("game-orbit", "install", { title: "Orbit Drift", artwork: null });
    page.dispatchEvent(new Event("pagehide"));
    made.native.status({ state: "library", library: lib(2, true) });
    made.native.status({ state: "library", library: lib(3, true) });
    page.dispatchEvent(new Event("pagehide"));
    await settle();

    const sent = made.native.callsOf("desktop_store_events").map((call) => call.args);
    const context = { surface: "browse", list: "shelf:games", position: 1 };
    expect(sent).toEqual([
      {
        playerId: "player-ada",
        events: [
          { action: "open", gameId: "game-orbit", ...context },
          { action: "download", gameId: "game-orbit", ...context },
        ],
      },
      { playerId: "player-ada", events: [{ action: "install", gameId: "game-orbit", ...context }] },
    ]);
  });
});
