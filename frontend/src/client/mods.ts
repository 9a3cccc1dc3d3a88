// Mods: the installer's actions on this computer.

import type { ArgsOf } from "../native/commands";
import type { ClientCore } from "./core";

export function modOperations({ call }: ClientCore) {
  return {
    modAction(action: ArgsOf<"desktop_mod">["action"]) {
      return call("desktop_mod", { action });
    },
  };
}

export type ModOperations = ReturnType<typeof modOperations>;
