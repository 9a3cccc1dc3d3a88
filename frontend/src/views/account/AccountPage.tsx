// The account page: who is signed in on this computer, the profile editor, signing out, the blocks
// of the account's other areas, the links to its pages and the request to delete the account.

import "./account-area.css";
import { playingGame } from "../../overlays/playing";
import { usePageStores } from "../../overlays/page-stores";
import type { PageName, RouteParams } from "../../shell/route";
import { useShell } from "../../shell/services";
import { useLocalRunner } from "../../state/action-runner";
import { WebsiteButton } from "../../kit/WebsiteButton";
import { useViewParts } from "../../kit/view-parts";
import { handleLine, ProfileEditor } from "./ProfileEditor";
import { ReferralBlock } from "./ReferralBlock";
import { accountProblemText, RATE_LIMIT_TEXTS } from "./texts";

const LINKS: ReadonlyArray<{ title: string; text: string; page: PageName; params?: RouteParams }> = [
  { title: "Library", text: "Games you’ve saved and opened recently.", page: "library" },
  { title: "Passport", text: "Stamps you’ve earned on Orlume.", page: "passport" },
  { title: "Purchases", text: "Sparks packs and items you’ve bought.", page: "purchases" },
  {
    title: "Your ideas",
    text: "Ideas you’re making, with time left on each claim, and ideas you liked.",
    page: "ideas",
    params: { filter: "yours" },
  },
  { title: "Settings", text: "Appearance, downloads and storage.", page: "settings" },
];

function statusNote(connected: boolean, status: string, signedIn: boolean): string | null {
  if (!connected) return "Reconnect to Orlume to manage your account.";
  if (status === "restoring") return "Restoring your sign-in…";
  if (status === "signing_out") return "Signing out…";
  if (status === "rate_limited") return RATE_LIMIT_TEXTS.text;
  if (status === "sign_out_failed")
    return "Sign-out is not complete. Retry to remove your saved sign-in from this computer.";
  return signedIn ? "You’re signed in on this computer." : null;
}

function AccountLinks() {
  const { navigate, hasView } = useShell();
  return (
    <ul class="account-links" aria-label="Your account">
      {LINKS.filter((link) => hasView(link.page)).map((link) => (
        <li key={link.title}>
          <button type="button" class="account-link" onClick={() => navigate(link.page, link.params)}>
            <span class="account-link-title">{link.title}</span>
            <span class="account-link-text">{link.text}</span>
            <span aria-hidden="true">›</span>
          </button>
        </li>
      ))}
      <li>
        <div class="account-link">
          <span class="account-link-title">Support</span>
          <span class="account-link-text">Get help from Orlume.</span>
          <WebsiteButton destination="support" label="Support" />
        </div>
      </li>
    </ul>
  );
}

function SignOutButton({ hasPlayer }: { hasPlayer: boolean }) {
  const { client, snapshot } = useShell();
  const { confirmation } = usePageStores();
  const runner = useLocalRunner({ failureText: () => "The account change could not finish. Please try again." });
  const signingOut = runner.isPending("sign-out");
  const status = snapshot.account.status;
  const waiting = status === "restoring" || status === "signing_out";
  const label = waiting ? "Please wait…" : status === "sign_out_failed" ? "Retry sign-out" : "Sign out";
  const signOut = () => {
    if (hasPlayer && playingGame(snapshot) !== null) return confirmation.set("sign-out");
    void runner.run("sign-out", () => client.signOut());
  };
  return (
    <>
      {runner.error !== null ? <p role="alert">{runner.error}</p> : null}
      <button
        type="button"
        class={hasPlayer ? "button" : "button button-primary"}
        disabled={snapshot.connection !== "connected" || waiting || signingOut}
        onClick={signOut}
      >
        {label}
      </button>
    </>
  );
}

export function AccountPage() {
  const { snapshot } = useShell();
  const { account } = snapshot;
  const connected = snapshot.connection === "connected";
  const player = account.player;
  const note = statusNote(connected, account.status, player !== null);
  const problem = accountProblemText(account);
  const { sparks, social } = useViewParts();
  return (
    <div class="account-area account-page">
      <header class="account-panel">
        <span class="account-avatar" aria-hidden="true">
          {player ? (
            player.name.slice(0, 1).toUpperCase()
          ) : (
            <svg viewBox="0 0 24 24" width="28" height="28">
              <path
                fill="currentColor"
                d="M12 12a5 5 0 1 0 0-10 5 5 0 0 0 0 10zm0 2c-5 0-9 2.5-9 6v2h18v-2c0-3.5-4-6-9-6z"
              />
            </svg>
          )}
        </span>
        <div>
          <h1 class="page-title">{player?.name ?? "Your account"}</h1>
          {player?.handle ? <p class="account-handle">{handleLine(player.handle)}</p> : null}
        </div>
      </header>
      <p role="status" aria-live="polite">
        {note}
      </p>
      {problem !== null ? <p role="alert">{problem}</p> : null}
      {player !== null && connected ? <ProfileEditor key={player.userId} player={player.userId} /> : null}
      {player !== null || account.status === "sign_out_failed" ? <SignOutButton hasPlayer={player !== null} /> : null}
      {player !== null ? (
        <>
          <sparks.BalanceBlock />
          {snapshot.player !== null ? <ReferralBlock key={snapshot.player} player={snapshot.player} /> : null}
          <AccountLinks />
          <social.FriendsPrivacy />
          <section class="account-privacy" aria-labelledby="account-privacy-heading">
            <h2 id="account-privacy-heading">Privacy and data</h2>
            <div class="settings-row">
              <div class="settings-row-text">
                <span class="settings-row-title">Delete your account</span>
                <span class="settings-row-detail">
                  Close your Orlume account and delete its data, as described in the Data Retention and Deletion Policy.
                  Unspent Sparks lapse when an account is closed, except where the Refund and Billing Policy allows a
                  refund.
                </span>
              </div>
              <WebsiteButton destination="account_deletion" label="Delete account" />
            </div>
          </section>
        </>
      ) : null}
    </div>
  );
}
