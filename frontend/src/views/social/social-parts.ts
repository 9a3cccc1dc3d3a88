// What the social views draw and do for other areas' pages.

import type { Game } from "../../native/store-records";
import type { ViewParts } from "../../kit/view-parts";
import { FriendsPrivacy } from "./friends/FriendsPrivacy";
import { ReportDialog } from "./friends/ReportDialog";
import { MicrophoneRow } from "./party/MicrophoneRow";
import { usePlayTogether } from "./party/play-together";

function useInvite(): (game: Game) => void {
  const together = usePlayTogether();
  return (game) => together.invite({ gameId: game.id, gameTitle: game.title });
}

export const SOCIAL_PARTS: ViewParts["social"] = { ReportDialog, FriendsPrivacy, MicrophoneRow, useInvite };
