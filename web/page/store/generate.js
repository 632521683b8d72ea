// The store's actions for the generator: the level and target chosen, the
// exercise being made, and the teacher's set being made for download.
//
// A made exercise lands only if no other input was chosen meanwhile (the
// choice's ticket, inputs.js); the box then holds it, and state.generated
// names what made it until another input replaces it.

// The most exercises in one set: a set of a few hundred at the highest
// level takes the worker a few seconds.
export const MAX_SET_COUNT = 100;

export function generateActions(state, changed) {
  return {
    // `key`: "level", "target", "format" or "count".
    setGenerateOption(key, value) {
      state.generate = { ...state.generate, [key]: value };
      changed();
    },
    // The exercise of `made` ({ seed, level, target }) is asked for by the
    // generator's `job`, under the choice of input `choice`. The control
    // shows its level and target, also when an address asked for it.
    generating(choice, job, made) {
      state.generate = { ...state.generate, level: String(made.level), target: made.target,
        making: { choice, job, made } };
      changed();
    },
    // The exercise of `job` has arrived: what made it while it is still
    // wanted, otherwise null. The box gets it through setInput.
    exerciseMade(job) {
      const making = state.generate.making;
      if (!making || making.job !== job) return null;
      state.generate = { ...state.generate, making: null };
      changed();
      return state.choice.ticket === making.choice ? making.made : null;
    },
    // The set of `options` (its seed, level, target, count, format and
    // language) is asked for by the generator's `job`.
    setMaking(job, options) {
      state.generate = { ...state.generate, set: { job, options, failed: false } };
      changed();
    },
    // The set of `job` has arrived: its options while it is still wanted,
    // otherwise null. An empty set could not be made, and says so.
    setMade(job, text) {
      const set = state.generate.set;
      if (!set || set.job !== job) return null;
      state.generate = { ...state.generate, set: text ? null : { job: 0, options: null, failed: true } };
      changed();
      return text ? set.options : null;
    },
  };
}
