// The page as a whole: no serious accessibility violation on a lossy and a
// lossless example, and a phone's narrow screen keeps the values in view.
import assert from "node:assert/strict";
import path from "node:path";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import { example } from "../support/native.mjs";
import { accessibilityViolations, freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const screenshots = process.env.FELBONTO_SCREENSHOTS;

describe("layout", () => {
  for (const name of ["employees_lossy.txt", "five_schemas.txt"]) {
    test(name + ": accessibility", async () => {
      const page = await freshPage(chromium.browser);
      await openWith(page, chromium.base, example(name));
      await page.evaluate(() => { document.getElementById("transcript-block").open = true; });
      assert.deepEqual(await accessibilityViolations(page), []);
      if (screenshots) {
        fs.mkdirSync(screenshots, { recursive: true });
        await page.screenshot({ path: path.join(screenshots, name.replace(/\.txt$/, ".png")), fullPage: true });
      }
    });
  }

  test("375 × 667: a qualified verdict and its reason are on the first screen", async () => {
    const page = await freshPage(chromium.browser, { width: 375, height: 667, language: "en" });
    await openWith(page, chromium.base, Buffer.from("R(A,B,C,D)\nA,B\nB,C\n\nA->B\n"));
    const bottoms = await page.evaluate(() => ["verdict", "verdict-qualified"].map((id) =>
      document.getElementById(id).getBoundingClientRect().bottom));
    for (const bottom of bottoms) assert.ok(bottom <= 667, "ends at " + bottom);
    // Every normal form of every relation within the screen's width.
    await openWith(page, chromium.base, Buffer.from("Street,City,Zip\nZip,City\n\nStreet,City->Zip\nZip->City\n"));
    const rights = await page.$$eval("#normal-forms td", (cells) => cells.map((c) => c.getBoundingClientRect().right));
    assert.ok(rights.length >= 15 && rights.every((r) => r <= 375), JSON.stringify(rights));
  });

  test("390 px: long schema labels leave the first value column on screen; 360 px: no sideways scroll", async () => {
    const page = await freshPage(chromium.browser, { width: 390, height: 844 });
    await openWith(page, chromium.base,
        Buffer.from("Hallgato_azonosito,Kurzus_megnevezese,Oktato_teljes_neve\nKurzus_megnevezese,Terem\n\n"));
    const right = await page.$eval("#start tbody tr td", (td) => td.getBoundingClientRect().right);
    assert.ok(right <= 390, "ends at " + right);
    await page.setViewport({ width: 360, height: 740 });
    await openWith(page, chromium.base, example("employees_lossy.txt"));
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 360);
  });

  test("390 px: a step far to the right scrolls its cell into view beside the row labels, which stay readable", async () => {
    const page = await freshPage(chromium.browser, { width: 390, height: 844 });
    const names = Array.from({ length: 12 }, (_, i) => "Attribute_" + (i + 1));
    // Rows 1 and 2 agree on Attribute_1; the last column changes in row 2.
    await openWith(page, chromium.base, Buffer.from(names.slice(0, 12).join(",") + "\n" +
        names.slice(0, 11).join(",") + "\n\n" + names[0] + "->" + names[11] + "\n"));
    await page.click("#step-next");
    // The stepper places the changed cell after the next frame.
    await page.waitForFunction(() => {
      const box = document.getElementById("step-matrix").getBoundingClientRect();
      const cell = document.querySelector("#step-matrix td.changed");
      return cell && cell.getBoundingClientRect().right <= box.right + 1;
    }, { timeout: 5000 }).catch(() => {});
    const seen = await page.evaluate(() => {
      const box = document.getElementById("step-matrix").getBoundingClientRect();
      const cell = document.querySelector("#step-matrix td.changed").getBoundingClientRect();
      const label = document.querySelector("#step-matrix tr.pair-row th").getBoundingClientRect();
      return { box: [box.left, box.right], cell: [cell.left, cell.right], label: [label.left, label.right] };
    });
    assert.ok(seen.label[0] >= seen.box[0] - 1 && seen.label[1] <= seen.box[1], "label in view: " + JSON.stringify(seen));
    assert.ok(seen.cell[0] >= seen.label[1] - 1 && seen.cell[1] <= seen.box[1] + 1, "cell beside it: " + JSON.stringify(seen));
  });
});
