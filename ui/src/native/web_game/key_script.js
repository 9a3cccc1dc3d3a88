// Added to every page of a game window before the game's own scripts: Escape leaves full screen,
// F11 toggles it, Ctrl or Cmd with W closes the window. It listens in the capture phase and never
// stops a key press, so the game still sees every key (Escape keeps its default too: pause menus
// and pointer-lock release go on working). Held keys act once. It hands the game nothing: the
// bridge's invoke is kept in this closure only.
(() => {
  const bridge = window.__ORLUME__;
  const invoke = bridge && bridge.invoke;
  if (typeof invoke !== "function") return;
  const actionOf = (event) => {
    if (event.key === "Escape") return "exit_fullscreen";
    if (event.key === "F11") return "toggle_fullscreen";
    if ((event.ctrlKey || event.metaKey) && (event.key === "w" || event.key === "W")) return "close";
    return null;
  };
  window.addEventListener("keydown", (event) => {
    if (event.repeat) return;
    const action = actionOf(event);
    if (action === null) return;
    if (action !== "exit_fullscreen") event.preventDefault();
    try {
      Promise.resolve(invoke("desktop_web_game_window", { action })).catch(() => {});
    } catch {
      // A refused call changes nothing for the game.
    }
  }, true);
})();
