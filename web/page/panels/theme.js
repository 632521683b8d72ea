// The colour scheme switch, and the scheme in force on the document
// (html[data-theme]), which the style sheet follows. Print is light
// whatever is in force.
import { $, changeDetector } from "../dom.js";
import { loadThemeChoice, saveThemeChoice, schemeInForce } from "../theme.js";

const fresh = changeDetector();

export function draw(state) {
  if (!fresh(state.theme)) return;
  document.documentElement.dataset.theme = schemeInForce(state.theme);
  if ($("theme").value !== state.theme.choice) $("theme").value = state.theme.choice;
}

export function bind(actions) {
  const system = window.matchMedia ? window.matchMedia("(prefers-color-scheme: dark)") : null;
  if (system) {
    actions.systemSchemeChanged(system.matches);
    system.addEventListener("change", (event) => actions.systemSchemeChanged(event.matches));
  }
  actions.setTheme(loadThemeChoice());
  $("theme").addEventListener("change", (event) => {
    saveThemeChoice(event.target.value);
    actions.setTheme(event.target.value);
  });
}
