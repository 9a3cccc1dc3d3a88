// Arming for one dialog instance, driven by the window's focus.

import { useEffect, useMemo, useState } from "preact/hooks";
import { Arming } from "./arming";

export function useArming(win: Window = window): { arming: Arming; armed: boolean } {
  const [armed, setArmed] = useState(false);
  const arming = useMemo(() => new Arming(setArmed), []);
  useEffect(() => {
    const focus = () => arming.focus();
    const blur = () => arming.blur();
    win.addEventListener("focus", focus);
    win.addEventListener("blur", blur);
    if (win.document.hasFocus()) arming.focus();
    return () => {
      win.removeEventListener("focus", focus);
      win.removeEventListener("blur", blur);
      arming.dispose();
    };
  }, [arming, win]);
  return { arming, armed };
}
