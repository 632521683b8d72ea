// The verdict and the warnings beside the input: each finding on a small
// fixture on the same lines as the console's, in the page's own words, on
// a laptop's first screen, with its line marked in the box's gutter; a
// clean input silent; nothing read said so; an edit marks the result out
// of date; names decoded as the box decodes them.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example, nativeWarningLines } from "../support/native.mjs";
import { clickAndWaitForRun, freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const FIXTURES = [
  "A,B\nB,C\nB->C\n", "A,B,\nB->C\n", "\nA,B\n", "X,Y,W\nX,Z\n\nXY->W\n",
  "X,Y\nY,Z\n\nx->y\n", "PQR\nRS\n\nP->S\n", "P;Q\nQ,R\n\nQ->R\n",
  "A,B\nB,C\n\nB\u2192C\n", "A,B\nB,C\n\nB=>C\n", "Kod-ID,Nev\nKod-ID,Ar\n\nKod-ID->Nev\n",
  "R1(P,Q)\nQ,R\n\nQ->R\n", "P,Q\nQ,R\n\n{P}->{Q}\n",
];

describe("the warnings", () => {
  test("each finding: the console's lines, the page's words, the first screen, the gutter", async () => {
    const page = await freshPage(chromium.browser, { width: 1280, height: 800 });
    for (const text of FIXTURES) {
      const bytes = Buffer.from(text, "utf8");
      await openWith(page, chromium.base, bytes);
      const expected = nativeWarningLines(bytes);
      const got = await page.evaluate(() => Array.from(document.querySelectorAll("#warnings li[data-line]"),
        (li) => ({ line: Number(li.dataset.line), text: li.textContent, top: li.getBoundingClientRect().top })));
      const label = JSON.stringify(text);
      assert.ok(expected.length > 0, label + ": the console warns");
      assert.deepEqual(got.map((w) => w.line), expected, label);
      assert.ok(got.every((w) => !w.text.includes("Figyelem")), label + ": the page's own words");
      assert.ok(got[0].top >= 0 && got[0].top < 800, label + ": on the first screen");
      for (const line of expected.filter((l) => l > 0)) {
        assert.ok(await page.$("#editor [data-warning-line='" + line + "']"), label + ": line " + line + " marked");
      }
    }
    assert.deepEqual(page.errors, []);
  });

  test("a long box: its height stays, and a warned line far down is marked when scrolled to", async () => {
    const page = await freshPage(chromium.browser);
    const lines = ["A,B", "B,C", "", ...Array.from({ length: 3000 }, (_, i) => (i === 2500 ? "Q->C" : "B->C"))];
    const warned = 4 + 2500;
    await openWith(page, chromium.base, Buffer.from(lines.join("\n") + "\n"));
    const box = await page.$eval("#input", (i) => ({ height: i.clientHeight, rows: i.rows }));
    assert.ok(box.height < 30 * box.rows, "the box keeps its rows' height: " + box.height);
    assert.equal(await page.$("#gutter [data-warning-line='" + warned + "']"), null, "not drawn while far away");
    await page.$eval("#input", (i, line) => {
      i.scrollTop = (line - 3) * 21;
      i.dispatchEvent(new Event("scroll"));
    }, warned);
    await page.waitForSelector("#gutter [data-warning-line='" + warned + "']");
    const beside = await page.evaluate((line) => {
      const mark = document.querySelector("#gutter [data-warning-line='" + line + "']").getBoundingClientRect();
      const box = document.getElementById("input").getBoundingClientRect();
      return mark.top >= box.top && mark.bottom <= box.bottom;
    }, warned);
    assert.ok(beside, "the mark is in the box's view");
    assert.deepEqual(page.errors, []);
  });

  test("a clean input is silent; nothing read is no green verdict", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    assert.ok(await page.$eval("#warnings-section", (w) => w.hidden));
    await openWith(page, chromium.base, Buffer.from("\nA,B\n"));
    assert.ok(await page.$eval("#verdict", (v) => v.dataset.verdict === "lossless" && v.dataset.empty === "true"));
  });
});

describe("the verdict", () => {
  test("an edit marks the result out of date until its own run is drawn", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    await page.evaluate(() => {
      const area = document.getElementById("input");
      area.value += "\n";
      area.dispatchEvent(new Event("input"));
    });
    assert.equal(await page.$eval("#result", (r) => r.dataset.stale), "true");
    assert.equal(await page.$eval("#stale-note", (n) => n.hidden), false);
    await clickAndWaitForRun(page, "#run");
    assert.equal(await page.$eval("#result", (r) => "stale" in r.dataset), false);
  });

  test("windows-1250 names show as the box shows them; UTF-16 converts into the box", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("N\xe9v,K\xf3d\nK\xf3d,\xc1r\n\nK\xf3d->\xc1r\n", "latin1"));
    const header = await page.$eval("#start thead", (h) => h.textContent);
    assert.ok(header.includes("Név") && header.includes("Kód"), header);
    await openWith(page, chromium.base, Buffer.from("\xff\xfeA\0,\0B\0\n\0", "latin1"));
    assert.equal(await page.$eval("#input", (i) => i.value.includes("\0")), false);
    await clickAndWaitForRun(page, "#convert-utf16");
    assert.equal(await page.$eval("#input", (i) => i.value), "A,B\n");
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossless");
  });
});
