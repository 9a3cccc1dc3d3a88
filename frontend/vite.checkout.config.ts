import { defineConfig } from "vite";
import preact from "@preact/preset-vite";

// The checkout surface page: fixed names at the root ("/checkout.html", "/checkout.js", "/checkout.css"),
// one classic script loaded deferred, so the presenter can load it from a plain folder.
export default defineConfig({
  plugins: [preact()],
  publicDir: "checkout-public",
  build: {
    outDir: process.env.ORLUME_DIST_DIR ?? "dist",
    emptyOutDir: false,
    target: "es2022",
    cssCodeSplit: false,
    lib: {
      entry: "src/checkout/main.tsx",
      formats: ["iife"],
      name: "orlumeCheckout",
      fileName: () => "checkout.js",
      cssFileName: "checkout",
    },
  },
  define: { "process.env.NODE_ENV": JSON.stringify("production") },
});
