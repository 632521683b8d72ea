// The input: the box with its line numbers and warning marks, the
// examples, opening or dropping a file, the UTF-16 offer, and the notes on a
// large file and on an input too long for the address.
import { $, afterNextFrame, element, changeDetector } from "../dom.js";
import { text, warningText } from "../texts.js";

const freshBox = changeDetector();
const freshGutter = changeDetector();

// The gutter draws only the numbers near the box's scrolled view, with
// blank space for the rest, so a box of many lines (or many warned lines)
// costs no more to draw than a short one. Lines are LINE_PX tall in both.
const LINE_PX = 21;
const GUTTER_MARGIN_LINES = 200;
const gutter = { lines: 1, warned: new Map(), lang: "", key: "", first: 0, last: 0, view: { top: 1, lines: 10 } };

function lineCount(value) {
  let lines = 1;
  for (let i = value.indexOf("\n"); i >= 0; i = value.indexOf("\n", i + 1)) ++lines;
  return lines;
}

function spacer(lines) {
  const node = document.createElement("div");
  node.style.height = lines * LINE_PX + "px";
  return node;
}

// The box's view in lines, as last measured. Measuring right after the
// box's text was set would lay the whole box out at once; the gutter is
// drawn for the last view, and measured again after the next frame.
function measureView() {
  const box = $("input");
  gutter.view = { top: Math.floor(box.scrollTop / LINE_PX) + 1, lines: Math.ceil(box.clientHeight / LINE_PX) };
}

function followBox() {
  measureView();
  drawGutterWindow(false);
  $("gutter").scrollTop = $("input").scrollTop;
}

// Draws the numbers from GUTTER_MARGIN_LINES above the view to as far
// below it; `force` redraws even when the view is still well inside them.
function drawGutterWindow(force) {
  const top = gutter.view.top;
  const bottom = top + gutter.view.lines;
  const inside = top - gutter.first >= GUTTER_MARGIN_LINES / 4 || gutter.first === 1;
  const below = gutter.last - bottom >= GUTTER_MARGIN_LINES / 4 || gutter.last === gutter.lines;
  if (!force && inside && below) return;
  gutter.first = Math.max(1, Math.min(top, gutter.lines) - GUTTER_MARGIN_LINES);
  gutter.last = Math.min(gutter.lines, bottom + GUTTER_MARGIN_LINES);
  const nodes = [spacer(gutter.first - 1)];
  for (let i = gutter.first; i <= gutter.last; ++i) {
    const warning = gutter.warned.get(i);
    const node = element("div", { text: (warning ? "⚠" : "") + i });
    if (warning) {
      node.className = "warned";
      node.dataset.warningLine = String(i);
      node.title = warningText(gutter.lang, warning);
    }
    nodes.push(node);
  }
  nodes.push(spacer(gutter.lines - gutter.last));
  // As wide as the widest number and its mark, wherever the view is.
  $("gutter").style.minWidth = "calc(" + (String(gutter.lines).length + 1) + "ch + 0.6rem)";
  $("gutter").replaceChildren(...nodes);
}

// Line numbers beside the box, with the warned lines of the shown result
// marked. The box does not wrap, so each number stays beside its line.
function drawGutter(state) {
  const warned = new Map();
  if (state.result && !state.stale) {
    for (const w of state.result.run.info.warnings || []) {
      if (w.line > 0 && !warned.has(w.line)) warned.set(w.line, w);
    }
  }
  const lines = lineCount($("input").value);
  // Typing within a line changes nothing here: the numbers stay.
  const key = [state.lang, lines, ...warned.keys()].join(" ");
  if (key === gutter.key) return;
  Object.assign(gutter, { lines, warned, lang: state.lang, key });
  drawGutterWindow(true);
  afterNextFrame(followBox);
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
  $("input").addEventListener("scroll", followBox);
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
