// The rest of the exercise sheet after the chase: dependency preservation
// with each dependency's rounds, the keys, each relation's projected
// dependencies, keys and normal forms, the binary test for two schemas, and
// the attribute-closure calculator. In the exercise, preservation is asked
// for before it is shown.
import { $, element, changeDetector, lazyWhenLarge } from "../dom.js";
import { text } from "../texts.js";
import { preservationHidden, verdictHidden } from "../exercise_rules.js";
import { cutText, dataJson, depText, shownName } from "../format.js";
import {
  binaryText, closureOf, namesOf, parseNames, preservationText, relations, relationTexts,
  repairRestoresLost, setText,
} from "../sheet.js";

// Long lists are cut here, as the lists of what was read are.
const MAX_LISTED = 500;

const fresh = changeDetector();
const freshClosure = changeDetector();

function roundsTable(run, d, t) {
  const table = element("table", { className: "rounds" });
  table.append(element("thead", {}, element("tr", {},
      element("th", { scope: "col", text: t("roundCol") }),
      element("th", { scope: "col", text: t("schemaCol") }),
      element("th", { scope: "col", text: t("addedCol") }))));
  const body = element("tbody");
  for (const r of d.rounds) {
    body.append(element("tr", {}, element("td", { text: String(r.round) }),
        element("td", { text: "R" + (r.schema + 1) }), element("td", { text: setText(run, r.added) })));
  }
  table.append(body);
  return table;
}

function drawPreservation(run, t) {
  const p = run.sheet.preservation;
  const box = $("preservation");
  box.replaceChildren();
  box.dataset.preserving = String(p.preserving);
  box.dataset.complete = String(p.complete);
  box.append(element("p", { className: "sheet-verdict",
    text: t(!p.complete ? "preservationTooLarge" : p.preserving ? "preservingYes" : "preservingNo") }));
  box.append(element("p", { className: "hint", text: t("preservationMethod") }));
  const ol = element("ol", { className: "preserved" });
  for (const d of p.dependencies.slice(0, MAX_LISTED)) {
    const li = element("li", {}, element("span", { text: preservationText(run, d, t) }));
    li.dataset.dependency = String(d.position + 1);
    for (const c of d.lost) {
      const rhs = run.info.universe[c];
      const mark = element("span", { className: "lost", text: "✗ " + shownName(rhs) });
      mark.dataset.lost = "";
      mark.dataset.dependency = String(d.position + 1);
      mark.dataset.rhs = dataJson(rhs);
      mark.dataset.reach = dataJson(namesOf(run, d.reached));
      li.append(" ", mark);
    }
    if (d.rounds.length) {
      li.append(element("details", {}, element("summary", { text: t("roundCol") + " × " + t("schemaCol") }),
          roundsTable(run, d, t)));
    }
    ol.append(li);
  }
  box.append(lazyWhenLarge(ol, ol.children.length, ol.children.length, 1.5));
  if (p.dependencies.length > MAX_LISTED) {
    box.append(element("p", { className: "hint", text: t("listCut", { n: p.dependencies.length - MAX_LISTED }) }));
  }
}

function drawVerdictNotes(state, run, t) {
  const hidden = verdictHidden(state);
  const binary = $("binary-test");
  binary.hidden = hidden || !run.sheet.binary;
  binary.textContent = binary.hidden ? "" : binaryText(run, t);
  const restores = run.info.lossless ? [] : repairRestoresLost(run);
  const note = $("repair-restores");
  note.hidden = hidden || !restores.length;
  note.textContent = note.hidden ? "" : restores.map((i) => t("repairRestores", { n: i + 1 })).join(" ");
}

function formAttributes(node, name, form, run) {
  if (!form) {
    node.removeAttribute("data-" + name);
    return;
  }
  node.setAttribute("data-" + name, String(form.holds));
  if (!form.holds) {
    node.setAttribute("data-" + name + "-witness", dataJson({ lhs: namesOf(run, form.lhs),
      rhs: namesOf(run, [form.rhs]) }));
  }
}

function keysJson(run, keys) {
  return dataJson(keys ? keys.map((k) => namesOf(run, k)) : null);
}

function drawKeys(run, t) {
  const whole = run.sheet.whole;
  const keys = $("keys");
  keys.dataset.keys = keysJson(run, whole.keys);
  keys.textContent = cutText(t("keysLabel") + ": " + relationTexts(run, 0, t).keys);

  const table = $("normal-forms");
  table.replaceChildren(element("thead", {}, element("tr", {},
      ...["relationCol", "coverLabel", "keysLabel"].map((k) => element("th", { scope: "col", text: t(k) })),
      element("th", { scope: "col", text: "BCNF" }), element("th", { scope: "col", text: "3NF" }),
      element("th", { scope: "col", text: "2NF" }))));
  const body = element("tbody");
  relations(run).slice(0, MAX_LISTED + 1).forEach((r, i) => {
    const x = relationTexts(run, i, t);
    const cell = (tag, value, attributes = {}) => element(tag, { ...attributes, text: cutText(value) });
    const row = element("tr", {}, cell("th", x.name, { scope: "row" }), cell("td", x.cover), cell("td", x.keys),
        cell("td", x.bcnf), cell("td", x.third), cell("td", x.second));
    row.dataset.component = String(i);
    row.dataset.keys = keysJson(run, r.keys);
    formAttributes(row, "bcnf", r.bcnf, run);
    formAttributes(row, "3nf", r.thirdNf, run);
    formAttributes(row, "2nf", r.secondNf, run);
    body.append(row);
  });
  table.append(body);
}

function drawExercise(state, run, t) {
  const box = $("sheet-exercise");
  box.replaceChildren();
  box.hidden = !state.exerciseOn;
  if (box.hidden) return;
  const e = state.sheetExercise;
  const p = run.sheet.preservation;
  box.append(element("p", { text: t("sheetQuestionPreserving") }));
  for (const [answer, key] of [[true, "yes"], [false, "no"]]) {
    const button = element("button", { type: "button", text: t(key) });
    button.dataset.preservingAnswer = String(answer);
    if (e.preserving) button.disabled = true;
    box.append(button, " ");
  }
  if (!e.preserving) return;
  const feedback = (correct, wrongText) => {
    const node = element("p", { className: "sheet-feedback", text: correct ? t("sheetRight") : wrongText });
    node.dataset.correct = String(correct);
    return node;
  };
  const first = feedback(e.preserving.correct, t("sheetWrongPreserving",
      { verdict: t(p.preserving ? "preservingWord" : "notPreservingWord") }));
  first.id = "sheet-feedback";
  box.append(first);
  if (p.preserving) return;
  box.append(element("label", { for: "lost-answer", text: t("sheetQuestionLost") }));
  const select = element("select", { id: "lost-answer" });
  run.info.dependencies.slice(0, MAX_LISTED).forEach((dep, i) => {
    select.append(element("option", { value: String(i), text: (i + 1) + ". " + depText(dep) }));
  });
  const submit = element("button", { type: "button", id: "lost-submit", text: t("sheetSubmit") });
  if (e.lost) {
    select.value = String(e.lost.answer);
    select.disabled = submit.disabled = true;
  }
  box.append(" ", select, " ", submit);
  if (!e.lost) return;
  const lost = p.lost.map((position) => position + 1);
  const second = feedback(e.lost.correct, t("sheetWrongLost", { n: e.lost.answer + 1, lost: lost.join(", ") }));
  second.id = "lost-feedback";
  box.append(second);
}

function drawClosure(state, run, t) {
  const result = $("closure-result");
  result.replaceChildren();
  const input = $("closure-input");
  if (input.value !== state.closureText) input.value = state.closureText;
  const typed = parseNames(run, state.closureText);
  if (!typed.columns.length && !typed.unknown.length) {
    result.removeAttribute("data-closure");
    return;
  }
  const { closure, steps } = closureOf(run, typed.columns);
  result.dataset.closure = dataJson(namesOf(run, closure));
  result.append(element("p", { text: t("closureResult", { x: setText(run, typed.columns), closure: setText(run, closure) }) }));
  if (typed.unknown.length) {
    result.append(element("p", { className: "hint", text: t("closureUnknown", { names: typed.unknown.join(", ") }) }));
  }
  const ol = element("ol", { className: "closure-steps" });
  for (const s of steps.slice(0, MAX_LISTED)) {
    ol.append(element("li", { text: t("closureStep", { n: s.dependency + 1,
      dep: depText(run.info.dependencies.at(s.dependency)), added: setText(run, s.added) }) }));
  }
  if (steps.length) result.append(ol);
}

export function draw(state) {
  const run = state.result && state.result.run;
  const section = $("sheet-section");
  section.hidden = !(run && run.complete && run.sheet);
  if (section.hidden) return;
  const t = (key, values) => text(state.lang, key, values);
  if (fresh(state.result, state.lang, state.exerciseOn, state.sheetExercise, verdictHidden(state), state.analysis)) {
    drawExercise(state, run, t);
    $("sheet-body").hidden = preservationHidden(state);
    drawPreservation(run, t);
    drawVerdictNotes(state, run, t);
    drawKeys(run, t);
  }
  if (freshClosure(state.result, state.lang, state.closureText)) drawClosure(state, run, t);
}

export function bind(actions) {
  $("sheet-exercise").addEventListener("click", (event) => {
    const answer = event.target.closest("button[data-preserving-answer]");
    if (answer) actions.answerPreserving(answer.dataset.preservingAnswer === "true");
    if (event.target.closest("#lost-submit")) actions.answerLost(Number($("lost-answer").value));
  });
  $("closure-input").addEventListener("input", (event) => actions.setClosureText(event.target.value));
  $("closure-input").addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setClosureText(event.target.value);
  });
}
