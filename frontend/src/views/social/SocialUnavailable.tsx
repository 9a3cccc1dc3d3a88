// The social container's state when the social pages cannot show: signed out, loading, restricted or
// failed, with "Try again" where it can help.

import type { SocialSnapshot } from "../../native/social-records";
import { useShell } from "../../shell/services";
import { useSocialRunner } from "./kit/social-runner";
import { socialProblemText } from "./kit/texts";

function copy(social: SocialSnapshot | null): { title: string; text: string } | null {
  if (!social || !social.playerId || social.availability === "signed_out") {
    return {
      title: "Play with friends",
      text: "Sign in to add friends and see who’s online and what they’re playing.",
    };
  }
  if (social.availability === "loading")
    return { title: "Getting your friends", text: "One moment while Orlume loads your friends." };
  return null;
}

export function SocialUnavailable({ social }: { social: SocialSnapshot | null }) {
  const { requestSignIn, snapshot } = useShell();
  const runner = useSocialRunner();
  const simple = copy(social);
  if (simple) {
    return (
      <div class="social-page social-unavailable state-frame">
        <h1>{simple.title}</h1>
        <p>{simple.text}</p>
        {snapshot.player === null && simple.title === "Play with friends" ? (
          <div class="actions">
            <button
              type="button"
              class="button button-primary"
              onClick={() => requestSignIn({ title: "Sign in to play with friends" })}
            >
              Sign in
            </button>
          </div>
        ) : null}
      </div>
    );
  }
  const availability = social?.availability;
  const title =
    availability === "age_restricted"
      ? "Friends aren’t available for this account"
      : availability === "social_restricted"
        ? "Your social features are restricted"
        : "Friends couldn’t load";
  const text =
    availability === "age_restricted"
      ? "Friends, parties and messages are for players 13 and older."
      : availability === "social_restricted"
        ? "Friends, parties and messages are paused for this account. You can still report players."
        : socialProblemText(social?.problem ?? "unavailable");
  return (
    <div class="social-page social-unavailable state-frame">
      <h1>{title}</h1>
      <p>{text}</p>
      <div class="actions">
        <button
          type="button"
          class="button"
          disabled={runner.pending !== null}
          onClick={() => void runner.attempt("refresh", { kind: "refresh" })}
        >
          Try again
        </button>
      </div>
    </div>
  );
}
