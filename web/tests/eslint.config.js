// ESLint's recommended rules over the page's modules, its tests and the
// page's benchmark. Run from the project's root (CI does):
//   web/tests/node_modules/.bin/eslint --config web/tests/eslint.config.js
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["**/node_modules/**", "build*/**"] },
  js.configs.recommended,
  {
    files: ["web/page/**/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: { ...globals.browser, ...globals.worker },
    },
    // A function of the page is read at a glance.
    rules: { "max-lines-per-function": ["error", { max: 100 }] },
  },
  {
    files: ["web/tests/**/*.{js,mjs}", "bench/**/*.mjs"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
