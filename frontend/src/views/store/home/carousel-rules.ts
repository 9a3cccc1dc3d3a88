// The featured carousel's rules: which capsules stand beside the active one, and how a sideways wheel
// gesture turns it once however long it goes on.

/** The signed distance of capsule `index` from the active one around a ring of `count`. */
export function ringDistance(index: number, active: number, count: number): number {
  const ahead = (index - active + count) % count;
  return ahead > count / 2 ? ahead - count : ahead;
}

export const WHEEL_TURN_PX = 40;
export const WHEEL_GAP_MS = 250;

export interface WheelEvent {
  readonly deltaX: number;
  readonly deltaY: number;
  readonly shiftKey: boolean;
  readonly at: number;
}

export interface WheelGesture {
  /** The turn this event makes: -1, 0 or 1. */
  feed(event: WheelEvent, count: number): -1 | 0 | 1;
}

export function createWheelGesture(): WheelGesture {
  let sum = 0;
  let last = Number.NEGATIVE_INFINITY;
  let turned = false;
  return {
    feed(event, count) {
      const sideways = event.shiftKey && event.deltaX === 0 ? event.deltaY : event.deltaX;
      const vertical = event.shiftKey && event.deltaX === 0 ? 0 : event.deltaY;
      if (count < 2 || Math.abs(vertical) > Math.abs(sideways)) return 0;
      if (event.at - last > WHEEL_GAP_MS) {
        sum = 0;
        turned = false;
      }
      last = event.at;
      if (turned) return 0;
      sum += sideways;
      if (Math.abs(sum) < WHEEL_TURN_PX) return 0;
      turned = true;
      return sum > 0 ? 1 : -1;
    },
  };
}

export interface PlatformTile {
  readonly id: string;
  readonly label: string;
  readonly count: number;
}

const PLATFORM_ORDER: readonly { id: string; label: string }[] = [
  { id: "ios", label: "iPhone and iPad" },
  { id: "android", label: "Android" },
  { id: "macos", label: "Mac" },
  { id: "windows", label: "Windows" },
  { id: "web", label: "Browser" },
  { id: "linux", label: "Linux" },
];

/** How many listed games each platform carries, platforms without games left out. */
export function platformTiles(platformsOfGames: readonly (readonly string[])[]): PlatformTile[] {
  return PLATFORM_ORDER.map(({ id, label }) => ({
    id,
    label,
    count: platformsOfGames.filter((platforms) => platforms.includes(id)).length,
  })).filter((tile) => tile.count > 0);
}
