// The exercise's rules, pure: what a question's right answer is, how an
// answer is judged, and what stays hidden until it is given. The store
// keeps the exercise's state and calls these; the panels read them to hide
// what would tell an answer.
import { changedRowsOf, isMultivalued, record } from "./run_view.js";
import { closureOf, fourthForm, fourthPending, oneLetterNames, parseNames } from "./sheet.js";
import { nameGroups } from "./answer_reading.js";

// The exercise: `question` is the position of the step asked about (0:
// none), `marked` the cells ("row,column") the student marked as changing
// and `value` the new value chosen for them, `cursor` the cell the keyboard
// is on. `wrong` lists the positions answered wrongly; `previous` is the
// score this input had in the browser before. `incomplete`: an answer was
// submitted with cells marked and no value chosen, and refused.
// `predictionRight`: whether the prediction was right, once made.
export const NO_EXERCISE = Object.freeze({
  predicted: false, predictionRight: null, question: 0, marked: Object.freeze([]), value: null, cursor: null,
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

// The sheet's questions, each null until answered: preserving ({ answer,
// correct }), lost ({ answer, correct, missed, extra }: positions from 0),
// keys ({ answer, correct, notes }) and forms ({ answer, correct, wrong }).
export const NO_SHEET_EXERCISE = Object.freeze({ preserving: null, lost: null, keys: null, forms: null });

// The prediction is right when it names the run's verdict.
export function judgePrediction(run, lossless) {
  return lossless === run.info.lossless;
}

// "Is it dependency-preserving?"
export function judgePreserving(sheet, answer) {
  return answer === sheet.preservation.preserving;
}

// "Which dependencies are lost?": right when exactly the lost ones (their
// places in the list, from 0) are checked. Names the ones missed and the
// ones checked wrongly.
export function judgeLost(sheet, positions) {
  const lost = new Set(sheet.preservation.lost);
  const checked = new Set(positions);
  const missed = [...lost].filter((p) => !checked.has(p)).sort((a, b) => a - b);
  const extra = [...checked].filter((p) => !lost.has(p)).sort((a, b) => a - b);
  return { answer: [...checked].sort((a, b) => a - b), correct: !missed.length && !extra.length, missed, extra };
}

// Sets of names as typed for the keys, as textbooks write them ("AB, BD",
// "{A,B}, {B,D}", separated by ";" or a line end), each read as parseNames
// reads names. { sets } of sorted columns, { unknown } naming the first
// piece that is no name, or { error } as nameGroups says it.
export function readKeySets(run, typed) {
  const sets = [];
  const oneLetter = oneLetterNames(run);
  for (const line of typed.split(/\r\n|\r|\n/)) {
    const groups = nameGroups(line, oneLetter);
    if (groups.error) return { error: groups.error };
    for (const part of groups.groups) {
      const read = parseNames(run, part);
      if (read.unknown.length) return { unknown: read.unknown[0] };
      if (read.columns.length) sets.push(read.columns);
    }
  }
  return { sets };
}

// "Which are the candidate keys?": right when the sets typed are exactly
// the keys of the whole relation. Each note names a set and what is wrong
// with it: { kind: "noKey", set, closure }, { kind: "notMinimal", set,
// key } (a key inside it), or { kind: "missing", set }.
export function judgeKeys(run, typed) {
  const read = readKeySets(run, typed);
  if (read.unknown !== undefined) return { answer: typed, correct: false, notes: [], unknown: read.unknown };
  if (read.error !== undefined) return { answer: typed, correct: false, notes: [], unreadable: read.error };
  const all = run.sheet.whole.names;
  const keys = run.sheet.whole.keys;
  const text = (set) => set.join(",");
  const keyTexts = new Set(keys.map(text));
  const given = new Map(read.sets.map((set) => [text(set), set]));
  const notes = [];
  for (const set of given.values()) {
    if (keyTexts.has(text(set))) continue;
    const closure = closureOf(run, set).closure;
    if (!all.every((c) => closure.includes(c))) {
      notes.push({ kind: "noKey", set, closure });
    } else {
      notes.push({ kind: "notMinimal", set, key: keys.find((k) => k.every((c) => set.includes(c))) || [] });
    }
  }
  for (const key of keys) if (!given.has(text(key))) notes.push({ kind: "missing", set: key });
  return { answer: typed, correct: notes.length === 0 && given.size > 0, notes };
}

// The highest of BCNF, 3NF and 2NF a relation is in ("none" below them),
// or null when one of them is unknown.
export function highestForm(relation) {
  const forms = [["bcnf", relation.bcnf], ["3nf", relation.thirdNf], ["2nf", relation.secondNf]];
  if (forms.some(([, f]) => !f)) return null;
  const held = forms.find(([, f]) => f.holds);
  return held ? held[0] : "none";
}

// Whether the input gives a multivalued dependency: then the forms
// question offers 4NF above BCNF.
// The run carries the multivalued part exactly when the input has a "->>"
// line; the dependencies themselves may be a packed list, read one by one.
export function multivaluedInput(run) {
  return Boolean(run.multivalued);
}

// Whether the input gives a functional dependency: with none, "is it
// dependency-preserving?" has only one answer, and is not asked.
export function preservationAsked(run) {
  const deps = run.info.dependencies;
  if (!run.multivalued) return deps.length > 0;
  for (let i = 0; i < deps.length; ++i) if (!isMultivalued(deps.at(i))) return true;
  return false;
}

// Schema i's (from 1) highest form, 4NF among them on an input with
// multivalued dependencies; null when unknown.
export function highestFormOf(run, i) {
  const form = highestForm(run.sheet.components[i - 1]);
  if (form !== "bcnf" || !multivaluedInput(run)) return form;
  const fourth = fourthForm(run, i);
  if (!fourth) return null;
  return fourth.holds ? "4nf" : "bcnf";
}

// "Which is the highest normal form of each schema?": `answer` maps each
// schema (from 1) to "4nf", "bcnf", "3nf", "2nf" or "none"; right only
// when every schema's is. `wrong` lists the schemas answered wrongly.
export function judgeForms(run, answer) {
  const wrong = [];
  run.sheet.components.forEach((r, i) => {
    if (answer[i + 1] !== highestFormOf(run, i + 1)) wrong.push(i + 1);
  });
  return { answer, correct: wrong.length === 0, wrong };
}

// Whether the sheet asks for the keys and the forms: not when the core
// could not find them within its budget.
export function keysAsked(sheet) {
  return Boolean(sheet.whole.keys);
}

export function formsAsked(run) {
  const count = run.sheet.components.length;
  return count > 0 && run.sheet.components.every((r, i) => highestFormOf(run, i + 1) !== null);
}

// The verdict (and all that tells it) waits for the student's prediction.
// A run with no verdict (a chase under multivalued dependencies too large
// to finish) has nothing to predict.
export function verdictHidden(state) {
  return state.exerciseOn && !state.exercise.predicted && !noVerdict(state);
}

export function noVerdict(state) {
  return Boolean(state.result) && state.result.run.info.lossless === null;
}

// In the exercise, preservation and all that tells it wait for the answers
// to "is it dependency-preserving?" and, when it is not, "which
// dependencies are lost?".
export function preservationHidden(state) {
  if (!state.exerciseOn || !state.result || !state.result.run.sheet) return false;
  if (!preservationAsked(state.result.run)) return false;
  const p = state.result.run.sheet.preservation;
  const e = state.sheetExercise;
  return !e.preserving || (!p.preserving && !e.lost);
}

// The keys wait for their question, after preservation's.
export function keysHidden(state) {
  if (preservationHidden(state)) return true;
  if (!state.exerciseOn || !state.result || !state.result.run.sheet) return false;
  return keysAsked(state.result.run.sheet) && !state.sheetExercise.keys;
}

// Each schema's keys and forms wait for the forms' question, after the
// keys', and the question waits for 4NF.
export function formsHidden(state) {
  if (keysHidden(state)) return true;
  if (!state.exerciseOn || !state.result || !state.result.run.sheet) return false;
  const run = state.result.run;
  return fourthPending(run) || (formsAsked(run) && !state.sheetExercise.forms);
}
