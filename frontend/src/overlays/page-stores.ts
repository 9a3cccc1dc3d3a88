// The page-wide stores the overlays draw and any view may change: the open confirmation, the page
// notices and the update offer. The app root creates them once and provides them to the view tree.

import { createContext } from "preact";
import { useContext } from "preact/hooks";
import { createConfirmationStore, type ConfirmationStore } from "./confirmations";
import { createPageNotices, type PageNotices } from "./page-notices";
import { createUpdateOffer, type UpdateOffer } from "./update-offer";

export interface PageStores {
  readonly confirmation: ConfirmationStore;
  readonly notices: PageNotices;
  readonly updateOffer: UpdateOffer;
}

export function createPageStores(): PageStores {
  return { confirmation: createConfirmationStore(), notices: createPageNotices(), updateOffer: createUpdateOffer() };
}

export const PageStoresContext = createContext<PageStores | null>(null);

export function usePageStores(): PageStores {
  const stores = useContext(PageStoresContext);
  if (!stores) throw new Error("usePageStores is used outside the app root");
  return stores;
}
