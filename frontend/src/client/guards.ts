// Account guards: an operation that acts for a player checks the snapshot before it invokes and again
// after the reply, so that a reply for a previous connection or account never reaches a view.

import type { Session } from "../session/session";

export const SIGN_IN_REQUIRED = "sign_in_required";

type Check = "connected" | "signedIn" | "player" | "generation" | "revision";

export interface GuardRule {
  readonly before: readonly Check[];
  readonly after: readonly Check[];
}

const PLAYER_BEFORE: readonly Check[] = ["connected", "signedIn", "player"];

export const GUARDS = {
  full: { before: PLAYER_BEFORE, after: ["generation", "revision", "connected", "signedIn", "player"] },
  account: { before: PLAYER_BEFORE, after: ["generation", "revision", "signedIn"] },
  discovery: { before: PLAYER_BEFORE, after: ["generation", "revision"] },
  remix: { before: ["signedIn", "player"], after: ["generation", "revision", "player"] },
  social: { before: PLAYER_BEFORE, after: ["generation", "player"] },
  frontPageSignedIn: { before: PLAYER_BEFORE, after: ["generation", "revision"] },
  frontPageSignedOut: { before: ["connected"], after: ["generation", "revision"] },
} satisfies Record<string, GuardRule>;

interface Mark {
  generation: number;
  revision: number;
}

function passes(session: Session, check: Check, player: string | null, mark: Mark): boolean {
  const { snapshot } = session;
  switch (check) {
    case "connected":
      return snapshot.connection === "connected";
    case "signedIn":
      return snapshot.account.status === "signed_in";
    case "player":
      return player !== null && snapshot.player === player;
    case "generation":
      return session.generation === mark.generation;
    case "revision":
      return snapshot.account.revision === mark.revision;
  }
}

export interface Guard {
  /** Whether the snapshot still shows the connection and account the call began with. */
  holds(): boolean;
}

function verify(session: Session, checks: readonly Check[], player: string | null, mark: Mark): void {
  if (!checks.every((check) => passes(session, check, player, mark))) throw SIGN_IN_REQUIRED;
}

/** A member a reply must echo from its command's arguments: an id. */
export type Echo = string | number | null;

/**
 * Runs `call` under `rule` for `player`; throws the bare text "sign_in_required" when a check fails,
 * dropping the reply. `echoes` are members the reply must carry unchanged.
 */
export async function guarded<T>(
  session: Session,
  rule: GuardRule,
  player: string | null,
  call: (guard: Guard) => Promise<T>,
  echoes: Readonly<Record<string, Echo>> = {},
): Promise<T> {
  const mark = { generation: session.generation, revision: session.snapshot.account.revision };
  verify(session, rule.before, player, mark);
  const guard = { holds: () => rule.after.every((check) => passes(session, check, player, mark)) };
  const reply = await call(guard);
  verify(session, rule.after, player, mark);
  const members = (reply ?? {}) as Record<string, unknown>;
  for (const [key, value] of Object.entries(echoes)) {
    if (members[key] !== value) throw SIGN_IN_REQUIRED;
  }
  return reply;
}
