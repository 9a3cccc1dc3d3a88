// Our own marks: the Orlume ring, the sparks mark and the window caption glyphs. Drawn in currentColor
// so they follow the theme.

export function OrlumeMark({ size = 22 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <circle cx="12" cy="12" r="8.5" fill="none" stroke="currentColor" stroke-width="3" />
      <circle cx="17.2" cy="6.8" r="2.6" fill="var(--orlume-blue-bright)" />
    </svg>
  );
}

export function SparksMark({ size = 16 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 16 16" aria-hidden="true" focusable="false">
      <path d="M8 0.8 9.7 6.3 15.2 8 9.7 9.7 8 15.2 6.3 9.7 0.8 8 6.3 6.3Z" fill="currentColor" />
    </svg>
  );
}

const glyph = { width: 10, height: 10, viewBox: "0 0 10 10", "aria-hidden": "true", focusable: "false" } as const;

export function MinimizeGlyph() {
  return (
    <svg {...glyph}>
      <path d="M0 5.5h10" stroke="currentColor" stroke-width="1" />
    </svg>
  );
}

export function MaximizeGlyph() {
  return (
    <svg {...glyph}>
      <rect x="0.5" y="0.5" width="9" height="9" fill="none" stroke="currentColor" stroke-width="1" />
    </svg>
  );
}

export function RestoreGlyph() {
  return (
    <svg {...glyph}>
      <rect x="0.5" y="2.5" width="7" height="7" fill="none" stroke="currentColor" stroke-width="1" />
      <path d="M2.5 2.5V0.5h7v7h-2" fill="none" stroke="currentColor" stroke-width="1" />
    </svg>
  );
}

export function CloseGlyph() {
  return (
    <svg {...glyph}>
      <path d="M0.5 0.5l9 9M9.5 0.5l-9 9" stroke="currentColor" stroke-width="1" />
    </svg>
  );
}
