// Guards the primary buttons against a click meant for the game: they act only once the page's window
// has had focus for ARM_DELAY_MS, and only for a press that started while armed.

export const ARM_DELAY_MS = 700;

export class Arming {
  private armedNow = false;
  private pressed: string | null = null;
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly onChange: (armed: boolean) => void,
    private readonly delayMs = ARM_DELAY_MS,
  ) {}

  get armed(): boolean {
    return this.armedNow;
  }

  /** The window gained focus, or the dialog appeared in a focused window. */
  focus(): void {
    this.cancelTimer();
    this.set(false);
    this.timer = setTimeout(() => {
      this.timer = undefined;
      this.set(true);
    }, this.delayMs);
  }

  blur(): void {
    this.cancelTimer();
    this.set(false);
  }

  pointerDown(button: string): void {
    this.pressed = this.armedNow ? button : null;
  }

  keyDown(button: string, key: string, repeat: boolean): void {
    if (key !== "Enter" && key !== " ") return;
    this.pressed = this.armedNow && !repeat ? button : null;
  }

  /** Whether a click on `button` may act; a click always ends the press. */
  click(button: string): boolean {
    const acts = this.armedNow && this.pressed === button;
    this.pressed = null;
    return acts;
  }

  dispose(): void {
    this.cancelTimer();
  }

  private set(armed: boolean): void {
    this.pressed = null;
    if (this.armedNow === armed) return;
    this.armedNow = armed;
    this.onChange(armed);
  }

  private cancelTimer(): void {
    if (this.timer !== undefined) clearTimeout(this.timer);
    this.timer = undefined;
  }
}
