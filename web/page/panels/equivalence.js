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
import { unreadableText } from "./design.js";

const fresh = changeDetector();

function answerParts(run, e, t) {
  if (e.status === "too_large") return [element("p", { text: t("implicationTooLarge") })];
  if (e.status !== "judged") return [element("p", { text: t("implicationUnreadable") })];
  const parts = [element("p", { text: t(e.equivalent ? "equivalenceYes" : "equivalenceNo") })];
  for (const w of e.witnesses) {
    const key = w.from === "given" ? "equivalenceFromGiven" : "equivalenceFromTyped";
    parts.push(element("p", { text: cutText(t(key, { dep: fdText(run, w.dependency) })) }), rowsTable(run, w.rows));
  }
  return parts;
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
  } else if (f.unreadable) {
    result.append(element("p", { text: unreadableText(f.unreadable, t) }));
  } else {
    const run = state.result.run;
    const e = f.equivalence;
    if (e.status === "judged") {
      result.dataset.equivalent = String(e.equivalent);
      result.dataset.witness = dataJson(witnessObjects(run, e));
    }
    result.append(...answerParts(run, e, t));
  }
}

export function bind(actions) {
  const input = $("equivalence-input");
  input.addEventListener("input", (event) => actions.setEquivalenceText(event.target.value));
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setEquivalenceText(event.target.value);
  });
}
