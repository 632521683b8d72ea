// The verdict comes first: on an input whose steps take long, the fast
// verdict shows while they are built, and Stop still ends the run at once.
// Each later part is drawn as it comes: the sheet while 4NF is still to
// come.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { freshPage, openWith, runs, setInput, startBrowser, waitForRuns } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

// 3,000 schemas over 200 names, each holding N0, with steps that each
// rewrite a 3,000-row column. With 40 dependencies N0 determines every name
// and row 1 ends all a; with 39 the last four names stay undetermined and
// no row does.
function heavy(lossless) {
  const names = Array.from({ length: 200 }, (_, i) => "N" + i);
  const schemas = Array.from({ length: 3000 }, (_, i) => "N0," + names[1 + (i % 199)]);
  const deps = Array.from({ length: lossless ? 40 : 39 },
      (_, d) => "N0->" + names.slice(1 + d * 5, 6 + d * 5).join(","));
  return Buffer.from(schemas.join("\n") + "\n\n" + deps.join("\n") + "\n");
}

describe("the verdict first", () => {
  for (const lossless of [true, false]) {
    test(`a long ${lossless ? "lossless" : "lossy"} run shows its verdict before its steps`, async () => {
      const page = await freshPage(chromium.browser);
      await openWith(page, chromium.base, Buffer.from("A\n"));
      await page.evaluate(() => { location.hash = ""; });
      await page.$eval("#input", (box, text) => {
        box.value = text;
        box.dispatchEvent(new Event("input"));
      }, heavy(lossless).toString());
      await page.click("#run");
      await page.waitForSelector("#verdict-early:not([hidden])", { timeout: 30000 });
      assert.equal(await page.$eval("#verdict-early", (v) => v.dataset.verdict), lossless ? "lossless" : "lossy");
      assert.equal(await page.$eval("#stop", (s) => s.hidden), false, "the steps are still being built");
      await page.click("#stop");
      assert.equal(await page.$eval("#verdict-early", (v) => v.hidden), true);
      assert.equal(await page.$eval("#stop", (s) => s.hidden), true);
      assert.deepEqual(page.errors, []);
    });
  }
});

// Keeps the worker's replies of the types in `window.held` from the page
// until `window.release()`: a part that takes the worker long, made so at
// will.
function holdReplies() {
  const Real = window.Worker;
  window.held = [];
  const waiting = [];
  window.release = () => {
    window.held = [];
    waiting.splice(0).forEach((deliver) => deliver());
  };
  window.Worker = class extends Real {
    set onmessage(handler) {
      super.onmessage = (event) => {
        if (window.held.includes(event.data.type)) waiting.push(() => handler(event));
        else handler(event);
      };
    }
  };
}

describe("each part as it comes", () => {
  test("the sheet is drawn while 4NF under both kinds is still to come", async () => {
    const page = await freshPage(chromium.browser);
    await page.evaluateOnNewDocument(holdReplies);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    const before = await runs(page);
    await page.evaluate(() => { window.held = ["fourth", "done"]; });
    await setInput(page, "A,B,C\nA,D\n\nA->>B,C\nD->C\n");
    await page.click("#run");
    const row = (i) => `#normal-forms [data-component='${i}']`;
    await page.waitForSelector(row(2));
    const shown = await page.evaluate(() => ({
      stage: document.body.dataset.stage,
      pending: !document.getElementById("analysis-pending").hidden,
      forms: [...document.querySelectorAll("#normal-forms [data-component]")].map((r) => r.getAttribute("data-4nf")),
      fourth: document.getElementById("fourth-nf").textContent,
    }));
    assert.deepEqual(shown.forms, [null, null, null], "no 4NF yet");
    assert.equal(shown.pending, true);
    assert.notEqual(shown.stage, "done");
    assert.match(shown.fourth, /computing/);
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossless");
    await page.evaluate(() => window.release());
    await waitForRuns(page, before);
    assert.deepEqual(await page.$$eval("#normal-forms [data-component]", (rows) =>
      rows.map((r) => r.getAttribute("data-4nf"))), ["false", "false", "true"]);
    assert.equal(await page.$eval("#analysis-pending", (p) => p.hidden), true);
    assert.doesNotMatch(await page.$eval("#fourth-nf", (f) => f.textContent), /computing/);
    assert.deepEqual(page.errors, []);
  });
});
