// The layout check: what a person would see as unfinished on the page as it is drawn now, measured in
// the page. `layoutFaults` runs inside the page (through page.evaluate) and returns
// { checked, faults }: how many elements it looked at, and one line per fault, each starting with the
// rule it breaks:
//   cut      text clipped by its box without the ellipsis the design means (the header never truncates)
//   spill    text drawn outside the control that holds it (a label wrapping out of its pill)
//   icon     an icon drawn smaller than its own size
//   crop     a picture with words drawn in it (a mod's picture) cropped by its box
//   control  a form control or button in the browser's own look (font, 3D borders, grey fills, square fields)
//   dialog   a dialog outside the viewport, taller than 86 % of it, its actions row not in sight as it
//            opens, or an action that cannot be scrolled to
//   header   content under the sticky header, or its controls running into each other or out of it
//   focus    (focusFaults, with the assistant's dock open) a focused control of the page left under the dock
//   column   a page whose heading does not start at the content column's left edge, or a header off it
// and the rules a view names for itself (`rules`, view-tour.mjs's VIEW_RULES):
//   sight    the control the view is for (`inSight`, a selector) not wholly in the viewport below the
//            header as the view first shows it, or covered
//   once     a text (`once.text`) drawn other than exactly once in a part of the page (`once.within`)
//   row      controls (`row`, a selector) that do not sit side by side on one row

export function layoutFaults({ inSight = null, once = null, row = null } = {}) {
  const faults = [];
  let checked = 0;
  const header = document.querySelector(".shell-header");
  const main = document.getElementById("main-content");
  const viewport = { width: window.innerWidth, height: window.innerHeight };

  const name = (element) => {
    const label = element.getAttribute("aria-label") || element.textContent.trim().replace(/\s+/g, " ").slice(0, 28);
    const classes = typeof element.className === "string" ? element.className.trim().split(/\s+/)[0] : "";
    return `${element.tagName.toLowerCase()}${classes ? "." + classes : ""}${label ? ` "${label}"` : ""}`;
  };
  const shown = (element) => {
    if (!element.isConnected || element.closest("[hidden], [inert], .visually-hidden")) return false;
    if (!element.checkVisibility({ opacityProperty: true, visibilityProperty: true })) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0;
  };
  // The layer a person sees: an open modal dialog (not the dock, which sits beside the page) hides the rest.
  const modal = [...document.querySelectorAll("dialog[open]")].filter((dialog) => dialog.matches(":modal")).at(-1);
  const layer = modal ?? document.body;
  const clips = (style) => ["hidden", "clip"].includes(style.overflowX) || ["hidden", "clip"].includes(style.overflowY);
  const clamped = (element) => {
    for (let at = element; at && at !== document.body; at = at.parentElement) {
      const style = getComputedStyle(at);
      if (style.textOverflow === "ellipsis" || style.webkitLineClamp !== "none") return at;
    }
    return null;
  };

  // Text: each text node's lines against the nearest box that clips it and the control that holds it.
  const walker = document.createTreeWalker(layer, NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => (node.textContent.trim() ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_REJECT),
  });
  const range = document.createRange();
  const seen = new Set();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!element || seen.has(element) || element.closest("script, style, noscript, svg") || !shown(element)) continue;
    checked += 1;
    range.selectNodeContents(node);
    const lines = [...range.getClientRects()].filter((rect) => rect.width > 0.5);
    if (lines.length === 0) continue;
    const text = {
      left: Math.min(...lines.map((rect) => rect.left)),
      right: Math.max(...lines.map((rect) => rect.right)),
      top: Math.min(...lines.map((rect) => rect.top)),
      bottom: Math.max(...lines.map((rect) => rect.bottom)),
    };
    const control = element.closest("button, a, [role='button'], .chip, .palette-trigger");
    for (let box = element; box && box !== document.documentElement; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (box === control) {
        const edge = box.getBoundingClientRect();
        if (
          text.left < edge.left - 1 ||
          text.right > edge.right + 1 ||
          text.top < edge.top - 2 ||
          text.bottom > edge.bottom + 2
        ) {
          faults.push(`spill: ${name(element)} outside ${name(box)}`);
          seen.add(element);
        }
      }
      if (!clips(style)) continue;
      const edge = box.getBoundingClientRect();
      const cutSideways = text.left < edge.left - 1 || text.right > edge.right + 1;
      const cutDown = text.top < edge.top - 2 || text.bottom > edge.bottom + 2;
      // A scrolled or sliding list (a carousel, a dialog's body) clips what is not scrolled to: not a cut.
      if (box.scrollWidth > box.clientWidth + 1 && ["auto", "scroll"].includes(style.overflowX) && cutSideways) break;
      if (box.scrollHeight > box.clientHeight + 1 && ["auto", "scroll"].includes(style.overflowY) && cutDown) break;
      const meant = clamped(element);
      if ((cutSideways || cutDown) && !(meant && !header?.contains(element))) {
        faults.push(`cut: ${name(element)} in ${name(box)}`);
        seen.add(element);
      }
      break;
    }
    // The header shows whole labels: its widths move entries into "More" instead of truncating them.
    if (header?.contains(element) && element.scrollWidth > element.clientWidth + 1 && !seen.has(element)) {
      faults.push(`cut: ${name(element)} truncated in the header`);
      seen.add(element);
    }
  }

  // Icons: an inline icon carries its size in its width and height attributes.
  for (const icon of layer.querySelectorAll("svg[width][height]")) {
    if (!shown(icon)) continue;
    const width = Number(icon.getAttribute("width"));
    const height = Number(icon.getAttribute("height"));
    if (!(width > 0 && width <= 48 && height > 0 && height <= 48)) continue;
    checked += 1;
    const box = icon.getBoundingClientRect();
    if (box.width < width - 0.5 || box.height < height - 0.5)
      faults.push(
        `icon: ${name(icon.parentElement)} icon ${box.width.toFixed(1)}×${box.height.toFixed(1)} of ${width}×${height}`,
      );
  }

  // Pictures drawn with words in them (the mods' pictures carry their titles) are never cropped.
  for (const picture of layer.querySelectorAll("img")) {
    if (!shown(picture) || !new URL(picture.currentSrc || picture.src, location.href).pathname.startsWith("/mods/"))
      continue;
    if (!picture.naturalWidth) continue;
    checked += 1;
    const box = picture.getBoundingClientRect();
    const drawn = picture.naturalWidth / picture.naturalHeight;
    if (getComputedStyle(picture).objectFit === "cover" && Math.abs(box.width / box.height - drawn) / drawn > 0.02)
      faults.push(`crop: ${name(picture.closest("button, a, figure") ?? picture)} cuts the words of its picture`);
  }

  // Controls: the design's font, no 3D borders, no browser grey, rounded fields, drawn choices.
  const BROWSER_FILLS = ["rgb(239, 239, 239)", "rgb(107, 107, 107)", "rgb(59, 59, 59)", "rgb(240, 240, 240)"];
  const BROWSER_LINES = ["rgb(118, 118, 118)", "rgb(133, 133, 133)"];
  const RAISED = ["outset", "inset", "groove", "ridge"];
  const FIELD_TYPES = ["text", "search", "email", "url", "password", "tel", "number", "date"];
  for (const control of layer.querySelectorAll("button, input, select, textarea, fieldset")) {
    if (!shown(control) || control.closest(".caption-buttons")) continue;
    const type = control.tagName === "INPUT" ? control.type : control.tagName.toLowerCase();
    if (["hidden", "file", "range", "color"].includes(type)) continue;
    checked += 1;
    const style = getComputedStyle(control);
    const problems = [];
    const showsText = control.tagName !== "BUTTON" || control.textContent.trim() !== "";
    if (showsText && !style.fontFamily.includes("Geist")) problems.push(`font ${style.fontFamily.split(",")[0]}`);
    const sides = ["Top", "Right", "Bottom", "Left"].filter((side) => parseFloat(style[`border${side}Width`]) > 0);
    for (const side of sides) {
      if (RAISED.includes(style[`border${side}Style`])) problems.push(`${style[`border${side}Style`]} border`);
      else if (BROWSER_LINES.includes(style[`border${side}Color`]))
        problems.push(`browser border ${style[`border${side}Color`]}`);
      else continue;
      break;
    }
    if (BROWSER_FILLS.includes(style.backgroundColor)) problems.push(`browser fill ${style.backgroundColor}`);
    if (["radio", "checkbox"].includes(type) && style.appearance !== "none") problems.push("browser-drawn choice");
    if ((FIELD_TYPES.includes(type) || type === "select" || type === "textarea") && sides.length > 0) {
      if (parseFloat(style.borderTopLeftRadius) < 8) problems.push("square field");
    }
    if (problems.length > 0) faults.push(`control: ${name(control)} ${problems.join(", ")}`);
  }

  // Dialogs: inside the viewport, at most 86 % of it high (full-window ones aside), every action reachable.
  for (const dialog of document.querySelectorAll("dialog[open]")) {
    if (!shown(dialog)) continue;
    checked += 1;
    const box = dialog.getBoundingClientRect();
    const fullWindow = box.width >= viewport.width - 1 && box.height >= viewport.height - 1;
    if (box.top < -1 || box.bottom > viewport.height + 1 || box.left < -1 || box.right > viewport.width + 1)
      faults.push(`dialog: ${name(dialog)} reaches outside the viewport`);
    if (dialog.matches(".dialog") && box.height > viewport.height * 0.86 + 1)
      faults.push(`dialog: ${name(dialog)} ${Math.round(box.height)} px high in a ${viewport.height} px window`);
    if (fullWindow) continue;
    // The dialog's own actions show as it opens, whatever it holds above them: none waits at its end.
    for (const action of dialog.querySelectorAll(".dialog-actions button")) {
      if (!shown(action)) continue;
      const place = action.getBoundingClientRect();
      const middle = document.elementFromPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2);
      if (place.bottom > box.bottom + 1 || !middle || !(action === middle || action.contains(middle)))
        faults.push(`dialog: ${name(action)} below the end of ${name(dialog)}`);
    }
    const scrolled = [];
    for (const action of dialog.querySelectorAll("button, a[href], input, select, textarea")) {
      if (!shown(action)) continue;
      for (let at = action.parentElement; at; at = at.parentElement) scrolled.push([at, at.scrollTop, at.scrollLeft]);
      action.scrollIntoView({ block: "nearest", inline: "nearest", behavior: "instant" });
      const place = action.getBoundingClientRect();
      const middle = document.elementFromPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2);
      const reachable =
        place.top >= -1 &&
        place.bottom <= viewport.height + 1 &&
        middle &&
        (action === middle || action.contains(middle));
      if (!reachable) faults.push(`dialog: ${name(action)} cannot be reached in ${name(dialog)}`);
    }
    for (const [at, top, left] of scrolled.reverse()) {
      at.scrollTop = top;
      at.scrollLeft = left;
    }
  }

  // The sticky header: the content starts below it, and what sticks inside the page sticks below it.
  if (header && main && !modal) {
    const bottom = header.getBoundingClientRect().bottom;
    checked += 1;
    // Its controls sit side by side within it: a row too wide for it runs them into each other and
    // into the window's own buttons instead of moving entries into "More".
    const bar = header.getBoundingClientRect();
    const controls = [...header.querySelectorAll("button, a")].filter(
      (control) => !control.closest(".menu") && shown(control),
    );
    const boxes = controls.map((control) => control.getBoundingClientRect());
    controls.forEach((control, index) => {
      checked += 1;
      const box = boxes[index];
      if (box.left < bar.left - 0.5 || box.right > bar.right + 0.5)
        faults.push(`header: ${name(control)} reaches outside the header`);
      for (let other = index + 1; other < controls.length; other += 1) {
        const next = boxes[other];
        const across = Math.min(box.right, next.right) - Math.max(box.left, next.left);
        const down = Math.min(box.bottom, next.bottom) - Math.max(box.top, next.top);
        if (across > 0.5 && down > 0.5) faults.push(`header: ${name(control)} overlaps ${name(controls[other])}`);
      }
    });
    if (window.scrollY === 0 && main.getBoundingClientRect().top < bottom - 0.5)
      faults.push("header: the content starts under it");
    for (const element of main.querySelectorAll("*")) {
      const style = getComputedStyle(element);
      if (style.position !== "sticky" || !shown(element)) continue;
      checked += 1;
      if (style.top === "auto" || parseFloat(style.top) < bottom - window.scrollY - 0.5)
        faults.push(`header: ${name(element)} sticks under it (top ${style.top})`);
    }
  }

  // One content column: the header's wordmark and the page's first heading start at its left edge.
  if (main && !modal) {
    const mainStyle = getComputedStyle(main);
    const column = main.getBoundingClientRect().left + parseFloat(mainStyle.paddingLeft);
    // The page's title, else its first section heading (a heading inside a card or a hero sits on art).
    const heading =
      [...main.querySelectorAll("h1")].find(shown) ??
      [...main.querySelectorAll("h2")].find(
        (candidate) => shown(candidate) && !candidate.closest("[class*='hero'], [class*='card'], aside, dialog"),
      );
    const mark = header?.querySelector(".wordmark svg");
    checked += 1;
    if (heading) {
      // The title's row: what is drawn level with the heading's first line (an avatar before it counts).
      range.selectNodeContents(heading);
      const line = [...range.getClientRects()].find((rect) => rect.width > 0);
      const middle = (line.top + line.bottom) / 2;
      const level = [...main.querySelectorAll("img, svg, button, a, h1, h2, p, span")].filter((element) => {
        const box = element.getBoundingClientRect();
        return (
          box.top <= middle && box.bottom >= middle && box.width > 0 && !element.closest("[class*='hero'], dialog")
        );
      });
      const start = Math.min(line.left, ...level.map((element) => element.getBoundingClientRect().left));
      if (Math.abs(start - column) > 1.5)
        faults.push(
          `column: ${name(heading)} starts at ${Math.round(start)} px, the column at ${Math.round(column)} px`,
        );
    }
    if (mark && header.dataset.frame !== "macos") {
      const start = mark.getBoundingClientRect().left;
      if (Math.abs(start - column) > 1.5)
        faults.push(`column: the header starts at ${Math.round(start)} px, the column at ${Math.round(column)} px`);
    }
  }
  // The control the view is for: in the viewport as the view shows it, below the header, not covered.
  if (inSight) {
    checked += 1;
    const control = [...document.querySelectorAll(inSight)].find(shown);
    const top = modal ? 0 : (header?.getBoundingClientRect().bottom ?? 0);
    const place = control?.getBoundingClientRect();
    const middle = place && document.elementFromPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    if (!control) faults.push(`sight: nothing shown matches ${inSight}`);
    else if (place.top < top - 0.5 || place.bottom > viewport.height + 0.5)
      faults.push(
        `sight: ${name(control)} spans ${Math.round(place.top)} to ${Math.round(place.bottom)} px, ` +
          `the view ${Math.round(top)} to ${viewport.height} px`,
      );
    else if (!middle || !(control === middle || control.contains(middle)))
      faults.push(`sight: ${name(control)} is covered by ${middle ? name(middle) : "nothing drawn"}`);
  }
  if (once) {
    checked += 1;
    const part = [...document.querySelectorAll(once.within)].find(shown);
    const drawn = [];
    const texts = part ? document.createTreeWalker(part, NodeFilter.SHOW_TEXT) : null;
    for (let node = texts?.nextNode(); node; node = texts.nextNode())
      if (node.textContent.includes(once.text) && shown(node.parentElement)) drawn.push(name(node.parentElement));
    if (drawn.length !== 1)
      faults.push(`once: "${once.text}" drawn ${drawn.length} times in ${once.within}: ${drawn.join(", ")}`);
  }
  if (row) {
    const controls = [...document.querySelectorAll(row)].filter(shown);
    checked += controls.length;
    const tops = controls.map((control) => control.getBoundingClientRect().top);
    if (controls.length < 2) faults.push(`row: ${controls.length} shown of ${row}`);
    else if (Math.max(...tops) - Math.min(...tops) > 2)
      faults.push(`row: ${controls.map(name).join(", ")} stacked at ${tops.map(Math.round).join(", ")} px`);
  }
  range.detach();
  return { checked, faults };
}

/**
 * With the assistant's dock open beside the page: each control of the page, focused in turn, shows
 * uncovered once the page has settled. Returns one "focus" fault per control left under the dock.
 */
export async function focusFaults() {
  const dock = document.querySelector(".assistant-dock");
  const main = document.getElementById("main-content");
  if (!dock || !main) return [];
  const frame = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const faults = [];
  const start = window.scrollY;
  for (const control of main.querySelectorAll("button, a[href], input, select, textarea")) {
    if (!control.checkVisibility() || control.disabled) continue;
    control.focus();
    await frame();
    const place = control.getBoundingClientRect();
    const x = Math.min(Math.max((place.left + place.right) / 2, 0), window.innerWidth - 1);
    const y = Math.min(Math.max((place.top + place.bottom) / 2, 0), window.innerHeight - 1);
    if (dock.contains(document.elementFromPoint(x, y)))
      faults.push(
        `focus: ${control.getAttribute("aria-label") || control.textContent.trim().slice(0, 28)} stays under the dock`,
      );
  }
  document.activeElement?.blur();
  window.scrollTo({ top: start, behavior: "instant" });
  return faults;
}
