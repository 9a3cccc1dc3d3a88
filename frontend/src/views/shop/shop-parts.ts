// What the shop views draw for other areas' pages.

import type { ViewParts } from "../../kit/view-parts";
import { ContentRail } from "./ContentRail";
import { ItemCard } from "./ItemCard";

export const SHOP_PARTS: ViewParts["shop"] = { ContentRail, ItemCard };
