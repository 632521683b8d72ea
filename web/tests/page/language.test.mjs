// The language: Hungarian to a Hungarian browser, English otherwise, and
// the switch rewords the page and the shown result.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

describe("the language", () => {
  for (const [language, expected] of [["hu-HU", "hu"], ["en-US", "en"]]) {
    test(language + ": the browser's language, then the switch", async () => {
      const page = await freshPage(chromium.browser, { language });
      await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
      assert.equal(await page.evaluate(() => document.documentElement.lang), expected);
      const before = await page.$eval("#verdict", (v) => v.textContent);
      const steps = await page.$eval("#step-description", (d) => d.textContent);
      await page.click("#lang");
      const after = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        verdict: document.getElementById("verdict").textContent,
        run: document.getElementById("run").textContent,
        steps: document.getElementById("step-description").textContent,
      }));
      assert.notEqual(after.lang, expected);
      assert.notEqual(after.verdict, before);
      assert.notEqual(after.steps, steps);
      assert.equal(after.run, after.lang === "hu" ? "Futtatás" : "Run");
      assert.deepEqual(page.errors, []);
    });
  }
});
