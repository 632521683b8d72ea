// The store's actions that move the stepper through the drawn run's
// records.
import { verdictHidden, withoutQuestion } from "../exercise_rules.js";
import { clampPosition, isStep, moveCells, nextPosition, previousPosition, record } from "../run_view.js";

// Shows position `target` of the drawn run: the cells move in place.
export function moveTo(state, target) {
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
}

export function stepperActions(state, changed) {
  return {
    // Until the verdict is predicted the last position is reached only
    // step by step, answering: a jump there would tell the verdict.
    moveTo(target) {
      if (!state.result || (verdictHidden(state) && target > state.view.position)) return;
      moveTo(state, target);
      changed();
    },
    // Slider positions count the walk's positions.
    moveToSlider(i) {
      if (!state.result) return;
      const target = state.view.walk ? state.view.walk[i] : i;
      if (verdictHidden(state) && target > state.view.position) return;
      moveTo(state, target);
      changed();
    },
    stepBack() {
      if (!state.result) return;
      moveTo(state, previousPosition(state.view.walk, state.view.position));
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
      moveTo(state, target);
      changed();
    },
    // Shows a position the walk may skip: the walk then takes every step.
    showPosition(p) {
      if (!state.result) return;
      if (state.view.walk && !state.view.walk.includes(p)) {
        state.changesOnly = false;
        state.view = { ...state.view, walk: null };
      }
      moveTo(state, p);
      changed();
    },
  };
}
