// The exercise: the verdict waits for a prediction; each equate step is
// asked about before the stepper shows it. The question names the
// dependency and its two rows; the student marks every cell that changes
// (click, or the arrow keys and Space) and picks their new value, and the
// answer is judged whole, with what was expected and why. At the end the
// steps answered wrongly are listed.
import { $, element, changeDetector, setText } from "../dom.js";
import { text } from "../texts.js";
import { changedRowsOf, cellIndex, record } from "../run_view.js";
import { columnName, depText, symbol, symbolText } from "../format.js";
import { expectedAnswer, noVerdict } from "../exercise_rules.js";

const fresh = changeDetector();
// The feedback drawn last: new feedback sends the focus to Next.
let shownFeedback = null;

function stepFeedback(run, f, t) {
  const rec = record(run, f.position - 1);
  const changed = changedRowsOf(run, rec);
  const lines = [];
  if (f.correct) lines.push(t("exerciseRight"));
  else if (!changed.length) lines.push(t("exerciseWrongNothing"));
  else {
    const expected = expectedAnswer(run, f.position);
    const marked = new Set(f.marked);
    const cellsRight = marked.size === expected.cells.length && expected.cells.every((c) => marked.has(c));
    lines.push(cellsRight
      ? t("exerciseWrongValue", { after: symbolText(rec.after), value: f.value === null ? "—" : symbolText(f.value) })
      : t("exerciseWrongCells", { n: marked.size, m: expected.cells.length }));
  }
  if (!rec.column) {
    lines.push(t("noColumn", { name: run.info.dependencies.at(rec.dependency).right[rec.rightIndex] }));
  } else if (!changed.length) {
    lines.push(t("noChange", { col: columnName(run, rec.column), value: symbolText(rec.after) }));
  } else {
    lines.push(t("change", { col: columnName(run, rec.column), before: symbolText(rec.before),
      after: symbolText(rec.after), rows: changed.join(", ") }));
    lines.push(t("exerciseWhy", { before: symbolText(rec.before), after: symbolText(rec.after) }));
  }
  return lines.join(" ");
}

function feedbackText(state, t) {
  const run = state.result.run;
  const f = state.exercise.feedback;
  if (f.prediction) {
    return f.correct ? t("predictRight")
      : t("predictWrong", { verdict: t(run.info.lossless ? "lossless" : "lossy") });
  }
  return stepFeedback(run, f, t);
}

function questionText(run, position, t) {
  const rec = record(run, position - 1);
  const dep = run.info.dependencies.at(rec.dependency);
  const name = dep.right.length > 1 ? t("exerciseRightName", { name: dep.right[rec.rightIndex] }) : "";
  return t("exerciseQuestion", { d: rec.dependency + 1, dep: depText(dep), r1: rec.row1, r2: rec.row2, name });
}

// The values the matrix holds, a first: the new value is one of them.
function valueOptions(run, cells, chosen, t) {
  const values = [...new Set(cells)].sort((a, b) => a - b);
  const options = [element("option", { value: "", text: t("exerciseChoose") })];
  for (const v of values) {
    const option = element("option", { value: String(v), text: symbol(v) });
    if (v === chosen) option.selected = true;
    options.push(option);
  }
  return options;
}

function drawQuestion(state, on, t) {
  const e = state.exercise;
  const question = $("exercise-question");
  question.hidden = !on || !e.question;
  if (question.hidden) {
    question.removeAttribute("data-dependency");
    question.removeAttribute("data-rows");
    return;
  }
  const run = state.result.run;
  const rec = record(run, e.question - 1);
  question.dataset.dependency = String(rec.dependency + 1);
  question.dataset.rows = rec.row1 + "," + rec.row2;
  setText($("exercise-question-text"), questionText(run, e.question, t));
  $("exercise-value").replaceChildren(...valueOptions(run, state.view.cells, e.value, t));
  const pending = $("exercise-pending");
  pending.hidden = !e.pending && !e.incomplete;
  pending.textContent = e.incomplete ? t("exerciseIncomplete") : e.pending ? t("exercisePending") : "";
  const hint = $("exercise-hint-text");
  hint.textContent = "";
  if (e.hint) {
    const cells = state.view.cells;
    const value = (r) => (rec.column ? symbolText(cells[cellIndex(run.n, r, rec.column)]) : "");
    setText(hint, rec.column
      ? t("exerciseHintText", { col: columnName(run, rec.column), v1: value(rec.row1), v2: value(rec.row2) })
      : t("noColumn", { name: run.info.dependencies.at(rec.dependency).right[rec.rightIndex] }));
  }
}

function drawSummary(state, on, t) {
  const e = state.exercise;
  const run = state.result && state.result.run;
  const box = $("exercise-summary");
  box.hidden = !on || e.asked === 0 || state.view.position !== run.recordCount || Boolean(e.question);
  box.replaceChildren();
  if (box.hidden) return;
  box.append(element("p", { text: t(e.wrong.length ? "exerciseSummaryWrong" : "exerciseSummaryAll", e) }));
  if (!e.wrong.length) return;
  const list = element("ul", { id: "exercise-wrong" });
  for (const p of e.wrong) {
    const rec = record(run, p - 1);
    const item = element("li", {}, element("button", { type: "button", text: t("exerciseSummaryItem", { p,
      dep: depText(run.info.dependencies.at(rec.dependency)), r1: rec.row1, r2: rec.row2 }) }));
    item.dataset.position = String(p);
    list.append(item);
  }
  box.append(list);
}

export function draw(state) {
  if (!fresh(state.result, state.lang, state.exercise, state.exerciseOn, state.view)) return;
  const t = (key, values) => text(state.lang, key, values);
  const e = state.exercise;
  const on = state.exerciseOn && Boolean(state.result) && state.result.run.complete;
  $("exercise").checked = state.exerciseOn;
  $("exercise-predict").hidden = !on || e.predicted || noVerdict(state);
  $("exercise-score").hidden = !on || (e.asked === 0 && !e.previous);
  const score = e.asked ? t("exerciseScore", e) : "";
  const previous = e.previous ? t("exercisePrevious", e.previous) : "";
  $("exercise-score").textContent = [score, previous].filter(Boolean).join(" ");
  drawQuestion(state, on, t);
  if (on) drawSummary(state, on, t);
  else $("exercise-summary").hidden = true;
  const box = $("exercise-feedback");
  box.hidden = !on || !e.feedback;
  if (box.hidden) return;
  // Beside what was answered: the prediction, or the step.
  (e.feedback.at === "predict" ? $("exercise-predict") : $("stepper-note")).after(box);
  box.dataset.correct = String(e.feedback.correct);
  setText(box, (e.feedback.correct ? "✓ " : "✗ ") + feedbackText(state, t));
  // After an answer, and after the prediction, the next thing to do is Next.
  if (e.feedback !== shownFeedback) $("step-next").focus();
  shownFeedback = e.feedback;
}

const ARROWS = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };

// A digit chooses the value it numbers (0 for a, n for bn) when the list
// offers it; true when it did.
function chooseByDigit(actions, key) {
  if (!/^[0-9]$/.test(key)) return false;
  const offered = [...$("exercise-value").options].some((o) => o.value === key);
  if (offered) actions.chooseValue(Number(key));
  return offered;
}

export function bind(actions) {
  $("exercise").addEventListener("change", (event) => actions.setExercise(event.target.checked));
  $("predict-lossless").addEventListener("click", () => actions.predict(true));
  $("predict-lossy").addEventListener("click", () => actions.predict(false));
  $("exercise-none").addEventListener("click", () => actions.submitAnswer(true));
  $("exercise-submit").addEventListener("click", () => actions.submitAnswer());
  $("exercise-hint").addEventListener("click", () => actions.showHint());
  $("exercise-value").addEventListener("change", (event) =>
    actions.chooseValue(event.target.value === "" ? null : Number(event.target.value)));
  $("exercise-summary").addEventListener("click", (event) => {
    const item = event.target.closest("li[data-position]");
    if (item) actions.showPosition(Number(item.dataset.position));
  });
  const cellOf = (event) => event.target.closest("td.pickable");
  $("step-matrix").addEventListener("click", (event) => {
    const cell = cellOf(event);
    if (cell) actions.toggleCell(Number(cell.dataset.row), Number(cell.dataset.col));
  });
  $("step-matrix").addEventListener("keydown", (event) => {
    const cell = cellOf(event);
    if (!cell) return;
    const row = Number(cell.dataset.row);
    const col = Number(cell.dataset.col);
    if (event.key in ARROWS) {
      const [dr, dc] = ARROWS[event.key];
      actions.moveCursor(row + dr, col + dc);
    } else if (event.key === " ") {
      actions.toggleCell(row, col);
    } else if (event.key === "Enter") {
      actions.submitAnswer();
    } else if (event.key === "v" || event.key === "V") {
      // The value list is one key away from the matrix.
      $("exercise-value").focus();
    } else if (!chooseByDigit(actions, event.key)) {
      return;
    }
    event.preventDefault();
  });
  $("exercise-value").addEventListener("keydown", (event) => {
    if (chooseByDigit(actions, event.key)) {
      event.preventDefault();
    } else if (event.key === "Enter") {
      event.preventDefault();
      actions.submitAnswer();
    }
  });
}
