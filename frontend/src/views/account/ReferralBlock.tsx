// "Invite friends": the player's referral link, invitations by e-mail within today's allowance and
// the progress toward the Referral stamp. Made afresh for each player; an invitation's answer
// replaces the whole state.

import type { JSX } from "preact";
import { useEffect, useRef, useState } from "preact/hooks";
import { stringForm } from "../../client/failures";
import type { PassportItem, ReferralSnapshot } from "../../native/account-records";
import { useShell } from "../../shell/services";
import { useLocalRunner } from "../../state/action-runner";
import { findPassportItem } from "./passport-pages";
import { allowanceText, invitedText, inviteFailureText, progressText, referralProgress } from "./referral-rules";
import { StampArt } from "./StampArt";

const STAMP_STATE_ICONS = {
  locked:
    "M7 10V7a5 5 0 0 1 10 0v3h1a1 1 0 0 1 1 1v9a1 1 0 0 1-1 1H6a1 1 0 0 1-1-1v-9a1 1 0 0 1 1-1zm2 0h6V7a3 3 0 0 0-6 0z",
  pending: "M6 2h12v5l-4 5 4 5v5H6v-5l4-5-4-5zm2 2v2.3l4 5 4-5V4zm4 9.7-4 5V20h8v-1.3z",
  earned: "m12 2 3 6.5 7 .8-5.2 4.8 1.4 7L12 17.5 5.8 21l1.4-7L2 9.3l7-.8z",
} as const;

type Phase = "loading" | "error" | "profile" | "ready";
interface Message {
  text: string;
  alert: boolean;
}

export function ReferralBlock({ player }: { player: string }) {
  const { client } = useShell();
  const [phase, setPhase] = useState<Phase>("loading");
  const [state, setState] = useState<ReferralSnapshot | null>(null);
  const [ageRestricted, setAgeRestricted] = useState(false);
  const [email, setEmail] = useState("");
  const [message, setMessage] = useState<Message | null>(null);
  // The block says what failed in its own words; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const sending = runner.isPending("invite");

  const take = (next: ReferralSnapshot) => {
    setState(next);
    setPhase(next.handle === null ? "profile" : "ready");
  };
  const read = async () => {
    setPhase("loading");
    const outcome = await runner.run("read", () => client.referrals(player, { kind: "read" }));
    if (outcome.ok) take(outcome.value);
    else if ("error" in outcome) setPhase(stringForm(outcome.error) === "profile_setup_required" ? "profile" : "error");
  };
  useEffect(() => void read(), []);

  const invite = (event: JSX.TargetedEvent<HTMLFormElement>) => {
    event.preventDefault();
    const typed = email.trim();
    if (typed === "" || sending || state === null || state.invitationsRemainingToday === 0) return;
    setMessage(null);
    void runner
      .run("invite", () => client.referrals(player, { kind: "invite", email: typed }))
      .then((outcome) => {
        if (outcome.ok) {
          take(outcome.value);
          setEmail("");
          setMessage({ text: invitedText(outcome.value, typed), alert: false });
          return;
        }
        if (!("error" in outcome)) return;
        const code = stringForm(outcome.error);
        if (code === "social_age_restricted") return setAgeRestricted(true);
        if (code === "profile_setup_required") return setPhase("profile");
        if (code === "invitation_limit") setState((now) => (now ? { ...now, invitationsRemainingToday: 0 } : now));
        setMessage({ text: inviteFailureText(code), alert: true });
      });
  };

  return (
    <section class="referral-block" aria-labelledby="referral-heading">
      <h2 id="referral-heading">Invite friends</h2>
      <p>When ten friends join Orlume with your link, you earn the Referral stamp for your Passport.</p>
      {phase === "profile" ? <ProfileNeeded /> : null}
      {phase === "loading" ? <p role="status">Loading your referrals…</p> : null}
      {phase === "error" ? (
        <div role="alert">
          <p>Your referrals couldn’t load.</p>
          <button type="button" class="button" onClick={() => void read()}>
            Try again
          </button>
        </div>
      ) : null}
      {phase === "ready" && state !== null ? (
        <>
          <ReferralProgress state={state} player={player} />
          {state.inviteUrl !== null ? <ReferralLink url={state.inviteUrl} /> : null}
          {ageRestricted ? (
            <p>Email invitations aren’t available for your account’s age group.</p>
          ) : (
            <form class="account-referral-invite" aria-label="Invite by email" onSubmit={invite}>
              <label>
                <span>Invite by email</span>
                <input
                  type="email"
                  required
                  maxLength={254}
                  autocomplete="off"
                  autocapitalize="off"
                  spellcheck={false}
                  placeholder="friend@example.com"
                  value={email}
                  onInput={(event) => setEmail(event.currentTarget.value)}
                />
              </label>
              <button
                type="submit"
                class="button button-primary"
                disabled={sending || email.trim() === "" || state.invitationsRemainingToday === 0}
              >
                {sending ? "Sending…" : "Send invite"}
              </button>
              <p class="referral-allowance">{allowanceText(state.invitationsRemainingToday)}</p>
            </form>
          )}
          {message !== null ? <p role={message.alert ? "alert" : "status"}>{message.text}</p> : null}
          {state.referrerHandle !== null ? <p>You joined with @{state.referrerHandle}’s link.</p> : null}
        </>
      ) : null}
    </section>
  );
}

function ProfileNeeded() {
  const { client, runAction, busyId } = useShell();
  return (
    <div class="referral-profile">
      <p>Finish setting up your profile to get your referral link.</p>
      <button
        type="button"
        class="button"
        disabled={busyId !== null}
        onClick={() => void runAction("website-account", () => client.openWebsite("account"))}
      >
        Set up your profile <span aria-label="(opens outside Orlume Games)">↗</span>
      </button>
    </div>
  );
}

function ReferralProgress({ state, player }: { state: ReferralSnapshot; player: string }) {
  const { navigate } = useShell();
  const { joined, segments, filled } = referralProgress(state);
  const text = progressText(state);
  const missing = state.goal - Math.min(state.referredCount, state.goal);
  return (
    <div class="account-referral-progress">
      <svg
        class={`referral-icon referral-icon-${state.stamp.state}`}
        viewBox="0 0 24 24"
        width="20"
        height="20"
        aria-hidden="true"
      >
        <path fill="currentColor" d={STAMP_STATE_ICONS[state.stamp.state]} />
      </svg>
      <div
        role="progressbar"
        aria-label="Friends who joined"
        aria-valuemin={0}
        aria-valuemax={state.goal}
        aria-valuenow={joined}
        aria-valuetext={text}
        class="account-referral-bar"
      >
        {Array.from({ length: segments }, (_, index) => (
          <span key={index} class={index < filled ? "account-referral-segment filled" : "account-referral-segment"} />
        ))}
      </div>
      <p>{text}</p>
      {state.stamp.state === "locked" && missing > 0 ? (
        <p>{`${missing.toLocaleString()} ${missing === 1 ? "more friend" : "more friends"} to earn the Referral stamp.`}</p>
      ) : null}
      {state.stamp.state === "pending" ? <p>Your stamp is on its way.</p> : null}
      {state.stamp.state === "earned" ? (
        <EarnedStamp itemId={state.stamp.itemId} player={player} onView={() => navigate("passport")} />
      ) : null}
    </div>
  );
}

function EarnedStamp({ itemId, player, onView }: { itemId: string | null; player: string; onView(): void }) {
  const { client } = useShell();
  const [item, setItem] = useState<PassportItem | null>(null);
  useEffect(() => {
    let current = true;
    if (itemId !== null)
      findPassportItem(client, player, itemId).then(
        (found) => current && setItem(found),
        () => undefined,
      );
    return () => {
      current = false;
    };
  }, [itemId, player]);
  const name = item?.name ?? "Referral stamp";
  return (
    <div class="account-referral-earned">
      <div class="account-stamp-rays" aria-hidden="true">
        {Array.from({ length: 8 }, (_, index) => (
          <span key={index} class="account-stamp-ray" style={{ transform: `rotate(${index * 45}deg)` }} />
        ))}
      </div>
      <StampArt name={name} artwork={item?.removed ? null : (item?.artwork ?? null)} />
      <p>You earned the {name}!</p>
      <p>Ten friends joined Orlume with your link. It’s in your Passport.</p>
      <button type="button" class="button button-quiet" onClick={onView}>
        View your Passport
      </button>
    </div>
  );
}

function ReferralLink({ url }: { url: string }) {
  const [copy, setCopy] = useState<"idle" | "copied" | "failed">("idle");
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const copyLink = () => {
    const settle = (outcome: "copied" | "failed") => {
      setCopy(outcome);
      window.clearTimeout(timer.current);
      timer.current = window.setTimeout(() => setCopy("idle"), 2000);
    };
    navigator.clipboard.writeText(url).then(
      () => settle("copied"),
      () => settle("failed"),
    );
  };
  return (
    <div class="account-referral-link">
      <label>
        <span>Your referral link</span>
        <input type="text" readOnly value={url} spellcheck={false} onFocus={(event) => event.currentTarget.select()} />
      </label>
      <button type="button" class="button" onClick={copyLink}>
        {copy === "copied" ? "Copied" : "Copy link"}
      </button>
      {copy === "failed" ? <p role="alert">Couldn’t copy. Select the link and copy it.</p> : null}
    </div>
  );
}
