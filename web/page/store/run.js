// The store's actions for the worker and the requests it runs: a reply
// counts only for the latest request, and a result replaces the drawn run.
import { NO_EXERCISE, NO_SHEET_EXERCISE } from "../exercise_rules.js";
import { computeWalk, decodeRun } from "../run_view.js";

// 4NF unknown throughout, for a part that did not come.
const NO_FOURTH = Object.freeze({ fourthNf: [], decomposition: null });

export function sameBytes(a, b) {
  if (a === b) return true;
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// The state's request: request `id` at rest, unless `fields` say
// otherwise.
export function request(id, fields) {
  return { id, pending: false, showProgress: false, progress: null, status: null, ...fields };
}

// A part of request `id` that comes after its steps, put into the drawn run
// under `name`, once.
function laterPart(state, changed, id, name, value) {
  if (state.request.id !== id || state.request.pending || !state.result || state.analysis[name]) return;
  state.result.run[name] = value;
  state.analysis = { ...state.analysis, [name]: true };
  changed();
}

export function runActions(state, changed) {
  return {
    clientReady() { state.client = { ready: true, loadError: null }; changed(); },
    clientLoadFailed(message) {
      state.client = { ready: false, loadError: message };
      state.request = { ...state.request, pending: false, showProgress: false };
      changed();
    },

    requestStarted(id) {
      state.request = request(id, { pending: true });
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
      const done = request(id);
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
      state.analysis = { explained: "derivation" in parts.info || !run.complete, sheet: Boolean(parts.sheet) || !run.complete,
        fourth: Boolean(parts.fourth) || !run.multivalued || !run.complete,
        alternatives: Boolean(parts.alternatives) || !run.complete };
      state.stale = !sameBytes(ran.bytes, state.input.bytes);
      state.view = { position: 0, walk: computeWalk(run, state.changesOnly), cells: cells || run.start.slice() };
      state.exercise = { ...NO_EXERCISE, previous: (ran && ran.previousScore) || null };
      state.sheetExercise = NO_SHEET_EXERCISE;
      state.copied = false;
      changed();
    },
    // Why the verdict holds, after the steps of request `id`.
    explanationArrived(id, explanation) {
      if (state.request.id !== id || state.request.pending || !state.result) return;
      // An input with multivalued dependencies has none: its derivation
      // came with the chase under both kinds.
      if (explanation) Object.assign(state.result.run.info, explanation);
      state.analysis = { ...state.analysis, explained: true };
      changed();
    },
    sheetArrived(id, sheet) {
      if (state.request.id !== id || state.request.pending || !state.result) return;
      if (sheet) state.result.run.sheet = sheet;
      state.analysis = { ...state.analysis, sheet: true };
      changed();
    },
    // 4NF under both kinds, after the sheet of request `id`: an input
    // without "->>" has it in its sheet.
    fourthArrived(id, fourth) { laterPart(state, changed, id, "fourth", fourth || NO_FOURTH); },
    // The instances and alternatives, after the sheet.
    alternativesArrived(id, alternatives) { laterPart(state, changed, id, "alternatives", alternatives); },
    requestFailed(id, message) {
      if (state.request.id !== id) return;
      state.request = request(id, { status: { key: "failed", detail: message } });
      changed();
    },
    stopped(id) {
      state.request = request(id, { status: { key: "stopped" } });
      state.result = null;
      changed();
    },

    copied() { state.copied = true; changed(); },
  };
}
