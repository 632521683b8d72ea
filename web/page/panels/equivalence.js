// The equivalence box: a second set of dependencies G, one per line, and
// whether it is equivalent to the given ones; where not, for each way that
// fails, a member of one side that does not follow from the other, with
// two rows that satisfy the other side and break it.
import { $, element, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { cutText, dataJson } from "../format.js";
import { fdText } from "../design.js";
import { witnessObjects } from "../instances.js";
import { rowsTable } from "./rows_table.js";

const fresh = changeDetector();

function unreadableText(u, t) {
  if (u.error === "empty") return t("equivalenceEmpty");
  if (u.error === "name") return t("designUnreadableName", { line: u.line, name: u.name });
  return t("designUnreadableForm", { line: u.line });
}

export function draw(state) {
  const input = $("equivalence-input");
  if (input.value !== state.equivalence.text) input.value = state.equivalence.text;
  if (!fresh(state.result, state.lang, state.equivalence)) return;
  const t = (key, values) => text(state.lang, key, values);
  const result = $("equivalence-result");
  result.replaceChildren();
  result.removeAttribute("data-equivalent");
  result.removeAttribute("data-witness");
  const f = state.equivalence.feedback;
  if (!f || f.of !== state.result) return;
  if (f.checking) {
    result.append(element("p", { text: t("implicationChecking") }));
    return;
  }
  if (f.unreadable) {
    result.append(element("p", { text: unreadableText(f.unreadable, t) }));
    return;
  }
  const e = f.equivalence;
  if (e.status !== "judged") {
    result.append(element("p", { text: t(e.status === "too_large" ? "implicationTooLarge" : "equivalenceEmpty") }));
    return;
  }
  const run = state.result.run;
  result.dataset.equivalent = String(e.equivalent);
  result.dataset.witness = dataJson(witnessObjects(run, e));
  result.append(element("p", { text: t(e.equivalent ? "equivalenceYes" : "equivalenceNo") }));
  for (const w of e.witnesses) {
    result.append(element("p", { text: cutText(t(w.from === "given" ? "equivalenceFromGiven" : "equivalenceFromTyped",
      { dep: fdText(run, w.dependency) })) }), rowsTable(run, w.rows));
  }
}

export function bind(actions) {
  const input = $("equivalence-input");
  input.addEventListener("input", (event) => actions.setEquivalenceText(event.target.value));
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setEquivalenceText(event.target.value);
  });
}
