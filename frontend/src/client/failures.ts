// Operations whose failures show a fixed text: the failure is rethrown as a `NativeError` with that
// text, keeping its code for callers that compare codes.

import { NativeError } from "./native-error";
import { acquisitionText, isProblemCode } from "./texts";

/** The failure's string form: a code, or the message. */
export function stringForm(value: unknown): string {
  return value instanceof Error ? value.toString().replace(/^Error: /, "") : String(value);
}

export function withText(command: string, text: (form: string) => string) {
  return (value: unknown): never => {
    const form = stringForm(value);
    const source = value instanceof NativeError ? value : null;
    throw new NativeError({
      command,
      code: isProblemCode(form) ? form : null,
      message: text(form),
      reason: source?.reason ?? form,
      unexpected: false,
      requestId: source?.requestId ?? null,
      traceId: source?.traceId ?? null,
    });
  };
}

export const acquisitionFailure = (command: string) => withText(command, acquisitionText);
export const fixedFailure = (command: string, text: string) => withText(command, () => text);
