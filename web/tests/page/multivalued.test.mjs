// Multivalued dependencies in the page: "->>" read as meant, the chase that
// adds rows in the stepper, the verdict under both kinds, 4NF with its
// witness, the 4NF decomposition, the implication box and a student's 4NF
// answer. The console reads the same lines as functional (and says so).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  accessibilityViolations, checkDesignAnswer, clickAndWaitForRun, freshPage, openWith, startBrowser,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const json = (page, selector, name) => page.$eval(selector, (e, n) => JSON.parse(e.getAttribute(n)), name);
const attribute = (page, selector, name) => page.$eval(selector, (e, n) => e.getAttribute(n), name);

// Course ->> Teacher: the two schemas join back only by the multivalued
// dependency, which adds rows to the matrix.
const COURSE = Buffer.from("Course,Teacher\nCourse,Book\n\nCourse->>Teacher\n");

const typeInto = (page, text) => page.$eval("#implication-input", (input, value) => {
  input.value = value;
  input.dispatchEvent(new Event("input"));
}, text);

// The answer to `text`, after the box has been emptied, so that an earlier
// answer is not taken for it.
async function typeImplication(page, text) {
  await typeInto(page, "");
  await page.waitForFunction(() => document.getElementById("implication-result").textContent === "");
  await typeInto(page, text);
  await page.waitForFunction(() => {
    const shown = document.getElementById("implication-result").textContent;
    return shown !== "" && !shown.endsWith("…");
  });
  return attribute(page, "#implication-result", "data-holds");
}

const settled = (page) => page.waitForFunction(() => !document.body.dataset.drawing);

describe("multivalued dependencies", () => {
  test("the chase adds rows: verdict, steps and a matrix that grows", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, COURSE);
    assert.equal(await attribute(page, "#verdict", "data-verdict"), "lossless");
    // No warning qualifies the verdict: the page reads the line as meant.
    assert.equal(await attribute(page, "#verdict", "data-qualified"), null);
    // The first row added is all a: the chase ends there.
    assert.equal(await attribute(page, "#step-counter", "data-steps"), "1");
    const rowsAt = () => page.$$eval("#step-matrix tbody tr", (rows) => rows.length);
    assert.equal(await rowsAt(), 2);
    await page.click("#step-next");
    await page.waitForFunction(() => document.getElementById("step-counter").dataset.step === "1");
    assert.equal(await rowsAt(), 3);
    assert.equal(await page.$$eval("#step-matrix tr.added-row", (rows) => rows.length), 1);
    assert.match(await page.$eval("#step-description", (d) => d.textContent), /Course ↠ Teacher/);
    await page.click("#step-prev");
    await page.waitForFunction(() => document.getElementById("step-counter").dataset.step === "0");
    assert.equal(await rowsAt(), 2);
    // Lossy under both kinds: the chased matrix is the counterexample, and
    // it satisfies the multivalued dependency too.
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nA->>B\n"));
    assert.equal(await attribute(page, "#verdict", "data-verdict"), "lossy");
    assert.equal(await page.$eval("#counterexample-section", (s) => s.hidden), false);
    assert.match(await page.$eval("#counterexample-body", (b) => b.textContent), /A ↠ B/);
    assert.deepEqual(await accessibilityViolations(page), []);
    assert.deepEqual(page.errors, []);
  });

  test("4NF with its witness, also a functional one that follows by coalescence", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B,C\nA,D\n\nA->>B,C\nD->C\n"));
    const row = (i) => `#normal-forms [data-component='${i}']`;
    assert.equal(await attribute(page, row(0), "data-4nf"), "false");
    // A ->> BC and D -> C, D outside BC, give A -> C: ABC is not in 4NF.
    assert.deepEqual(await json(page, row(1), "data-4nf-witness"), { lhs: ["A"], rhs: ["C"], kind: "fd" });
    assert.equal(await attribute(page, row(2), "data-4nf"), "true");
    // The keys and the lower forms read the multivalued dependencies too:
    // A -> C by coalescence breaks BCNF on ABC.
    assert.deepEqual(await json(page, row(0), "data-keys"), [["A", "B", "D"]]);
    assert.deepEqual(await json(page, row(1), "data-bcnf-witness"), { lhs: ["A"], rhs: ["C"] });
    assert.equal(await page.$eval("#forms-note", (n) => n.hidden), false);
    const schemas = await json(page, "#fourth-nf", "data-schemas");
    const all = new Set(schemas.flat());
    assert.deepEqual([...all].sort(), ["A", "B", "C", "D"]);
    // The page's own decomposition passes its own check, and runs lossless.
    await clickAndWaitForRun(page, "button[data-load-design='4nf']");
    assert.equal(await attribute(page, "#verdict", "data-verdict"), "lossless");
    for (let i = 1; i <= schemas.length; ++i) assert.equal(await attribute(page, row(i), "data-4nf"), "true");
    assert.deepEqual(page.errors, []);
  });

  test("a multivalued witness names the projected dependency", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, COURSE);
    assert.deepEqual(await json(page, "#normal-forms [data-component='0']", "data-4nf-witness"),
        { lhs: ["Course"], rhs: ["Teacher"], kind: "mvd" });
    assert.deepEqual(await json(page, "#fourth-nf", "data-schemas"), [["Course", "Teacher"], ["Course", "Book"]]);
  });

  test("the implication box answers for both kinds, on typing and on Enter", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B,C,D\n\nA->>B\nB->C\n"));
    for (const [typed, holds] of [
      ["A->>C,D", "true"], // complementation
      // B -> C makes every row that agrees on A agree on C: coalescence of
      // A ->> CD with B -> C, B outside CD.
      ["A->C", "true"],
      ["A->>C", "true"],
      ["A->B", "false"],
      ["B->>C", "true"],
    ]) {
      assert.equal(await typeImplication(page, typed), holds, typed);
    }
    await typeInto(page, "");
    await page.type("#implication-input", "A->>B");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("implication-result").dataset.holds === "true");
    // A name the relation lacks is said, with no answer.
    assert.equal(await typeImplication(page, "A->Q"), null);
    assert.match(await page.$eval("#implication-result", (r) => r.textContent), /Q/);
    assert.deepEqual(page.errors, []);
  });

  test("one set of functional dependencies: closure, preservation, keys, designs and the checker agree", async () => {
    const page = await freshPage(chromium.browser);
    // A ->> B and A,B -> E give A -> E by coalescence.
    await openWith(page, chromium.base, Buffer.from("A,B\nA,C\nA,D,E\n\nA->>B\nA,B->>C\nA->D\nA,B->E\n"));
    assert.equal(await attribute(page, "#preservation", "data-preserving"), "true");
    assert.deepEqual(await json(page, "#keys", "data-keys"), [["A", "B", "C"]]);
    assert.equal(await typeImplication(page, "A->E"), "true");
    await page.$eval("#closure-input", (input) => {
      input.value = "A";
      input.dispatchEvent(new Event("input"));
    });
    await page.waitForFunction(() => document.getElementById("closure-result").hasAttribute("data-basis"));
    assert.deepEqual(await json(page, "#closure-result", "data-closure"), ["A", "D", "E"]);
    assert.deepEqual(await json(page, "#closure-result", "data-basis"), [["B"], ["C"], ["D"], ["E"]]);
    for (const [task, answer, valid, reason] of [
      ["cover", "A->D\nA->E", "true", ""],
      ["cover", "A->D\nA,B->E", "false", "not-equivalent"],
      ["3nf", "A,D,E\nA,B,C", "true", ""],
      ["bcnf", "A,D,E\nA,B,C", "true", ""],
      ["3nf", "A,D\nA,B,E\nA,B,C", "false", "not-3nf"],
    ]) {
      const feedback = await checkDesignAnswer(page, task, answer);
      assert.deepEqual({ valid: feedback.valid, reason: feedback.reason }, { valid, reason }, task + ": " + answer);
    }
    // The page's own designs pass its own check.
    for (const [task, selector] of [["3nf", "#synthesis"], ["bcnf", "#bcnf-decomposition"]]) {
      const schemas = await json(page, selector, "data-schemas");
      const feedback = await checkDesignAnswer(page, task, schemas.map((s) => s.join(",")).join("\n"));
      assert.equal(feedback.valid, "true", task);
    }
    assert.deepEqual(page.errors, []);
  });

  test("a lossless chase under both kinds ends with the step that builds the first all-a row", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nA,C\nA,D\n\nA->>B\nA->>C\n"));
    const steps = Number(await attribute(page, "#step-counter", "data-steps"));
    await page.click("#step-last");
    await page.waitForFunction((n) => document.getElementById("step-counter").dataset.step === String(n), {}, steps);
    const allA = () => page.$$eval("#step-matrix tbody tr", (rows) => rows.some((row) =>
      [...row.querySelectorAll("td")].every((td) => td.textContent.trim() === "a")));
    assert.equal(await allA(), true);
    await page.click("#step-prev");
    await page.waitForFunction((n) => document.getElementById("step-counter").dataset.step === String(n - 1), {},
        steps);
    assert.equal(await allA(), false);
    assert.match(await page.$eval("#step-rule", (r) => r.textContent), /↠/);
    assert.deepEqual(page.errors, []);
  });

  test("a student's 4NF answer is judged with a witness", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B,C,D\n\nA->>B,C\nD->C\n"));
    for (const [answer, valid, reason] of [
      ["A,B,C\nA,D", "false", "not-4nf"],
      ["A,B,C,D", "false", "not-4nf"],
      ["A,B\nC,D\nA,D", "true", ""],
      ["A,B\nC,D", "false", "lossy"],
    ]) {
      const feedback = await checkDesignAnswer(page, "4nf", answer);
      assert.deepEqual({ valid: feedback.valid, reason: feedback.reason }, { valid, reason }, answer);
    }
    assert.deepEqual(page.errors, []);
  });

  test("the exercise asks the verdict under both kinds and shows an added row without a question", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    await openWith(page, chromium.base, COURSE);
    await settled(page);
    assert.equal(await attribute(page, "#verdict", "data-verdict"), null);
    await page.click("#predict-lossless");
    await settled(page);
    assert.equal(await page.$eval("#exercise-feedback", (f) => f.dataset.correct), "true");
    await page.$eval("#step-next", (b) => b.scrollIntoView({ block: "center" }));
    await page.click("#step-next");
    await settled(page);
    // The first step adds a row: shown at once, nothing to answer.
    assert.equal(await page.$eval("#exercise-question", (q) => q.hidden), true);
    assert.equal(await attribute(page, "#step-counter", "data-step"), "1");
    assert.equal(await page.$$eval("#step-matrix tr.added-row", (rows) => rows.length), 1);
    assert.deepEqual(page.errors, []);
  });

  test("a star too large to chase: lossless from the rows' a's, no stepper, and its 4NF decomposition runs", async () => {
    const page = await freshPage(chromium.browser);
    const names = ["B", "C", "D", "E", "F", "G", "H", "I"];
    const whole = names.map((n) => "A->>" + n).join("\n");
    await openWith(page, chromium.base, Buffer.from("A," + names.join(",") + "\n\n" + whole + "\n"));
    // One schema of every name: trivially lossless; its 4NF decomposition
    // is the star, whose chase is too large to show.
    assert.deepEqual(await json(page, "#fourth-nf", "data-schemas"), names.map((n) => ["A", n]));
    await clickAndWaitForRun(page, "button[data-load-design='4nf']");
    assert.equal(await attribute(page, "#verdict", "data-verdict"), "lossless");
    assert.equal(await page.$eval("#stepper", (s) => s.hidden), true);
    assert.match(await page.$eval("#verdict-explanation", (e) => e.textContent), /step of the chase|lépése/);
    assert.deepEqual(page.errors, []);
  });
});
