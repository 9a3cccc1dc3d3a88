// A scripted stand-in for the native side, used by tests through two faces: as a `NativeBridge`
// (fake-bridge.ts) and behind the WebKit message handler in a real browser (test/page/fake-host.ts).
// It holds the commands the program holds (the native command table's rows and the framework's
// commands, from src/native/command-table.ts) and refuses every other name with the program's own
// text. It logs every call, answers held commands from scripts (null when unscripted), pushes channel
// messages and events, holds a pending link and switches the host's focus, visibility, network and
// clipboard state.

import type { CommandName } from "../../src/native/commands";
import { COMMAND_TABLE } from "../../src/native/command-table";
import type { ChannelMessages, CommandReplies, Events, LinkLink as Link } from "../../src/native/generated-records";
import { CHANNEL_PREFIX } from "../../src/native/webkit-bridge";

export interface Call {
  command: string;
  /** The arguments as JSON; a channel shows as "__CHANNEL__:<id>", as the bridge script writes it. */
  args: Record<string, unknown>;
  /** The program's refusal, for a command it does not hold. */
  refusal?: string;
}

export interface FakeOptions {
  /**
   * Also holds the commands granted but not built yet, for tests of the page's operations written
   * ahead of their native side. A page in the browser always sees only what the program holds.
   */
  withCommandsNotYetBuilt?: boolean;
  /** Commands left out, as a program that does not hold them answers. */
  withoutCommands?: readonly string[];
}

/** What the program answers for a command name its table does not hold. */
export const notFoundText = (command: string) => `Command ${command} not found`;

function heldCommands(options: FakeOptions): ReadonlySet<string> {
  const held = new Set<string>([
    ...COMMAND_TABLE.commands.map((row) => row.name),
    ...COMMAND_TABLE.framework,
    ...(options.withCommandsNotYetBuilt ? COMMAND_TABLE.notYetBuilt : []),
  ]);
  for (const command of options.withoutCommands ?? []) held.delete(command);
  return held;
}

/**
 * What a script may answer for `command`: the record the program writes for it (generated from the
 * native descriptions, so a shape the program never writes fails `tsc`), or a rejection.
 */
export type Answer<K extends CommandName> = CommandReplies[K] | Rejection;
export type Script<K extends CommandName = CommandName> = (
  args: Record<string, unknown>,
  native: FakeNative,
) => Answer<K> | Promise<Answer<K>>;

/** The answer of a script that wants to fail: the native error value. */
export class Rejection {
  constructor(readonly error: unknown) {}
}

export interface Delivery {
  channel(id: number, message: unknown): void;
  event(name: string, payload: unknown): void;
}

interface Held {
  resolve(value: unknown): void;
  reject(error: unknown): void;
  readonly args: Record<string, unknown>;
}

export class FakeNative {
  readonly calls: Call[] = [];
  readonly clipboard: string[] = [];
  pendingLink: Link | null = null;
  focused = true;
  visible = true;
  online = true;
  appName = "Orlume Games";
  appVersion = "1.0.0";
  appIdentifier: string | Error = "games.orlume.desktop";

  private readonly standing = new Map<string, Script>();
  private readonly once = new Map<string, Script[]>();
  private readonly holds = new Map<string, Array<(held: Held) => void>>();
  private readonly hostWatchers = new Set<() => void>();
  private readonly commands: ReadonlySet<string>;

  constructor(
    private readonly delivery: Delivery,
    options: FakeOptions = {},
  ) {
    this.commands = heldCommands(options);
    this.script("desktop_take_link", () => {
      const link = this.pendingLink;
      this.pendingLink = null;
      return link;
    });
  }

  /** Whether the program holds `command`: only those can be scripted, every other one is refused. */
  hasCommand(command: string): boolean {
    return this.commands.has(command);
  }

  /** Every later call of `command` runs `script`. */
  script<K extends CommandName>(command: K, script: Script<K>): this {
    this.scriptable(command);
    this.standing.set(command, script as Script);
    return this;
  }
  reply<K extends CommandName>(command: K, value: CommandReplies[K]): this {
    return this.script(command, () => value);
  }
  /**
   * Answers a shape no record of the program has, for tests of how the page refuses one; every
   * other answer is typed by the generated records.
   */
  replyMalformed(command: CommandName, value: unknown): this {
    this.scriptable(command);
    this.standing.set(command, () => value as Answer<CommandName>);
    return this;
  }
  reject(command: CommandName, error: unknown): this {
    return this.script(command, () => new Rejection(error));
  }
  /** Only the next call of `command` runs `script`; later calls fall back to the standing script. */
  scriptOnce<K extends CommandName>(command: K, script: Script<K>): this {
    this.scriptable(command);
    const queue = this.once.get(command) ?? [];
    queue.push(script as Script);
    this.once.set(command, queue);
    return this;
  }
  replyOnce<K extends CommandName>(command: K, value: CommandReplies[K]): this {
    return this.scriptOnce(command, () => value);
  }
  rejectOnce(command: CommandName, error: unknown): this {
    return this.scriptOnce(command, () => new Rejection(error));
  }
  /** Keeps the next call of `command` unanswered until the test answers it. */
  hold(command: CommandName): Promise<Held> {
    this.scriptable(command);
    return new Promise((taken) => {
      const queue = this.holds.get(command) ?? [];
      queue.push(taken);
      this.holds.set(command, queue);
    });
  }

  callsOf(command: string): Call[] {
    return this.calls.filter((call) => call.command === command);
  }

  /**
   * Sends a message on the status channel of the latest `desktop_connect`: a status the program
   * writes (generated from its description, so a shape it never sends fails `tsc`).
   */
  status(message: ChannelMessages["desktop_connect"]["onStatus"]): void {
    const last = this.callsOf("desktop_connect").at(-1);
    const id = last ? channelId(last.args.onStatus) : null;
    if (id === null) throw new Error("no desktop_connect call carries a status channel yet");
    this.delivery.channel(id, structuredClone(message));
  }
  send(channel: number, message: unknown): void {
    this.delivery.channel(channel, structuredClone(message));
  }
  /** Emits an event the program emits, with a payload of the type the program sends it with. */
  emit<E extends keyof Events>(event: E, ...payload: null extends Events[E] ? [Events[E]?] : [Events[E]]): void {
    this.delivery.event(event, structuredClone(payload[0] ?? null));
  }

  setFocused(focused: boolean): void {
    this.focused = focused;
    this.notifyHost();
  }
  setVisible(visible: boolean): void {
    this.visible = visible;
    this.notifyHost();
  }
  setOnline(online: boolean): void {
    this.online = online;
    this.notifyHost();
  }
  watchHost(onChange: () => void): () => void {
    this.hostWatchers.add(onChange);
    return () => this.hostWatchers.delete(onChange);
  }

  /** Answers one call; the args must already be in their JSON form. */
  async handle(command: string, args: Record<string, unknown>): Promise<unknown> {
    if (!this.commands.has(command)) {
      const refusal = notFoundText(command);
      this.calls.push({ command, args, refusal });
      throw refusal;
    }
    this.calls.push({ command, args });
    const holders = this.holds.get(command);
    const holder = holders?.shift();
    if (holder) {
      return new Promise((resolve, reject) => holder({ resolve, reject, args }));
    }
    const script = this.once.get(command)?.shift() ?? this.standing.get(command);
    const answer = await (script ? script(args, this) : null);
    if (answer instanceof Rejection) throw answer.error;
    return answer === undefined ? null : structuredClone(answer);
  }

  private scriptable(command: string): void {
    if (!this.commands.has(command)) {
      throw new Error(`The program does not hold ${command}; it answers "${notFoundText(command)}".`);
    }
  }

  private notifyHost(): void {
    for (const watcher of [...this.hostWatchers]) watcher();
  }
}

export function channelId(value: unknown): number | null {
  if (typeof value !== "string" || !value.startsWith(CHANNEL_PREFIX)) return null;
  const id = Number(value.slice(CHANNEL_PREFIX.length));
  return Number.isSafeInteger(id) ? id : null;
}
