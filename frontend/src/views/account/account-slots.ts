// Blocks of other areas that the account page places. A block not built yet is left out.

import type { ComponentType } from "preact";
import { SparksBalanceBlock } from "../sparks/BalanceBlock";

export const ACCOUNT_PAGE_SLOTS: {
  /** The Sparks balance block, drawn after the sign-out button. */
  sparksBalance?: ComponentType;
} = { sparksBalance: SparksBalanceBlock };
