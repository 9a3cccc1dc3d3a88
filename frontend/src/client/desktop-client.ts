// The page's one object for reaching the native side. Views call its operations by name; each domain
// module (application, account, catalog, ideas, assistant, social, commerce, library, mods) writes its own operations on
// the shared core, which invokes the command, applies the account guards and turns failures into the
// page's error values.

import type { NativeBridge } from "../native/bridge";
import type { Capabilities } from "../session/capabilities";
import type { Listener, Session } from "../session/session";
import { accountOperations, type AccountOperations } from "./account";
import { applicationOperations, type ApplicationOperations, type ApplicationOptions } from "./application";
import { assistantOperations, type AssistantOperations } from "./assistant";
import { catalogOperations, type CatalogOperations } from "./catalog";
import { commerceOperations, type CommerceOperations } from "./commerce";
import { createClientCore } from "./core";
import { ideaOperations, type IdeaOperations } from "./ideas";
import { reportOncePerKey, type CrashReporter } from "./invoke-command";
import { libraryOperations, type LibraryOperations } from "./library";
import { modOperations, type ModOperations } from "./mods";
import { socialOperations, type SocialOperations } from "./social";

export type { GameAction, GameActionDetails } from "./library";

export interface DesktopClient
  extends
    ApplicationOperations,
    AccountOperations,
    CatalogOperations,
    IdeaOperations,
    AssistantOperations,
    SocialOperations,
    CommerceOperations,
    LibraryOperations,
    ModOperations {
  readonly bridge: NativeBridge;
  readonly session: Session;
  readonly capabilities: Capabilities;
  subscribe(listener: Listener): () => void;
  reconnect(): Promise<void>;
  /** Crash reporting hooks in after the client exists; each unexpected key reaches it once. */
  setCrashReporter(reporter: CrashReporter): void;
}

export function createDesktopClient(bridge: NativeBridge, options: ApplicationOptions = {}): DesktopClient {
  let reporter: CrashReporter | null = null;
  const core = createClientCore(bridge, () => reporter);
  const { session } = core;
  return {
    bridge,
    session,
    get capabilities() {
      return session.capabilities;
    },
    subscribe: (listener) => session.subscribe(listener),
    reconnect: () => session.reconnect(),
    setCrashReporter(next) {
      reporter = reportOncePerKey(next);
    },
    ...applicationOperations(core, options),
    ...accountOperations(core),
    ...catalogOperations(core),
    ...ideaOperations(core),
    ...assistantOperations(core),
    ...socialOperations(core),
    ...commerceOperations(core),
    ...libraryOperations(core),
    ...modOperations(core),
  };
}
