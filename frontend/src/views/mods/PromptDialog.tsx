// The play dialog of a mod the player installs with a coding agent: three steps and the prompt.

import { ModalDialog } from "../../kit/ModalDialog";
import { CopyButton } from "../../kit/CopyButton";
import type { Mod } from "./mods-table";
import { AGENT_NAMES } from "../../kit/coding-agents";
import { installPrompt } from "./prompts";

export function PromptDialog({ mod, copy, onClose }: { mod: Mod; copy(text: string): Promise<void>; onClose(): void }) {
  const prompt = installPrompt(mod);
  const steps = ["Copy the prompt", `Paste it into ${AGENT_NAMES.join(" or ")}`, "Your agent sets it up. Play."];
  return (
    <ModalDialog title={`Play ${mod.title}`} onClose={onClose} extraClass="mod-prompt">
      <ol class="mod-steps">
        {steps.map((step, index) => (
          <li key={step}>
            <span class="visually-hidden">{`Step ${index + 1}: `}</span>
            {step}
          </li>
        ))}
      </ol>
      <p>{`Free. You need your own ${mod.games.join(" and ")} on a Windows PC.`}</p>
      <details>
        <summary>See what the prompt does</summary>
        <pre class="mod-prompt-text">{prompt}</pre>
      </details>
      <div class="mod-dialog-actions">
        <button type="button" class="button" onClick={onClose}>
          Close
        </button>
        <CopyButton text={prompt} copy={copy} primary />
      </div>
    </ModalDialog>
  );
}
