// The rivals state one social container keeps for the signed-in player: the three lists, read again
// whenever the social state's inbox revision changes, and the changes that send a rival request,
// answer one or end a rivalry. Each runs on the state's action runner: a read in place of the one in
// flight, a change keyed by the player it is about, one at a time per player.

import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import type { FriendAnswer, Rival, SocialAction } from "../../../native/social-records";
import { useLocalRunner } from "../../../state/action-runner";
import { attemptSocial, useSendSocial } from "../kit/social-runner";
import { socialProblemText } from "../kit/texts";

export type RivalRelation = "rivals" | "incoming" | "outgoing" | "none";

export interface RivalsState {
  readonly rivals: readonly Rival[];
  readonly incoming: readonly Rival[];
  readonly outgoing: readonly Rival[];
  readonly phase: "loading" | "ready" | "error";
  readonly inFlight: readonly string[];
  readonly message: string | null;
  load(): void;
  relation(playerId: string): RivalRelation;
  request(playerId: string): Promise<boolean>;
  answer(playerId: string, answer: FriendAnswer): Promise<boolean>;
  end(playerId: string): Promise<boolean>;
}

const EMPTY: readonly Rival[] = [];
const CHANGE = "change:";
const changeKey = (playerId: string) => CHANGE + playerId;
const has = (list: readonly Rival[], id: string) => list.some((rival) => rival.player.id === id);

export function useRivalsState(player: string | null, inboxRevision: number): RivalsState {
  const send = useSendSocial();
  // The state words a refused change itself; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const [lists, setLists] = useState({ rivals: EMPTY, incoming: EMPTY, outgoing: EMPTY });
  const [phase, setPhase] = useState<RivalsState["phase"]>("loading");
  const [message, setMessage] = useState<string | null>(null);
  const loaded = useRef(false);

  const load = useCallback(() => {
    if (player === null) return;
    void runner
      .latest("rivals", () => attemptSocial(send, { kind: "rivals" }))
      .then((outcome) => {
        if (!outcome.ok) return;
        const result = outcome.value;
        if (result.ok && result.reply.kind === "rivals") {
          const { rivals, incoming, outgoing } = result.reply;
          setLists({ rivals, incoming, outgoing });
          setPhase("ready");
          loaded.current = true;
        } else if (!result.ok && !loaded.current) {
          setPhase("error");
        }
      });
  }, [player, send]);

  useEffect(() => {
    setLists({ rivals: EMPTY, incoming: EMPTY, outgoing: EMPTY });
    setPhase("loading");
    loaded.current = false;
  }, [player]);
  useEffect(load, [load, inboxRevision]);

  const change = async (playerId: string, action: SocialAction): Promise<boolean> => {
    if (player === null || runner.isPending(changeKey(playerId))) return false;
    setMessage(null);
    const outcome = await runner.run(changeKey(playerId), () => attemptSocial(send, action));
    if (!outcome.ok) return false;
    const result = outcome.value;
    if (result.ok) {
      load();
      return true;
    }
    setMessage(socialProblemText(result.problem));
    if (["not_found", "conflict", "gone"].includes(result.problem)) load();
    return false;
  };

  return {
    ...lists,
    phase,
    inFlight: runner.pending.flatMap((key) => (key.startsWith(CHANGE) ? [key.slice(CHANGE.length)] : [])),
    message,
    load,
    relation(id) {
      if (has(lists.rivals, id)) return "rivals";
      if (has(lists.incoming, id)) return "incoming";
      return has(lists.outgoing, id) ? "outgoing" : "none";
    },
    request: (id) => change(id, { kind: "request_rival", playerId: id, gameId: null }),
    answer: (id, answer) => change(id, { kind: "answer_rival_request", playerId: id, answer }),
    end: (id) => change(id, { kind: "end_rivalry", playerId: id }),
  };
}
