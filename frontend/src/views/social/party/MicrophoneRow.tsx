// The microphone setting of one installed game, for the library's game management section. Its read
// and its switch run on the row's action runner; the switch drops the read in flight, whose answer is older.

import { useEffect, useState } from "preact/hooks";
import type { GameMicrophone } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { AlertLine } from "../kit/parts";
import { useLocalRunner } from "../../../state/action-runner";
import { attemptSocial, useSendSocial } from "../kit/social-runner";
import { consentProblemText } from "./ConsentPrompt";

const STATE_TEXTS: Readonly<Record<string, string>> = {
  missing: "Asks the first time the game wants to hear you.",
  granted: "The game can hear you while you play.",
  denied: "The game can’t use your microphone.",
  revoked: "The game can’t use your microphone.",
};

export function MicrophoneRow({
  gameId,
  installed,
  offline = false,
}: {
  gameId: string;
  installed: boolean;
  offline?: boolean;
}) {
  const { snapshot, client } = useShell();
  const send = useSendSocial();
  // The row words a refused switch itself and keeps it past the read that follows.
  const runner = useLocalRunner({ failureText: () => null });
  const [record, setRecord] = useState<GameMicrophone | null>(null);
  const [error, setError] = useState<string | null>(null);
  const player = snapshot.player;

  const read = () => {
    if (player === null || !installed) return;
    void runner
      .latest("read", () => attemptSocial(send, { kind: "game_microphone", gameId }))
      .then((outcome) => {
        if (outcome.ok && outcome.value.ok && outcome.value.reply.kind === "game_microphone")
          setRecord(outcome.value.reply.microphone);
      });
  };
  useEffect(read, [player, gameId, installed]);
  useEffect(
    () => client.bridge.host.watch(() => client.bridge.host.isFocused() && read()),
    [player, gameId, installed],
  );

  if (player === null || !installed || !record) return null;
  const toggle = async () => {
    setError(null);
    runner.drop("read");
    const outcome = await runner.run("switch", () =>
      attemptSocial(send, {
        kind: "set_game_microphone",
        gameId,
        on: record.state !== "granted",
        expectedRevision: record.revision,
      }),
    );
    if (!outcome.ok) return;
    const result = outcome.value;
    if (result.ok) {
      if (result.reply.kind === "game_microphone") setRecord(result.reply.microphone);
      return;
    }
    setError(consentProblemText(result.problem === "conflict" ? "conflict" : "failed"));
    read();
  };
  return (
    <div class="social-setting-row microphone-row">
      <div>
        <h3>Microphone</h3>
        <p>{STATE_TEXTS[record.state] ?? ""}</p>
        <AlertLine text={error} />
      </div>
      <input
        type="checkbox"
        role="switch"
        class="switch"
        aria-label="Microphone"
        checked={record.state === "granted"}
        disabled={runner.isPending("switch") || offline}
        onChange={() => void toggle()}
      />
    </div>
  );
}
