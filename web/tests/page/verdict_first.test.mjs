// The verdict comes first: on an input whose steps take long, the fast
// verdict shows while they are built, and Stop still ends the run at once.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";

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
