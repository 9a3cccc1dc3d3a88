// Places on the game page for components other areas build: each is empty until its area fills it
// here, and the page draws nothing in an empty place.

import type { ComponentType } from "preact";
import type { Game } from "../../native/store-records";
import { ContentRail } from "../shop/ContentRail";
import { ReportDialog, type ReportSubject } from "../social/friends/ReportDialog";
import { RemixBlock } from "../mods/RemixBlock";
import { usePlayTogether } from "../social/party/play-together";
import { GamePurchaseArea } from "../sparks/GamePurchaseArea";
import { useOwnsGame } from "../sparks/owned-games";

export type { ReportSubject };

export interface GamePageSlots {
  /** The purchase controls of a paid game the player does not own, and the owned/pending state. */
  purchaseArea?: ComponentType<{ game: Game }>;
  /** A hook: whether the signed-in player owns the game (from the game purchase state). */
  useOwns?: (gameId: string) => boolean;
  reportDialog?: ComponentType<{ subject: ReportSubject; onClose(): void }>;
  /** A hook giving the invitation flow for a game (it asks a signed-out player to sign in first). */
  useInvite?: () => (game: Game) => void;
  itemShopTeaser?: ComponentType<{ game: Game }>;
  remixBlock?: ComponentType<{ game: Game }>;
}

function useInviteFriends(): (game: Game) => void {
  const together = usePlayTogether();
  return (game) => together.invite({ gameId: game.id, gameTitle: game.title });
}

export const GAME_PAGE_SLOTS: GamePageSlots = {
  purchaseArea: GamePurchaseArea,
  useOwns: useOwnsGame,
  reportDialog: ReportDialog,
  useInvite: useInviteFriends,
  remixBlock: RemixBlock,
  itemShopTeaser: ContentRail,
};
