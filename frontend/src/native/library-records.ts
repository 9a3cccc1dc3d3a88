// The library's records as the page names them: the library snapshot with its items, applied
// updates, download preferences and storage figures, and what the library commands take and answer,
// all generated from the native descriptions.

import type { LibraryManageManagement, LibraryManagePreferences, LibraryPreferences } from "./generated-records";

export type {
  AcquisitionProblem,
  LibraryAction,
  LibraryItem,
  LibrarySnapshot,
  AcquisitionCrash as Crash,
  AcquisitionTarget as Target,
  AuthPrivateVersionsSnapshot as JoinedVersion,
  GamePageSavedGames as SavedGames,
  LibraryLaunchStatus as LaunchState,
  LibraryManagePreferences as LibraryPreferences,
  LibraryManageStorage as LibraryStorage,
  LibraryPreferences as DesktopPreferences,
  LibrarySpace as Space,
  LibraryStatus as ItemStatus,
  LibraryUpdateMode as UpdateMode,
  LibraryUpdateRecord as AppliedUpdate,
  LibraryUpdateTrigger as UpdateTrigger,
  LibraryWaiting as Waiting,
} from "./generated-records";

/** Before the first snapshot: notifications off, no limit, pause while playing, any time, updates on. */
export const DEFAULT_LIBRARY_PREFERENCES: Readonly<LibraryManagePreferences> = Object.freeze({
  notifications: false,
  bytesPerSecond: 0,
  pauseWhilePlaying: true,
  scheduleStart: 0,
  scheduleEnd: 0,
  pauseUpdates: false,
});

/** The `action` of `desktop_manage_library`; moving the library has its own command, `desktop_move_library`. */
export type Management = Exclude<LibraryManageManagement, { kind: "move_library" }>;

/** The `changes` of `desktop_preferences`: a member left out changes nothing. */
export type DesktopPreferencesChanges = Partial<LibraryPreferences>;
