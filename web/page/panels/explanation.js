// Why the verdict holds: for a lossless decomposition the derivation (the
// steps that build the all-a row, each one click away), for a lossy one a
// repair with the repaired input's own verdict and a button that loads it.
import { $, element, changeDetector, lazyWhenLarge, setText } from "../dom.js";
import { text } from "../texts.js";
import { verdictHidden } from "../exercise_rules.js";
import { firstAllARow } from "../run_view.js";
import { MAX_DATA_CHARS, derivationStepText, headOf, joinedNames, shownName } from "../format.js";

const MAX_REPAIR_LINES = 100;
const MAX_REPAIR_CHARS = 20000;
const fresh = changeDetector();

function drawDerivation(state, t) {
  const run = state.result.run;
  const info = run.info;
  const list = $("derivation");
  list.replaceChildren();
  const d = info.derivation;
  const section = $("derivation-section");
  section.hidden = !(run.complete && info.lossless && d) || verdictHidden(state);
  if (section.hidden) {
    list.removeAttribute("data-positions");
    return;
  }
  list.dataset.positions = d.positions.join(" ");
  list.dataset.status = d.status;
  if (d.status === "too_large") {
    setText($("derivation-intro"), t("derivationTooLarge"));
    return;
  }
  setText($("derivation-intro"),
      d.positions.length ? t(run.multivalued ? "derivationIntroBothKinds" : "derivationIntro", { r: firstAllARow(run) })
        : t("derivationEmpty"));
  for (const p of d.positions) {
    const button = element("button", { type: "button", text: derivationStepText(run, p, t) });
    button.dataset.position = String(p);
    list.append(element("li", {}, button));
  }
}

function drawRepair(state, t) {
  const run = state.result.run;
  const info = run.info;
  const box = $("repair");
  box.replaceChildren();
  const r = info.repair;
  const section = $("repair-section");
  section.hidden = !(run.complete && !info.lossless && r) || verdictHidden(state);
  if (section.hidden) {
    box.removeAttribute("data-schema");
    box.removeAttribute("data-unique");
    return;
  }
  box.dataset.status = r.status;
  if (r.status !== "found") {
    box.removeAttribute("data-schema");
    box.append(element("p", { text: t("repairTooLarge") }));
    return;
  }
  box.dataset.schema = joinedNames(r.schema, MAX_DATA_CHARS);
  box.append(element("p", { text: t("repairIntro", { schema: r.schema.map(shownName).join(",") }) }));
  // Whether a student's other answer can be right too.
  if (r.unique === true || r.unique === false) {
    box.dataset.unique = String(r.unique);
    box.append(element("p", { text: r.unique ? t("repairUnique")
      : t("repairOthers", { name: shownName(r.without) }) }));
  } else {
    box.removeAttribute("data-unique");
  }
  // The repaired input can be as long as the input: the box shows its head
  // (its schemas come first), and the button loads it whole.
  const head = headOf(r.input, MAX_REPAIR_LINES, MAX_REPAIR_CHARS);
  const lines = head.shown.split("\n").length;
  box.append(lazyWhenLarge(element("pre", { className: "repaired", text: head.shown }), lines, lines, 1.25));
  if (head.more) box.append(element("p", { className: "hint", text: t("listCut", { n: head.more }) }));
  const verdict = element("p", { text: t("repairVerdict", { verdict: t(r.lossless ? "lossless" : "lossy") }) });
  verdict.dataset.verdict = r.lossless ? "lossless" : "lossy";
  box.append(verdict);
  box.append(element("button", { type: "button", id: "repair-load", text: t("repairLoad") }));
}

export function draw(state) {
  if (!state.result || !fresh(state.result, state.lang, verdictHidden(state), state.analysis)) return;
  const pending = $("analysis-pending");
  const { explained, sheet, fourth } = state.analysis;
  pending.hidden = !state.result.run.complete || (explained && sheet && fourth);
  pending.textContent = pending.hidden ? "" : text(state.lang, "analysisPending");
  const t = (key, values) => text(state.lang, key, values);
  drawDerivation(state, t);
  drawRepair(state, t);
}

export function bind(actions) {
  $("derivation").addEventListener("click", (event) => {
    const button = event.target.closest("button[data-position]");
    if (!button) return;
    actions.showPosition(Number(button.dataset.position));
    $("stepper").scrollIntoView({ block: "start" });
  });
  $("repair").addEventListener("click", (event) => {
    if (!event.target.closest("#repair-load")) return;
    actions.loadRepair();
    $("input").focus();
  });
}
