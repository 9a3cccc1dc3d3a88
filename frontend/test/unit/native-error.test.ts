import { describe, expect, it } from "vitest";
import { displayMessage, isUnexpected, NativeError, signInError, toNativeError } from "../../src/client/native-error";
import { readsAsSentence, redactReason } from "../../src/client/text-rules";
import { acquisitionText, GENERIC_TEXT } from "../../src/client/texts";

const GENERIC = "Something went wrong. Please try again.";

describe("a native rejection becomes the page's error record", () => {
  const cases: Array<{
    why: string;
    value: unknown;
    code: string | null;
    message: string;
    unexpected: boolean;
    reason?: string;
  }> = [
    {
      why: "a failed connect is a sentence and is shown as it is",
      value: "Orlume could not connect. Try again.",
      code: null,
      message: "Orlume could not connect. Try again.",
      unexpected: false,
    },
    {
      why: "a sentence without final punctuation gets a full stop",
      value: "Orlume could not connect",
      code: null,
      message: "Orlume could not connect.",
      unexpected: false,
    },
    {
      why: "a later connect step names what failed",
      value: "Could not connect to your library",
      code: null,
      message: "Could not connect to your library.",
      unexpected: false,
    },
    {
      why: "the framework's argument error is a programming fault",
      value: "invalid args `game` for command `desktop_game_link`: command desktop_game_link missing required key game",
      code: "invalid_args",
      message: GENERIC,
      unexpected: true,
      reason: "game: command desktop_game_link missing required key game",
    },
    {
      why: "a command the permission set does not grant is refused",
      value: "Command desktop_private_join not allowed by ACL",
      code: "command_refused",
      message: GENERIC,
      unexpected: true,
      reason: "Command desktop_private_join not allowed by ACL",
    },
    {
      why: "an unknown command name is refused",
      value: "Command desktop_nothing not found",
      code: "command_refused",
      message: GENERIC,
      unexpected: true,
    },
    {
      why: "a bare known code takes its text",
      value: "busy",
      code: "busy",
      message: "Orlume Games is finishing something else. Try again in a moment.",
      unexpected: false,
      reason: "busy",
    },
    {
      why: "a bare code without a text gets the generic text and is not a fault",
      value: "handle_taken",
      code: "handle_taken",
      message: GENERIC,
      unexpected: false,
    },
    { why: "an internal code is a fault", value: "internal", code: "internal", message: GENERIC, unexpected: true },
    {
      why: "an unreadable answer is a fault with its own text",
      value: "invalid_response",
      code: "invalid_response",
      message: "Orlume sent an answer this app couldn’t read. Try again in a moment.",
      unexpected: true,
    },
    {
      why: "a reader's message is never shown",
      value: "missing field `items`",
      code: null,
      message: GENERIC,
      unexpected: true,
      reason: "missing field `items`",
    },
    {
      why: "a text with a long token is never shown",
      value: "Request failed with token abcdefghijklmnopqrstuvwxyz0123",
      code: null,
      message: GENERIC,
      unexpected: true,
    },
    {
      why: "a plain object with a known code takes the code's text",
      value: { code: "busy" },
      code: "busy",
      message: "Orlume Games is finishing something else. Try again in a moment.",
      unexpected: false,
    },
    {
      why: "a plain object with an internal code is a fault",
      value: { code: "internal" },
      code: "internal",
      message: GENERIC,
      unexpected: true,
    },
    {
      why: "the website command's refusal keeps its code and shows its sentence",
      value: { code: "invalid_args", message: "This page isn’t available", reason: "destination: unknown variant `x`" },
      code: "invalid_args",
      message: "This page isn’t available.",
      unexpected: true,
      reason: "destination: unknown variant `x`",
    },
    {
      why: "a plain object with an unknown code shows its sentence",
      value: { code: "handle_taken", message: "That handle is taken" },
      code: "handle_taken",
      message: "That handle is taken.",
      unexpected: false,
      reason: "That handle is taken",
    },
    {
      why: "a plain object without a code is read by its message",
      value: { message: "The store is closed for maintenance" },
      code: null,
      message: "The store is closed for maintenance.",
      unexpected: false,
    },
    {
      why: "an empty object is a fault described by its keys",
      value: {},
      code: null,
      message: GENERIC,
      unexpected: true,
      reason: "object with no fields",
    },
    {
      why: "an object without usable members lists its keys",
      value: { status: 500, body: null },
      code: null,
      message: GENERIC,
      unexpected: true,
      reason: "object with status, body",
    },
    {
      why: "an error object is a fault",
      value: new TypeError("x is undefined"),
      code: null,
      message: GENERIC,
      unexpected: true,
      reason: "x is undefined",
    },
    { why: "a number is a fault", value: 42, code: null, message: GENERIC, unexpected: true, reason: "42" },
    { why: "null is a fault", value: null, code: null, message: GENERIC, unexpected: true, reason: "null" },
  ];

  it.each(cases)("$why", ({ value, code, message, unexpected, reason }) => {
    const error = toNativeError("desktop_test", value);
    expect(error).toBeInstanceOf(NativeError);
    expect(error.name).toBe("NativeError");
    expect(error.command).toBe("desktop_test");
    expect({ code: error.code, message: error.message, unexpected: error.unexpected }).toEqual({
      code,
      message,
      unexpected,
    });
    if (reason !== undefined) expect(error.reason).toBe(reason);
  });

  it("returns a NativeError unchanged", () => {
    const error = toNativeError("a", "busy");
    expect(toNativeError("b", error)).toBe(error);
  });

  it("keeps request and trace ids only when they look like ids", () => {
    const good = toNativeError("c", { code: "busy", requestId: "req-1.2:3", traceId: "trace_9" });
    expect([good.requestId, good.traceId]).toEqual(["req-1.2:3", "trace_9"]);
    const bad = toNativeError("c", { code: "busy", requestId: "has space", traceId: "x".repeat(129) });
    expect([bad.requestId, bad.traceId]).toEqual([null, null]);
    const viaMessage = toNativeError("c", { message: "Try again later", requestId: "r1" });
    expect([viaMessage.message, viaMessage.requestId]).toEqual(["Try again later.", "r1"]);
  });

  it("compares by code when there is one, else by message", () => {
    expect(String(toNativeError("c", "busy"))).toBe("busy");
    expect(String(toNativeError("c", "Orlume could not connect"))).toBe("Orlume could not connect.");
    expect(String(signInError("invalid_credentials"))).toBe("invalid_credentials");
  });
});

describe("a text reads as a sentence only when written for a person", () => {
  const cases: Array<[text: string, sentence: boolean, why: string]> = [
    ["Orlume could not connect. Try again.", true, "plain sentence"],
    ["“Quoted” titles are fine", true, "typographic quote first"],
    ["3 games could not update", true, "digit first"],
    ["Unavailable", false, "no white space"],
    ["could not connect", false, "lower-case start"],
    ["Failed at line 3 column 4", false, "parser position"],
    ["Value was null here", false, "the word null"],
    ["Expected a string here", false, "the word expected"],
    ["See https://orlume.games now", false, "an address"],
    ["Write to help@orlume.games today", false, "an e-mail sign"],
    ["Bad thing\nhappened", false, "a line break"],
    ["Module a::b failed", false, "a path separator"],
    ["Job 1a2b3c4d-5e6f went away", false, "an identifier fragment"],
    ["Token abcdefghijklmnopqrstuvwx is bad", false, "a 24-character run"],
    ["A " + "b".repeat(199), false, "longer than 200 characters"],
  ];
  it.each(cases)("%j -> %s (%s)", (text, sentence) => {
    expect(readsAsSentence(text)).toBe(sentence);
  });
});

describe("redaction takes secrets out of a diagnostic text", () => {
  const cases: Array<[input: string, output: string, why: string]> = [
    ["a   b\n\tc", "a b c", "white space runs"],
    [
      "GET https://api.orlume.games/v1/x?token=abc#frag failed",
      "GET https://api.orlume.games/v1/x failed",
      "query and fragment",
    ],
    ["mail ada@example.com now", "mail <email> now", "e-mail address"],
    ["Authorization: Bearer abc.def", "Authorization: Bearer <redacted>", "bearer token"],
    ["token eyJhbGciOi.eyJzdWIi.c2lnbmF0dXJl end", "token <redacted> end", "three-part token"],
    ['field "secret value" rejected', 'field "…" rejected', "quoted text"],
    ["key " + "A".repeat(40), "key <redacted>", "long run"],
    [
      "x".repeat(20) + " ".repeat(3) + "y".repeat(400),
      ("x".repeat(20) + " " + "<redacted>").slice(0, 300),
      "long run is cut",
    ],
  ];
  it.each(cases)("%s", (input, output) => {
    expect(redactReason(input)).toBe(output);
  });
  it("cuts to 300 characters", () => {
    expect([...redactReason("word ".repeat(100))].length).toBe(300);
  });
});

describe("what a view shows for anything it caught", () => {
  const cases: Array<[value: unknown, shown: string, unexpected: boolean, why: string]> = [
    [
      toNativeError("c", "busy"),
      "Orlume Games is finishing something else. Try again in a moment.",
      false,
      "a NativeError",
    ],
    ["sign_in_required", "Sign in to your Orlume account to continue.", false, "a bare code"],
    ["Could not connect to your account", "Could not connect to your account.", false, "a bare sentence"],
    [
      new Error("Could not connect to Orlume Games. Try again."),
      "Could not connect to Orlume Games. Try again.",
      false,
      "an error with a text",
    ],
    [new TypeError("a is not a function"), GENERIC_TEXT, true, "a type error"],
    [new Error(""), GENERIC_TEXT, true, "an error without a message"],
    [{ code: "busy" }, GENERIC_TEXT, true, "a value that is no error"],
    [undefined, GENERIC_TEXT, true, "nothing"],
  ];
  it.each(cases)("%s", (value, shown, unexpected) => {
    expect(displayMessage(value)).toBe(shown);
    expect(isUnexpected(value)).toBe(unexpected);
  });
});

describe("sign-in failures carry one sign-in code", () => {
  it.each([
    ["invalid_credentials", "invalid_credentials"],
    ["captcha_failed", "captcha_failed"],
    ["not_a_sign_in_code", "unavailable"],
    ["Something odd happened", "unavailable"],
  ])("%s -> %s", (value, problem) => {
    const error = signInError(value);
    expect([error.name, error.problem, error.message]).toEqual(["SignInError", problem, problem]);
  });
});

describe("install-and-launch problems read as sentences", () => {
  it.each([
    ["not_owned", "Buy this game to play it."],
    ["cancelled", "The download was paused."],
    ["sign_in_required", "Sign in to download this game."],
    ["download_deferred", "The download could not complete. Please retry."],
    ["toString", "The download could not complete. Please retry."],
  ])("%s", (code, text) => {
    expect(acquisitionText(code)).toBe(text);
  });
});
