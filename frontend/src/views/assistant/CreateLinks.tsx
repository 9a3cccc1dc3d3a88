// "Create it in Orlume Engine" with the player's words as the prompt, and "How building works".

import { useShell } from "../../shell/services";

export function CreateLinks({ prompt }: { prompt: string }) {
  const { client } = useShell();
  return (
    <p class="assistant-create">
      <button
        type="button"
        class="button button-quiet"
        onClick={() => void client.openWebsite({ engineCreate: { prompt } }).catch(() => {})}
      >
        Create it in Orlume Engine
      </button>{" "}
      <button
        type="button"
        class="button button-quiet"
        onClick={() => void client.openWebsite("build").catch(() => {})}
      >
        How building works
      </button>
    </p>
  );
}
