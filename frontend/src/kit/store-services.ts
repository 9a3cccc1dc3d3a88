// What every store surface takes from the shell: the decorated client with its recorder, the artwork
// cache, what this computer can play, and the signed-in player.

import { useShell } from "../shell/services";
import type { DevicePlatform } from "./game-rules";
import type { DeviceAbilities } from "./game-texts";

export function useStoreServices() {
  const shell = useShell();
  const { client, snapshot } = shell;
  const capabilities = client.capabilities;
  const device: DeviceAbilities = {
    platform: capabilities.platform as DevicePlatform,
    intelMac: capabilities.intelMac,
    webGames: capabilities.games,
  };
  return {
    shell,
    client,
    recorder: client.recorder,
    artwork: shell.artwork,
    device,
    snapshot,
    connected: snapshot.connection === "connected",
    player: snapshot.player,
  };
}

export type StoreServices = ReturnType<typeof useStoreServices>;
