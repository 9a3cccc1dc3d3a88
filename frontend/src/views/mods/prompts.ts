// The prompts the mods page hands the player for an AI coding agent: one to install a listed mod,
// one to make a mod of their own.

import type { Mod } from "./mods-table";

export const MODDING_TOOLKIT = "https://github.com/orlume/mod-any-game";

export function installPrompt(mod: Mod): string {
  return [
    `Help me install and play "${mod.title}" (${mod.games.join(" x ")}), a fan-made mod by ${mod.creator.handle}: ${mod.sourceUrl}`,
    "",
    "You do the technical work and the downloads. Tell me plainly what you could not do or could not test. Hand things to me only when you need me: a login, a purchase or a system permission prompt.",
    "",
    "1. Read the project's documentation and its latest release, and summarise what it needs.",
    "2. Find my own copies of the games. Never download games, game files or ROMs.",
    "3. Safety check: download only from the creator's release and the loaders' official sites, scan every download with the system's antivirus command line, read the project's open security issues, and stop if anything is flagged. Use no administrator rights unless required, and ask first.",
    "4. Back up every file you will change and keep a list of the changes.",
    "5. Install as documented, preferring the route that needs less from me.",
    "6. Start the game and check that it loads; if it fails, read the logs.",
    "7. If the mod has multiplayer, tell me how friends join.",
    "8. Finish with what you installed, what the check found, how to start it and how to remove it.",
    "",
    "Play offline where the mod says so, and never in online modes with anti-cheat.",
    `To work out a game engine, use the modding toolkit: ${MODDING_TOOLKIT}`,
    "",
    "Start now: begin with step 1.",
  ].join("\n");
}

export const OWN_MOD_PROMPT = [
  "Help me make my own game mod: a mod that puts one game I own inside another.",
  "",
  `Use ${MODDING_TOOLKIT} as the toolkit: clone it and follow its skill files skills/mod-any-game/SKILL.md and skills/mashup-mods/SKILL.md.`,
  "Ask before anything that costs money (its art and sound generation needs a key for an outside generation service).",
  "Do the technical work and tell me plainly what worked and what did not. Never copy game files or ROMs and never download games. Scan downloads with the system antivirus and back up every change.",
  "",
  "Interview me one short question at a time, with two to four concrete ideas each, until the two games and the first version are clear. Play the plan back to me and start when I say yes.",
  "When it works, help me publish it on GitHub with a README, install steps, credits and a short video.",
].join("\n");
