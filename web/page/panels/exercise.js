// The exercise: the verdict waits for a prediction; each equate step is
// asked about before the stepper shows it (click the cell that changes, or
// "nothing changes"), judged, and scored, with a hint on request.
import { $, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { changedRowsOf, record } from "../run_view.js";
import { columnName, depText } from "../format.js";

const fresh = changeDetector();

function feedbackText(state, t) {
  const run = state.result.run;
  const f = state.exercise.feedback;
  if (f.prediction) {
    return f.correct ? t("predictRight")
      : t("predictWrong", { verdict: t(run.info.lossless ? "lossless" : "lossy") });
  }
  if (f.correct) return t("exerciseRight");
  const rec = record(run, f.position - 1);
  const changed = changedRowsOf(run, rec);
  const expected = changed.length
    ? t("exerciseExpectedCells", { col: columnName(run, rec.column), rows: changed.join(", ") })
    : t("exerciseExpectedNothing");
  return t("exerciseWrong", { expected });
}

export function draw(state) {
  if (!fresh(state.result, state.lang, state.exercise, state.exerciseOn)) return;
  const t = (key, values) => text(state.lang, key, values);
  const e = state.exercise;
  const on = state.exerciseOn && Boolean(state.result) && state.result.run.complete;
  $("exercise").checked = state.exerciseOn;
  $("exercise-predict").hidden = !on || e.predicted;
  $("exercise-score").hidden = !on || e.asked === 0;
  $("exercise-score").textContent = t("exerciseScore", e);
  $("exercise-question").hidden = !on || !e.question;
  const hint = $("exercise-hint-text");
  hint.textContent = "";
  if (on && e.question && e.hint) {
    const run = state.result.run;
    const rec = record(run, e.question - 1);
    hint.textContent = t("exerciseHintText", {
      d: rec.dependency + 1, dep: depText(run.info.dependencies[rec.dependency]), r1: rec.row1, r2: rec.row2 });
  }
  const box = $("exercise-feedback");
  box.hidden = !on || !e.feedback;
  if (box.hidden) return;
  // Beside what was answered: the prediction, or the step.
  (e.feedback.at === "predict" ? $("exercise-predict") : $("stepper-note")).after(box);
  box.dataset.correct = String(e.feedback.correct);
  box.textContent = (e.feedback.correct ? "✓ " : "✗ ") + feedbackText(state, t);
}

export function bind(actions) {
  $("exercise").addEventListener("change", (event) => actions.setExercise(event.target.checked));
  $("predict-lossless").addEventListener("click", () => actions.predict(true));
  $("predict-lossy").addEventListener("click", () => actions.predict(false));
  $("exercise-none").addEventListener("click", () => actions.answer(0, 0));
  $("exercise-hint").addEventListener("click", () => actions.showHint());
  const pick = (event) => {
    const cell = event.target.closest("td.pickable");
    if (cell) actions.answer(Number(cell.dataset.row), Number(cell.dataset.col));
  };
  $("step-matrix").addEventListener("click", pick);
  $("step-matrix").addEventListener("keydown", (event) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    if (!event.target.closest("td.pickable")) return;
    event.preventDefault();
    pick(event);
  });
}
