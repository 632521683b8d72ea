// The rest of the exercise sheet after the chase: dependency preservation
// with each dependency's rounds, the keys, each relation's projected
// dependencies, keys and normal forms, the binary test for two schemas, and
// the attribute-closure calculator. In the exercise, preservation is asked
// for before it is shown.
import { $, element, changeDetector, lazyWhenLarge } from "../dom.js";
import { text } from "../texts.js";
import {
  formsAsked, formsHidden, highestFormOf, keysAsked, multivaluedInput, preservationAsked, keysHidden, preservationHidden, verdictHidden,
} from "../exercise_rules.js";
import { cutText, dataJson, depText, shownName } from "../format.js";
import {
  binaryText, closureOf, lostImplied, lostImpliedText, namesOf, parseNames, preservationText, relations,
  relationTexts, repairRestoresLost, namesText, resolvedAt,
} from "../sheet.js";
import { fourthForm, fourthFormText, witnessNames } from "../fourth.js";
import { lostInstance, rowObjects } from "../instances.js";
import { rowsTable } from "./rows_table.js";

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
        element("td", { text: "R" + (r.schema + 1) }), element("td", { text: namesText(run, r.added) })));
  }
  table.append(body);
  return table;
}

// A lost dependency's instance: the relation, each schema's table of it
// (each legal on its own) and their join, which breaks the dependency.
function instanceDetails(run, instance, t) {
  const dep = namesText(run, instance.left) + " → " + shownName(run.info.universe[instance.right]);
  const details = element("details", { className: "lost-instance" },
      element("summary", { text: cutText(t("lostInstanceSummary", { dep })) }),
      rowsTable(run, instance.rows, t("lostInstanceRelation")));
  run.sheet.components.forEach((schema, i) => {
    details.append(rowsTable(run, instance.projections[i], "R" + (i + 1), schema.names));
  });
  if (instance.join) details.append(rowsTable(run, instance.join, t("lostInstanceJoin")));
  return details;
}

function drawPreservation(run, t, hidden) {
  const p = run.sheet.preservation;
  const box = $("preservation");
  box.replaceChildren();
  if (hidden) {
    box.removeAttribute("data-preserving");
    box.removeAttribute("data-complete");
    return;
  }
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
      const instance = lostInstance(run, resolvedAt(run, d.position).left, c);
      if (instance) {
        mark.dataset.instance = dataJson(rowObjects(run, instance.rows));
        li.append(instanceDetails(run, instance, t));
      }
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
  const implied = lostImplied(run);
  if (!implied.length) return;
  const more = element("ul", { className: "preserved" });
  for (const f of implied) {
    const li = element("li", { text: lostImpliedText(run, f, t) });
    li.dataset.lostImplied = dataJson({ lhs: namesOf(run, f.left), rhs: namesOf(run, f.right) });
    const instance = lostInstance(run, f.left, f.right[0]);
    if (instance) {
      li.dataset.instance = dataJson(rowObjects(run, instance.rows));
      li.append(instanceDetails(run, instance, t));
    }
    more.append(li);
  }
  box.append(more);
}

function drawVerdictNotes(state, run, t) {
  const hidden = verdictHidden(state);
  const binary = $("binary-test");
  binary.hidden = hidden || !run.sheet.binary;
  binary.textContent = binary.hidden ? "" : binaryText(run, t);
  const restores = run.info.lossless ? [] : repairRestoresLost(run);
  const note = $("repair-restores");
  note.hidden = hidden || preservationHidden(state) || !restores.length;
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

function fourthAttributes(node, run, i) {
  const form = fourthForm(run, i);
  node.removeAttribute("data-4nf-witness");
  if (!form) {
    node.removeAttribute("data-4nf");
    return;
  }
  node.setAttribute("data-4nf", String(form.holds));
  if (!form.holds) node.setAttribute("data-4nf-witness", dataJson(witnessNames(run, form)));
}

function keysJson(run, keys) {
  return dataJson(keys ? keys.map((k) => namesOf(run, k)) : null);
}

// In the exercise, what a question asks stays unsaid, data attributes
// included, until it is answered.
function drawKeys(run, t, hidden) {
  const whole = run.sheet.whole;
  const keys = $("keys");
  if (hidden) {
    keys.removeAttribute("data-keys");
    keys.textContent = "";
    return;
  }
  keys.dataset.keys = keysJson(run, whole.keys);
  keys.textContent = cutText(t("keysLabel") + ": " + relationTexts(run, 0, t).keys);
}

function drawForms(run, t, hidden) {
  const table = $("normal-forms");
  // Under multivalued dependencies the keys and the lower forms are those
  // of the functional dependencies that follow from both kinds; past what
  // the core enumerates, none is known.
  const note = $("forms-note");
  note.hidden = hidden || !run.multivalued;
  note.textContent = note.hidden ? "" : t(run.sheet.implied ? "formsBothKinds" : "formsImpliedTooLarge");
  if (hidden) {
    table.replaceChildren();
    return;
  }
  table.replaceChildren(element("thead", {}, element("tr", {},
      ...["relationCol", "coverLabel", "keysLabel"].map((k) => element("th", { scope: "col", text: t(k) })),
      element("th", { scope: "col", text: "4NF" }),
      element("th", { scope: "col", text: "BCNF" }), element("th", { scope: "col", text: "3NF" }),
      element("th", { scope: "col", text: "2NF" }))));
  const body = element("tbody");
  relations(run).slice(0, MAX_LISTED + 1).forEach((r, i) => {
    const x = relationTexts(run, i, t);
    const cell = (tag, value, attributes = {}) => element(tag, { ...attributes, text: cutText(value) });
    // The labels head the cells on a phone, where the rows stack.
    const row = element("tr", {}, cell("th", x.name, { scope: "row" }),
        cell("td", x.cover, { "data-label": t("coverLabel") }), cell("td", x.keys, { "data-label": t("keysLabel") }),
        cell("td", fourthFormText(run, i, t)), cell("td", x.bcnf), cell("td", x.third), cell("td", x.second));
    row.dataset.component = String(i);
    fourthAttributes(row, run, i);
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
  const feedback = (correct, wrongText) => {
    const node = element("p", { className: "sheet-feedback", text: correct ? t("sheetRight") : wrongText });
    node.dataset.correct = String(correct);
    return node;
  };
  // With no functional dependency given, nothing can be lost.
  if (preservationAsked(run)) {
    box.append(element("p", { text: t("sheetQuestionPreserving") }));
    for (const [answer, key] of [[true, "yes"], [false, "no"]]) {
      const button = element("button", { type: "button", text: t(key) });
      button.dataset.preservingAnswer = String(answer);
      if (e.preserving) button.disabled = true;
      box.append(button, " ");
    }
    if (!e.preserving) return;
    const first = feedback(e.preserving.correct, t("sheetWrongPreserving",
        { verdict: t(p.preserving ? "preservingWord" : "notPreservingWord") }));
    first.id = "sheet-feedback";
    box.append(first);
    if (!p.preserving) {
      drawLostQuestion(box, run, e, t, feedback);
      if (!e.lost) return;
    }
  }
  if (keysAsked(run.sheet)) {
    drawKeysQuestion(box, run, e, t, feedback);
    if (!e.keys) return;
  }
  if (formsAsked(run)) drawFormsQuestion(box, run, e, t, feedback);
}

const numbers = (positions) => positions.map((p) => p + 1).join(", ");

function drawLostQuestion(box, run, e, t, feedback) {
  const fieldset = element("fieldset", { id: "lost-answer" }, element("legend", { text: t("sheetQuestionLost") }));
  run.info.dependencies.slice(0, MAX_LISTED).forEach((dep, i) => {
    const input = element("input", { type: "checkbox", id: "lost-" + i });
    input.dataset.dependency = String(i + 1);
    if (e.lost) {
      input.checked = e.lost.answer.includes(i);
      input.disabled = true;
    }
    fieldset.append(element("label", { className: "choice" }, input, " " + cutText((i + 1) + ". " + depText(dep))));
  });
  const submit = element("button", { type: "button", id: "lost-submit", text: t("sheetSubmit") });
  submit.disabled = Boolean(e.lost);
  box.append(fieldset, submit);
  if (!e.lost) return;
  const wrong = [];
  if (e.lost.missed.length) wrong.push(t("sheetWrongLostMissed", { list: numbers(e.lost.missed) }));
  if (e.lost.extra.length) wrong.push(t("sheetWrongLostExtra", { list: numbers(e.lost.extra) }));
  const node = feedback(e.lost.correct, wrong.join(" "));
  node.id = "lost-feedback";
  box.append(node);
}

function keyNoteText(run, note, t) {
  if (note.kind === "noKey") {
    return t("keysNoteNoKey", { set: namesText(run, note.set), closure: namesText(run, note.closure) });
  }
  if (note.kind === "notMinimal") {
    return t("keysNoteNotMinimal", { set: namesText(run, note.set), key: namesText(run, note.key) });
  }
  return t("keysNoteMissing", { set: namesText(run, note.set) });
}

function drawKeysQuestion(box, run, e, t, feedback) {
  box.append(element("label", { for: "keys-answer", text: t("sheetQuestionKeys") }));
  const input = element("input", { type: "text", id: "keys-answer", autocomplete: "off", spellcheck: "false" });
  const submit = element("button", { type: "button", id: "keys-submit", text: t("sheetSubmit") });
  if (e.keys) {
    input.value = e.keys.answer;
    input.disabled = submit.disabled = true;
  } else if (e.keysTyped !== undefined) {
    input.value = e.keysTyped;
  }
  box.append(" ", input, " ", submit);
  if (!e.keys) {
    if (e.keysUnknown !== undefined || e.keysUnreadable !== undefined) {
      box.append(element("p", { className: "sheet-feedback", id: "keys-feedback",
        text: e.keysUnknown !== undefined ? t("sheetKeysUnknown", { name: e.keysUnknown })
          : t(e.keysUnreadable === "groups" ? "sheetKeysGroups" : "sheetKeysUnreadable") }));
    }
    return;
  }
  const node = feedback(e.keys.correct, e.keys.notes.map((n) => keyNoteText(run, n, t)).join(" "));
  node.id = "keys-feedback";
  box.append(node);
}

const FORMS = [["bcnf", "BCNF"], ["3nf", "3NF"], ["2nf", "2NF"], ["none", null]];
const FORMS_WITH_FOURTH = [["4nf", "4NF"], ...FORMS];

function drawFormsQuestion(box, run, e, t, feedback) {
  const fieldset = element("fieldset", { id: "nf-answer" }, element("legend", { text: t("sheetQuestionForms") }));
  run.sheet.components.slice(0, MAX_LISTED).forEach((r, i) => {
    const select = element("select", { id: "nf-" + (i + 1) });
    select.dataset.component = String(i + 1);
    const forms = multivaluedInput(run) ? FORMS_WITH_FOURTH : FORMS;
    for (const [value, label] of forms) select.append(element("option", { value, text: label || t("formNone") }));
    if (e.forms) {
      select.value = e.forms.answer[i + 1];
      select.disabled = true;
    }
    fieldset.append(element("label", { className: "choice", for: "nf-" + (i + 1),
      text: cutText(relationTexts(run, i + 1, t).name) + " " }), select, element("br"));
  });
  const submit = element("button", { type: "button", id: "nf-submit", text: t("sheetSubmit") });
  submit.disabled = Boolean(e.forms);
  box.append(fieldset, submit);
  if (!e.forms) return;
  const notes = e.forms.wrong.map((i) => {
    const x = relationTexts(run, i, t);
    const form = highestFormOf(run, i);
    const fourth = multivaluedInput(run) ? [fourthFormText(run, i, t)] : [];
    return t("formsNote", { i, form: form === "none" ? t("formNone") : form.toUpperCase(),
      witness: [...fourth, x.bcnf, x.third, x.second].join(" ") });
  });
  const node = feedback(e.forms.correct, notes.join(" "));
  node.id = "nf-feedback";
  box.append(node);
}

function drawClosure(state, run, t) {
  const result = $("closure-result");
  result.replaceChildren();
  const input = $("closure-input");
  if (input.value !== state.closureText) input.value = state.closureText;
  // "{A,B}⁺" and "AB+" as textbooks write the closure asked for.
  const typed = parseNames(run, state.closureText.replace(/[ \t]*[+⁺][ \t]*$/, ""));
  if (!typed.columns.length && !typed.unknown.length) {
    result.removeAttribute("data-closure");
    return;
  }
  if (run.multivalued) {
    drawClosureBothKinds(state, run, t, typed);
    return;
  }
  const { closure, steps } = closureOf(run, typed.columns);
  result.dataset.closure = dataJson(namesOf(run, closure));
  result.append(element("p", { text: t("closureResult", { x: namesText(run, typed.columns), closure: namesText(run, closure) }) }));
  if (typed.unknown.length) {
    result.append(element("p", { className: "hint", text: t("closureUnknown", { names: typed.unknown.join(", ") }) }));
  }
  const ol = element("ol", { className: "closure-steps" });
  for (const s of steps.slice(0, MAX_LISTED)) {
    ol.append(element("li", { text: t("closureStep", { n: s.dependency + 1,
      dep: depText(run.info.dependencies.at(s.dependency)), added: namesText(run, s.added) }) }));
  }
  if (steps.length) result.append(ol);
}

// Under multivalued dependencies the core's answer: X+ under both kinds and
// the dependency basis of X, its blocks outside X.
function drawClosureBothKinds(state, run, t, typed) {
  const result = $("closure-result");
  const a = state.closureAnswer;
  const answer = a && a.of === state.result && a.closure;
  result.removeAttribute("data-closure");
  result.removeAttribute("data-basis");
  if (!answer) {
    result.append(element("p", { text: t("implicationChecking") }));
    return;
  }
  if (answer.status !== "judged") {
    result.append(element("p", { text: t("closureTooLarge") }));
    return;
  }
  const x = namesText(run, typed.columns);
  result.dataset.closure = dataJson(namesOf(run, answer.closure));
  result.dataset.basis = dataJson(answer.basis.map((block) => namesOf(run, block)));
  result.append(element("p", { text: t("closureBothKinds", { x, closure: namesText(run, answer.closure) }) }));
  const blocks = answer.basis.map((block) => namesText(run, block)).join(", ");
  result.append(element("p", { text: t("closureBasis", { x, blocks: blocks || "∅" }) }));
  if (typed.unknown.length) {
    result.append(element("p", { className: "hint", text: t("closureUnknown", { names: typed.unknown.join(", ") }) }));
  }
}

export function draw(state) {
  const run = state.result && state.result.run;
  const section = $("sheet-section");
  section.hidden = !(run && run.complete && run.sheet);
  if (section.hidden) return;
  const t = (key, values) => text(state.lang, key, values);
  if (fresh(state.result, state.lang, state.exerciseOn, state.sheetExercise, verdictHidden(state), state.analysis)) {
    drawExercise(state, run, t);
    const hidden = preservationHidden(state);
    $("sheet-body").hidden = hidden;
    drawPreservation(run, t, hidden);
    drawVerdictNotes(state, run, t);
    drawKeys(run, t, keysHidden(state));
    drawForms(run, t, formsHidden(state));
  }
  if (freshClosure(state.result, state.lang, state.closureText, state.closureAnswer)) drawClosure(state, run, t);
}

export function bind(actions) {
  $("sheet-exercise").addEventListener("click", (event) => {
    const answer = event.target.closest("button[data-preserving-answer]");
    if (answer) actions.answerPreserving(answer.dataset.preservingAnswer === "true");
    if (event.target.closest("#lost-submit")) {
      const checked = [...document.querySelectorAll("#lost-answer input:checked")];
      actions.answerLost(checked.map((input) => Number(input.dataset.dependency) - 1));
    }
    if (event.target.closest("#keys-submit")) actions.answerKeys($("keys-answer").value);
    if (event.target.closest("#nf-submit")) {
      const answer = {};
      for (const select of document.querySelectorAll("#nf-answer select")) {
        answer[Number(select.dataset.component)] = select.value;
      }
      actions.answerForms(answer);
    }
  });
  $("sheet-exercise").addEventListener("keydown", (event) => {
    if (event.key === "Enter" && event.target.id === "keys-answer") actions.answerKeys(event.target.value);
  });
  $("closure-input").addEventListener("input", (event) => actions.setClosureText(event.target.value));
  $("closure-input").addEventListener("keydown", (event) => {
    if (event.key === "Enter") actions.setClosureText(event.target.value);
  });
}
