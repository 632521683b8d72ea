// The exercise's rules, pure: what a question's right answer is, how an
// answer is judged, and what stays hidden until it is given. The store
// keeps the exercise's state and calls these; the panels read them to hide
// what would tell an answer.
import { changedRowsOf, record } from "./run_view.js";

// The exercise: `question` is the position of the step asked about (0:
// none), `marked` the cells ("row,column") the student marked as changing
// and `value` the new value chosen for them, `cursor` the cell the keyboard
// is on. `wrong` lists the positions answered wrongly; `previous` is the
// score this input had in the browser before. `incomplete`: an answer was
// submitted with cells marked and no value chosen, and refused.
export const NO_EXERCISE = Object.freeze({
  predicted: false, question: 0, marked: Object.freeze([]), value: null, cursor: null,
  pending: false, incomplete: false, right: 0, asked: 0, wrong: Object.freeze([]), feedback: null,
  hint: false, previous: null,
});

export function withoutQuestion(e) {
  return { ...e, question: 0, marked: [], value: null, cursor: null, pending: false, incomplete: false,
    hint: false };
}

// Marked cells without their new value are half an answer: it is not
// judged, and the question stays.
export function answerIncomplete(marked, value) {
  return marked.length > 0 && value === null;
}

// The cells ("row,column") the step at `position` changes, and their new
// value.
export function expectedAnswer(run, position) {
  const rec = record(run, position - 1);
  const cells = rec.column ? changedRowsOf(run, rec).map((r) => r + "," + rec.column) : [];
  return { cells, value: rec.after };
}

// Right only when exactly the changing cells are marked and, when some
// are, their new value is chosen.
export function judgeAnswer(expected, marked, value) {
  const cells = new Set(marked);
  if (cells.size !== expected.cells.length || !expected.cells.every((c) => cells.has(c))) return false;
  return expected.cells.length === 0 || value === expected.value;
}

export const NO_SHEET_EXERCISE = Object.freeze({ preserving: null, lost: null });

// The prediction is right when it names the run's verdict.
export function judgePrediction(run, lossless) {
  return lossless === run.info.lossless;
}

// "Is it dependency-preserving?"
export function judgePreserving(sheet, answer) {
  return answer === sheet.preservation.preserving;
}

// "Which dependency is lost?": right when the one named (its place in the
// list, from 0) is lost.
export function judgeLost(sheet, position) {
  return sheet.preservation.lost.includes(position);
}

// The verdict (and all that tells it) waits for the student's prediction.
export function verdictHidden(state) {
  return state.exerciseOn && !state.exercise.predicted;
}

// In the exercise, preservation and all that tells it wait for the answers
// to "is it dependency-preserving?" and, when it is not, "which dependency
// is lost?".
export function preservationHidden(state) {
  if (!state.exerciseOn || !state.result || !state.result.run.sheet) return false;
  const p = state.result.run.sheet.preservation;
  const e = state.sheetExercise;
  return !e.preserving || (!p.preserving && !e.lost);
}
