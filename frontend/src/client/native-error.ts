// The page's one error record and the mapping of every native rejection onto it.

import { asSentence, readsAsSentence, redactReason } from "./text-rules";
import { GENERIC_TEXT, isProblemCode, problemText, SIGN_IN_CODES, UNEXPECTED_CODES } from "./texts";

export interface NativeErrorFields {
  command: string;
  code: string | null;
  message: string;
  reason: string;
  unexpected: boolean;
  requestId?: string | null;
  traceId?: string | null;
}

export class NativeError extends Error {
  override readonly name = "NativeError";
  readonly command: string;
  readonly code: string | null;
  readonly reason: string;
  readonly unexpected: boolean;
  readonly requestId: string | null;
  readonly traceId: string | null;

  constructor(fields: NativeErrorFields) {
    super(fields.message);
    this.command = fields.command;
    this.code = fields.code;
    this.reason = fields.reason;
    this.unexpected = fields.unexpected;
    this.requestId = fields.requestId ?? null;
    this.traceId = fields.traceId ?? null;
  }

  /** Views compare a caught value's string form with problem codes. */
  override toString(): string {
    return this.code ?? this.message;
  }
}

/** The failure of the password operations: its message and `problem` are one sign-in code. */
export class SignInError extends Error {
  override readonly name = "SignInError";
  readonly problem: string;
  constructor(problem: string) {
    super(problem);
    this.problem = problem;
  }
  override toString(): string {
    return this.problem;
  }
}

export function signInError(value: unknown): SignInError {
  const code = String(value);
  return new SignInError(SIGN_IN_CODES.has(code) ? code : "unavailable");
}

const ARGUMENT_ERROR = /^invalid args `([^`]*)` for command `[^`]*`: (.*)$/s;
const REFUSED_WORD = /(?:^|\s)not allowed\b/;
const NOT_FOUND = /^[Cc]ommand \S+ not found$/;
const ID_PATTERN = /^[A-Za-z0-9._:-]{1,128}$/;

function idOrNull(value: unknown): string | null {
  return typeof value === "string" && ID_PATTERN.test(value) ? value : null;
}

function fromCode(command: string, code: string, reason: string): NativeError {
  return new NativeError({
    command,
    code,
    message: problemText(code) ?? GENERIC_TEXT,
    reason,
    unexpected: UNEXPECTED_CODES.has(code),
  });
}

/** The text rules: framework argument errors and refusals, bare codes, sentences, anything else. */
function fromText(command: string, text: string): NativeError {
  const argument = ARGUMENT_ERROR.exec(text);
  if (argument) {
    const reason = redactReason(`${argument[1]}: ${argument[2]}`);
    return new NativeError({ command, code: "invalid_args", message: GENERIC_TEXT, reason, unexpected: true });
  }
  if (REFUSED_WORD.test(text) || NOT_FOUND.test(text)) {
    const reason = redactReason(text.split(/\r?\n/, 1)[0] ?? "");
    return new NativeError({ command, code: "command_refused", message: GENERIC_TEXT, reason, unexpected: true });
  }
  if (isProblemCode(text)) return fromCode(command, text, text);
  if (readsAsSentence(text)) {
    return new NativeError({
      command,
      code: null,
      message: asSentence(text),
      reason: redactReason(text),
      unexpected: false,
    });
  }
  return new NativeError({ command, code: null, message: GENERIC_TEXT, reason: redactReason(text), unexpected: true });
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return Object.prototype.toString.call(value) === "[object Object]" && !(value instanceof Error);
}

function fromObject(command: string, value: Record<string, unknown>): NativeError | null {
  const { code, message, reason } = value;
  const ids = { requestId: idOrNull(value.requestId), traceId: idOrNull(value.traceId) };
  if (isProblemCode(code)) {
    const shown =
      problemText(code) ??
      (typeof message === "string" && readsAsSentence(message) ? asSentence(message) : GENERIC_TEXT);
    const diagnostic =
      typeof reason === "string" ? redactReason(reason) : typeof message === "string" ? redactReason(message) : code;
    return new NativeError({
      command,
      code,
      message: shown,
      reason: diagnostic,
      unexpected: UNEXPECTED_CODES.has(code),
      ...ids,
    });
  }
  if (typeof message === "string") {
    const mapped = fromText(command, message);
    return new NativeError({ ...fieldsOf(mapped), ...ids });
  }
  return null;
}

function fieldsOf(error: NativeError): NativeErrorFields {
  const { command, code, message, reason, unexpected, requestId, traceId } = error;
  return { command, code, message, reason, unexpected, requestId, traceId };
}

function describeUnknown(value: unknown): string {
  if (value instanceof Error) return redactReason(value.message);
  if (value !== null && typeof value === "object") {
    const keys = Object.keys(value);
    return `object with ${keys.length > 0 ? keys.join(", ") : "no fields"}`;
  }
  return String(value);
}

/** Turns whatever a command rejected with into the page's error record. */
export function toNativeError(command: string, value: unknown): NativeError {
  if (value instanceof NativeError) return value;
  if (typeof value === "string") return fromText(command, value);
  if (isPlainObject(value)) {
    const mapped = fromObject(command, value);
    if (mapped) return mapped;
  }
  return new NativeError({
    command,
    code: null,
    message: GENERIC_TEXT,
    reason: describeUnknown(value),
    unexpected: true,
  });
}

const PROGRAMMING_ERRORS = [TypeError, ReferenceError, RangeError, SyntaxError];

/** Whether a caught value is a programming fault rather than an answer of the native side. */
export function isUnexpected(value: unknown): boolean {
  if (value instanceof NativeError || typeof value === "string") return false;
  if (!(value instanceof Error)) return true;
  return PROGRAMMING_ERRORS.some((kind) => value instanceof kind) || value.message === "";
}

/** The text to show for anything caught. */
export function displayMessage(value: unknown): string {
  if (typeof value === "string") return toNativeError("", value).message;
  if (isUnexpected(value)) return GENERIC_TEXT;
  return (value as Error).message;
}
