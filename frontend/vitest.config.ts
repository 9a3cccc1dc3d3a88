import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["test/unit/**/*.test.ts"],
    environment: "node",
    // The files share one module graph per worker instead of importing the page's modules anew
    // each: a fifth of the CPU. Every test restores what it changes (timers, globals) after itself.
    isolate: false,
  },
});
