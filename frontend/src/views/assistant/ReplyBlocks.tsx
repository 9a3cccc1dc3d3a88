// The blocks of an answer: the games picked for the player as the store's game cards, the items as the
// shop's item cards, and the ways to create a game that does not exist yet.

import { useViewParts } from "../../kit/view-parts";
import { GameCard } from "../../kit/GameCard";
import { CreateLinks } from "./CreateLinks";
import type { Action } from "./assistant-reader";
import type { AssistantMessage } from "./assistant-messages";

export function Blocks({ message, perform }: { message: AssistantMessage; perform(action: Action): void }) {
  const { ItemCard } = useViewParts().shop;
  const now = Date.now();
  return (
    <>
      {message.blocks.map((block) =>
        block.kind === "games" ? (
          <ul class="assistant-picks" aria-label="Games for you" key="games">
            {block.items.map(({ game, why }) => (
              <li key={game.id}>
                <GameCard
                  game={game}
                  wide
                  onOpen={() => perform({ type: "open_game", label: game.title, gameId: game.id })}
                />
                <p class="assistant-pick-why">{why}</p>
              </li>
            ))}
          </ul>
        ) : block.kind === "items" ? (
          <ul class="assistant-picks" aria-label="Items for you" key="items">
            {block.items.map(({ item, why }) => (
              <li key={item.itemId}>
                <ItemCard
                  item={{ description: "", ...item }}
                  owned={false}
                  now={now}
                  buyable={false}
                  onOpen={() =>
                    perform({ type: "open_item", label: item.name, gameId: item.gameId, itemId: item.itemId })
                  }
                  onBuy={() => {}}
                />
                <p class="assistant-pick-why">{why}</p>
              </li>
            ))}
          </ul>
        ) : (
          <CreateLinks key="create" prompt={block.prompt} />
        ),
      )}
    </>
  );
}
