// Walks the view tour (view-tour.mjs) in one tab per world: each view reached at the first size, then
// shown at every size in both themes, and left. The tab is resized and its theme switched, never
// reopened, and motion is reduced from its start.

import { openPage } from "./harness.mjs";
import { DEMO_NOW } from "./library-demo.mjs";

// Colours and boxes are measured once every transition has ended: a button caught mid-fade reads as
// too faint, a dialog mid-slide as out of place.
const settled = (page) =>
  page.waitForFunction(() =>
    document
      .getAnimations()
      .every((animation) => !(animation instanceof CSSTransition) || animation.playState === "finished"),
  );

async function showIn(page, size, theme) {
  await page.setViewportSize(size);
  await page.emulateMedia({ colorScheme: theme, reducedMotion: "reduce" });
  await page.waitForFunction((wanted) => document.documentElement.dataset.theme === wanted, theme);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await settled(page);
}

/** Opens a world's tab on its clock and waits for it to be ready; returns openPage's answer. */
export async function openWorld(context, origin, world) {
  const opened = await openPage(context, `${origin}/`, { ...world.scenario, time: new Date(DEMO_NOW) });
  await opened.page.emulateMedia({ reducedMotion: "reduce" });
  await world.ready(opened.page);
  return opened;
}

/**
 * Shows each of the world's views at each size (the first is where a view is reached) in both themes
 * and awaits `look({ view, size, theme })` in each. `shows(view)` says which views to show (every one
 * by default; the others are only reached and left, as the next may start from them). A view that
 * cannot be reached throws, unless `missed(view, failure)` is given: then the walk goes on without it.
 */
export async function walkWorld(page, world, sizes, look, { shows = () => true, missed = null } = {}) {
  // The themes in turns that keep the one shown: one switch a size, not two.
  const themes = ["dark", "light"];
  for (const [view, reach, leave] of world.views) {
    await page.setViewportSize(sizes[0]);
    try {
      await reach(page);
    } catch (failure) {
      if (!missed) throw failure;
      missed(view, failure);
      continue;
    }
    await page.evaluate(() => window.scrollTo({ top: 0, behavior: "instant" }));
    for (const size of shows(view) ? sizes : []) {
      for (const theme of themes.reverse()) {
        await showIn(page, size, theme);
        await look({ view, size, theme });
      }
    }
    await page.setViewportSize(sizes[0]);
    await leave?.(page);
  }
}

/** A file name made of the parts: "game shop", "1180x800", "dark" -> "game-shop-1180x800-dark". */
export const fileName = (...parts) =>
  parts
    .join("-")
    .replace(/[^a-z0-9-]+/gi, "-")
    .toLowerCase();
