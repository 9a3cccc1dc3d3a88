// The text-art layer behind the update progress: a field of characters that drifts with time, its
// phase set by the current step.

export const ART_COLUMNS = 56;
export const ART_ROWS = 22;
export const RAMP = " .'`^\",:;Il!i><~+_-?][}{1)(|\\/tfjrxnuvczXYUJCLQ0OZmwqpdbkhao*#MW&8%B@$";

/** The character of one cell at time `t` (seconds since start times the speed). */
export function artCell(column: number, row: number, t: number, step: number): string {
  const x = column / ART_COLUMNS;
  const y = row / ART_ROWS;
  const d = 0.17 * step;
  const v =
    0.45 * (Math.sin(6 * x + 0.6 * t + d) * 0.5 + 0.5) +
    0.35 * (Math.cos(5.5 * y - 0.5 * t) * 0.5 + 0.5) +
    0.2 * (Math.sin(4 * (x + y) + 0.9 * t) * 0.5 + 0.5);
  const index = Math.min(RAMP.length - 1, Math.max(0, Math.floor(69 * v)));
  return RAMP[index] as string;
}

export function artFrame(t: number, step: number): string {
  const lines: string[] = [];
  for (let row = 0; row < ART_ROWS; row += 1) {
    let line = "";
    for (let column = 0; column < ART_COLUMNS; column += 1) line += artCell(column, row, t, step);
    lines.push(line);
  }
  return lines.join("\n");
}
