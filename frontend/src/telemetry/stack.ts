// Turns an error's stack text into crash-report frames, oldest call first. Reads both engines' forms:
// "    at name (address:line:column)" (Chromium) and "name@address:line:column" (WebKit).

export interface StackFrame {
  function?: string;
  filename?: string;
  abs_path?: string;
  lineno?: number;
  colno?: number;
  in_app?: boolean;
  vars?: unknown;
}

export const STACK_DEPTH = 50;

const CHROMIUM_LINE = /^\s*at (?:(.+?) \()?(.+?):(\d+):(\d+)\)?\s*$/;
const WEBKIT_LINE = /^(?:([^@]*)@)?(.+?):(\d+):(\d+)$/;

function frameOf(line: string): StackFrame | null {
  const webkit = line.includes("@") || /:\d+:\d+$/.test(line);
  const match = CHROMIUM_LINE.exec(line) ?? (webkit ? WEBKIT_LINE.exec(line.trim()) : null);
  if (!match) return null;
  const [, name, address, lineno, colno] = match;
  const frame: StackFrame = {
    filename: address,
    abs_path: address,
    lineno: Number(lineno),
    colno: Number(colno),
    in_app: true,
  };
  if (name) frame.function = name;
  return frame;
}

export function parseStack(stack: unknown): StackFrame[] {
  if (typeof stack !== "string") return [];
  const frames: StackFrame[] = [];
  for (const line of stack.split("\n")) {
    const frame = frameOf(line);
    if (frame) frames.push(frame);
    if (frames.length === STACK_DEPTH) break;
  }
  return frames.reverse();
}
