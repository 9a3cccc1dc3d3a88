// The passport page: the player's stamps as a grid of cards, a page at a time; only the latest read
// applies, and leaving the page or changing player drops what is on its way.

import "./account-area.css";
import { useEffect, useState } from "preact/hooks";
import { useLocalRunner } from "../../state/action-runner";
import type { PassportItem, PassportPage as Page } from "../../native/account-records";
import { useShell } from "../../shell/services";
import { obtainedDate } from "./passport-pages";
import { StampArt, StampIcon } from "./StampArt";

interface Listing {
  items: PassportItem[];
  cursor: string | null;
  loaded: boolean;
  loading: boolean;
  failed: boolean;
}

const EMPTY: Listing = { items: [], cursor: null, loaded: false, loading: false, failed: false };

export function PassportPage() {
  const shell = useShell();
  const player = shell.snapshot.player;
  if (player === null) {
    return (
      <div class="account-area passport-page">
        <h1 class="page-title">Passport</h1>
        <p>Sign in to see your stamps.</p>
        <button type="button" class="button button-primary" onClick={() => shell.requestSignIn()}>
          Sign in
        </button>
      </div>
    );
  }
  return <PlayerPassport key={player} player={player} />;
}

function PlayerPassport({ player }: { player: string }) {
  const { client, navigate } = useShell();
  const [listing, setListing] = useState<Listing>(EMPTY);
  // A page read runs in place of the one in flight; the listing says what failed.
  const runner = useLocalRunner({ failureText: () => null });

  const read = async (cursor: string | null) => {
    setListing((now) => ({ ...now, loading: true, failed: false }));
    const outcome = await runner.latest("page", () => client.passport(player, cursor));
    if (outcome.ok) {
      const page = outcome.value;
      setListing((now) => ({
        items: cursor === null ? page.items : [...now.items, ...page.items],
        cursor: page.nextCursor,
        loaded: true,
        loading: false,
        failed: false,
      }));
    } else if ("error" in outcome) setListing((now) => ({ ...now, loading: false, failed: true }));
  };

  useEffect(() => {
    void read(null);
    return () => runner.drop("page");
  }, [player]);

  return (
    <div class="account-area passport-page">
      <button type="button" class="account-breadcrumb" onClick={() => navigate("account")}>
        Account
      </button>
      <h1 class="page-title">Passport</h1>
      <p class="page-lead">Stamps you’ve earned across Orlume stay with your account.</p>
      {!listing.loaded && !listing.failed ? <p role="status">Loading your Passport…</p> : null}
      {listing.loaded && listing.items.length === 0 ? (
        <div class="account-passport-empty">
          <StampIcon />
          <h2>No stamps yet</h2>
          <p>Invite friends to Orlume to earn the Referral stamp.</p>
        </div>
      ) : null}
      {listing.items.length > 0 ? (
        <ul class="account-passport-grid" aria-label="Your stamps">
          {listing.items.map((item) => (
            <li class="account-passport-card" key={item.ownedItemId}>
              <StampArt name={item.name} artwork={item.removed ? null : item.artwork} />
              <span class="account-passport-name">{item.name}</span>
              {obtainedDate(item.obtainedAt) !== null ? (
                <span class="account-passport-date">Obtained {obtainedDate(item.obtainedAt)}</span>
              ) : null}
            </li>
          ))}
        </ul>
      ) : null}
      {listing.failed ? (
        <div role="alert" class="passport-failure">
          <p>Your Passport couldn’t load. Check your connection and try again.</p>
          <button type="button" class="button" onClick={() => read(listing.cursor)}>
            Try again
          </button>
        </div>
      ) : listing.cursor !== null ? (
        <button type="button" class="button" disabled={listing.loading} onClick={() => read(listing.cursor)}>
          {listing.loading ? "Loading…" : "Show more"}
        </button>
      ) : null}
    </div>
  );
}
