// The implication box: one dependency, X->Y or X->>Y, and whether it follows
// from the input's dependencies of both kinds. The core answers (the
// dependency basis), so the box waits a moment for it; where it does not
// follow, with a relation that satisfies every given dependency and breaks
// it.
import { $, changeDetector, element } from "../dom.js";
import { text } from "../texts.js";
import { cutText, dataJson } from "../format.js";
import { witnessText } from "../fourth.js";
import { rowObjects } from "../instances.js";
import { rowsTable } from "./rows_table.js";

const fresh = changeDetector();

function answerText(run, f, t) {
  if (f.checking) return t("implicationChecking");
  if (f.unreadable) {
    return f.unreadable.error === "name" ? t("implicationUnknownName", { name: f.unreadable.name })
      : t("implicationUnreadable");
  }
  const a = f.implication;
  if (a.status === "too_large") return t("implicationTooLarge");
  if (a.status !== "judged") return t("implicationUnreadable");
  const dep = witnessText(run, f.dependency);
  return t(a.holds ? "implicationHolds" : "implicationFails", { dep });
}

export function draw(state) {
  const input = $("implication-input");
  if (input.value !== state.implication.text) input.value = state.implication.text;
  if (!fresh(state.result, state.lang, state.implication)) return;
  const t = (key, values) => text(state.lang, key, values);
  const result = $("implication-result");
  const f = state.implication.feedback;
  const answered = f && f.of === state.result && f.implication && f.implication.status === "judged";
  if (answered) result.dataset.holds = String(f.implication.holds);
  else result.removeAttribute("data-holds");
  result.textContent = f && f.of === state.result ? cutText(answerText(state.result.run, f, t)) : "";
  drawCounterexample(state, answered && !f.implication.holds ? f : null, t);
}

function drawCounterexample(state, f, t) {
  const result = $("implication-result");
  const box = $("implication-counterexample");
  box.replaceChildren();
  const rows = f && f.implication.counterexample;
  if (!rows) {
    result.removeAttribute("data-counterexample");
    if (f) box.append(element("p", { className: "hint", text: t("instanceTooLarge") }));
    return;
  }
  const run = state.result.run;
  result.dataset.counterexample = dataJson(rowObjects(run, rows));
  box.append(element("p", { text: cutText(t("instanceIntro", { dep: witnessText(run, f.dependency) })) }),
      rowsTable(run, rows));
}

export function bind(actions) {
  const input = $("implication-input");
  input.addEventListener("input", (event) => actions.setImplicationText(event.target.value));
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setImplicationText(event.target.value);
  });
}
