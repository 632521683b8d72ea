// The store's actions in Node, on the real module's parts: a reply for
// another request is dropped, a result belongs to the input it ran, only
// the latest choice of input lands, and the exercise asks each step before
// it shows it, keeps the score and hides the verdict and preservation
// until they are answered.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { runModule } from "../../page/worker/run_module.js";
import { createStore } from "../../page/store.js";
import { expectedAnswer, formsHidden, keysHidden, preservationHidden, verdictHidden } from "../../page/exercise_rules.js";

let module;
before(async () => {
  module = await createRequire(import.meta.url)(env.module)();
});

// A store that has run `text` as request 1.
function ran(text) {
  const { state, actions } = createStore("en");
  const bytes = new TextEncoder().encode(text);
  actions.setInput({ bytes, encoding: "utf-8", utf16: false, large: false, shown: text });
  actions.requestStarted(1);
  actions.resultArrived(1, runModule(module, bytes, "utf-8"), { bytes, text, encoding: "utf-8" });
  return { state, actions, bytes };
}

// Lossless after two steps that change a cell: B->C on rows 1, 2, then
// C->D on rows 1, 3.
const TWO_STEPS = "A,B\nB,C\nC,D\n\nB->C\nC->D\n";

describe("requests", () => {
  test("a reply for an earlier request is dropped", () => {
    const { state, actions } = createStore("en");
    const bytes = new TextEncoder().encode("A,B\n\n");
    actions.requestStarted(1);
    actions.requestStarted(2);
    actions.verdictFirst(1, { lossless: true });
    actions.resultArrived(1, runModule(module, bytes, "utf-8"), { bytes });
    assert.equal(state.result, null);
    assert.equal(state.request.id, 2);
    assert.equal(state.request.pending, true);
    assert.equal(state.request.early, undefined);
  });

  test("a result is marked stale once the input changes, and fresh again when it is back", () => {
    const { state, actions, bytes } = ran(TWO_STEPS);
    assert.equal(state.stale, false);
    actions.setInput({ ...state.input, bytes: new TextEncoder().encode("A\n") });
    assert.equal(state.stale, true);
    actions.setInput({ ...state.input, bytes: bytes.slice() });
    assert.equal(state.stale, false);
  });

  test("the explanation and the sheet of a stopped or superseded request are dropped", () => {
    const { state, actions } = ran(TWO_STEPS);
    const before = state.result.run.sheet;
    actions.requestStarted(2);
    actions.sheetArrived(1, { preservation: null });
    assert.equal(state.result.run.sheet, before);
  });
});

describe("the latest choice of input", () => {
  test("a file read in the background lands only if no other input was chosen meanwhile", () => {
    const { state, actions } = createStore("en");
    const file = actions.fileReading();
    assert.equal(state.request.status.key, "readingFile");
    // An example chosen while the file is read.
    actions.choose();
    assert.equal(state.choice.reading, 1);
    assert.equal(actions.fileRead(file), false);
    assert.equal(state.choice.reading, 0, "an unwanted read still ends");
    const wanted = actions.fileReading();
    assert.equal(actions.fileRead(wanted), true);
  });

  test("a failed read says so only while it is the latest choice", () => {
    const { state, actions } = createStore("en");
    const first = actions.fileReading();
    const second = actions.fileReading();
    actions.fileReadFailed(first);
    assert.equal(state.request.status.key, "readingFile");
    actions.fileReadFailed(second);
    assert.equal(state.request.status.key, "fileReadFailed");
    assert.equal(state.choice.reading, 0);
  });
});

describe("the generator", () => {
  test("a made exercise lands only as the latest choice, and is named until another input replaces it", () => {
    const { state, actions } = createStore("en");
    const asked = { seed: 7, level: 2, target: "two-keys" };
    actions.generating(actions.choose(), 1, asked);
    // Asked again before the first arrived: only the second is wanted.
    actions.generating(actions.choose(), 2, { ...asked, seed: 8 });
    assert.equal(actions.exerciseMade(1), null);
    assert.deepEqual(actions.exerciseMade(2), { ...asked, seed: 8 });
    assert.deepEqual([state.generate.level, state.generate.target], ["2", "two-keys"], "the control shows it");
    assert.equal(state.generate.making, null);
    actions.generating(actions.choose(), 3, asked);
    actions.choose();
    assert.equal(actions.exerciseMade(3), null, "another input was chosen meanwhile");
    actions.setInput({ bytes: new Uint8Array(1), shown: "A" }, asked);
    assert.equal(state.generated, asked);
    actions.setInput({ bytes: new Uint8Array(2), shown: null });
    assert.equal(state.generated, null);
  });

  test("a set is offered once, and an empty one says it could not be made", () => {
    const { state, actions } = createStore("en");
    const options = { seed: 1, level: 1, target: "any", count: 2, format: "html", language: "en" };
    actions.setMaking(4, options);
    assert.equal(actions.setMade(3, "old"), null);
    assert.equal(actions.setMade(4, "<html>"), options);
    assert.equal(state.generate.set, null);
    assert.equal(actions.setMade(4, "<html>"), null);
    actions.setMaking(5, options);
    assert.equal(actions.setMade(5, ""), null);
    assert.equal(state.generate.set.failed, true);
  });
});

describe("the exercise", () => {
  test("each step is asked before it is shown, and the score counts the answers", () => {
    const { state, actions } = ran(TWO_STEPS);
    actions.setExercise(true);
    assert.ok(verdictHidden(state));
    // No jump ahead while the verdict is hidden.
    actions.moveTo(state.result.run.records.length);
    assert.equal(state.view.position, 0);

    actions.stepNext();
    const first = state.exercise.question;
    assert.equal(first, 1);
    assert.equal(state.view.position, 0, "the step is not shown before it is answered");
    const right = expectedAnswer(state.result.run, first);
    for (const cell of right.cells) actions.toggleCell(...cell.split(",").map(Number));
    actions.chooseValue(right.value);
    actions.submitAnswer();
    assert.equal(state.view.position, first);
    assert.deepEqual([state.exercise.asked, state.exercise.right, state.exercise.wrong], [1, 1, []]);

    // Next with a question open waits for its answer.
    actions.stepNext();
    const second = state.exercise.question;
    actions.stepNext();
    assert.equal(state.exercise.question, second);
    assert.equal(state.exercise.pending, true);
    actions.submitAnswer(true);
    assert.deepEqual([state.exercise.asked, state.exercise.right, state.exercise.wrong], [2, 1, [second]]);
    assert.equal(state.exercise.feedback.correct, false);

    actions.predict(true);
    assert.equal(state.exercise.feedback.correct, true);
    assert.ok(!verdictHidden(state));
  });

  test("marked cells without a value are refused as incomplete, and the question stays", () => {
    const { state, actions } = ran(TWO_STEPS);
    actions.setExercise(true);
    actions.stepNext();
    const question = state.exercise.question;
    const right = expectedAnswer(state.result.run, question);
    for (const cell of right.cells) actions.toggleCell(...cell.split(",").map(Number));
    actions.submitAnswer();
    assert.equal(state.exercise.question, question);
    assert.equal(state.exercise.incomplete, true);
    assert.deepEqual([state.exercise.asked, state.view.position], [0, 0]);
    actions.chooseValue(right.value);
    assert.equal(state.exercise.incomplete, false);
    actions.submitAnswer();
    assert.deepEqual([state.exercise.asked, state.exercise.right], [1, 1]);
  });

  test("the sheet's answers stay hidden until their questions are answered, in order, each counted", () => {
    // A->B is lost: lossless, not preserving. The key is A.
    const { state, actions } = ran("A,C\nB,C\n\nA->B\nB->C\n");
    actions.setExercise(true);
    assert.ok(preservationHidden(state));
    actions.answerLost([0]);
    assert.equal(state.sheetExercise.lost, null, "the lost dependencies are asked only after");
    actions.answerPreserving(true);
    assert.equal(state.sheetExercise.preserving.correct, false);
    assert.ok(preservationHidden(state));
    actions.answerLost([0]);
    assert.equal(state.sheetExercise.lost.correct, true);
    assert.ok(!preservationHidden(state));
    assert.ok(keysHidden(state) && formsHidden(state));
    actions.answerKeys("A");
    assert.equal(state.sheetExercise.keys.correct, true);
    assert.ok(!keysHidden(state) && formsHidden(state));
    actions.answerForms({ 1: "bcnf", 2: "bcnf" });
    assert.ok(!formsHidden(state));
    assert.deepEqual([state.exercise.asked, state.exercise.right], [4, 3]);
  });
});
