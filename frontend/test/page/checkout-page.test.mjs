import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { openPage, servePages } from "./harness.mjs";

const PAGE_FILES = ["/checkout.html", "/checkout.css", "/checkout.js"];

const SNAPSHOT = {
  kind: "snapshot",
  epoch: 7,
  spending: "allowed",
  checkout: {
    revision: 3,
    prompt: {
      id: "prompt-1",
      playerId: "player-1",
      version: 2,
      state: "awaiting_approval",
      decided: false,
      requestId: null,
      gameName: "Lantern Keep",
      lines: [{ name: "Gem pack", quantity: 1, unitSparks: 1200, lineSparks: 1200 }],
      totalSparks: 1200,
      balance: 5000,
      errorCode: null,
      problem: null,
    },
  },
};

/** Opens the checkout page in the presenter's shape: a recording "checkout" message handler. */
async function openCheckout(context, origin, { answerReady = null } = {}) {
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on("request", (request) => requests.push(new URL(request.url())));
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  if (answerReady) {
    // The host answers "ready" with the snapshot on its own schedule, as the presenter relays it.
    await page.addInitScript(
      ([snapshot, when]) => {
        const deliver = () => window.orlumeCheckoutReceive(snapshot);
        window.__answerReady = () => {
          if (when === "at once") deliver();
          else if (when === "next task") setTimeout(deliver, 0);
          else requestAnimationFrame(() => setTimeout(deliver, 0));
        };
      },
      [SNAPSHOT, answerReady],
    );
  }
  await page.addInitScript(() => {
    window.__posted = [];
    window.__violations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
    window.webkit = {
      messageHandlers: {
        checkout: {
          postMessage: (message) => {
            window.__posted.push(JSON.parse(JSON.stringify(message)));
            if (message.kind === "ready") window.__answerReady?.();
          },
        },
      },
    };
  });
  await page.goto(`${origin}/checkout.html`);
  return {
    page,
    errors,
    posted: () => page.evaluate(() => window.__posted),
    violations: () => page.evaluate(() => window.__violations),
    send: (message) => page.evaluate((m) => window.orlumeCheckoutReceive(m), message),
    /** What the page itself asked for; Chromium asks for the icon on its own. */
    requested: () =>
      requests
        .filter((url) => url.pathname !== "/favicon.ico")
        .map((url) => `${url.origin === origin ? "" : url.origin}${url.pathname}`),
  };
}

describe("the built checkout page in the presenter", () => {
  const pages = servePages();

  it("posts ready first, shows the confirm button after a snapshot and reports the dialog's height", async () => {
    const checkout = await openCheckout(pages.browser.context, pages.server.origin);
    await checkout.page.waitForFunction(() => window.__posted.length > 0);
    assert.deepEqual((await checkout.posted())[0], { kind: "ready" });
    assert.equal(await checkout.page.locator(".item-detail").count(), 0);

    await checkout.send(SNAPSHOT);
    await checkout.page.getByRole("button", { name: "Confirm purchase" }).waitFor();
    assert.equal(await checkout.page.getByRole("dialog").getAttribute("aria-modal"), "true");
    assert.equal(await checkout.page.getByRole("heading", { level: 1 }).textContent(), "Gem pack");
    await checkout.page.waitForFunction(() => window.__posted.some((message) => message.kind === "resize"));
    const resize = (await checkout.posted()).find((message) => message.kind === "resize");
    assert.ok(Number.isInteger(resize.height) && resize.height > 40, `height ${resize.height}`);
    assert.deepEqual(checkout.errors, []);
    await checkout.page.close();
  });

  // However soon after "ready" the snapshot comes, while the page is still drawing its first frame
  // or after it, the dialog shows it.
  for (const answerReady of ["at once", "next task", "after the first frame"]) {
    it(`shows a snapshot sent ${answerReady} after ready`, async () => {
      const checkout = await openCheckout(pages.browser.context, pages.server.origin, { answerReady });
      await checkout.page.getByRole("button", { name: "Confirm purchase" }).waitFor({ timeout: 10_000 });
      await checkout.page.waitForFunction(() => window.__posted.some((message) => message.kind === "resize"));
      assert.deepEqual(checkout.errors, []);
      await checkout.page.close();
    });
  }

  it("posts nothing for a click within the arming delay, then confirms once armed", async () => {
    const checkout = await openCheckout(pages.browser.context, pages.server.origin);
    await checkout.page.waitForFunction(() => window.__posted.length > 0);
    await checkout.send(SNAPSHOT);
    const confirm = checkout.page.getByRole("button", { name: "Confirm purchase" });
    await confirm.waitFor();

    // Focus, press and click in one task: the arming timer cannot run in between. On a slow machine the
    // dialog may have armed before this task; the focus disarms it again, and the button shows that once
    // the render it asked for has run, in a microtask, still before any timer.
    const early = await checkout.page.evaluate(async () => {
      window.dispatchEvent(new Event("focus"));
      const button = document.querySelector('[data-guard="confirm"]');
      button.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
      button.dispatchEvent(new MouseEvent("click", { bubbles: true }));
      button.click();
      await Promise.resolve();
      return button.disabled;
    });
    assert.equal(early, true);
    assert.deepEqual(
      (await checkout.posted()).filter((message) => message.kind === "action"),
      [],
    );

    await confirm.click(); // waits for the button to be enabled, that is armed
    await checkout.page.getByRole("button", { name: "Buying…" }).waitFor();
    const actions = (await checkout.posted()).filter((message) => message.kind === "action");
    assert.deepEqual(actions, [
      { kind: "action", id: 1, epoch: 7, action: { kind: "confirm", promptId: "prompt-1", version: 2 } },
    ]);

    await checkout.send({ kind: "reply", id: 1, problem: "rate_limited" });
    await checkout.page.getByRole("alert").waitFor();
    assert.equal(await checkout.page.getByRole("alert").textContent(), "Too many tries. Wait a moment and try again.");
    assert.deepEqual(checkout.errors, []);
    await checkout.page.close();
  });

  it("starts a fresh dialog for a new epoch of the same prompt: the busy confirm is usable again", async () => {
    const checkout = await openCheckout(pages.browser.context, pages.server.origin);
    await checkout.page.waitForFunction(() => window.__posted.length > 0);
    await checkout.send(SNAPSHOT);
    await checkout.page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await checkout.page.getByRole("button", { name: "Confirm purchase" }).click();
    await checkout.page.getByRole("button", { name: "Buying…" }).waitFor();
    assert.equal(await checkout.page.getByRole("button", { name: "Cancel" }).isDisabled(), true);

    await checkout.send({ ...SNAPSHOT, epoch: 8, checkout: { ...SNAPSHOT.checkout, revision: 1 } });
    await checkout.page.getByRole("button", { name: "Cancel" }).click();
    const actions = (await checkout.posted()).filter((message) => message.kind === "action");
    assert.deepEqual(
      actions.map((message) => [message.id, message.epoch, message.action.kind]),
      [
        [1, 7, "confirm"],
        [2, 8, "cancel"],
      ],
    );
    await checkout.page.close();
  });

  it("makes no network request and no policy violation beyond loading its own three files", async () => {
    const checkout = await openCheckout(pages.browser.context, pages.server.origin);
    await checkout.page.waitForFunction(() => window.__posted.length > 0);
    await checkout.send(SNAPSHOT);
    await checkout.page.getByRole("button", { name: "Confirm purchase" }).waitFor();
    await checkout.send({
      ...SNAPSHOT,
      checkout: {
        ...SNAPSHOT.checkout,
        revision: 4,
        prompt: { ...SNAPSHOT.checkout.prompt, state: "pending", requestId: "request-1" },
      },
    });
    await checkout.page.getByRole("button", { name: "Check purchase status" }).waitFor();
    await checkout.page.evaluate(() => document.fonts.ready);
    assert.deepEqual([...new Set(checkout.requested())].sort(), [...PAGE_FILES].sort());
    assert.deepEqual(await checkout.violations(), []);
    await checkout.page.close();
  });

  it("closes the dialog on close and shows nothing for a state without a prompt", async () => {
    const checkout = await openCheckout(pages.browser.context, pages.server.origin);
    await checkout.page.waitForFunction(() => window.__posted.length > 0);
    await checkout.send(SNAPSHOT);
    await checkout.page.getByRole("dialog").waitFor();
    await checkout.send({ kind: "close" });
    await checkout.page.getByRole("dialog").waitFor({ state: "detached" });
    await checkout.send(SNAPSHOT);
    await checkout.page.getByRole("dialog").waitFor();
    await checkout.send({ ...SNAPSHOT, checkout: { revision: 9, prompt: null } });
    await checkout.page.getByRole("dialog").waitFor({ state: "detached" });
    await checkout.page.close();
  });
});

describe("the built checkout page in a purchase window", () => {
  const pages = servePages();

  it("loads under its own policy, says ready through the command and shows the state its event carries", async () => {
    const { page, problems, violations, calls } = await openPage(
      pages.browser.context,
      `${pages.server.origin}/checkout.html`,
    );
    assert.equal(await page.title(), "Confirm purchase · Orlume");
    await page.waitForFunction(() => window.__fake.calls.some((call) => call.command === "desktop_purchase_message"));
    assert.deepEqual((await calls())[0], {
      command: "desktop_purchase_message",
      args: { message: { kind: "ready" } },
    });
    await page.evaluate((snapshot) => window.__fake.emit("purchase-state", snapshot), SNAPSHOT);
    await page.getByRole("button", { name: "Confirm purchase" }).waitFor();
    assert.deepEqual(await violations(), []);
    assert.deepEqual(problems.console, []);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});
