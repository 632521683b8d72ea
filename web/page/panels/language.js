// The language: the switch, the document's language and every fixed text
// of the page (elements marked data-text).
import { $, changeDetector, setText } from "../dom.js";
import { text } from "../texts.js";

const fresh = changeDetector();

export function draw(state) {
  if (!fresh(state.lang)) return;
  document.documentElement.lang = state.lang;
  for (const node of document.querySelectorAll("[data-text]")) {
    setText(node, text(state.lang, node.dataset.text));
  }
  $("lang").dataset.lang = state.lang;
}

export function bind(actions) {
  $("lang").addEventListener("click", () => actions.toggleLang());
}
