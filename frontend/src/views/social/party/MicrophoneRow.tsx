// The microphone setting of one installed game, for the library's game management section.

import { useEffect, useRef, useState } from "preact/hooks";
import type { GameMicrophone } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { AlertLine } from "../kit/parts";
import { attemptSocial, useSendSocial, useShown } from "../kit/social-runner";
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
  const shown = useShown();
  const [record, setRecord] = useState<GameMicrophone | null>(null);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const reads = useRef(0);
  const player = snapshot.player;

  const read = () => {
    if (player === null || !installed) return;
    const mine = ++reads.current;
    void attemptSocial(send, { kind: "game_microphone", gameId }).then((result) => {
      if (shown() && mine === reads.current && result.ok && result.reply.kind === "game_microphone")
        setRecord(result.reply.microphone);
    });
  };
  useEffect(read, [player, gameId, installed]);
  useEffect(
    () => client.bridge.host.watch(() => client.bridge.host.isFocused() && read()),
    [player, gameId, installed],
  );

  if (player === null || !installed || !record) return null;
  const toggle = async () => {
    setSaving(true);
    setError(null);
    reads.current += 1;
    const result = await attemptSocial(send, {
      kind: "set_game_microphone",
      gameId,
      on: record.state !== "granted",
      expectedRevision: record.revision,
    });
    if (!shown()) return;
    setSaving(false);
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
        disabled={saving || offline}
        onChange={() => void toggle()}
      />
    </div>
  );
}
