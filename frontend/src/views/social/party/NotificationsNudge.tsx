// The one-line offer to turn on desktop notifications, so friends' invitations reach the player. Its
// read and its press run on its action runner, which shows a refused press's text in the line.

import { Bell } from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import { useShell } from "../../../shell/services";
import { useLocalRunner } from "../../../state/action-runner";

export function NotificationsNudge() {
  const { client } = useShell();
  const runner = useLocalRunner();
  const [offered, setOffered] = useState(false);

  useEffect(() => {
    void runner
      .run("read", () => client.desktopPreferences(null))
      .then((outcome) => outcome.ok && outcome.value.notifications === false && setOffered(true));
  }, []);

  if (!offered) return null;
  const turnOn = async () => {
    const outcome = await runner.run("turn-on", () => client.desktopPreferences({ notifications: true }));
    if (outcome.ok && outcome.value.notifications) setOffered(false);
  };
  return (
    <div class="social-nudge">
      <Bell size={16} aria-hidden="true" />
      <span>{runner.error ?? "Turn on notifications so friends can invite you"}</span>
      <button
        type="button"
        class="button button-quiet"
        disabled={runner.isPending("turn-on")}
        onClick={() => void turnOn()}
      >
        Turn on
      </button>
    </div>
  );
}
