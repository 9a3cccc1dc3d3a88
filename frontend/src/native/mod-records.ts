// The mods installer's records as the page names them: its state, phases and actions, generated
// from the native descriptions.

export type {
  ModsAction as InstallerAction,
  ModsPhase as Phase,
  ModsPlatformSteamGame as SteamGame,
  ModsSnapshot as InstallerState,
} from "./generated-records";
