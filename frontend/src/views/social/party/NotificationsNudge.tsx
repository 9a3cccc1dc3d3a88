// The one-line offer to turn on desktop notifications, so friends' invitations reach the player.

import { Bell } from "lucide-preact";
import { useEffect, useState } from "preact/hooks";
import { useShell } from "../../../shell/services";
import { useShown } from "../kit/social-runner";
import { displayMessage } from "../../../client/native-error";

export function NotificationsNudge() {
  const { client } = useShell();
  const shown = useShown();
  const [offered, setOffered] = useState(false);
  const [asking, setAsking] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    client.desktopPreferences(null).then(
      (preferences) => {
        if (shown() && preferences.notifications === false) setOffered(true);
      },
      () => undefined,
    );
  }, []);

  if (!offered) return null;
  const turnOn = async () => {
    setAsking(true);
    try {
      const preferences = await client.desktopPreferences({ notifications: true });
      if (!shown()) return;
      setError(null);
      if (preferences.notifications) setOffered(false);
    } catch (failure) {
      if (shown()) setError(displayMessage(failure));
    } finally {
      if (shown()) setAsking(false);
    }
  };
  return (
    <div class="social-nudge">
      <Bell size={16} aria-hidden="true" />
      <span>{error ?? "Turn on notifications so friends can invite you"}</span>
      <button type="button" class="button button-quiet" disabled={asking} onClick={() => void turnOn()}>
        Turn on
      </button>
    </div>
  );
}
