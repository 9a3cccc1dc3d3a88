// Mods: the installer's actions on this computer.

import type { Json } from "../native/records";
import type { ClientCore } from "./core";

export function modOperations({ call }: ClientCore) {
  return {
    modAction(action: Json): Promise<Json> {
      return call("desktop_mod", { action });
    },
  };
}

export type ModOperations = ReturnType<typeof modOperations>;
