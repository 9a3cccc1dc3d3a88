// The records a connection has adopted, so that an older push arriving late cannot roll the page back.

import type { GameCheckoutSnapshot, LibrarySnapshot, SocialSnapshot } from "../native/records";

export interface SessionBaselines {
  readonly generation: number;
  readonly library: LibrarySnapshot | null;
  readonly social: SocialSnapshot | null;
  readonly gameCheckout: GameCheckoutSnapshot | null;
  /** Starts a new connection: forgets the held records and returns the new generation. */
  begin(): number;
  baseline(library: LibrarySnapshot): void;
  adoptLibrary(library: LibrarySnapshot): boolean;
  adoptSocial(social: SocialSnapshot): boolean;
  adoptCheckout(checkout: GameCheckoutSnapshot): boolean;
}

function newer(held: { revision: number } | null, next: { revision: number }): boolean {
  return held === null || next.revision > held.revision;
}

export function createBaselines(): SessionBaselines {
  let generation = 0;
  let library: LibrarySnapshot | null = null;
  let social: SocialSnapshot | null = null;
  let gameCheckout: GameCheckoutSnapshot | null = null;
  return {
    get generation() {
      return generation;
    },
    get library() {
      return library;
    },
    get social() {
      return social;
    },
    get gameCheckout() {
      return gameCheckout;
    },
    begin() {
      generation += 1;
      library = null;
      social = null;
      gameCheckout = null;
      return generation;
    },
    baseline(next) {
      library = next;
    },
    adoptLibrary(next) {
      if (!newer(library, next)) return false;
      library = next;
      return true;
    },
    adoptSocial(next) {
      if (!newer(social, next)) return false;
      social = next;
      return true;
    },
    adoptCheckout(next) {
      if (!newer(gameCheckout, next)) return false;
      gameCheckout = next;
      return true;
    },
  };
}
