// The assistant's sun mark; it turns while a turn is running.

export function Sun({ busy }: { busy: boolean }) {
  return <span class={`assistant-sun${busy ? " assistant-sun-busy" : ""}`} aria-hidden="true" />;
}
