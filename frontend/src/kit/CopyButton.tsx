// Copies a text (a prompt by default); reads "Copied" after a successful copy. A failed copy changes nothing.

import { Check } from "lucide-preact";
import { useState } from "preact/hooks";

export function CopyButton({
  text,
  copy,
  primary = false,
  label = "Copy prompt",
}: {
  text: string;
  copy(text: string): Promise<void>;
  primary?: boolean;
  label?: string;
}) {
  const [copied, setCopied] = useState(false);
  return (
    <button
      type="button"
      class={primary ? "button button-primary" : "button"}
      onClick={() =>
        void copy(text).then(
          () => setCopied(true),
          () => undefined,
        )
      }
    >
      {copied ? (
        <>
          <Check size={16} aria-hidden="true" /> Copied
        </>
      ) : (
        label
      )}
    </button>
  );
}
