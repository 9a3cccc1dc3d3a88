// The blocks of an answer: the games and items picked for the player, and the way to create a game
// that does not exist yet.

import type { Game } from "../../native/store-records";
import { useShell } from "../../shell/services";
import type { AssistantMessage } from "./assistant-store";

export function Blocks({ message, open }: { message: AssistantMessage; open(game: Game): void }) {
  const { client } = useShell();
  return (
    <>
      {message.blocks.map((block) =>
        block.kind === "games" ? (
          <ul class="assistant-picks" aria-label="Games for you" key="games">
            {block.items.map((pick) => (
              <li key={pick.game.id}>
                <button type="button" class="assistant-pick" aria-label={`View ${pick.game.title}`} onClick={() => open(pick.game)}>
                  <span class="assistant-pick-title">{pick.game.title}</span>
                  <span class="assistant-pick-why">{pick.why}</span>
                </button>
              </li>
            ))}
          </ul>
        ) : block.kind === "items" ? (
          <ul class="assistant-picks" aria-label="Items for you" key="items">
            {block.items.map((pick) => (
              <li key={pick.item.itemId} class="assistant-pick">
                <span class="assistant-pick-title">{pick.item.name}</span>
                <span class="assistant-pick-why">{pick.why}</span>
              </li>
            ))}
          </ul>
        ) : (
          <p class="assistant-create" key="create">
            <button type="button" class="button button-quiet" onClick={() => void client.openWebsite({ engineCreate: { prompt: block.prompt } }).catch(() => {})}>
              Create it in Orlume Engine
            </button>{" "}
            <button type="button" class="button button-quiet" onClick={() => void client.openWebsite("build").catch(() => {})}>
              How building works
            </button>
          </p>
        ),
      )}
    </>
  );
}
