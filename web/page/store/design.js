// The store's actions for the boxes that ask the core about the drawn run:
// the closure calculator, the implication box, the equivalence box and a
// student's own design answer. A reply counts only for the ticket it answers.
import { scoreSheetAnswer } from "./exercise.js";

export function designActions(state, changed) {
  return {
    setClosureText(value) {
      state.closureText = value;
      state.closureAnswer = null;
      changed();
    },
    closureChecking(ticket, columns) {
      state.closureAnswer = { of: state.result, ticket, columns, closure: null };
      changed();
    },
    closureAnswered(ticket, closure) {
      const a = state.closureAnswer;
      if (!a || a.ticket !== ticket) return;
      state.closureAnswer = { ...a, closure };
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
    setEquivalenceText(value) {
      state.equivalence = { text: value, feedback: null };
      changed();
    },
    equivalenceChecking(ticket) {
      state.equivalence = { ...state.equivalence, feedback: { of: state.result, checking: true, ticket } };
      changed();
    },
    equivalenceUnreadable(unreadable) {
      state.equivalence = { ...state.equivalence, feedback: { of: state.result, unreadable } };
      changed();
    },
    equivalenceAnswered(ticket, equivalence) {
      const f = state.equivalence.feedback;
      if (!f || !f.checking || f.ticket !== ticket) return;
      state.equivalence = { ...state.equivalence, feedback: { of: f.of, equivalence } };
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
    designChecking(ticket, answer) {
      state.design = { ...state.design,
        feedback: { of: state.result, checking: true, ticket, task: state.design.task, answer } };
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
      state.design = { ...state.design, feedback: { of: f.of, judgement, task: f.task, answer: f.answer },
        answered: judged ? { ...before, [f.task]: { correct } } : before };
      // In the exercise, the first judged answer to a task counts.
      if (judged && state.exerciseOn && f.of === state.result) scoreSheetAnswer(state, correct);
      changed();
    },
  };
}
