// The exercise: nothing tells the verdict before the prediction; each
// equate step is asked about by its dependency and rows, and the answer is
// right only when every changing cell is marked and the new value chosen;
// it works by mouse and by keyboard, with the focus where the next action
// is, and ends with the steps answered wrongly.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { accessibilityViolations, freshPage, openWith, startBrowser, step } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

// Once every panel shows the latest change (a change draws the panels in
// slices, the later ones in tasks of their own).
const settled = (page) => page.waitForFunction(() => !document.body.dataset.drawing);
const correct = async (page) => {
  await settled(page);
  return page.$eval("#exercise-feedback", (f) => f.dataset.correct);
};
const focused = async (page) => {
  await settled(page);
  return page.evaluate(() => {
    const a = document.activeElement;
    return a.id || (a.dataset.row ? "cell " + a.dataset.row + "," + a.dataset.col : a.tagName);
  });
};
// A click where the page stands still: a panel drawn a slice later, or a
// block laid out only as it comes into view, can move what is below it.
// The target is brought into view first, and clicked two frames later.
const click = async (page, selector) => {
  await settled(page);
  await page.$eval(selector, (e) => e.scrollIntoView({ block: "center" }));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.click(selector);
};
const question = async (page) => {
  await settled(page);
  return page.$eval("#exercise-question", (q) =>
    (q.hidden ? null : { dependency: q.dataset.dependency, rows: q.dataset.rows }));
};
const cell = (r, c) => `#step-matrix td[data-row='${r}'][data-col='${c}']`;

async function exerciseOn(page, input) {
  await openWith(page, chromium.base, Buffer.from("A\n"));
  await page.click("#exercise");
  await openWith(page, chromium.base, Buffer.from(input));
  await settled(page);
}

// Whether anything on the page tells the verdict.
async function verdictShown(page) {
  return page.evaluate(() => {
    const shown = (id) => !document.getElementById(id).hidden;
    window.dispatchEvent(new Event("beforeprint"));
    return {
      verdict: shown("verdict") || shown("verdict-explanation"),
      derivation: shown("derivation-section"),
      repair: shown("repair-section"),
      counterexample: shown("counterexample-section"),
      lastButton: !document.getElementById("step-last").disabled,
      slider: !document.getElementById("step-slider").disabled,
      firstAllA: document.getElementById("step-counter").hasAttribute("data-first-all-a"),
      allARow: Boolean(document.querySelector("#step-matrix tr.zero-row, .all-a-note")),
      print: document.querySelectorAll("#worked-solution table").length > 0,
      latex: shown("download-latex") || shown("print-solution"),
    };
  });
}
const NOTHING = { verdict: false, derivation: false, repair: false, counterexample: false, lastButton: false,
  slider: false, firstAllA: false, allARow: false, print: false, latex: false };

describe("the exercise", () => {
  // Steps: 1 A->B on rows 1,2 changes (2,B) to a; 2 B->D on rows 1,2
  // changes (2,D) b2 to b1; 3 B->D on rows 1,3 changes (1,D) and (2,D) b1
  // to a, and row 2 is all a; 4, 5 change nothing; 6 ends pass 1.
  const LOSSLESS = "A,B\nA,C\nB,C,D\n\nA->B\nB->D\nC->D\n";

  test("lossless by mouse: whole answers right, half answers wrong, nothing told before the prediction", async () => {
    const page = await freshPage(chromium.browser);
    await exerciseOn(page, LOSSLESS);
    await page.click("#changes-only");
    assert.deepEqual(await verdictShown(page), NOTHING);
    await page.keyboard.press("End");
    await page.click("#step-last").catch(() => {});
    assert.equal(await step(page), 0, "no jump to the end");

    await click(page, "#step-next");
    // What the page shows, should the question not come.
    const shows = () => page.evaluate(() => JSON.stringify({ exercise: document.getElementById("exercise").checked,
      counter: document.getElementById("step-counter").textContent, active: document.activeElement.id,
      runs: document.body.dataset.runs, stage: document.body.dataset.stage, input: document.getElementById("input").value }));
    assert.deepEqual(await question(page), { dependency: "1", rows: "1,2" }, await shows());
    assert.equal(await step(page), 0, "the step is not shown yet");
    await page.click(cell(2, 2));
    assert.equal(await page.$eval(cell(2, 2), (td) => td.getAttribute("aria-pressed")), "true");
    await page.click(cell(1, 3));
    await page.click(cell(1, 3));
    assert.equal(await page.$eval(cell(1, 3), (td) => td.getAttribute("aria-pressed")), "false", "a second click unmarks");
    await page.select("#exercise-value", "0");
    await page.click("#exercise-submit");
    assert.equal(await correct(page), "true");
    assert.equal(await step(page), 1);
    assert.equal(await focused(page), "step-next");

    // The cells, but not the value.
    await click(page, "#step-next");
    assert.deepEqual(await question(page), { dependency: "2", rows: "1,2" });
    await page.click(cell(2, 4));
    await page.select("#exercise-value", "0");
    await page.click("#exercise-submit");
    assert.equal(await correct(page), "false");
    assert.match(await page.$eval("#exercise-feedback", (f) => f.textContent), /b1/);

    // One of the two cells that change.
    await click(page, "#step-next");
    assert.deepEqual(await question(page), { dependency: "2", rows: "1,3" });
    await click(page, "#step-next");
    assert.equal(await page.$eval("#exercise-pending", (p) => p.hidden), false, "Next with a question open says so");
    await page.click(cell(2, 4));
    await page.select("#exercise-value", "0");
    await page.click("#exercise-submit");
    assert.equal(await correct(page), "false");
    assert.ok(await page.$(`${cell(1, 4)}.changed`) && await page.$(`${cell(2, 4)}.changed`), "what changed is shown");
    assert.match(await page.$eval("#exercise-feedback", (f) => f.textContent), /1, 2/);

    while (await step(page) < await page.$eval("#step-counter", (c) => Number(c.dataset.steps))) {
      await click(page, "#step-next");
      if (await question(page)) await page.click("#exercise-none");
    }
    assert.deepEqual(await verdictShown(page), NOTHING, "not at the last position either");
    assert.deepEqual(await page.$$eval("#exercise-wrong li", (items) => items.map((i) => i.dataset.position)), ["2", "3"]);

    await page.click("#predict-lossless");
    assert.equal(await correct(page), "true");
    const shown = await verdictShown(page);
    assert.ok(shown.verdict && shown.derivation && shown.slider && shown.print && shown.latex);
    assert.equal(await page.$eval("#step-matrix tr.zero-row td", (td) => td.dataset.row), "2");
    assert.deepEqual(page.errors, []);
  });

  // Steps: 1 A->D on rows 1,2 changes (2,D) b2 to b1; 2 C->D on rows 2,3
  // changes (1,D) and (2,D) b1 to a; 3 ends pass 1; 4, 5 change nothing;
  // 6 ends pass 2.
  const LOSSY = "A,B\nA,C\nC,D\n\nA->D\nC->D\nB->C\n";

  test("lossy by keyboard: arrows, Space and Enter; the focus follows; the score is kept", async () => {
    const page = await freshPage(chromium.browser);
    await exerciseOn(page, LOSSY);
    assert.deepEqual(await verdictShown(page), NOTHING);
    await page.focus("#step-next");
    await page.keyboard.press("Enter");
    assert.deepEqual(await question(page), { dependency: "1", rows: "1,2" });
    assert.equal(await focused(page), "cell 1,1", "the question takes the focus");
    // A digit in the matrix chooses the value it numbers: 1 for b1.
    await page.keyboard.press("1");
    assert.equal(await page.$eval("#exercise-value", (v) => v.value), "1");
    assert.equal(await focused(page), "cell 1,1");
    for (const key of ["ArrowDown", "ArrowRight", "ArrowRight", "ArrowRight"]) await page.keyboard.press(key);
    assert.equal(await focused(page), "cell 2,4");
    await page.keyboard.press(" ");
    assert.equal(await page.$eval(cell(2, 4), (td) => td.getAttribute("aria-pressed")), "true");
    await page.keyboard.press("Enter");
    assert.equal(await correct(page), "true");
    assert.equal(await focused(page), "step-next");

    // Half: row 2 only, where rows 1 and 2 both change.
    await page.keyboard.press("Enter");
    assert.deepEqual(await question(page), { dependency: "2", rows: "2,3" });
    // V reaches the value list from the matrix, where a digit chooses too.
    await page.keyboard.press("v");
    assert.equal(await focused(page), "exercise-value");
    await page.keyboard.press("0");
    assert.equal(await page.$eval("#exercise-value", (v) => v.value), "0");
    await page.focus(cell(1, 1));
    for (const key of ["ArrowDown", "ArrowRight", "ArrowRight", "ArrowRight", " ", "Enter"]) await page.keyboard.press(key);
    assert.equal(await correct(page), "false");
    assert.equal(await focused(page), "step-next");

    await page.keyboard.press("Enter");
    assert.equal(await step(page), 3, "a pass end is not asked about");
    await page.keyboard.press("Enter");
    assert.deepEqual(await question(page), { dependency: "1", rows: "1,2" });
    await page.keyboard.press("Enter");
    assert.equal(await correct(page), "true", "Enter with nothing marked: nothing changes");
    await page.focus("#step-next");
    await page.keyboard.press("Enter");
    await page.focus(cell(1, 1));
    await page.keyboard.press(" ");
    // A cell marked and no value chosen: half an answer, refused.
    await page.keyboard.press("Enter");
    assert.equal(await page.$eval("#exercise-pending", (p) => p.hidden), false, "the note asks for the value");
    assert.ok(await page.$("#exercise-question:not([hidden])"), "the question stays");
    await page.select("#exercise-value", "0");
    await page.focus(cell(1, 1));
    await page.keyboard.press("Enter");
    assert.equal(await correct(page), "false", "a cell marked where nothing changes");
    await page.keyboard.press("Enter");
    assert.equal(await step(page), 6);
    assert.deepEqual(await verdictShown(page), NOTHING);
    assert.deepEqual(await page.$$eval("#exercise-wrong li", (items) => items.map((i) => i.dataset.position)), ["2", "5"]);

    await page.click("#predict-lossy");
    assert.equal(await correct(page), "true");
    assert.equal(await page.$eval("#counterexample-section", (c) => c.hidden), false);
    assert.match(await page.$eval("#exercise-score", (s) => s.textContent), /2 \/ 4/);
    await page.evaluate(() => { document.getElementById("transcript-block").open = true; });
    assert.deepEqual(await accessibilityViolations(page), []);

    // The same input again: its score from before.
    await openWith(page, chromium.base, Buffer.from("A,B\n"));
    await openWith(page, chromium.base, Buffer.from(LOSSY));
    assert.match(await page.$eval("#exercise-score", (s) => s.textContent), /2 \/ 4/);
    assert.deepEqual(page.errors, []);
  });

  // Marks `cells` ([row, column]) and submits with `value`, by mouse or by
  // keyboard (the arrows from the cell the question focuses, Space, Enter).
  async function answer(page, cells, value, how) {
    await page.select("#exercise-value", String(value));
    if (how === "mouse") {
      for (const [r, c] of cells) await page.click(cell(r, c));
      await page.click("#exercise-submit");
      return;
    }
    await page.focus("#step-matrix td[tabindex='0']");
    let [row, col] = [1, 1];
    for (const [r, c] of cells) {
      for (; row < r; ++row) await page.keyboard.press("ArrowDown");
      for (; row > r; --row) await page.keyboard.press("ArrowUp");
      for (; col < c; ++col) await page.keyboard.press("ArrowRight");
      for (; col > c; --col) await page.keyboard.press("ArrowLeft");
      await page.keyboard.press(" ");
    }
    await page.keyboard.press("Enter");
  }

  // Each walk: the question's dependency and rows, the cells marked, the
  // value, and the judgement.
  const WALKS = [
    [LOSSLESS, [["1", "1,2", [[2, 2]], 0, "true"], ["2", "1,2", [[2, 4]], 1, "true"],
      ["2", "1,3", [[1, 4]], 0, "false"]]],
    [LOSSY, [["1", "1,2", [[2, 4]], 1, "true"], ["2", "2,3", [[1, 4], [2, 4]], 0, "true"]]],
  ];
  for (const how of ["mouse", "keyboard"]) {
    test("both verdicts by " + how + ": whole answers right, half answers wrong", async () => {
      const page = await freshPage(chromium.browser);
      for (const [input, steps] of WALKS) {
        await exerciseOn(page, input);
        for (const [dependency, rows, cells, value, right] of steps) {
          await click(page, "#step-next");
          assert.deepEqual(await question(page), { dependency, rows });
          await answer(page, cells, value, how);
          assert.equal(await correct(page), right, input + " " + JSON.stringify(cells));
        }
        assert.deepEqual(await verdictShown(page), NOTHING);
        await page.click("#exercise");
      }
      assert.deepEqual(page.errors, []);
    });
  }

  test("switched off, the verdict shows again", async () => {
    const page = await freshPage(chromium.browser);
    await exerciseOn(page, "A,B\nB,C\n\nB->C\n");
    assert.ok(await page.$eval("#verdict", (v) => v.hidden));
    await page.click("#exercise");
    assert.equal(await page.$eval("#verdict", (v) => v.hidden), false);
    assert.equal(await page.$eval("#derivation-section", (s) => s.hidden), false);
    assert.equal(await page.$eval("#step-last", (b) => b.disabled), false);
  });
});

describe("the all-a row", () => {
  // B->A makes row 2 all a at step 1; B->C makes row 1 all a at step 2.
  test("the verdict, the stepper and the derivation name the first row to become all a", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->A\nB->C\n"));
    assert.match(await page.$eval("#verdict-explanation", (e) => e.textContent), /^A 2\. sor|^Row 2 /);
    assert.equal(await page.$eval("#derivation", (d) => d.dataset.positions), "1");
    for (const at of [1, 2, 3]) {
      await page.evaluate((p) => {
        const slider = document.getElementById("step-slider");
        slider.value = String(p);
        slider.dispatchEvent(new Event("input"));
      }, at);
      assert.equal(await page.$eval("#step-matrix tr.zero-row td", (td) => td.dataset.row), "2", "at " + at);
      assert.equal(await page.$$eval("#step-matrix tr.zero-row", (rows) => rows.length), 1);
    }
    // The symbol a is set apart from the article a.
    assert.ok(await page.$("#verdict-explanation var.symbol"));
  });
});
