// The exercise beyond the chase: the sheet's questions take whole answers
// (every lost dependency, every key, each schema's form) and judge them
// whole, and before the prediction nothing in the page tells the verdict.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

async function exercisePage() {
  const page = await freshPage(chromium.browser, { language: "en" });
  await openWith(page, chromium.base, Buffer.from("A\n"));
  await page.click("#exercise");
  return page;
}

const feedback = (page, id) => page.$eval(id, (f) => ({ correct: f.dataset.correct, text: f.textContent }));

async function answerKeys(page, typed) {
  await page.$eval("#keys-answer", (input, value) => { input.value = value; }, typed);
  await page.click("#keys-submit");
  return feedback(page, "#keys-feedback");
}

describe("the sheet's questions", () => {
  // Each case: the input, the dependencies checked as lost (null: the
  // decomposition preserves), the keys typed, each schema's form chosen,
  // and what the page must say.
  for (const [label, input, lost, keys, forms, expected] of [
    ["two lost dependencies, half of them checked", "A,B\nC,D\n\nA->C\nB->D\nA->B\n", [1], "A", ["bcnf", "bcnf"],
      { lost: "false", lostText: /Lost but not checked: 2/, keys: "true", forms: "true" }],
    ["two lost dependencies and a kept one checked", "A,B\nC,D\n\nA->C\nB->D\nA->B\n", [1, 2, 3], "A",
      ["bcnf", "bcnf"], { lost: "false", lostText: /Kept but checked: 3/, keys: "true", forms: "true" }],
    ["several keys, one missing", "A,B,C\n\nA->B\nB->C\nC->A\n", null, "A; B", ["bcnf"],
      { keys: "false", keysText: /Missing key: C\./, forms: "true" }],
    ["several keys, a superkey among them", "A,B,C\n\nA->B\nB->C\nC->A\n", null, "AB; B; C; A", ["bcnf"],
      { keys: "false", keysText: /AB is a superkey but not minimal: it holds the key A\./, forms: "true" }],
    ["several keys, all of them run together", "A,B,C\n\nA->B\nB->C\nC->A\n", null, "C;B;A", ["bcnf"],
      { keys: "true", forms: "true" }],
    ["3NF but not BCNF, answered BCNF", "Street,City,Zip\n\nStreet,City->Zip\nZip->City\n", null,
      "Street, City; Street, Zip", ["bcnf"],
      { keys: "true", forms: "false", formsText: /R1: 3NF\. BCNF: no — \{Zip\} → City/ }],
    ["not in 2NF, a set that is no key", "A,B,C,D\n\nA,B->C\nB->D\n", null, "A", ["none"],
      { keys: "false", keysText: /A is no key: A⁺ = A\. Missing key: AB/, forms: "true" }],
  ]) {
    test(label, async () => {
      const page = await exercisePage();
      await openWith(page, chromium.base, Buffer.from(input));
      await page.click(`#sheet-exercise button[data-preserving-answer='${lost === null}']`);
      assert.equal((await feedback(page, "#sheet-feedback")).correct, "true");
      if (lost !== null) {
        for (const n of lost) await page.click(`#lost-answer input[type='checkbox'][data-dependency='${n}']`);
        await page.click("#lost-submit");
        const got = await feedback(page, "#lost-feedback");
        assert.equal(got.correct, expected.lost);
        if (expected.lostText) assert.match(got.text, expected.lostText);
      }
      assert.equal(await page.$("#keys[data-keys]"), null, "the keys wait for their answer");
      const gotKeys = await answerKeys(page, keys);
      assert.equal(gotKeys.correct, expected.keys, gotKeys.text);
      if (expected.keysText) assert.match(gotKeys.text, expected.keysText);
      assert.ok(await page.$("#keys[data-keys]"));
      assert.equal(await page.$("#normal-forms [data-bcnf]"), null, "the forms wait for their answer");
      for (const [i, form] of forms.entries()) {
        await page.select(`#nf-answer select[data-component='${i + 1}']`, form);
      }
      await page.click("#nf-submit");
      const gotForms = await feedback(page, "#nf-feedback");
      assert.equal(gotForms.correct, expected.forms, gotForms.text);
      if (expected.formsText) assert.match(gotForms.text, expected.formsText);
      assert.ok(await page.$("#normal-forms [data-bcnf]"));
      assert.deepEqual(page.errors, []);
    });
  }

  test("only multivalued dependencies: no preservation question, and 4NF among the forms", async () => {
    const page = await exercisePage();
    await openWith(page, chromium.base, Buffer.from("A,B\nA,C\n\nA->>B\n"));
    assert.equal(await page.$("#sheet-exercise button[data-preserving-answer]"), null);
    assert.equal((await answerKeys(page, "ABC")).correct, "true");
    const values = await page.$$eval("#nf-answer select[data-component='1'] option", (os) => os.map((o) => o.value));
    assert.deepEqual(values, ["4nf", "bcnf", "3nf", "2nf", "none"]);
    for (const i of [1, 2]) await page.select(`#nf-answer select[data-component='${i}']`, "4nf");
    await page.click("#nf-submit");
    assert.equal((await feedback(page, "#nf-feedback")).correct, "true");
    assert.deepEqual(page.errors, []);
  });

  test("a name that is none keeps the keys' question open, and every answer counts in the score", async () => {
    const page = await exercisePage();
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B\nB->C\nC->A\n"));
    await page.click("#sheet-exercise button[data-preserving-answer='true']");
    const got = await answerKeys(page, "A; Q");
    assert.equal(got.correct, undefined);
    assert.match(got.text, /Q/);
    assert.equal(await page.$eval("#keys-answer", (i) => i.disabled), false);
    assert.equal((await answerKeys(page, "A; B; C")).correct, "true");
    assert.match(await page.$eval("#exercise-score", (s) => s.textContent), /2 \/ 2/);
    await page.select("#nf-answer select[data-component='1']", "3nf");
    await page.click("#nf-submit");
    await page.click("#predict-lossless");
    assert.match(await page.$eval("#exercise-score", (s) => s.textContent), /2 \/ 3/);
    // The worked solution says which answers were wrong.
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const solution = await page.$eval("#worked-solution", (s) => s.textContent);
    assert.match(solution, /Answers in the exercise/);
    assert.match(solution, /Keys: right/);
    assert.match(solution, /Normal forms: wrong/);
    assert.match(solution, /Prediction \(lossless or not\): right/);
    assert.match(solution, /Dependency preservation, keys/);
    assert.deepEqual(page.errors, []);
  });
});

describe("the sheet's questions by keyboard", () => {
  test("Space checks, Enter answers, the select takes the arrow keys", async () => {
    const page = await exercisePage();
    await openWith(page, chromium.base, Buffer.from("A,B\nC,D\n\nA->C\nB->D\nA->B\n"));
    await page.focus("#sheet-exercise button[data-preserving-answer='false']");
    await page.keyboard.press("Enter");
    await page.focus("#lost-answer input[data-dependency='1']");
    await page.keyboard.press(" ");
    await page.keyboard.press("Tab");
    await page.keyboard.press(" ");
    await page.focus("#lost-submit");
    await page.keyboard.press("Enter");
    assert.equal((await feedback(page, "#lost-feedback")).correct, "true");
    await page.focus("#keys-answer");
    await page.keyboard.type("A");
    await page.keyboard.press("Enter");
    assert.equal((await feedback(page, "#keys-feedback")).correct, "true");
    await page.focus("#nf-answer select[data-component='2']");
    await page.keyboard.press("ArrowDown");
    await page.focus("#nf-submit");
    await page.keyboard.press("Enter");
    const got = await feedback(page, "#nf-feedback");
    assert.equal(got.correct, "false");
    assert.match(got.text, /^R2: BCNF/m);
    assert.deepEqual(page.errors, []);
  });
});

describe("before the prediction", () => {
  test("nothing in the page tells the verdict: no attribute, no hidden text, no download", async () => {
    const page = await exercisePage();
    for (const input of ["A,B\nB,C\n\nB->C\n", "A,B\nC,D\n\nA->C\n"]) {
      await openWith(page, chromium.base, Buffer.from(input));
      const leaks = await page.evaluate(() => {
        const out = [];
        if (document.querySelector("[data-verdict]")) out.push("a data-verdict attribute");
        for (const id of ["verdict", "verdict-explanation", "verdict-early", "transcript", "binary-test",
          "derivation", "repair", "counterexample-body"]) {
          const node = document.getElementById(id);
          if (node && node.textContent.trim() !== "") out.push("text in #" + id);
        }
        for (const id of ["download-transcript", "download-output"]) {
          if (!document.getElementById(id).hidden) out.push("#" + id + " offered");
        }
        // Every attribute, and the text outside the prediction's question.
        // The page's own words (the examples' names, the prediction's
        // buttons, the targets a new exercise can be made for) are no
        // verdict.
        for (const element of document.querySelectorAll("body *")) {
          if (element.closest("#exercise-predict, #example, #generate-target")) continue;
          for (const attribute of element.attributes) {
            if (attribute.name === "data-text") continue;
            if (/lossless|lossy|vesztes/i.test(attribute.value)) out.push(attribute.name + "=" + attribute.value);
          }
        }
        const body = document.body.cloneNode(true);
        for (const node of body.querySelectorAll("#exercise-predict, #generate-target, [data-text], script, template")) node.remove();
        if (/not lossless|is lossless|vesztesegmentes/i.test(body.textContent)) out.push("the verdict in the text");
        return out;
      });
      assert.deepEqual(leaks, [], input);
    }
    // The prediction made, the next thing to do is Next.
    await page.click("#predict-lossy");
    assert.equal(await page.evaluate(() => document.activeElement.id), "step-next");
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossy");
    // The sheet's questions are not answered yet: the worked solution
    // leaves their answers out.
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const solution = await page.$eval("#worked-solution", (s) => s.textContent);
    assert.doesNotMatch(solution, /Dependency preservation, keys|Minimal cover/);
    assert.match(solution, /Answers in the exercise/);
    assert.deepEqual(page.errors, []);
  });
});
