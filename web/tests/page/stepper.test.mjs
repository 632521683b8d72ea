// The stepper: every position by Next up to the result matrix, the keys,
// the slider, the changes-only walk, a pass end's idle dependencies, and
// the first all-a position marked.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example, runNative, writeTemp } from "../support/native.mjs";
import { freshPage, openWith, startBrowser, step } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

async function setSlider(page, value) {
  await page.$eval("#step-slider", (s, v) => {
    s.value = String(v);
    s.dispatchEvent(new Event("input"));
  }, value);
}

describe("the stepper", () => {
  test("Next walks every position to the result matrix; keys and slider move", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
    assert.equal(steps, 16 + 27 + 2);
    assert.equal(await step(page), 0);
    for (let i = 1; i <= steps; ++i) {
      await page.click("#step-next");
      assert.equal(await step(page), i);
    }
    const shown = await page.$$eval("#step-matrix tbody tr", (rows) =>
      rows.map((row) => Array.from(row.cells).slice(1).map((c) => c.textContent).join(" ")));
    const lines = runNative(writeTemp(example("five_schemas.txt"))).console.toString("latin1").split("\n");
    const verdictAt = lines.lastIndexOf("vesztesegmentes");
    const finalRows = lines.slice(verdictAt - 6, verdictAt - 1).map((line) =>
      line.trim().split(" ").map((v) => (v === "0" ? "a" : "b" + v)).join(" "));
    assert.deepEqual(shown, finalRows);
    assert.ok(await page.$eval("#step-next", (b) => b.disabled));
    assert.ok((await page.$eval("#step-matrix", (m) => m.textContent)).includes("✓"));
    await page.focus("#step-counter");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await step(page), steps - 1);
    await page.keyboard.press("Home");
    assert.equal(await step(page), 0);
    await page.keyboard.press("End");
    assert.equal(await step(page), steps);
    await setSlider(page, 5);
    assert.equal(await step(page), 5);
    await page.focus("#step-matrix");
    await page.keyboard.press("ArrowLeft");
    assert.equal(await step(page), 5, "arrow keys in the table scroll it and do not step");
    assert.deepEqual(page.errors, []);
  });

  test("the first all-a position is marked, not before", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    const first = Number(await page.$eval("#step-counter", (c) => c.dataset.firstAllA));
    assert.ok(first > 0);
    await setSlider(page, first - 1);
    assert.equal(await page.$(".all-a-note"), null);
    await page.click("#step-next");
    assert.ok(await page.$(".all-a-note[data-first-all-a='here']"));
  });

  test("changes only: every position shows a change or a pass end", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    await page.click("#changes-only");
    const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
    let visited = 0;
    while (await step(page) < steps) {
      await page.click("#step-next");
      ++visited;
      const kind = await page.$eval("#step-description", (d) =>
        (d.querySelector("p.change") ? "change" : d.querySelector("p.pass-end") ? "end" : "other"));
      assert.notEqual(kind, "other", "position " + await step(page));
    }
    assert.ok(visited > 0 && visited < steps, visited + " of " + steps);
    await page.click("#step-prev");
    assert.ok(await step(page) < steps);
  });

  test("a pass end names the dependency that found no agreeing rows", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nA->C\n"));
    await page.click("#step-last");
    assert.ok((await page.$eval("#step-description", (d) => d.textContent)).includes("A → C"));
  });

  test("a run large enough for the page's limits still steps to its last position", async () => {
    const page = await freshPage(chromium.browser);
    const schemas = Array.from({ length: 110 }, (_, i) => "K,X" + (i + 1) + ",Y" + (i + 1));
    schemas[0] += ",Z";
    await openWith(page, chromium.base, Buffer.from(schemas.join("\n") + "\n\nK->Z\nK->X1\n"));
    const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
    await page.click("#step-last");
    assert.equal(await step(page), steps);
    assert.ok(await page.$eval("#step-next", (b) => b.disabled));
  });
});
