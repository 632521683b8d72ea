// The design half of the sheet: the minimal cover step by step, the 3NF
// synthesis, the BCNF split tree and the 4NF one, each decomposition with a
// button that runs it, and a box where the student's own cover or
// decomposition is judged. In the exercise, the page's own answers wait as the sheet's do,
// and each waits for the student's own answer to its task.
import { $, element, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { formsHidden, multivaluedInput } from "../exercise_rules.js";
import { cutText, dataJson } from "../format.js";
import {
  coverStepText, fdNames, fdsText, judgementText, schemasText, splitText, synthesisStepText,
} from "../design.js";
import { namesOf } from "../sheet.js";
import { coverOfAnswer, sameCover } from "../instances.js";
import { fourthDecomposition, fourthSplitText, witnessNames } from "../fourth.js";

// Long lists are cut here, as the sheet's are.
const MAX_LISTED = 500;

const fresh = changeDetector();
const freshFeedback = changeDetector();

function list(items, show, t) {
  const ol = element("ol");
  for (const [i, item] of items.slice(0, MAX_LISTED).entries()) ol.append(show(item, i));
  const out = [ol];
  if (items.length > MAX_LISTED) {
    out.push(element("p", { className: "hint", text: t("listCut", { n: items.length - MAX_LISTED }) }));
  }
  return out;
}

const schemaNames = (run, schemas) => dataJson(schemas.map((s) => namesOf(run, s)));

// In the exercise, a part of the page's own answer stays unsaid until the
// student's answer to its task is judged.
function waiting(box, t) {
  for (const name of ["data-cover", "data-canonical", "data-schemas", "data-lost"]) box.removeAttribute(name);
  box.append(element("p", { className: "hint", text: t("designAskedFirst") }));
}

function drawCover(run, t, asked) {
  const box = $("cover");
  box.replaceChildren();
  if (asked) return waiting(box, t);
  const cover = run.sheet.design.cover;
  if (!cover) {
    box.removeAttribute("data-cover");
    box.removeAttribute("data-canonical");
    box.append(element("p", { text: t("coverTooLargeDesign") }));
    return;
  }
  box.dataset.cover = dataJson(cover.minimal.map((f) => fdNames(run, f)));
  box.dataset.canonical = dataJson(cover.canonical.map((f) => fdNames(run, f)));
  if (!cover.steps.length) box.append(element("p", { text: t("coverNoSteps") }));
  box.append(...list(cover.steps, (step, i) => {
    const li = element("li", { text: cutText(coverStepText(run, step, i + 1, t)) });
    li.dataset.step = String(i + 1);
    li.dataset.kind = step.kind;
    return li;
  }, t));
  box.append(element("p", { text: cutText(t("coverMinimal", { cover: fdsText(run, cover.minimal) })) }),
      element("p", { text: cutText(t("coverCanonical", { cover: fdsText(run, cover.canonical) })) }));
}

function drawSynthesis(run, t, asked) {
  const box = $("synthesis");
  box.replaceChildren();
  const synthesis = run.sheet.design.synthesis;
  document.querySelector("[data-load-design=synthesis]").hidden = asked;
  if (asked) return waiting(box, t);
  document.querySelector("[data-load-design=synthesis]").disabled = !synthesis;
  if (!synthesis) {
    box.removeAttribute("data-schemas");
    box.append(element("p", { text: t("coverTooLargeDesign") }));
    return;
  }
  box.dataset.schemas = schemaNames(run, synthesis.schemas);
  box.append(...list(synthesis.steps, (step) => element("li", { text: cutText(synthesisStepText(run, step, t)) }), t));
  box.append(element("p", { text: cutText(t("synthesisResult", { schemas: schemasText(run, synthesis.schemas) })) }));
}

function drawBcnf(run, t, asked) {
  const box = $("bcnf-decomposition");
  box.replaceChildren();
  const bcnf = run.sheet.design.bcnf;
  document.querySelector("[data-load-design=bcnf]").hidden = asked;
  if (asked) return waiting(box, t);
  document.querySelector("[data-load-design=bcnf]").disabled = !bcnf;
  if (!bcnf) {
    box.removeAttribute("data-schemas");
    box.removeAttribute("data-lost");
    box.append(element("p", { text: t("bcnfTooLarge") }));
    return;
  }
  box.dataset.schemas = schemaNames(run, bcnf.schemas);
  box.dataset.lost = dataJson(bcnf.lost.map((f) => fdNames(run, f)));
  if (!bcnf.splits.length) box.append(element("p", { text: t("bcnfNoSplit") }));
  box.append(...list(bcnf.splits, (split) => element("li", { text: cutText(splitText(run, split, t)) }), t));
  box.append(element("p", { text: cutText(t("bcnfResult", { schemas: schemasText(run, bcnf.schemas) })) }),
      element("p", { text: cutText(bcnf.lost.length ? t("bcnfLost", { deps: fdsText(run, bcnf.lost) })
        : t("bcnfLostNone")) }));
}

function drawFourth(run, t, asked) {
  const box = $("fourth-nf");
  box.replaceChildren();
  const button = document.querySelector("[data-load-design='4nf']");
  button.hidden = asked;
  if (asked) return waiting(box, t);
  const fourth = fourthDecomposition(run);
  button.disabled = !fourth;
  if (!fourth) {
    box.removeAttribute("data-schemas");
    box.append(element("p", { text: t("fourthNfTooLarge") }));
    return;
  }
  box.dataset.schemas = schemaNames(run, fourth.schemas);
  if (!multivaluedInput(run)) box.append(element("p", { className: "hint", text: t("fourthNfIsBcnf") }));
  if (!fourth.splits.length) box.append(element("p", { text: t("fourthNfNoSplit") }));
  box.append(...list(fourth.splits, (split) => {
    const li = element("li", { text: cutText(fourthSplitText(run, split, t)) });
    li.dataset.witness = dataJson(witnessNames(run, split.witness));
    return li;
  }, t));
  box.append(element("p", { text: cutText(t("fourthNfResult", { schemas: schemasText(run, fourth.schemas) })) }));
}

// Why a typed answer (design.js's readDesignAnswer error) cannot be read;
// the equivalence box reads its set the same way.
export function unreadableText(u, t) {
  if (u.error === "empty") return t("designUnreadableEmpty");
  if (u.error === "name") return t("designUnreadableName", { line: u.line, name: u.name });
  const reasons = { groups: "designUnreadableGroups", brackets: "designUnreadableBrackets",
    arrow: "designUnreadableArrow", ambiguous: "designUnreadableAmbiguous", emptySide: "designUnreadableEmptySide",
    multivalued: "designUnreadableMultivalued" };
  return t(reasons[u.error] || "designUnreadableForm", { line: u.line });
}

function drawFeedback(state, run, t) {
  const node = $("design-feedback");
  const f = state.design.feedback;
  if (!f || f.of !== state.result) {
    node.hidden = true;
    node.textContent = "";
    node.removeAttribute("data-valid");
    node.removeAttribute("data-reason");
    return;
  }
  node.hidden = false;
  if (f.checking) {
    node.textContent = t("designChecking");
    node.removeAttribute("data-valid");
    node.removeAttribute("data-reason");
    return;
  }
  const judged = Boolean(f.judgement) && f.judgement.status === "judged";
  const valid = judged && f.judgement.defect === "none";
  node.dataset.valid = String(valid);
  if (valid) node.removeAttribute("data-reason");
  else node.dataset.reason = judged ? f.judgement.defect : f.unreadable ? "unreadable" : "too-large";
  const mark = element("span", { className: "mark", text: valid ? "✓ " : "✗ " });
  mark.setAttribute("aria-hidden", "true");
  // Covers are not unique: a right one unlike the page's says so.
  const cover = run.sheet.design && run.sheet.design.cover;
  const differs = valid && f.task === "cover" && Boolean(cover) && !sameCover(coverOfAnswer(f.answer), cover.minimal);
  if (differs) node.dataset.differs = "true";
  else node.removeAttribute("data-differs");
  node.replaceChildren(mark, differs ? t("coverRightDiffers")
    : cutText(f.unreadable ? unreadableText(f.unreadable, t) : judgementText(run, f.judgement, t)));
  // A judged answer can be run as an input of its own, to see why.
  if (judged && f.answer) {
    node.append(" ", element("button", { type: "button", id: "design-load-answer", text: t("loadAnswer") }));
  }
}

export function draw(state) {
  const run = state.result && state.result.run;
  const section = $("design-section");
  section.hidden = !(run && run.complete && run.sheet && run.sheet.design);
  if (section.hidden) return;
  const t = (key, values) => text(state.lang, key, values);
  const hidden = formsHidden(state);
  const answered = state.design.answered.of === state.result ? state.design.answered : {};
  const asked = (task) => state.exerciseOn && !answered[task];
  if (fresh(state.result, state.lang, state.analysis, hidden, state.exerciseOn, answered)) {
    $("design-body").hidden = hidden;
    drawCover(run, t, hidden || asked("cover"));
    drawSynthesis(run, t, hidden || asked("3nf"));
    drawBcnf(run, t, hidden || asked("bcnf"));
    drawFourth(run, t, hidden || asked("4nf"));
  }
  if ($("design-task").value !== state.design.task) $("design-task").value = state.design.task;
  if ($("design-answer").value !== state.design.answer) $("design-answer").value = state.design.answer;
  if (freshFeedback(state.result, state.lang, state.design.feedback)) drawFeedback(state, run, t);
}

export function bind(actions) {
  $("design-task").addEventListener("change", (event) => actions.setDesignTask(event.target.value));
  $("design-answer").addEventListener("input", (event) => actions.setDesignAnswer(event.target.value));
  $("design-check").addEventListener("click", () => actions.checkDesign());
  $("design-feedback").addEventListener("click", (event) => {
    if (event.target.id === "design-load-answer") actions.loadDesignAnswer();
  });
  for (const button of document.querySelectorAll("[data-load-design]")) {
    button.addEventListener("click", () => actions.loadDesign(button.dataset.loadDesign));
  }
}
