// The implication box: one dependency, X->Y or X->>Y, and whether it follows
// from the input's dependencies of both kinds. The core answers (the
// dependency basis), so the box waits a moment for it.
import { $, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { cutText } from "../format.js";
import { witnessText } from "../fourth.js";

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
}

export function bind(actions) {
  const input = $("implication-input");
  input.addEventListener("input", (event) => actions.setImplicationText(event.target.value));
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setImplicationText(event.target.value);
  });
}
