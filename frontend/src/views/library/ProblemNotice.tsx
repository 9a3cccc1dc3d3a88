// A library game's problem as an alert; when the game asks which program starts it, one button per
// program.

import type { GameEntry } from "../../session/library-lists";

interface Props {
  game: GameEntry;
  disabled: boolean;
  onChoose(program: string): void;
}

export function ProblemNotice({ game, disabled, onChoose }: Props) {
  if (!game.problem) return null;
  return (
    <div class="library-problem" data-kind={game.programs?.length ? "choice" : "error"}>
      <p role="alert">{game.problem}</p>
      {game.programs?.length ? (
        <ul class="library-program-list" aria-label="Programs in this game">
          {game.programs.map((program) => (
            <li key={program}>
              <button type="button" class="button" disabled={disabled} onClick={() => onChoose(program)}>
                Start {program}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
