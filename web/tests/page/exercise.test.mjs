// The exercise: the verdict and all that tells it wait for a prediction;
// each equate step is asked about before it is shown, and judged; pass
// ends are not asked; the score counts.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { accessibilityViolations, freshPage, openWith, startBrowser, step } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const correct = (page) => page.$eval("#exercise-feedback", (f) => f.dataset.correct);

describe("the exercise", () => {
  test("lossless: a wrong prediction, the right cell, a pass end, nothing changes", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    // B->C changes row 1, column C; pass 2 changes nothing.
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    assert.ok(await page.$eval("#verdict", (v) => v.hidden && v.dataset.verdict === "lossless"));
    assert.ok(await page.$eval("#derivation-section", (s) => s.hidden));
    await page.click("#predict-lossy");
    assert.equal(await correct(page), "false");
    assert.equal(await page.$eval("#verdict", (v) => v.hidden), false);
    await page.click("#step-next");
    assert.equal(await page.$eval("#exercise-question", (q) => q.hidden), false);
    assert.equal(await step(page), 0, "the step is not shown yet");
    await page.click("#exercise-hint");
    assert.ok((await page.$eval("#exercise-hint-text", (h) => h.textContent)).includes("B → C"));
    await page.click("#step-matrix td[data-row='1'][data-col='3']");
    assert.equal(await correct(page), "true");
    assert.equal(await step(page), 1);
    assert.ok(await page.$("#step-matrix td.changed[data-row='1'][data-col='3']"));
    await page.click("#step-next");
    assert.equal(await step(page), 2, "a pass end is not asked about");
    await page.click("#step-next");
    await page.click("#exercise-none");
    assert.equal(await correct(page), "true");
    assert.ok((await page.$eval("#exercise-score", (s) => s.textContent)).includes("2"));
    assert.deepEqual(page.errors, []);
  });

  test("lossy, changes only: a wrong cell, then the right verdict and the counterexample", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    await page.click("#changes-only");
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\nA,D\n\nA->D\n"));
    assert.ok(await page.$eval("#verdict", (v) => v.hidden));
    assert.ok(await page.$eval("#counterexample-section", (c) => c.hidden));
    assert.ok(await page.$eval("#repair-section", (c) => c.hidden));
    await page.click("#step-next");
    await page.click("#step-matrix td[data-row='2'][data-col='1']");
    assert.equal(await correct(page), "false");
    assert.ok(await page.$("#step-matrix td.changed[data-row='1'][data-col='4']"), "what was expected is marked");
    await page.click("#predict-lossy");
    assert.equal(await correct(page), "true");
    assert.equal(await page.$eval("#counterexample-section", (c) => c.hidden), false);
    await page.evaluate(() => { document.getElementById("transcript-block").open = true; });
    assert.deepEqual(await accessibilityViolations(page), []);
  });

  test("switched off, the verdict shows again", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    assert.ok(await page.$eval("#verdict", (v) => v.hidden));
    await page.click("#exercise");
    assert.equal(await page.$eval("#verdict", (v) => v.hidden), false);
    assert.equal(await page.$eval("#derivation-section", (s) => s.hidden), false);
  });
});
