// The "New exercise" control, in the header and folded away until opened
// (a phone shows the verdict on its first screen): a level, a target and a button that puts a
// made exercise in the box; beside it, the teacher's set of such exercises
// with its key, made for download in a format and a count.
import { $, changeDetector, element } from "../dom.js";
import { GENERATE_LEVELS, GENERATE_TARGETS } from "../address.js";
import { MAX_SET_COUNT } from "../store/generate.js";
import { text } from "../texts.js";

const SET_FORMATS = ["latex", "html", "moodle"];

const fresh = changeDetector();

// A select whose options carry their texts by key (the language panel
// fills them).
function select(id, values, textKey) {
  return element("select", { id }, ...values.map((value) => element("option", { value, "data-text": textKey(value) })));
}

function labelled(id, key, control) {
  return [element("label", { for: id, "data-text": key }), control];
}

export function draw(state) {
  const g = state.generate;
  if (!fresh(g, state.lang)) return;
  $("generate-level").value = g.level;
  $("generate-target").value = g.target;
  $("generate").disabled = Boolean(g.making);
  $("set-format").value = g.format;
  if (document.activeElement !== $("set-count")) $("set-count").value = g.count;
  $("set-download").disabled = Boolean(g.set && !g.set.failed);
  const status = g.set ? (g.set.failed ? "setFailed" : "setMaking") : null;
  $("set-status").textContent = status ? text(state.lang, status) : "";
}

export function bind(actions) {
  const block = $("generate-controls");
  block.append(
      ...labelled("generate-level", "generateLevel", select("generate-level", GENERATE_LEVELS, (v) => "level" + v)),
      ...labelled("generate-target", "generateTarget",
          select("generate-target", GENERATE_TARGETS, (v) => "target-" + v)),
      element("button", { id: "generate", type: "button", "data-text": "generate" }),
      ...labelled("set-format", "setFormat", select("set-format", SET_FORMATS, (v) => "format-" + v)),
      ...labelled("set-count", "setCount",
          element("input", { id: "set-count", type: "number", min: "1", max: String(MAX_SET_COUNT), step: "1" })),
      element("button", { id: "set-download", type: "button", "data-text": "setDownload" }),
      element("span", { id: "set-status", role: "status" }));
  for (const [id, key] of [["generate-level", "level"], ["generate-target", "target"], ["set-format", "format"],
    ["set-count", "count"]]) {
    $(id).addEventListener("change", () => actions.setGenerateOption(key, $(id).value));
  }
  $("generate").addEventListener("click", () => actions.generate());
  $("set-download").addEventListener("click", () => actions.downloadSet());
}
