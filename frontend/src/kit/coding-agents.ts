// The AI coding agents the mods' prompts are written for: named by the mods page and searched for by
// the palette.

export const AGENT_NAMES = ["Claude Code", "Codex"] as const;
