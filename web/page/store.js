// The page's state and the only actions that change it. Panels read the
// state and never write it; every change notifies the listeners once, and
// main.js then redraws every panel from one list.
//
// An action replaces each part of the state it changes with a new object,
// so a panel can tell by identity whether what it draws has changed. The
// stepper's cells are the one exception: the position names them, and they
// are moved in place, since a matrix can hold millions of cells.
//
// The actions live in store/, one module per concern: the input and its
// choice (inputs.js), the requests to the worker (run.js), the stepper
// (stepper.js), the exercise (exercise.js), the generator (generate.js),
// the boxes that ask the core about the drawn run (design.js) and the
// user's settings, the colour scheme among them (preferences.js). Each is a
// function of the state and of `changed`,
// which an action calls once when it has changed the state.
import { NO_EXERCISE, NO_SHEET_EXERCISE } from "./exercise_rules.js";
import { designActions } from "./store/design.js";
import { exerciseActions } from "./store/exercise.js";
import { generateActions } from "./store/generate.js";
import { inputActions } from "./store/inputs.js";
import { preferenceActions } from "./store/preferences.js";
import { runActions } from "./store/run.js";
import { stepperActions } from "./store/stepper.js";
import { initialTheme } from "./theme.js";

export function initialState(lang) {
  return {
    lang,
    // The colour scheme chosen, and whether the system prefers dark.
    theme: initialTheme(),
    // The editor's input. `shown` is the box's text when the input did not
    // come from typing in it (null: leave the box as it is).
    input: { bytes: new Uint8Array(0), encoding: "utf-8", utf16: false, large: false, shown: "" },
    // The latest choice of input, by its ticket, and how many files are
    // still being read, wanted or not.
    choice: { ticket: 0, reading: 0 },
    // What made the box's input, while the box holds a made exercise:
    // { seed, level, target }; null for any other input.
    generated: null,
    // The generator's control: the level and target chosen, the exercise
    // being made ({ choice, job, made } or null), and the set's format,
    // count and making ({ job, failed } or null).
    generate: { level: "1", target: "any", making: null, format: "latex", count: "10", set: null },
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
    // the verdict holds, the sheet, and the instances and alternatives.
    // Each arrival fills the run's info, sheet or alternatives in place and
    // replaces this object.
    analysis: { explained: false, sheet: false, alternatives: false },
    view: { position: 0, walk: null, cells: null },
    changesOnly: false,
    exerciseOn: false,
    exercise: NO_EXERCISE,
    // The preservation questions of the exercise: each null until answered,
    // then { answer, correct }.
    sheetExercise: NO_SHEET_EXERCISE,
    // The names typed into the closure calculator, and for an input with
    // "->>" the core's answer for the drawn result `of`: { of, ticket,
    // columns, closure } with `closure` null until it arrives
    // ({ status, closure, basis }).
    closureText: "",
    closureAnswer: null,
    // The implication box's text and its answer for the drawn result `of`:
    // { checking, ticket, dependency } while the core computes, then
    // { dependency, implication } or { unreadable } (fourth.js's
    // readDependency: its `read`, or its error).
    implication: { text: "", feedback: null },
    // The equivalence box's typed dependencies and its answer for the
    // drawn result `of`: { checking, ticket } while the core compares,
    // then { equivalence } or { unreadable } (design.js's readDesignAnswer
    // error).
    equivalence: { text: "", feedback: null },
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
  const actions = {
    subscribe(listener) { listeners.push(listener); },
    ...preferenceActions(state, changed),
    ...inputActions(state, changed),
    ...runActions(state, changed),
    ...stepperActions(state, changed),
    ...exerciseActions(state, changed),
    ...generateActions(state, changed),
    ...designActions(state, changed),
  };
  return { state, actions };
}
