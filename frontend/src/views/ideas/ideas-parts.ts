// What the ideas views offer other areas: the home page's ideas row, and a draft handed to the post page.

import type { HandedDraft, ViewParts } from "../../kit/view-parts";
import { IDEAS_STATE } from "./ideas-state";
import { IdeasRow } from "./IdeaTile";

function useHandOver(): (draft: HandedDraft) => void {
  const ideas = IDEAS_STATE.use();
  return (draft) => ideas.handOver(draft);
}

export const IDEAS_PARTS: ViewParts["ideas"] = { IdeasRow, useHandOver };
