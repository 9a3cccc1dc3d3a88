import assert from "node:assert/strict";

/**
 * Walks a player's journey on an open page: each step is what the player does (`act`), then what they
 * see (`sees`, which waits for it and asserts it) and what the page sent meanwhile (`sent`: for each
 * command named, the arguments of its calls during the step, in order; `key` members, being fresh
 * UUIDs, read "<key>", and channels ("onEvent" …) read "<channel>"). A command not named in `sent` is
 * not checked. Failures name the step.
 */
export async function walk(page, journey) {
  for (const [index, step] of journey.steps.entries()) {
    const name = `${journey.name}, step ${index + 1}: ${step.name}`;
    const before = await page.evaluate(() => window.__fake.calls.length);
    try {
      await step.act(page);
      if (step.sees) await step.sees(page);
    } catch (error) {
      error.message = `${name}: ${error.message}`;
      throw error;
    }
    if (!step.sent) continue;
    for (const [command, expected] of Object.entries(step.sent)) {
      const sent = await sentSince(page, before, command);
      assert.deepEqual(sent, expected, `${name}: ${command}`);
    }
  }
}

/** The arguments of the calls of `command` after the first `from` calls, keys and channels masked. */
export function sentSince(page, from, command) {
  return page.evaluate(
    ([start, wanted]) => {
      const mask = (name, value) =>
        typeof value !== "string" ? value : name === "key" ? "<key>" : /^on[A-Z]/.test(name) ? "<channel>" : value;
      return window.__fake.calls
        .slice(start)
        .filter((call) => call.command === wanted)
        .map((call) => JSON.parse(JSON.stringify(call.args), mask));
    },
    [from, command],
  );
}
