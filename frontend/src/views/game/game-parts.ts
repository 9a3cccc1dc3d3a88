// What the game page offers other areas: the page itself, which the store shows for a chosen game, and
// the game's detail.

import type { ViewParts } from "../../kit/view-parts";
import { GamePage } from "./GamePage";
import { useGameDetail } from "./use-game-detail";

export const GAME_PARTS: ViewParts["game"] = { Page: GamePage, useDetail: useGameDetail };
