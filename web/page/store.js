// The page's state and the only actions that change it. Panels read the
// state and never write it; every change notifies the listeners once, and
// main.js then redraws every panel from one list.
//
// An action replaces each part of the state it changes with a new object,
// so a panel can tell by identity whether what it draws has changed. The
// stepper's cells are the one exception: the position names them, and they
// are moved in place, since a matrix can hold millions of cells.
import {
  NO_EXERCISE, NO_SHEET_EXERCISE, answerIncomplete, expectedAnswer, judgeAnswer, judgeForms, judgeKeys, judgeLost, judgePreserving,
  judgePrediction, verdictHidden, withoutQuestion,
} from "./exercise_rules.js";
import { MAX_FIELD_CHARS } from "./keep.js";
import {
  clampPosition, computeWalk, decodeRun, moveCells, nextPosition, previousPosition, record, isStep,
} from "./run_view.js";
import { withMixedRelations } from "./mixed_run.js";
import { initialTheme, themeActions } from "./theme.js";

function sameBytes(a, b) {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

export function initialState(lang) {
  return {
    lang,
    // The colour scheme chosen, and whether the system prefers dark.
    theme: initialTheme(),
    // The editor's input. `shown` is the box's text when the input did not
    // come from typing in it (null: leave the box as it is).
    input: { bytes: new Uint8Array(0), encoding: "utf-8", utf16: false, large: false, shown: "" },
    // Whether the address could not hold the input.
    addressTooLong: false,
    // What is wrong with the link the page was opened with, if anything
    // ({ reason } of address.js's readHash).
    linkError: null,
    client: { ready: false, loadError: null },
    // The latest request: its id, whether it is under way, its progress,
    // the status line ({ key, values } of a text, or null), and, while it
    // is under way, the verdict that comes before the steps (`early`).
    request: { id: 0, pending: false, showProgress: false, progress: null, status: null },
    // The drawn run: the run view, with the bytes, text and encoding of the
    // input it ran.
    result: null,
    // Whether the editor's input differs from the drawn run's.
    stale: false,
    // Which analyses of the drawn run have arrived after its steps: why
    // the verdict holds, and the sheet. Each arrival fills the run's info
    // or sheet in place and replaces this object.
    analysis: { explained: false, sheet: false },
    view: { position: 0, walk: null, cells: null },
    changesOnly: false,
    exerciseOn: false,
    exercise: NO_EXERCISE,
    // The preservation questions of the exercise: each null until answered,
    // then { answer, correct }.
    sheetExercise: NO_SHEET_EXERCISE,
    // The names typed into the closure calculator.
    closureText: "",
    // The implication box's text and its answer for the drawn result `of`:
    // { checking, ticket, dependency } while the core computes, then
    // { dependency, implication } or { unreadable } (fourth.js's
    // readDependency: its `read`, or its error).
    implication: { text: "", feedback: null },
    // A student's own design answer: the task, the text, and what was said
    // of it (for the drawn result `of`): { checking } while the core
    // judges it, then { judgement } or { unreadable } (design.js's
    // readDesignAnswer error). `answered` names the tasks judged for the
    // drawn result `of`: in the exercise, the page's own answer to a task
    // waits for the student's.
    design: { task: "cover", answer: "", feedback: null, answered: { of: null } },
    // Who hands the worked solution in: printed in its header.
    student: { name: "", id: "" },
    copied: false,
  };
}

export function createStore(lang) {
  const listeners = [];
  const state = initialState(lang);
  const changed = () => { for (const listener of listeners) listener(state); };

  const scoreSheetAnswer = (correct) => {
    const e = state.exercise;
    state.exercise = { ...e, asked: e.asked + 1, right: e.right + (correct ? 1 : 0) };
  };

  const moveTo = (target) => {
    const run = state.result.run;
    const to = clampPosition(run, target);
    moveCells(run, state.view.cells, state.view.position, to);
    let exercise = state.exercise;
    // A question belongs to the step after the shown one; moving elsewhere
    // withdraws it.
    if (exercise.question && exercise.question !== nextPosition(run, state.view.walk, to)) {
      exercise = withoutQuestion(exercise);
    }
    state.view = { ...state.view, position: to };
    state.exercise = exercise;
  };

  const actions = {
    subscribe(listener) { listeners.push(listener); },

    setLang(value) { state.lang = value; changed(); },
    toggleLang() { state.lang = state.lang === "hu" ? "en" : "hu"; changed(); },
    ...themeActions(state, changed),

    // `input`: { bytes, encoding, utf16, large, shown }.
    setInput(input) {
      state.input = input;
      state.stale = Boolean(state.result) && !sameBytes(state.result.bytes, input.bytes);
      state.linkError = null;
      changed();
    },
    // A file is being read: the shown result is another input's from now.
    fileReading() {
      if (state.result) state.stale = true;
      state.request = { ...state.request, status: { key: "readingFile" } };
      changed();
    },
    fileReadFailed() {
      state.request = { ...state.request, status: { key: "fileReadFailed" } };
      changed();
    },
    linkUnreadable(reason) {
      state.linkError = reason;
      changed();
    },
    // The editor's input is more than the page can run: no run, no result.
    inputTooLarge(values) {
      state.request = { id: state.request.id, pending: false, showProgress: false, progress: null,
        status: { key: "tooLargeForPage", values } };
      state.result = null;
      changed();
    },
    setAddressTooLong(value) {
      if (state.addressTooLong === value) return;
      state.addressTooLong = value;
      changed();
    },

    clientReady() { state.client = { ready: true, loadError: null }; changed(); },
    clientLoadFailed(message) {
      state.client = { ready: false, loadError: message };
      state.request = { ...state.request, pending: false, showProgress: false };
      changed();
    },

    requestStarted(id) {
      state.request = { id, pending: true, showProgress: false, progress: null, status: null };
      changed();
    },
    progressDue(id) {
      if (state.request.id !== id || !state.request.pending) return;
      state.request = { ...state.request, showProgress: true };
      changed();
    },
    // The fast verdict, before the run's steps arrive.
    verdictFirst(id, verdict) {
      if (state.request.id !== id || !state.request.pending) return;
      state.request = { ...state.request, early: verdict };
      changed();
    },
    progress(id, records, pass) {
      if (state.request.id !== id) return;
      state.request = { ...state.request, showProgress: true, progress: { records, pass } };
      changed();
    },
    // `ran`: { bytes, text, encoding, key, previousScore } of the input the
    // request ran; `cells`: a copy of the start part the stepper may change
    // (made here if not given).
    resultArrived(id, parts, ran, cells) {
      if (state.request.id !== id) return;
      const done = { id, pending: false, showProgress: false, progress: null, status: null };
      const status = parts.info.status;
      if (status === "utf16_input") {
        state.request = { ...done, status: { key: "utf16" } };
        state.result = null;
        changed();
        return;
      }
      if (status === "read_failed") done.status = { key: "readFailed" };
      if (status === "out_of_memory") done.status = { key: "outOfMemory" };
      state.request = done;
      const run = decodeRun(parts);
      state.result = { run, ...ran };
      state.analysis = { explained: "derivation" in parts.info || !run.complete, sheet: Boolean(parts.sheet) || !run.complete };
      state.stale = !sameBytes(ran.bytes, state.input.bytes);
      state.view = { position: 0, walk: computeWalk(run, state.changesOnly), cells: cells && !run.multivalued ? cells : run.start.slice() };
      state.exercise = { ...NO_EXERCISE, previous: (ran && ran.previousScore) || null };
      state.sheetExercise = NO_SHEET_EXERCISE;
      state.copied = false;
      changed();
    },
    // Why the verdict holds, after the steps of request `id`.
    explanationArrived(id, explanation) {
      if (state.request.id !== id || state.request.pending || !state.result) return;
      // The derivation and the repair explain the functional chase, which
      // an input with multivalued dependencies does not show.
      if (explanation && !state.result.run.multivalued) Object.assign(state.result.run.info, explanation);
      state.analysis = { ...state.analysis, explained: true };
      changed();
    },
    sheetArrived(id, sheet) {
      if (state.request.id !== id || state.request.pending || !state.result) return;
      if (sheet) state.result.run.sheet = withMixedRelations(sheet, state.result.run.multivalued);
      state.analysis = { ...state.analysis, sheet: true };
      changed();
    },
    requestFailed(id, message) {
      if (state.request.id !== id) return;
      state.request = { id, pending: false, showProgress: false, progress: null,
        status: { key: "failed", detail: message } };
      changed();
    },
    stopped(id) {
      state.request = { id, pending: false, showProgress: false, progress: null, status: { key: "stopped" } };
      state.result = null;
      changed();
    },

    // Until the verdict is predicted the last position is reached only
    // step by step, answering: a jump there would tell the verdict.
    moveTo(target) {
      if (!state.result || (verdictHidden(state) && target > state.view.position)) return;
      moveTo(target);
      changed();
    },
    // Slider positions count the walk's positions.
    moveToSlider(i) {
      if (!state.result) return;
      const target = state.view.walk ? state.view.walk[i] : i;
      if (verdictHidden(state) && target > state.view.position) return;
      moveTo(target);
      changed();
    },
    stepBack() {
      if (!state.result) return;
      moveTo(previousPosition(state.view.walk, state.view.position));
      changed();
    },
    // Next: in the exercise an equate step is asked about before it is
    // shown; a pass end is shown at once. With a question open, Next waits
    // for the answer.
    stepNext() {
      if (!state.result) return;
      const run = state.result.run;
      const target = nextPosition(run, state.view.walk, state.view.position);
      if (state.exercise.question) {
        state.exercise = { ...state.exercise, pending: true };
        changed();
        return;
      }
      if (state.exerciseOn && target > state.view.position && isStep(run, record(run, target - 1))) {
        state.exercise = { ...withoutQuestion(state.exercise), question: target, feedback: null, cursor: [1, 1] };
        changed();
        return;
      }
      moveTo(target);
      changed();
    },
    setChangesOnly(value) {
      state.changesOnly = value;
      if (state.result) {
        const walk = computeWalk(state.result.run, value);
        const p = state.view.position;
        state.view = { ...state.view, walk };
        if (walk && !walk.includes(p)) moveTo(previousPosition(walk, p));
      }
      changed();
    },
    // Shows a position the walk may skip: the walk then takes every step.
    showPosition(p) {
      if (!state.result) return;
      if (state.view.walk && !state.view.walk.includes(p)) {
        state.changesOnly = false;
        state.view = { ...state.view, walk: null };
      }
      moveTo(p);
      changed();
    },

    setExercise(value) {
      state.exerciseOn = value;
      // The score stays; the prediction is asked for again.
      state.exercise = { ...withoutQuestion(state.exercise), predicted: false, feedback: null };
      state.sheetExercise = NO_SHEET_EXERCISE;
      changed();
    },
    // The sheet's questions count in the exercise's score as the chase's
    // do.
    answerPreserving(answer) {
      if (!state.result || !state.result.run.sheet || state.sheetExercise.preserving) return;
      const correct = judgePreserving(state.result.run.sheet, answer);
      state.sheetExercise = { ...state.sheetExercise, preserving: { answer, correct } };
      scoreSheetAnswer(correct);
      changed();
    },
    // `positions`: the dependencies checked, by their places from 0.
    answerLost(positions) {
      const e = state.sheetExercise;
      if (!state.result || !state.result.run.sheet || !e.preserving || e.lost) return;
      const lost = judgeLost(state.result.run.sheet, positions);
      state.sheetExercise = { ...e, lost };
      scoreSheetAnswer(lost.correct);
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
        scoreSheetAnswer(keys.correct);
      }
      changed();
    },
    // `answer` maps each schema (from 1) to "bcnf", "3nf", "2nf" or "none".
    answerForms(answer) {
      const e = state.sheetExercise;
      if (!state.result || !state.result.run.sheet || e.forms) return;
      const forms = judgeForms(state.result.run.sheet, answer);
      state.sheetExercise = { ...e, forms };
      scoreSheetAnswer(forms.correct);
      changed();
    },
    setStudent(student) {
      const field = (value) => String(value || "").slice(0, MAX_FIELD_CHARS);
      state.student = { name: field(student.name), id: field(student.id) };
      changed();
    },
    setClosureText(value) {
      state.closureText = value;
      changed();
    },
    setImplicationText(value) {
      state.implication = { text: value, feedback: null };
      changed();
    },
    implicationChecking(ticket, dependency) {
      state.implication = { ...state.implication,
        feedback: { of: state.result, checking: true, ticket, dependency } };
      changed();
    },
    implicationUnreadable(unreadable) {
      state.implication = { ...state.implication, feedback: { of: state.result, unreadable } };
      changed();
    },
    implicationAnswered(ticket, implication) {
      const f = state.implication.feedback;
      if (!f || !f.checking || f.ticket !== ticket) return;
      state.implication = { ...state.implication, feedback: { of: f.of, dependency: f.dependency, implication } };
      changed();
    },
    setDesignTask(task) {
      state.design = { ...state.design, task, feedback: null };
      changed();
    },
    setDesignAnswer(answer) {
      state.design = { ...state.design, answer, feedback: null };
      changed();
    },
    designChecking(ticket) {
      state.design = { ...state.design,
        feedback: { of: state.result, checking: true, ticket, task: state.design.task } };
      changed();
    },
    designUnreadable(unreadable) {
      state.design = { ...state.design, feedback: { of: state.result, unreadable } };
      changed();
    },
    designJudged(ticket, judgement) {
      const f = state.design.feedback;
      if (!f || !f.checking || f.ticket !== ticket) return;
      const before = state.design.answered.of === f.of ? state.design.answered : { of: f.of };
      const judged = judgement.status === "judged" && !before[f.task];
      const correct = judgement.defect === "none";
      state.design = { ...state.design, feedback: { of: f.of, judgement },
        answered: judged ? { ...before, [f.task]: { correct } } : before };
      // In the exercise, the first judged answer to a task counts.
      if (judged && state.exerciseOn && f.of === state.result) scoreSheetAnswer(correct);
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
      moveTo(target);
      changed();
    },
    showHint() {
      if (!state.exercise.question) return;
      state.exercise = { ...state.exercise, hint: true };
      changed();
    },

    copied() { state.copied = true; changed(); },
  };
  return { state, actions };
}
