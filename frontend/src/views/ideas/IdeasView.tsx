// The page "ideas": the idea page when the route names an idea, the post page, "Your ideas", or the
// board with the route's tab.

import { useShell } from "../../shell/services";
import { useStore } from "../../state/store";
import type { ViewProps } from "../../kit/view-types";
import { BoardView } from "./BoardView";
import { IdeaPage } from "./IdeaPage";
import { IDEAS_STATE } from "./ideas-state";
import "./ideas.css";
import { PostPage } from "./PostPage";
import { YourIdeas } from "./YourIdeas";

export function IdeasView({ route }: ViewProps) {
  const { navigate } = useShell();
  const board = (filter = "") => navigate("ideas", { filter });
  const idea = (id: string) => navigate("ideas", { game: id });
  const handOver = useStore(IDEAS_STATE.use().handOvers);
  if (route.game)
    return <IdeaPage ideaId={route.game} onBoard={() => board()} onGame={(id) => navigate("discover", { game: id })} />;
  if (route.filter === "post") return <PostPage key={handOver} onBoard={() => board()} onPosted={idea} />;
  if (route.filter === "yours") return <YourIdeas onBoard={() => board()} onIdea={idea} />;
  return <BoardView filter={route.filter} onTab={board} onIdea={idea} onPost={() => board("post")} />;
}
