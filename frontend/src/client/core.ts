// What every domain module of the client shares: the bridge, the session, the one road to invoke a
// command, and the account guard around commands that act for a player.

import { listen, type NativeBridge, type Unlisten } from "../native/bridge";
import type { ArgsOf, CommandName, EventName, Events, ReplyOf } from "../native/commands";
import type { Connection } from "../native/records";
import { createSession, type Session } from "../session/session";
import { guarded, type Echo, type GuardRule } from "./guards";
import { createInvokeCommand, type CrashReporter, type InvokeCommand } from "./invoke-command";
import { toNativeError } from "./native-error";

export interface ClientCore {
  readonly bridge: NativeBridge;
  readonly session: Session;
  readonly call: InvokeCommand;
  /** A command for one player under `rule`; the reply must echo the members named in `echo`. */
  forPlayer<K extends CommandName>(
    name: K,
    rule: GuardRule,
    args: ArgsOf<K> & { playerId: string },
    echo?: readonly string[],
  ): Promise<ReplyOf<K>>;
  /** A reply of the wrong shape: reported once like any unexpected failure, then thrown. */
  protocolFault(command: CommandName): never;
  /**
   * Passes every `event` to `callback`, and before them the value `current` reads, unless an event
   * came first or it read undefined. A failed read stops listening and rejects.
   */
  follow<E extends EventName>(
    event: E,
    current: () => Promise<Events[E] | undefined>,
    callback: (payload: Events[E]) => void,
  ): Promise<Unlisten>;
}

export function createClientCore(bridge: NativeBridge, reporter: () => CrashReporter | null): ClientCore {
  const call = createInvokeCommand(bridge, reporter);
  const session = createSession((onMessage) =>
    call("desktop_connect", { onStatus: bridge.channel<Connection>(onMessage) }),
  );
  return {
    bridge,
    session,
    call,
    forPlayer(name, rule, args, echo = ["playerId"]) {
      const echoes = Object.fromEntries(echo.map((key) => [key, (args as Record<string, Echo>)[key] ?? null]));
      return guarded(session, rule, args.playerId, () => call(name, args), echoes);
    },
    protocolFault(command) {
      const error = toNativeError(command, "invalid_response");
      reporter()?.capture(error);
      throw error;
    },
    async follow(event, current, callback) {
      let events = 0;
      const unlisten = await listen(bridge, event, (payload) => {
        events += 1;
        callback(payload);
      });
      try {
        const before = events;
        const value = await current();
        if (value !== undefined && events === before) callback(value);
      } catch (error) {
        unlisten();
        throw error;
      }
      return unlisten;
    },
  };
}
