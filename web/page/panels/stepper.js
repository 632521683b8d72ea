// The starting matrix and the stepper through every equate step, row added
// by a multivalued dependency, and pass end: buttons, a slider, the keys,
// the step's description and matrix, the first all-a position and the
// derivation's steps marked.
import { $, afterNextFrame, element, changeDetector, lazyTable, setText } from "../dom.js";
import { text } from "../texts.js";
import { verdictHidden } from "../exercise_rules.js";
import {
  cellIndex, firstAllARow, changedRowsOf, hasSteps, isAdded, isStep,
  leftColumns, record,
} from "../run_view.js";
import { addedStepTexts, columnName, depText, idleTexts, ruleKey, symbolText } from "../format.js";
import { MAX_SHOWN_COLUMNS, columnsCut, isBig, matrixTable } from "./matrix_table.js";

const freshStart = changeDetector();
const freshStep = changeDetector();

function drawStart(state, t) {
  const box = $("start");
  box.replaceChildren();
  const run = state.result.run;
  if (!run.complete && !run.start.length) return;
  const table = matrixTable(run, run.start, {}, t);
  box.append(lazyTable(element("div", { className: "table-box" }, table), table));
  if (isBig(run)) box.append(element("p", { className: "hint", text: t("bigMatrix") }));
  if (columnsCut(run)) {
    box.append(element("p", { className: "hint", text: t("columnsCut", { n: run.n, shown: MAX_SHOWN_COLUMNS }) }));
  }
}

function describeStep(run, cells, rec, box, options, t) {
  const info = run.info;
  const dep = info.dependencies.at(rec.dependency);
  const left = leftColumns(run, dep);
  box.append(element("p", { text: t("step", {
    p: rec.pass, d: rec.dependency + 1, dep: depText(dep), r1: rec.row1, r2: rec.row2,
    cols: [...left].map((c) => columnName(run, c)).join(", ") || "∅",
  }) }));
  const value = (r, c) => cells[cellIndex(run.n, r, c)];
  const shared = [...left].map((c) => columnName(run, c) + ": " + symbolText(value(rec.row1, c)));
  if (shared.length) {
    box.append(element("p", { text: t("shared", { values: shared.join(", ") }) }));
    if ([...left].some((c) => value(rec.row1, c) !== 0)) {
      box.append(element("p", { className: "hint", text: t("sharedB") }));
    }
  }
  const changed = changedRowsOf(run, rec);
  let line;
  if (!rec.column) line = t("noColumn", { name: dep.right[rec.rightIndex] });
  else if (!changed.length) line = t("noChange", { col: columnName(run, rec.column), value: symbolText(rec.after) });
  else line = t("change", { col: columnName(run, rec.column), before: symbolText(rec.before),
    after: symbolText(rec.after), rows: changed.join(", ") });
  box.append(element("p", { className: changed.length ? "change" : "", text: line }));
  const others = changed.filter((r) => r !== rec.row1 && r !== rec.row2);
  if (others.length) {
    box.append(element("p", { text: t("alsoChanged", { rows: others.join(", "), before: symbolText(rec.before) }) }));
  }
  Object.assign(options, { leftColumns: left, row1: rec.row1, row2: rec.row2,
    column: rec.column, before: rec.before, changed });
}

// A row a multivalued dependency X ->> Y adds: X and Y from row1, the rest
// from row2.
function describeAdded(run, rec, box, options, t) {
  const [agree, added] = addedStepTexts(run, rec, t);
  box.append(element("p", { text: agree }), element("p", { className: "change", text: added }));
  const left = leftColumns(run, run.info.dependencies.at(rec.dependency));
  Object.assign(options, { leftColumns: left, row1: rec.row1, row2: rec.row2, addedRow: rec.row });
}

function describePassEnd(run, rec, position, box, options, hidden, t) {
  const info = run.info;
  box.append(element("p", { className: "pass-end", text: t("passEnd", { p: rec.pass }) }));
  box.append(element("p", { text: t(rec.passChanged ? "passChanged" : "passUnchanged") }));
  for (const said of idleTexts(run, position, rec.pass, t)) box.append(element("p", { className: "idle", text: said.text }));
  if (position === run.recordCount && !info.recordsCut && !hidden) {
    const row = firstAllARow(run);
    if (info.lossless && row) {
      options.zeroRow = row;
      box.append(element("p", { text: t("explainLossless", { r: row }) }));
    } else if (!info.lossless) {
      box.append(element("p", { text: t("explainLossy") }));
    }
  }
}

function drawControls(state, t) {
  const run = state.result.run;
  const { position, walk } = state.view;
  const count = run.recordCount;
  const counter = $("step-counter");
  counter.dataset.step = String(position);
  counter.dataset.steps = String(count);
  counter.textContent = t("counter", { i: position, n: count });
  // Until the verdict is predicted nothing points at the end or at the
  // first all-a row: the student gets there by answering.
  const hidden = verdictHidden(state);
  const first = run.info.firstAllA;
  if (hidden || first === null || first === undefined) counter.removeAttribute("data-first-all-a");
  else counter.dataset.firstAllA = String(first);
  const slider = $("step-slider");
  slider.max = String(walk ? walk.length - 1 : count);
  slider.value = String(walk ? Math.max(0, walk.indexOf(position)) : position);
  slider.disabled = hidden;
  $("step-first").disabled = $("step-prev").disabled = position === 0;
  $("step-next").disabled = position === count;
  $("step-last").disabled = position === count || hidden;
  $("changes-only").checked = state.changesOnly;
  const notes = [];
  if (run.info.recordsCut) notes.push(t("recordsCut", { n: count }));
  if (isBig(run)) notes.push(t("bigMatrix"));
  if (columnsCut(run)) notes.push(t("columnsCut", { n: run.n, shown: MAX_SHOWN_COLUMNS }));
  $("stepper-note").textContent = notes.join(" ");
}

function drawStep(state, t) {
  const run = state.result.run;
  const info = run.info;
  const { position, cells } = state.view;
  const hidden = verdictHidden(state);
  const description = $("step-description");
  description.replaceChildren();
  const options = {};
  if (position === 0) {
    description.append(element("p", { text: t("atStart") }));
  } else {
    const rec = record(run, position - 1);
    if (isStep(run, rec)) describeStep(run, cells, rec, description, options, t);
    else if (isAdded(run, rec)) describeAdded(run, rec, description, options, t);
    else describePassEnd(run, rec, position, description, options, hidden, t);
  }
  const derivation = info.derivation;
  if (!hidden && derivation && derivation.positions.includes(position)) {
    description.append(element("p", { className: "derivation-step", text: t("inDerivation") }));
  }
  const first = info.firstAllA;
  if (!hidden && first !== null && first !== undefined && position >= first && run.k) {
    const row = firstAllARow(run);
    if (row) {
      options.zeroRow = row;
      const note = element("p", { className: "all-a-note", text: t("firstAllA", { r: row }) });
      if (position === first) note.dataset.firstAllA = "here";
      description.append(note);
    }
  }
  const exercise = state.exercise;
  if (exercise.question) {
    // The question names the dependency and its two rows; which cells
    // change, and to what, is the answer.
    const rec = record(run, exercise.question - 1);
    Object.assign(options, { pickable: true, marked: new Set(exercise.marked), cursor: exercise.cursor,
      row1: rec.row1, row2: rec.row2, leftColumns: leftColumns(run, info.dependencies.at(rec.dependency)),
      column: 0, changed: [], zeroRow: hidden ? 0 : options.zeroRow });
  }
  const feedback = exercise.feedback;
  if (feedback && feedback.at === "stepper" && feedback.position === position && !feedback.correct) {
    const expected = new Set(changedRowsOf(run, record(run, position - 1)).map((r) => r + "," + options.column));
    options.pickedWrong = new Set(feedback.marked.filter((c) => !expected.has(c)));
  }
  const box = $("step-matrix");
  const hadFocus = box.contains(document.activeElement);
  const table = matrixTable(run, cells, options, t);
  const block = lazyTable(element("div", { className: "table-box" }, table), table);
  box.replaceChildren(block);
  placePending = true;
  const laidOut = !block.classList.contains("lazy") || !watchesVisibility;
  afterNextFrame(() => {
    if (placePending && (laidOut || stepMatrixShown)) placeChangedCell(box);
  });
  if (exercise.question && (hadFocus || exercise.question !== focusedQuestion)) {
    const cursor = box.querySelector("td[tabindex='0']");
    if (cursor) cursor.focus({ preventScroll: false });
  }
  focusedQuestion = exercise.question;
}

// The question whose matrix took the focus last: a new question takes it.
let focusedQuestion = 0;

// A matrix out of view is not laid out (the style sheet's
// content-visibility), and placing its changed cell would lay it out: the
// placing waits until the next frame has told whether the matrix is in
// view, and if it is not, until it comes into view. Placing it while
// drawing would lay out the whole page as it was before that frame.
const watchesVisibility = "oncontentvisibilityautostatechange" in HTMLElement.prototype;
let stepMatrixShown = false;
let placePending = false;

// The cell the step changed stays in view, also in a wide table, and not
// hidden under the row labels, which stay at the table's left edge (also on
// a phone's narrow screen).
function placeChangedCell(box) {
  placePending = false;
  const label = box.querySelector("tbody th");
  box.style.scrollPaddingLeft = label ? label.offsetWidth + "px" : "";
  const changed = box.querySelector("td.changed");
  if (changed) changed.scrollIntoView({ block: "nearest", inline: "nearest" });
}

export function draw(state) {
  if (!state.result) return;
  const t = (key, values) => text(state.lang, key, values);
  // A chase under multivalued dependencies too large to show has no steps.
  const run = state.result.run;
  $("stepper").hidden = !run.complete || !hasSteps(run);
  if (freshStart(state.result, state.lang)) {
    // Under multivalued dependencies the rule line states both rules.
    const rule = $("step-rule");
    rule.dataset.text = ruleKey(run);
    setText(rule, t(rule.dataset.text));
    drawStart(state, t);
  }
  // Of the later parts only the explanation shows here (the derivation):
  // the sheet's arrival does not make the step drawn again.
  if (freshStep(state.result, state.lang, state.view, state.changesOnly, state.exercise, state.exerciseOn,
      state.analysis.explained)) {
    drawControls(state, t);
    drawStep(state, t);
  }
}

export function bind(actions) {
  // The matrix's block is made anew with each step; the event does not
  // bubble, so the box hears it as it passes down.
  $("step-matrix").addEventListener("contentvisibilityautostatechange", (event) => {
    stepMatrixShown = !event.skipped;
    if (stepMatrixShown && placePending) placeChangedCell($("step-matrix"));
  }, true);
  $("step-first").addEventListener("click", () => actions.moveTo(0));
  $("step-prev").addEventListener("click", () => actions.stepBack());
  $("step-next").addEventListener("click", () => actions.stepNext());
  $("step-last").addEventListener("click", () => actions.moveTo(Infinity));
  $("step-slider").addEventListener("input", (event) => actions.moveToSlider(Number(event.target.value)));
  $("changes-only").addEventListener("change", (event) => actions.setChangesOnly(event.target.checked));
  // Only while focus is on the stepper, and not in its table, which the
  // arrow keys scroll sideways.
  $("stepper").addEventListener("keydown", (event) => {
    if (event.target.closest("textarea, input, select, .scroll")) return;
    const moves = {
      ArrowLeft: () => actions.stepBack(),
      ArrowRight: () => actions.stepNext(),
      Home: () => actions.moveTo(0),
      End: () => actions.moveTo(Infinity),
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    moves[event.key]();
  });
}
