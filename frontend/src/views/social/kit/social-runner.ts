// The social requests of one view, run by the page's keyed action runner: the keys in flight and the
// view's error text, neither touched after the view is gone.

import { useMemo, useRef } from "preact/hooks";
import type { SocialAction, SocialReply } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { useLocalRunner, type LocalRunner } from "../../../state/action-runner";
import { socialProblemText } from "./texts";

export type Attempt = { ok: true; reply: SocialReply } | { ok: false; problem: string };

/** The one road to `desktop_social`: the problem code of a rejection as text. */
export type SendSocial = (action: SocialAction) => Promise<SocialReply>;

const isReply = (value: unknown): value is SocialReply =>
  typeof value === "object" && value !== null && typeof (value as { kind?: unknown }).kind === "string";

export async function attemptSocial(send: SendSocial, action: SocialAction): Promise<Attempt> {
  try {
    const reply: unknown = await send(action);
    return isReply(reply) ? { ok: true, reply } : { ok: false, problem: "invalid_response" };
  } catch (error) {
    return { ok: false, problem: String(error) };
  }
}

export interface SocialRunner {
  /** The most recently started request still in flight, or null. */
  readonly pending: string | null;
  isPending(key: string): boolean;
  readonly error: string | null;
  attempt(key: string, action: SocialAction): Promise<Attempt>;
  /** Attempt in place of the key's request in flight; null when a newer one replaced it. */
  latest(key: string, action: SocialAction): Promise<Attempt | null>;
  /** Attempt, and on failure the problem's text as the view's error; resolves the reply or null. */
  act(key: string, action: SocialAction): Promise<SocialReply | null>;
  setError(text: string | null): void;
}

/** Social requests over the page's keyed runner: a second request of a pending key is not sent. */
export function socialRequests(
  runner: Pick<LocalRunner, "run" | "latest" | "setError">,
  send: SendSocial,
): Pick<SocialRunner, "attempt" | "latest" | "act"> {
  const attempt = async (key: string, action: SocialAction): Promise<Attempt> => {
    const outcome = await runner.run(key, () => attemptSocial(send, action));
    return outcome.ok ? outcome.value : { ok: false, problem: "busy" };
  };
  return {
    attempt,
    async latest(key, action) {
      const outcome = await runner.latest(key, () => attemptSocial(send, action));
      return outcome.ok ? outcome.value : null;
    },
    async act(key, action) {
      const result = await attempt(key, action);
      if (result.ok) return result.reply;
      if (result.problem !== "busy") runner.setError(socialProblemText(result.problem));
      return null;
    },
  };
}

/** Sends for the signed-in player of the page snapshot; without one it fails as sign-in required. */
export function useSendSocial(): SendSocial {
  const { client, snapshot } = useShell();
  const player = snapshot.player;
  return useMemo<SendSocial>(
    () => (action) => (player === null ? Promise.reject("sign_in_required") : client.social(player, action)),
    [client, player],
  );
}

export function useSocialRunner(): SocialRunner {
  const send = useSendSocial();
  const sendRef = useRef(send);
  sendRef.current = send;
  const runner = useLocalRunner();
  const requests = useMemo(
    () => socialRequests(runner, (action) => sendRef.current(action)),
    [runner.run, runner.latest, runner.setError],
  );
  return {
    ...requests,
    pending: runner.busyId,
    isPending: runner.isPending,
    error: runner.error,
    setError: runner.setError,
  };
}
