// What a wandering walk reads of the page between its steps: the route, the open dialogs, the header's
// wallet, the focus, and the controls the player can reach. One read in the page, so every step sees
// one moment.

/** Dialogs that are the whole app's, not a page's: they may stay open across pages. */
export const APP_DIALOGS = [
  ".palette",
  ".account-sign-in-dialog",
  "[aria-labelledby=confirm-title]",
  ".assistant-dock",
  ".window-cover",
].join(", ");

/** Reads the page; runs in the browser. */
export function readView(appDialogs) {
  const visible = (element) => {
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== "hidden";
  };
  const nameOf = (element) => {
    const label = element.getAttribute("aria-label");
    if (label) return label.trim();
    const by = element.getAttribute("aria-labelledby");
    const title = by ? document.getElementById(by)?.textContent : null;
    return (title ?? element.textContent ?? "").trim();
  };
  const dialogs = [
    ...document.querySelectorAll("dialog[open], [role=dialog]:not(dialog), [role=alertdialog]:not(dialog)"),
  ]
    .filter(visible)
    .map((element) => ({
      name: nameOf(element),
      app: element.matches(appDialogs),
    }));
  // A field's name: its own label, its label's text without the controls a wrapping label holds, or
  // its placeholder.
  const fieldName = (field) => {
    if (field.hasAttribute("aria-label")) return field.getAttribute("aria-label").trim();
    const label = field.labels?.[0]?.cloneNode(true);
    label?.querySelectorAll("select, input").forEach((inner) => inner.remove());
    return (label?.textContent ?? "").trim() || (field.getAttribute("placeholder") ?? "");
  };
  const main = document.getElementById("main-content");
  const inMain = (selector) =>
    [...(main?.querySelectorAll(selector) ?? [])].filter(
      (element) => visible(element) && !element.closest("dialog, [role=dialog]") && !element.disabled,
    );
  const openDialog = [...document.querySelectorAll("dialog[open]")].find((element) => !element.matches(appDialogs));
  const sparks = document.querySelector("header .sparks-button .sparks-amount");
  const active = document.activeElement;
  return {
    route: main?.dataset.route ? JSON.parse(main.dataset.route) : null,
    dialogs,
    signingIn: document.querySelector("dialog[open].account-sign-in-dialog") !== null,
    signedIn: document.querySelector("header [aria-label^='Account menu for']") !== null,
    wallet: sparks ? Number(sparks.textContent) : null,
    /** The focus is in one of the app's dialogs, so Escape is that dialog's. */
    focusInAppDialog: Boolean(active?.closest("dialog[open], [role=dialog]")?.matches(appDialogs)),
    /** A modal dialog is open: the focus belongs in it. */
    modalOpen: document.querySelector("dialog:modal") !== null,
    focusOnBody: active === null || active === document.body || active === document.documentElement,
    typing:
      active !== null &&
      (active.matches("textarea, select, [contenteditable=true]") ||
        (active.matches("input") && !["button", "checkbox", "radio", "submit", "range"].includes(active.type))),
    focused: active ? `${active.tagName.toLowerCase()} "${nameOf(active).slice(0, 40)}"` : "nothing",
    nav: [...document.querySelectorAll("nav[aria-label='Main navigation'] > button.nav-link")]
      .filter(visible)
      .map((button) => button.textContent.trim())
      .filter((label) => label !== "More"),
    games: inMain("button[aria-label^='View ']").map(nameOf),
    searches: inMain("input[type=search]").map(fieldName),
    selects: inMain("select").map((select) => ({
      name: fieldName(select),
      options: [...select.options].map((option) => option.value),
    })),
    /** What the player can type or choose on the page, by "search:<name>" and "select:<name>". */
    controls: Object.fromEntries([
      ...inMain("input[type=search]").map((input) => [`search:${fieldName(input)}`, input.value]),
      ...inMain("select").map((select) => [`select:${fieldName(select)}`, select.value]),
    ]),
    browseShop: inMain(".shop-content-rail button").some((button) =>
      ["Browse all", "Open Game Shop"].includes(button.textContent.trim()),
    ),
    items: inMain(".shop-card-name").map((element) => element.textContent.trim()),
    dialogButtons: openDialog
      ? [...openDialog.querySelectorAll("button")].filter((button) => visible(button) && !button.disabled).map(nameOf)
      : [],
  };
}

/** The page dialogs among the open ones, by name. */
export const pageDialogs = (view) => view.dialogs.filter((dialog) => !dialog.app).map((dialog) => dialog.name);
