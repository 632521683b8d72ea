// The design section: the minimal cover's steps, the 3NF synthesis, the
// BCNF split tree, 2NF in the normal-form table, the buttons that run a
// decomposition, and a student's own answer judged by its properties.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example } from "../support/native.mjs";
import {
  accessibilityViolations, checkDesignAnswer, clickAndWaitForRun, freshPage, openWith, startBrowser,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

// R(A,B,C,D,E): A -> B,C is split, B is extraneous in A,B -> C, which then
// duplicates A -> C; C -> D -> E is a transitive chain.
const CHAIN = Buffer.from("A,B,C,D,E\n\nA,B->C\nC->D\nD->E\nA->B,C\n");
const json = (page, selector, name) => page.$eval(selector, (e, n) => JSON.parse(e.getAttribute(n)), name);
const fd = (lhs, rhs) => ({ lhs: [...lhs], rhs: [...rhs] });

describe("the design section", () => {
  test("a chain: the cover's steps, the synthesis, the BCNF tree and what it keeps", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, CHAIN);
    assert.equal(await page.$eval("#design-section", (s) => s.hidden), false);
    assert.deepEqual(await json(page, "#cover", "data-cover"),
        [fd("A", "C"), fd("C", "D"), fd("D", "E"), fd("A", "B")]);
    assert.deepEqual(await json(page, "#cover", "data-canonical"), [fd("A", "BC"), fd("C", "D"), fd("D", "E")]);
    assert.deepEqual(await page.$$eval("#cover [data-step]", (all) => all.map((e) => e.dataset.step + e.dataset.kind)),
        ["1split", "2extraneous", "3duplicate"]);
    assert.deepEqual(await json(page, "#synthesis", "data-schemas"), [["A", "B", "C"], ["C", "D"], ["D", "E"]]);
    assert.deepEqual(await json(page, "#bcnf-decomposition", "data-schemas"),
        [["D", "E"], ["C", "D"], ["A", "B", "C"]]);
    assert.deepEqual(await json(page, "#bcnf-decomposition", "data-lost"), []);
    assert.deepEqual(await accessibilityViolations(page), []);
    assert.deepEqual(page.errors, []);
  });

  test("2NF in the normal-form table, with a partial dependency as the witness", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B,C,D\nB,D\n\nA,B->C\nB->D\n"));
    const whole = "#normal-forms [data-component='0']";
    assert.equal(await page.$eval(whole, (r) => r.dataset["2nf"]), "false");
    assert.deepEqual(await json(page, whole, "data-2nf-witness"), fd("B", "D"));
    assert.equal(await page.$eval("#normal-forms [data-component='2']", (r) => r.dataset["2nf"]), "true");
    assert.match(await page.$eval(whole, (r) => r.textContent), /2NF/);
  });

  test("the BCNF decomposition that loses a dependency says which, and both buttons run theirs", async () => {
    const page = await freshPage(chromium.browser);
    // Street, City -> Zip and Zip -> City: BCNF must lose the first.
    await openWith(page, chromium.base, Buffer.from("Street,City,Zip\n\nStreet,City->Zip\nZip->City\n"));
    assert.deepEqual(await json(page, "#bcnf-decomposition", "data-lost"), [fd(["Street", "City"], ["Zip"])]);
    for (const kind of ["bcnf", "synthesis"]) {
      const schemas = await json(page, kind === "bcnf" ? "#bcnf-decomposition" : "#synthesis", "data-schemas");
      await clickAndWaitForRun(page, `button[data-load-design='${kind}']`);
      assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossless", kind);
      const input = await page.$eval("#input", (i) => i.value);
      assert.equal(input, schemas.map((s) => s.join(",")).join("\n") + "\n\nStreet,City->Zip\nZip->City\n", kind);
      await openWith(page, chromium.base, Buffer.from("Street,City,Zip\n\nStreet,City->Zip\nZip->City\n"));
    }
    assert.deepEqual(page.errors, []);
  });

  test("a student's answer is judged by its properties, with the defect and a witness", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, CHAIN);
    for (const [task, answer, valid, reason, witness] of [
      ["cover", "A->B\nA->C\nC->D\nD->E", "true", "", /Right/],
      // Another order and run together: still right.
      ["cover", "D->E\nC->D\nA->C\nA->B", "true", "", /Right/],
      ["cover", "AB->C\nA->B\nC->D\nD->E", "false", "not-minimal", /B/],
      ["cover", "A->B\nA->C\nC->D\nD->E\nA->E", "false", "not-minimal", /A → E/],
      ["cover", "A->B\nC->D\nD->E", "false", "not-equivalent", /A.* → C/],
      ["cover", "A->B\nA->C\nC->D\nD->E\nE->A", "false", "not-equivalent", /E → A/],
      ["3nf", "A,B,C\nC,D\nD,E", "true", "", /Right/],
      ["3nf", "A,B,C\nC,D,E", "false", "not-3nf", /D → E/],
      ["3nf", "A,B,C\nD,E", "false", "lossy", /all-a/],
      ["3nf", "A,B,C\nC,D", "false", "not-covering", /E/],
      ["bcnf", "D,E\nC,D\nA,B,C", "true", "", /Right/],
      ["bcnf", "A,B,C,D,E", "false", "not-bcnf", /C → D/],
      ["bcnf", "A,B,C\nQ", "false", "unreadable", /Q/],
      ["cover", "A B", "false", "unreadable", /line 1|Line 1/],
      // As textbooks write them: the same judgement as one a line.
      ["bcnf", "DE, CD, ABC", "true", "", /Right/],
      ["bcnf", "{D,E}, {C,D}, {A,B,C}", "true", "", /Right/],
      ["bcnf", "ρ = (R1(D,E), R2(C,D), R3(A,B,C))", "true", "", /Right/],
      ["3nf", "ABC, CDE", "false", "not-3nf", /D → E, D is not a superkey, and E is in no key/],
      ["cover", "A→B, A→C, C→D, D→E", "true", "", /Right/],
      ["cover", "{A}→{B}\nA ⇒ C\nC=>D\nD->E", "true", "", /Right/],
      ["bcnf", "AB, C", "false", "unreadable", /Two groups on line 1/],
    ]) {
      const got = await checkDesignAnswer(page, task, answer);
      assert.equal(got.valid + " " + got.reason, valid + " " + reason, task + ": " + answer);
      assert.match(got.text, witness, task + ": " + answer);
      assert.equal(got.text[0], valid === "true" ? "✓" : "✗", task + ": " + answer);
    }
    assert.deepEqual(page.errors, []);
  });

  test("a judged answer loads as the input", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, CHAIN);
    await checkDesignAnswer(page, "3nf", "ABC, CDE");
    await clickAndWaitForRun(page, "#design-load-answer");
    assert.match(await page.$eval("#input", (b) => b.value), /^A,B,C\nC,D,E\n\n/);
    assert.deepEqual(page.errors, []);
  });

  test("a 3NF answer that loses a dependency is not preserving", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("Street,City,Zip\n\nStreet,City->Zip\nZip->City\n"));
    const got = await checkDesignAnswer(page, "3nf", "Street,Zip\nCity,Zip");
    assert.equal(got.valid + " " + got.reason, "false not-preserving");
    assert.match(got.text, /Street,City → Zip/);
  });

  test("in the exercise, each part of the page's answer waits for the student's own", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    await openWith(page, chromium.base, CHAIN);
    const said = () => page.$$eval("#cover, #synthesis, #bcnf-decomposition", (all) => all.map((e) =>
      e.hasAttribute("data-cover") || e.hasAttribute("data-schemas")));
    assert.deepEqual(await said(), [false, false, false]);
    await page.click("#sheet-exercise button[data-preserving-answer='true']");
    await page.type("#keys-answer", "A");
    await page.click("#keys-submit");
    await page.select("#nf-answer select[data-component='1']", "2nf");
    await page.click("#nf-submit");
    assert.equal(await page.$eval("#nf-feedback", (f) => f.dataset.correct), "true");
    assert.deepEqual(await said(), [false, false, false], "nothing before the student's answer");
    // A wrong answer is an answer: the page's own shows after it.
    assert.equal((await checkDesignAnswer(page, "cover", "A->B")).valid, "false");
    assert.deepEqual(await said(), [true, false, false]);
    assert.equal((await checkDesignAnswer(page, "bcnf", "D,E\nC,D\nA,B,C")).valid, "true");
    assert.deepEqual(await said(), [true, false, true]);
    assert.equal(await page.$eval("button[data-load-design='synthesis']", (b) => b.hidden), true);
    assert.deepEqual(page.errors, []);
  });

  test("every example shows the section with a cover and both decompositions", async () => {
    const page = await freshPage(chromium.browser);
    for (const name of ["two_schemas.txt", "five_schemas.txt", "employees_lossy.txt", "no_dependencies.txt"]) {
      await openWith(page, chromium.base, example(name));
      assert.equal(await page.$eval("#design-section", (s) => s.hidden), false, name);
      assert.ok(Array.isArray(await json(page, "#cover", "data-cover")), name);
      assert.ok((await json(page, "#synthesis", "data-schemas")).length >= 1, name);
      assert.ok((await json(page, "#bcnf-decomposition", "data-schemas")).length >= 1, name);
    }
    assert.deepEqual(page.errors, []);
  });
});
