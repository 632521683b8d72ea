// The input: the box with its line numbers and warning marks, the
// examples, opening or dropping a file, the UTF-16 offer, and the notes on a
// large file and on an input too long for the address.
import { $, element, changeDetector } from "../dom.js";
import { text, warningText } from "../texts.js";

const MAX_GUTTER_LINES = 5000;

const freshBox = changeDetector();
const freshGutter = changeDetector();
let gutterKey = "";

function lineCount(value) {
  let lines = 1;
  for (let i = value.indexOf("\n"); i >= 0 && lines <= MAX_GUTTER_LINES; i = value.indexOf("\n", i + 1)) {
    ++lines;
  }
  return Math.min(lines, MAX_GUTTER_LINES);
}

// Line numbers beside the box, with the warned lines of the shown result
// marked. The box does not wrap, so each number stays beside its line.
function drawGutter(state) {
  const warned = new Map();
  if (state.result && !state.stale) {
    for (const w of state.result.run.info.warnings || []) {
      if (w.line > 0 && !warned.has(w.line)) warned.set(w.line, warningText(state.lang, w));
    }
  }
  const lines = lineCount($("input").value);
  // Typing within a line changes nothing here: the numbers stay.
  const key = [state.lang, lines, ...warned.keys()].join(" ");
  if (key === gutterKey) return;
  gutterKey = key;
  const nodes = [];
  for (let i = 1; i <= lines; ++i) {
    const node = element("div", { text: (warned.has(i) ? "⚠" : "") + i });
    if (warned.has(i)) {
      node.className = "warned";
      node.dataset.warningLine = String(i);
      node.title = warned.get(i);
    }
    nodes.push(node);
  }
  $("gutter").replaceChildren(...nodes);
  $("gutter").scrollTop = $("input").scrollTop;
}

export function draw(state) {
  const input = state.input;
  if (freshBox(input, state.lang, state.addressTooLong)) {
    if (input.shown !== null) $("input").value = input.shown;
    $("input").readOnly = input.large;
    $("example").value = input.example || "";
    $("utf16-offer").hidden = !input.utf16;
    $("large-note").hidden = !input.large;
    if (input.large) {
      $("large-note").textContent = text(state.lang, "largeInput",
          { kb: Math.round(input.bytes.length / 1024), shown: Math.round(input.shownBytes / 1024) });
    }
    $("address-note").hidden = !state.addressTooLong;
  }
  if (freshGutter(input, state.lang, state.result, state.stale)) drawGutter(state);
  const linkError = $("link-error");
  linkError.hidden = !state.linkError;
  if (state.linkError) {
    const t = (key, values) => text(state.lang, key, values);
    linkError.textContent = "⚠ " + t("linkError", { why: t(state.linkError.key, state.linkError.values) });
    linkError.dataset.reason = state.linkError.reason;
  }
}

export function bind(actions, { examples }) {
  const select = $("example");
  for (const name of Object.keys(examples).sort()) {
    select.append(element("option", { value: name, text: name }));
  }
  select.addEventListener("change", () => {
    if (select.value) actions.loadExample(select.value);
  });
  $("input").addEventListener("input", () => actions.editBox($("input").value));
  // Ctrl+Enter (Cmd+Enter on a Mac) runs from the box.
  $("input").addEventListener("keydown", (event) => {
    if (event.key !== "Enter" || !(event.ctrlKey || event.metaKey)) return;
    event.preventDefault();
    actions.run();
  });
  $("input").addEventListener("scroll", () => { $("gutter").scrollTop = $("input").scrollTop; });
  $("convert-utf16").addEventListener("click", () => actions.convertUtf16());
  $("file").addEventListener("change", (event) => {
    if (event.target.files.length) actions.openFile(event.target.files[0]);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) actions.openFile(event.dataTransfer.files[0]);
  });
  window.addEventListener("hashchange", () => actions.openAddress());
}
