// The one typed map of the native commands the main page calls and the events it hears.
// `invoke` and `listen` take their argument and payload types from here.

import type { CommandArguments, CommandReplies, Events } from "./generated-records";

/**
 * name: [arguments, reply], both generated from the command's row (`CommandArguments`, as the
 * program reads them) and the record its body returns (`CommandReplies`); neither is typed here by
 * hand. Two rows are for other callers: `desktop_web_game_window` is called only by the key script
 * of a game window and `desktop_purchase_message` only from a purchase window ("purchase-<epoch>").
 */
export type Commands = {
  [K in keyof CommandArguments & keyof CommandReplies]: [CommandArguments[K], CommandReplies[K]];
};

export type CommandName = keyof Commands;
export type ArgsOf<K extends CommandName> = Commands[K][0];
export type ReplyOf<K extends CommandName> = Commands[K][1];

/** event name: payload, as the program's push table declares each event. */
export type { Events };

export type EventName = keyof Events;
