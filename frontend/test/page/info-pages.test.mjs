import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, overflowing, servePages } from "./harness.mjs";
import { connectedWith, librarySnapshot } from "./library-states.mjs";

const websiteCalls = (page) =>
  page.evaluate(() =>
    window.__fake.calls.filter((call) => call.command === "desktop_open_website").map((call) => call.args.destination),
  );
const brandFile = (path) => ({ brandFile: { path } });

/** Presses every control marked as leaving the application, in page order. */
async function pressEveryOutbound(page) {
  const marks = page.locator("main button:has([aria-label='Opens in your browser'])");
  const labels = [];
  for (let index = 0; index < (await marks.count()); index += 1) {
    labels.push((await marks.nth(index).textContent()).trim());
    await marks.nth(index).click();
  }
  await page.waitForFunction(
    (count) => window.__fake.calls.filter((call) => call.command === "desktop_open_website").length >= count,
    labels.length,
  );
  return labels;
}

/** Waits until the section `id` sits just under the sticky header, and finds it still there two frames later. */
async function untilUnderHeader(page, id) {
  const underHeader = (target) => {
    const header = document.querySelector(".shell-header").getBoundingClientRect().bottom;
    return Math.abs(document.getElementById(target).getBoundingClientRect().top - header) <= 20;
  };
  await page.waitForFunction(underHeader, id);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  assert.ok(await page.evaluate(underHeader, id), `${id} stays under the header`);
}
const untilAtTop = (page) => page.waitForFunction(() => window.scrollY === 0);

describe("the roadmap, press and brand pages", () => {
  const pages = servePages();
  const open = async (size = { width: 1180, height: 800 }) => {
    const opened = await openPage(pages.browser.context, `${pages.server.origin}/`, {
      connect: connectedWith(librarySnapshot(1, [])),
      withCommandsNotYetBuilt: true,
    });
    await opened.page.setViewportSize(size);
    return opened;
  };
  /** The way a player reaches them: Settings, About, one of the three buttons. */
  const fromSettings = async (page, label, heading) => {
    await page.getByRole("button", { name: /^Account menu/ }).click();
    await page.getByRole("menuitem", { name: "Settings" }).click();
    await page.locator("#settings-about").getByRole("button", { name: label, exact: true }).click();
    await page.getByRole("heading", { level: 1, name: heading }).waitFor();
  };
  const calm = async ({ page, problems, violations }) => {
    assert.deepEqual(await violations(), []);
    assert.deepEqual(problems.errors, []);
    assert.deepEqual(problems.console, []);
    await page.close();
  };

  it("roadmap: five sections in order, items numbered across them, only the engine item links out", async () => {
    const opened = await open();
    const { page } = opened;
    await fromSettings(page, "Roadmap", "Orlume Games roadmap");
    const nav = page.getByRole("navigation", { name: "Roadmap sections" });
    const sections = [
      "Playing and publishing",
      "Profiles and achievements",
      "Modding and game sales",
      "Browser play",
      "Build with Orlume Engine",
    ];
    assert.deepEqual(await nav.getByRole("button").allTextContents(), sections);
    assert.deepEqual(
      await nav.locator(".info-status-dot").evaluateAll((dots) => dots.map((dot) => dot.classList.contains("is-live"))),
      [true, false, false, true, true],
    );
    assert.deepEqual(await page.locator("main h2").allTextContents(), sections);
    assert.deepEqual(await page.locator(".roadmap-section").evaluateAll((all) => all.map((section) => section.id)), [
      "roadmap-platform",
      "roadmap-social",
      "roadmap-modding-and-web",
      "roadmap-browser-play",
      "roadmap-build",
    ]);
    const items = page.locator(".roadmap-item");
    const numbers = await items.locator(".info-roadmap-number").allTextContents();
    assert.deepEqual(
      numbers,
      Array.from({ length: numbers.length }, (_, index) => String(index + 1).padStart(2, "0")),
    );
    assert.equal(await items.last().locator("h3").textContent(), "Orlume Engine");
    assert.equal(await items.locator("button").count(), 1);
    assert.equal(await items.last().getByRole("button").textContent(), "engine.orlume.games");
    for (const card of await items.all()) assert.ok((await card.locator(".info-roadmap-points li").count()) >= 2);

    assert.deepEqual(await pressEveryOutbound(page), [
      "engine.orlume.games",
      "Publishing a game? See the developer page",
    ]);
    assert.deepEqual(await websiteCalls(page), ["orlume_engine", "developers"]);

    await nav.getByRole("button", { name: "Browser play" }).click();
    await untilUnderHeader(page, "roadmap-browser-play");
    await calm(opened);
  });

  it("press: the contact, boilerplate and facts, each link to its destination, and the text copied", async () => {
    const opened = await open();
    const { page } = opened;
    await fromSettings(page, "Press", "Press");
    assert.equal(
      await page.locator(".info-lead").textContent(),
      "News, facts and assets for writing about Orlume Games.",
    );
    assert.deepEqual(await page.locator("main h2").allTextContents(), ["About Orlume Games.", "Logos and images."]);
    assert.deepEqual(
      await page
        .locator(".info-press-fact")
        .evaluateAll((facts) =>
          facts.map((fact) => [fact.querySelector("dt").textContent, fact.querySelector("dd").textContent]),
        ),
      [
        ["Store", "orlume.games/games"],
        ["Engine", "Orlume Engine, engine.orlume.games"],
        ["Contact", "press@orlume.games"],
      ],
    );
    assert.deepEqual(await page.locator("main img").evaluateAll((images) => images.map((image) => image.alt)), [
      "Orlume Games",
      "Orlume Games white wordmark",
      "Orlume Games share image",
    ]);
    assert.match(await page.getByText("Sized for each profile").textContent(), /All in the zip, 2\.7 MB\.$/);

    assert.deepEqual(await pressEveryOutbound(page), [
      "Email press@orlume.games",
      "orlume.games/games",
      "Orlume Engine, engine.orlume.games",
      "press@orlume.games",
      "Download brand kit",
      "Download share image",
    ]);
    assert.deepEqual(await websiteCalls(page), [
      "press_email",
      "games",
      "orlume_engine",
      "press_email",
      "brand_kit",
      "share_image",
    ]);

    await page.getByRole("button", { name: "Copy text" }).click();
    await page.getByRole("button", { name: "Copied" }).waitFor();
    assert.deepEqual(await page.evaluate(() => window.__fake.clipboard), [
      "Orlume Games is the store for games made with Orlume Engine, the AI game engine for people and agents.",
    ]);
    await calm(opened);
  });

  it("brand: every file and page link to its destination, and colors copied only when the clipboard takes them", async () => {
    const opened = await open();
    const { page } = opened;
    await fromSettings(page, "Brand kit", "Brand kit");
    assert.deepEqual(
      await page.locator("main h2").allTextContents(),
      ["Logo.", "Colors.", "Typography.", "Banners and share images.", "Using the logo."].concat("Press."),
    );
    assert.deepEqual(await page.locator(".info-tile").evaluateAll((tiles) => tiles.map((tile) => tile.className)), [
      "info-tile is-dark",
      "info-tile is-light",
      "info-tile is-page",
    ]);
    assert.deepEqual(
      await page
        .locator(".info-tile [alt], .info-tile [aria-label]")
        .evaluateAll((all) => all.map((e) => e.alt ?? e.getAttribute("aria-label"))),
      ["Orlume Games white wordmark", "Orlume Games black wordmark", "Orlume Games sun"],
    );
    const images = page.locator(`#brand-images .info-card`);
    assert.deepEqual(await images.locator(".info-note").allTextContents(), [
      "1500 × 500 JPG",
      "2560 × 1440 JPG",
      "1584 × 396 JPG",
      "1128 × 191 JPG",
      "1280 × 640 JPG",
      "960 × 540 JPG",
      "1200 × 630 JPG",
      "1200 × 630 JPG",
    ]);
    assert.deepEqual((await images.locator("h3").allTextContents()).slice(6), ["Share image", "Share image, live"]);
    assert.deepEqual(
      await page
        .locator(".info-brand-sample")
        .evaluateAll((samples) => samples.map((sample) => getComputedStyle(sample).fontFamily.split(",")[0])),
      ['"Geist Variable"', '"Geist Mono Variable"'],
    );

    await pressEveryOutbound(page);
    assert.deepEqual(await websiteCalls(page), [
      "brand_kit",
      brandFile("orlume-games-logo-white.svg"),
      brandFile("orlume-games-logo-white.png"),
      brandFile("orlume-games-logo-black.svg"),
      brandFile("orlume-games-logo-black.png"),
      brandFile("orlume-games-mark.svg"),
      brandFile("orlume-games-mark-2048.png"),
      "geist",
      "geist",
      brandFile("banners/orlume-games-x-header.jpg"),
      brandFile("banners/orlume-games-youtube-banner.jpg"),
      brandFile("banners/orlume-games-linkedin-profile.jpg"),
      brandFile("banners/orlume-games-linkedin-page.jpg"),
      brandFile("banners/orlume-games-github-preview.jpg"),
      brandFile("banners/orlume-games-discord-banner.jpg"),
      brandFile("share-images/orlume-games-og.jpg"),
      brandFile("share-images/orlume-games-og-live.jpg"),
      "press_email",
      "engine_brand",
    ]);
    // Every picture arrived, the lazy previews included once scrolled past.
    assert.ok(
      await page
        .locator("main img")
        .evaluateAll((all) => all.every((image) => image.complete && image.naturalWidth > 0)),
    );

    const colors = page.locator(".info-brand-color");
    await colors.nth(2).click();
    await colors.nth(2).getByText("Copied").waitFor();
    assert.deepEqual(await page.evaluate(() => window.__fake.clipboard), ["#1a5fd0"]);
    await page.evaluate(() =>
      Object.defineProperty(Navigator.prototype, "clipboard", {
        get: () => ({ writeText: () => Promise.reject(new Error("denied")) }),
        configurable: true,
      }),
    );
    await colors.nth(0).click();
    await colors.nth(1).click();
    await colors.nth(2).getByText("Copied").waitFor();
    assert.deepEqual(await colors.locator(".info-brand-copy").allTextContents(), ["Copy hex", "Copy hex", " Copied"]);
    assert.equal(await colors.nth(0).locator("[aria-live=polite]").count(), 1);
    await calm(opened);
  });

  it("brand: lands on the images from the press page, and at the top from the settings page", async () => {
    const opened = await open();
    const { page } = opened;
    await fromSettings(page, "Press", "Press");
    await page.getByRole("button", { name: "See all images" }).click();
    await page.getByRole("heading", { level: 1, name: "Brand kit" }).waitFor();
    await untilUnderHeader(page, "brand-images");
    await page.getByRole("button", { name: "Press page" }).click();
    await page.getByRole("button", { name: "See the brand kit" }).click();
    await page.getByRole("heading", { level: 1, name: "Brand kit" }).waitFor();
    await untilAtTop(page);
    await page.getByRole("button", { name: "Press page" }).click();
    await page.getByRole("button", { name: "See all images" }).click();
    await untilUnderHeader(page, "brand-images");
    await fromSettings(page, "Brand kit", "Brand kit");
    await untilAtTop(page);
    await calm(opened);
  });

  for (const [width, height] of [
    [1180, 800],
    [760, 560],
  ]) {
    it(`fits each page into a ${width}x${height} window`, async () => {
      const opened = await open({ width, height });
      const { page } = opened;
      for (const [label, heading] of [
        ["Roadmap", "Orlume Games roadmap"],
        ["Press", "Press"],
        ["Brand kit", "Brand kit"],
      ]) {
        await fromSettings(page, label, heading);
        assert.deepEqual(await page.evaluate(overflowing), [], `${label} at ${width}x${height}`);
        const layout = await page.evaluate(() => [
          document.documentElement.scrollWidth,
          document.documentElement.clientWidth,
        ]);
        assert.equal(layout[0], layout[1], `${label} at ${width}x${height}`);
      }
      await calm(opened);
    });
  }
});
