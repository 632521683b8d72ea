// Instances and alternatives of the drawn run: every minimal cover beside
// the page's own, the BCNF decompositions other split orders give, F+ in
// its readable form, and the Armstrong relation. They arrive after the
// sheet; until then the panels say they are being computed.
import { $, element, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { formsHidden } from "../exercise_rules.js";
import { cutText, dataJson } from "../format.js";
import { fdNames, fdText, fdsText, schemasText } from "../design.js";
import { namesOf } from "../sheet.js";
import { coverAlternatives, rowObjects } from "../instances.js";
import { rowsTable } from "./rows_table.js";

// Alternatives listed in words; the hooks hold every one the core sent.
const MAX_LISTED = 50;

const fresh = changeDetector();

function listOf(items, itemText) {
  const ol = element("ol");
  for (const item of items.slice(0, MAX_LISTED)) ol.append(element("li", { text: cutText(itemText(item)) }));
  return ol;
}

function computing(box, t) {
  box.append(element("p", { className: "hint", text: t("alternativesComputing") }));
}

function drawCoverAlternatives(run, a, t, hidden) {
  const cover = $("cover");
  const box = $("cover-alternatives");
  box.replaceChildren();
  cover.removeAttribute("data-alternatives");
  cover.removeAttribute("data-alternatives-complete");
  if (hidden) return;
  if (!a) return computing(box, t);
  const list = a.covers.list;
  if (list.length) cover.dataset.alternatives = dataJson(coverAlternatives(run));
  cover.dataset.alternativesComplete = String(a.covers.complete);
  box.append(element("p", { className: "hint", text: t("coverNotUnique") }));
  if (list.length < 2 && a.covers.complete) return;
  box.append(element("p", { text: t(a.covers.complete ? "coverAlternativesAll" : "coverAlternativesSome",
    { n: list.length }) }), listOf(list, (c) => fdsText(run, c)));
}

function drawBcnfAlternatives(run, a, t, hidden) {
  const box = $("bcnf-alternatives");
  box.replaceChildren();
  box.removeAttribute("data-decompositions");
  box.removeAttribute("data-complete");
  if (hidden || !a || !a.bcnf.list.length) return;
  box.dataset.decompositions = dataJson(a.bcnf.list.map((d) => d.map((s) => namesOf(run, s))));
  box.dataset.complete = String(a.bcnf.complete);
  if (a.bcnf.list.length < 2 && a.bcnf.complete) return;
  box.append(element("p", { text: t(a.bcnf.complete ? "bcnfAlternativesAll" : "bcnfAlternativesSome",
    { n: a.bcnf.list.length }) }), listOf(a.bcnf.list, (d) => schemasText(run, d)));
}

function drawReadable(run, a, t) {
  const box = $("fplus");
  box.replaceChildren();
  box.removeAttribute("data-dependencies");
  box.removeAttribute("data-complete");
  if (!a) return computing(box, t);
  const r = a.readable;
  if (!r) {
    box.dataset.complete = "false";
    box.append(element("p", { text: t("fplusTooLarge") }));
    return;
  }
  box.dataset.dependencies = dataJson(r.dependencies.map((f) => fdNames(run, f)));
  box.dataset.complete = String(r.complete);
  box.append(element("p", { className: "hint", text: t(run.multivalued ? "fplusIntroMultivalued" : "fplusIntro") }),
      listOf(r.dependencies, (f) => fdText(run, f)));
  const unlisted = r.total - Math.min(r.dependencies.length, MAX_LISTED);
  if (unlisted > 0) box.append(element("p", { text: t("fplusMore", { n: unlisted }) }));
}

function drawArmstrong(run, a, t) {
  const box = $("armstrong");
  box.replaceChildren();
  box.removeAttribute("data-rows");
  box.removeAttribute("data-complete");
  if (!a) return computing(box, t);
  if (!a.armstrong) {
    box.dataset.complete = "false";
    box.append(element("p", { text: t(run.multivalued ? "armstrongMultivalued" : "armstrongTooLarge") }));
    return;
  }
  box.dataset.rows = dataJson(rowObjects(run, a.armstrong));
  box.dataset.complete = "true";
  box.append(element("p", { className: "hint", text: t("armstrongIntro") }), rowsTable(run, a.armstrong));
}

export function draw(state) {
  const run = state.result && state.result.run;
  const section = $("theory-section");
  section.hidden = !(run && run.complete && run.sheet);
  if (section.hidden) return;
  const hidden = formsHidden(state);
  // In the exercise the page's own answers wait for the student's, and so
  // do their alternatives.
  const answered = state.design.answered.of === state.result ? state.design.answered : {};
  const asked = (task) => state.exerciseOn && !answered[task];
  if (!fresh(state.result, state.lang, state.analysis, hidden, state.exerciseOn, answered)) return;
  const t = (key, values) => text(state.lang, key, values);
  const a = state.analysis.alternatives ? run.alternatives : null;
  $("theory-body").hidden = hidden;
  const design = run.sheet.design;
  drawCoverAlternatives(run, a, t, hidden || asked("cover") || !design || !design.cover);
  drawBcnfAlternatives(run, a, t, hidden || asked("bcnf") || !design || !design.bcnf);
  if (hidden) return;
  drawReadable(run, a, t);
  drawArmstrong(run, a, t);
}

export function bind() {}
