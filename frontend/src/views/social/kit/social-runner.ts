// The social action runner: one per view. It sends a view's social requests, keeps the key of the one
// in flight and the view's error text, and after the view is gone touches neither.

import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import type { SocialAction, SocialReply } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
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
  readonly pending: string | null;
  readonly error: string | null;
  attempt(key: string, action: SocialAction): Promise<Attempt>;
  /** Attempt, and on failure the problem's text as the view's error; resolves the reply or null. */
  act(key: string, action: SocialAction): Promise<SocialReply | null>;
  setError(text: string | null): void;
}

interface RunnerHooks {
  send: SendSocial;
  shown(): boolean;
  pending(): string | null;
  setPending(key: string | null): void;
  setError(text: string | null): void;
}

export function createSocialRunner(hooks: RunnerHooks): Omit<SocialRunner, "pending" | "error"> {
  const attempt = async (key: string, action: SocialAction): Promise<Attempt> => {
    hooks.setPending(key);
    hooks.setError(null);
    const result = await attemptSocial(hooks.send, action);
    if (hooks.shown() && hooks.pending() === key) hooks.setPending(null);
    return result;
  };
  return {
    attempt,
    async act(key, action) {
      const result = await attempt(key, action);
      if (result.ok) return result.reply;
      if (hooks.shown()) hooks.setError(socialProblemText(result.problem));
      return null;
    },
    setError: (text) => {
      if (hooks.shown()) hooks.setError(text);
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

/** Whether the component is still mounted, for replies that arrive after it went away. */
export function useShown(): () => boolean {
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);
  return () => shown.current;
}

export function useSocialRunner(): SocialRunner {
  const send = useSendSocial();
  const [pending, setPendingState] = useState<string | null>(null);
  const [error, setErrorState] = useState<string | null>(null);
  const pendingRef = useRef<string | null>(null);
  const shown = useShown();
  const sendRef = useRef(send);
  sendRef.current = send;
  const runner = useMemo(
    () =>
      createSocialRunner({
        send: (action) => sendRef.current(action),
        shown,
        pending: () => pendingRef.current,
        setPending(key) {
          pendingRef.current = key;
          if (shown()) setPendingState(key);
        },
        setError: (text) => {
          if (shown()) setErrorState(text);
        },
      }),
    [],
  );
  return { ...runner, pending, error };
}
