// The library's records as the native writer sends them to the page: the library snapshot with its
// items, applied updates, download preferences and storage figures, and what the library commands
// take and answer. Optional item members are either left out or written as null, as the writer does.

export type Target = "macos-arm64" | "macos-amd64" | "windows-amd64";

export type ItemStatus = "not_installed" | "queued" | "downloading" | "verifying" | "paused" | "failed" | "complete";
export type LaunchState = "idle" | "updating" | "starting" | "running";
export type Waiting = "schedule" | "playing";
export type UpdateMode = "automatic" | "on_play";
export type UpdateTrigger = "automatic" | "play" | "manual";

/** Why an install, a download, a management request or a launch could not be done. */
export type AcquisitionProblem =
  | "sign_in_required"
  | "unsupported_computer"
  | "intel_mac_unavailable"
  | "release_unavailable"
  | "desktop_access_review_pending"
  | "platform_unavailable"
  | "account_restricted"
  | "app_update_required"
  | "not_owned"
  | "architecture_unavailable"
  | "release_changed"
  | "delivery_unavailable"
  | "download_deferred"
  | "invalid_release"
  | "integrity_failed"
  | "archive_rejected"
  | "program_missing"
  | "choose_program"
  | "storage_unavailable"
  | "not_enough_space"
  | "library_full"
  | "cancelled"
  | "busy"
  | "launch_failed";

/** How the last run of a game ended when it ended abnormally. */
export interface Crash {
  status: string;
  code: number | null;
  signal: number | null;
  starting: boolean;
  log: string | null;
  output: string;
}

/** A shortage of disk space for an item; shown with the problem "not_enough_space". */
export interface Space {
  neededBytes: number;
  availableBytes: number;
  disk: string;
}

/** One game of the library. */
export interface LibraryItem {
  gameId: string;
  privateReleaseId?: string;
  privateVersionLabel?: string;
  title: string;
  artwork: string | null;
  status: ItemStatus;
  received: number;
  total: number;
  installedSize: number;
  launch: LaunchState;
  bytesPerSecond: number;
  waiting: Waiting | null;
  problem: AcquisitionProblem | null;
  crash?: Crash;
  space?: Space;
  /** Left out when empty. */
  programs?: string[];
  installed: boolean;
  updateAvailable: boolean;
  updateMode: UpdateMode;
  /** Milliseconds since the epoch; 0 for never. */
  lastPlayed: number;
  playSeconds: number;
  favorite: boolean;
  collections: string[];
  priority: number;
}

/** An update applied to a library game. */
export interface AppliedUpdate {
  gameId: string;
  title: string;
  artwork: string | null;
  updatedAt: number;
  trigger: UpdateTrigger;
  size: number;
}

/** The download preferences; schedule values are minutes after midnight, local time. */
export interface LibraryPreferences {
  notifications: boolean;
  /** 0: no limit. */
  bytesPerSecond: number;
  pauseWhilePlaying: boolean;
  scheduleStart: number;
  scheduleEnd: number;
  pauseUpdates: boolean;
}

/** Before the first snapshot: notifications off, no limit, pause while playing, any time, updates on. */
export const DEFAULT_LIBRARY_PREFERENCES: Readonly<LibraryPreferences> = Object.freeze({
  notifications: false,
  bytesPerSecond: 0,
  pauseWhilePlaying: true,
  scheduleStart: 0,
  scheduleEnd: 0,
  pauseUpdates: false,
});

export interface LibraryStorage {
  usedBytes: number;
  availableBytes: number;
  reclaimableBytes: number;
  location: string;
}

export interface LibrarySnapshot {
  revision: number;
  playerId: string | null;
  target: Target | null;
  items: LibraryItem[];
  updates: AppliedUpdate[];
  preferences: LibraryPreferences;
  storage: LibraryStorage;
  checkingUpdates: boolean;
  movingStorage: boolean;
  managementProblem: AcquisitionProblem | null;
}

/** What `desktop_download` asks of one library game. */
export type LibraryAction =
  "pause" | "resume" | "retry" | "cancel" | "repair" | "play" | "stop" | "update" | "uninstall" | "prioritize";

/** The `action` of `desktop_manage_library`, tagged by "kind", with snake_case members. */
export type Management =
  | { kind: "check_updates" }
  | { kind: "preferences"; preferences: LibraryPreferences }
  | { kind: "organize"; game_id: string; favorite: boolean; collections: string[] }
  | { kind: "set_update_mode"; game_id: string; mode: UpdateMode }
  | { kind: "choose_program"; game_id: string; program: string }
  | { kind: "refresh_storage" }
  | { kind: "clear_cache" };

/** The `changes` of `desktop_preferences`: a member left out changes nothing. */
export interface DesktopPreferencesChanges {
  openAtLogin?: boolean;
  notifications?: boolean;
}

/** The reply of `desktop_preferences`. */
export interface DesktopPreferences {
  openAtLogin: boolean;
  notifications: boolean;
}

/** The reply of `desktop_saved_games`. */
export interface SavedGames {
  playerId: string;
  gameIds: string[];
  accountGameIds: string[];
  complete: boolean;
}
