// The message box of a conversation or the party chat: auto-sizing, Enter sends, Shift+Enter breaks
// the line, the remaining characters shown near the limit.

import { SendHorizontal } from "lucide-preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { remainingText, sendable } from "../kit/texts";

interface Props {
  label: string;
  text: string;
  onText(text: string): void;
  onSend(): void;
  disabled?: boolean;
}

export function Composer({ label, text, onText, onSend, disabled = false }: Props) {
  const area = useRef<HTMLTextAreaElement>(null);
  useLayoutEffect(() => {
    const element = area.current;
    if (!element) return;
    element.style.height = "auto";
    element.style.height = `${element.scrollHeight}px`;
  }, [text]);
  const remaining = remainingText(text);
  const canSend = sendable(text) && !disabled;
  return (
    <form
      class="social-composer"
      onSubmit={(event) => {
        event.preventDefault();
        if (canSend) onSend();
      }}
    >
      <textarea
        ref={area}
        rows={2}
        aria-label={label}
        placeholder={label}
        value={text}
        onInput={(event) => onText(event.currentTarget.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && !event.shiftKey && !event.isComposing) {
            event.preventDefault();
            if (canSend) onSend();
          }
        }}
      />
      <button type="submit" class="icon-button composer-send" aria-label="Send" disabled={!canSend}>
        <SendHorizontal size={18} aria-hidden="true" />
      </button>
      {remaining ? (
        <p class={remaining.over ? "social-composer-count over" : "social-composer-count"}>{remaining.text}</p>
      ) : null}
    </form>
  );
}
