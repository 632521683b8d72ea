// The store's actions for the exercise: the steps asked before they are
// shown, the verdict predicted, and the sheet's questions, all counted in
// one score.
import {
  NO_SHEET_EXERCISE, answerIncomplete, expectedAnswer, judgeAnswer, judgeForms, judgeKeys, judgeLost, judgePreserving,
  judgePrediction, withoutQuestion,
} from "../exercise_rules.js";
import { moveTo } from "./stepper.js";

// Counts an answer to one of the sheet's questions (or a design task) in
// the exercise's score, as the chase's are.
export function scoreSheetAnswer(state, correct) {
  const e = state.exercise;
  state.exercise = { ...e, asked: e.asked + 1, right: e.right + (correct ? 1 : 0) };
}

// The chase's questions: the prediction and each step's cells and value.
function stepQuestionActions(state, changed) {
  return {
    setExercise(value) {
      state.exerciseOn = value;
      // The score stays; the prediction is asked for again.
      state.exercise = { ...withoutQuestion(state.exercise), predicted: false, feedback: null };
      state.sheetExercise = NO_SHEET_EXERCISE;
      changed();
    },
    predict(lossless) {
      if (!state.result) return;
      const correct = judgePrediction(state.result.run, lossless);
      state.exercise = { ...state.exercise, predicted: true, predictionRight: correct,
        feedback: { correct, at: "predict", prediction: true } };
      changed();
    },
    // Marks a cell as changing, or unmarks it; the keyboard's cursor
    // follows.
    toggleCell(row, column) {
      const e = state.exercise;
      if (!e.question) return;
      const key = row + "," + column;
      const marked = e.marked.includes(key) ? e.marked.filter((c) => c !== key) : [...e.marked, key];
      state.exercise = { ...e, marked, cursor: [row, column], incomplete: false };
      changed();
    },
    moveCursor(row, column) {
      const e = state.exercise;
      if (!e.question || !state.result) return;
      const run = state.result.run;
      state.exercise = { ...e, cursor: [Math.max(1, Math.min(run.k, row)), Math.max(1, Math.min(run.n, column))] };
      changed();
    },
    chooseValue(value) {
      if (!state.exercise.question) return;
      state.exercise = { ...state.exercise, value, incomplete: false };
      changed();
    },
    // Judges the marked cells and the chosen value; `nothing`: the answer
    // "nothing changes", whatever is marked.
    submitAnswer(nothing = false) {
      const e = state.exercise;
      const target = e.question;
      if (!target) return;
      const run = state.result.run;
      const marked = nothing ? [] : e.marked;
      if (answerIncomplete(marked, e.value)) {
        state.exercise = { ...e, incomplete: true };
        changed();
        return;
      }
      const correct = judgeAnswer(expectedAnswer(run, target), marked, e.value);
      state.exercise = { ...withoutQuestion(e), asked: e.asked + 1, right: e.right + (correct ? 1 : 0),
        wrong: correct ? e.wrong : [...e.wrong, target],
        feedback: { correct, at: "stepper", position: target, marked, value: e.value } };
      moveTo(state, target);
      changed();
    },
    showHint() {
      if (!state.exercise.question) return;
      state.exercise = { ...state.exercise, hint: true };
      changed();
    },
  };
}

// The sheet's questions, asked in order: preservation, the lost
// dependencies, the keys, the normal forms.
function sheetQuestionActions(state, changed) {
  return {
    answerPreserving(answer) {
      if (!state.result || !state.result.run.sheet || state.sheetExercise.preserving) return;
      const correct = judgePreserving(state.result.run.sheet, answer);
      state.sheetExercise = { ...state.sheetExercise, preserving: { answer, correct } };
      scoreSheetAnswer(state, correct);
      changed();
    },
    // `positions`: the dependencies checked, by their places from 0.
    answerLost(positions) {
      const e = state.sheetExercise;
      if (!state.result || !state.result.run.sheet || !e.preserving || e.lost) return;
      const lost = judgeLost(state.result.run.sheet, positions);
      state.sheetExercise = { ...e, lost };
      scoreSheetAnswer(state, lost.correct);
      changed();
    },
    answerKeys(typed) {
      const e = state.sheetExercise;
      if (!state.result || !state.result.run.sheet || e.keys) return;
      const keys = judgeKeys(state.result.run, typed);
      // A name that is none is a slip, not an answer: it is said, and the
      // question stays.
      if (keys.unknown !== undefined) {
        state.sheetExercise = { ...e, keysUnknown: keys.unknown, keysTyped: typed };
      } else {
        state.sheetExercise = { ...e, keys, keysUnknown: undefined };
        scoreSheetAnswer(state, keys.correct);
      }
      changed();
    },
    // `answer` maps each schema (from 1) to "bcnf", "3nf", "2nf" or "none".
    answerForms(answer) {
      const e = state.sheetExercise;
      if (!state.result || !state.result.run.sheet || e.forms) return;
      const forms = judgeForms(state.result.run.sheet, answer);
      state.sheetExercise = { ...e, forms };
      scoreSheetAnswer(state, forms.correct);
      changed();
    },
  };
}

export function exerciseActions(state, changed) {
  return { ...stepQuestionActions(state, changed), ...sheetQuestionActions(state, changed) };
}
