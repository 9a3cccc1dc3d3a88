// The mod play dialog wherever a mod offers "Play": the installer dialog for QuillMere, the prompt
// dialog for every other mod. A signed-out player signs in first and then sees the dialog.

import type { JSX } from "preact";
import { useState } from "preact/hooks";
import { useShell } from "../../shell/services";
import { InstallerDialog } from "./InstallerDialog";
import type { InstallerAction } from "../../native/mod-records";
import type { Purpose } from "./installer-rules";
import { MODDABLE_GAME, type Mod } from "./mods-table";
import { PromptDialog } from "./PromptDialog";

type Dialog = { mod: Mod; purpose: Purpose } | null;

export interface ModPlay {
  open(mod: Mod, purpose: Purpose): void;
  /** The open dialog, to draw beside the page; null when none is open. */
  readonly dialogView: JSX.Element | null;
}

export function useModPlay(): ModPlay {
  const shell = useShell();
  const { client, snapshot } = shell;
  const [dialog, setDialog] = useState<Dialog>(null);
  const close = () => setDialog(null);

  function open(mod: Mod, purpose: Purpose) {
    const show = () => setDialog({ mod, purpose });
    if (snapshot.player === null) {
      const title = purpose === "play" ? `Sign in to play ${mod.title}` : "Sign in to manage QuillMere";
      shell.requestSignIn({ title, then: show });
      return;
    }
    show();
  }

  const dialogView =
    dialog === null ? null : dialog.mod.slug === MODDABLE_GAME ? (
      <InstallerDialog
        purpose={dialog.purpose}
        platform={client.capabilities.platform}
        modAction={(action: InstallerAction) => client.modAction(action)}
        onClose={close}
      />
    ) : (
      <PromptDialog mod={dialog.mod} copy={(text) => client.bridge.host.writeClipboard(text)} onClose={close} />
    );
  return { open, dialogView };
}
