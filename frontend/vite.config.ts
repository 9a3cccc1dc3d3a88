import { defineConfig } from "vite";
import preact from "@preact/preset-vite";

// The main page: "/index.html" with its script and stylesheet under "/assets/" with content-hashed names.
export default defineConfig({
  plugins: [preact()],
  base: "/",
  build: {
    outDir: process.env.ORLUME_DIST_DIR ?? "dist",
    emptyOutDir: true,
    target: "es2022",
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    rollupOptions: { input: "index.html" },
  },
});
