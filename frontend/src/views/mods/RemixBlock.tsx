// The game page's Remix button: asks for a download grant of the game, turns it into a prompt for a
// coding agent, copies it and offers to open it in either agent. The press runs on the box's action
// runner; closing the dialog drops it, so only the latest press's results apply.

import { useState } from "preact/hooks";
import type { Game } from "../../native/store-records";
import { useShell } from "../../shell/services";
import { ModalDialog } from "../../kit/ModalDialog";
import { useLocalRunner } from "../../state/action-runner";
import { remixPrompt } from "./remix-grant";

const AGENTS = [
  { id: "claude", name: "Claude Code" },
  { id: "codex", name: "Codex" },
] as const;

const FAILURES: Readonly<Record<string, string>> = {
  rate_limited: "Daily limit reached",
  forbidden: "Remix is unavailable",
  sign_in_required: "Sign in to remix",
};
const PREPARING = "Preparing prompt…";

export function RemixBlock({ game }: { game: Game }) {
  const shell = useShell();
  const { client } = shell;
  const player = shell.snapshot.player;
  const [open, setOpen] = useState(false);
  const [status, setStatus] = useState(PREPARING);
  const [prompt, setPrompt] = useState<string | null>(null);
  // The dialog says what failed; the runner shows no text of its own.
  const runner = useLocalRunner({ failureText: () => null });
  const running = runner.isPending("remix");
  const follow = (action: string) => client.analytics("spin_follow_up", { game_id: game.id, action });

  async function copy(text: string) {
    try {
      await client.bridge.host.writeClipboard(text);
      setStatus("Prompt copied");
      follow("prompt_copied");
    } catch {
      setStatus("Copy the prompt");
      follow("prompt_copy_failed");
    }
  }

  async function remix() {
    if (running) return;
    if (!open) client.analytics("spin_clicked", { game_id: game.id });
    if (player === null) {
      follow("sign_in_clicked");
      shell.requestSignIn({ title: "Sign in to remix" });
      return;
    }
    setOpen(true);
    setPrompt(null);
    setStatus(PREPARING);
    const outcome = await runner.run("remix", async () => {
      const link = await client.gameLink(game.id);
      return remixPrompt(await client.remix(player, game.id), game, link);
    });
    if (outcome.ok) {
      setPrompt(outcome.value);
      await copy(outcome.value);
    } else if ("error" in outcome) {
      setStatus(FAILURES[String(outcome.error)] ?? "Could not prepare the download");
    }
  }

  function close() {
    runner.drop("remix");
    follow("modal_closed");
    setOpen(false);
    setPrompt(null);
  }

  async function openAgent(agent: (typeof AGENTS)[number], text: string) {
    follow(`${agent.id}_clicked`);
    try {
      await client.openWebsite({ remix_agent: { agent: agent.id, prompt: text } });
    } catch {
      setStatus("Paste the copied prompt into your agent");
    }
  }

  function body() {
    if (prompt !== null) {
      return (
        <>
          <p>Paste into Orlume Engine or another coding agent.</p>
          <div class="mod-dialog-actions">
            <button
              type="button"
              class="button button-primary"
              onClick={() => {
                follow("orlume_engine_clicked");
                void copy(prompt);
              }}
            >
              Copy for Orlume Engine and other agents
            </button>
            {AGENTS.map((agent) => (
              <button key={agent.id} type="button" class="button" onClick={() => void openAgent(agent, prompt)}>
                {`Open in ${agent.name}`}
              </button>
            ))}
          </div>
        </>
      );
    }
    if (running) return <p>Getting the game’s download link.</p>;
    if (status === FAILURES.rate_limited) return <p>You can get 5 Remix links per UTC day. Try again tomorrow.</p>;
    const signIn = status === FAILURES.sign_in_required;
    return (
      <>
        <p>Sign in or try again to get a fresh download link.</p>
        <div class="mod-dialog-actions">
          <button
            type="button"
            class="button button-primary"
            onClick={() => {
              if (!signIn) return void remix();
              close();
              follow("sign_in_clicked");
              shell.requestSignIn({ title: "Sign in to remix" });
            }}
          >
            {signIn ? "Sign in" : "Try again"}
          </button>
        </div>
      </>
    );
  }

  return (
    <section class="remix-block" aria-label="Remix">
      <button type="button" class="button" disabled={running} onClick={() => void remix()}>
        Remix
      </button>
      {open ? (
        <ModalDialog title={status} onClose={close}>
          {body()}
        </ModalDialog>
      ) : null}
    </section>
  );
}
