// Slips in the page: the verdict says what it rests on, each fix edits the
// box (undoably) and runs again until the meant input is there, and
// Ctrl+Enter runs from the box.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example } from "../support/native.mjs";
import { CLICK_ORDERS, SLIPS } from "../support/slips.mjs";
import { clickAndWaitForRun, freshPage, openWith, runs, startBrowser, waitForRuns } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const qualified = (page) => page.$eval("#verdict", (v) => v.dataset.qualified || "false");

describe("slips", () => {
  test("every slip: a qualified verdict, and its fixes in any order give the meant input", async () => {
    const page = await freshPage(chromium.browser);
    for (const [label, slip, meant] of SLIPS) {
      for (const [name, order] of Object.entries(CLICK_ORDERS)) {
        const pick = order();
        await openWith(page, chromium.base, Buffer.from(slip));
        assert.equal(await qualified(page), "true", label);
        const href = await page.$eval("#verdict-qualified a", (a) => a.getAttribute("href"));
        assert.ok(await page.$(href), label + ": the link leads to a warning");
        for (let i = 0; i < 20; ++i) {
          const buttons = await page.$$("#warnings button[data-fix]");
          if (!buttons.length) break;
          const before = await runs(page);
          await buttons[pick(buttons.length)].click();
          await waitForRuns(page, before);
        }
        assert.equal(await page.$eval("#input", (b) => b.value), meant, label + ", " + name);
        assert.equal(await qualified(page), "false", label + ", " + name);
      }
    }
    assert.deepEqual(page.errors, []);
  });

  test("a fix is undone with Ctrl+Z; Ctrl+Enter runs", async () => {
    const page = await freshPage(chromium.browser);
    const slip = "A,B\nB,C\n\nB-->C\n";
    await openWith(page, chromium.base, Buffer.from(slip));
    await clickAndWaitForRun(page, "#warnings button[data-fix]");
    assert.equal(await page.$eval("#input", (b) => b.value), "A,B\nB,C\n\nB->C\n");
    await page.focus("#input");
    await page.keyboard.down("Control");
    await page.keyboard.press("z");
    await page.keyboard.up("Control");
    assert.equal(await page.$eval("#input", (b) => b.value), slip);
    const before = await runs(page);
    await page.keyboard.down("Control");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Control");
    await waitForRuns(page, before);
    assert.equal(await page.$eval("#input", (b) => b.value), slip, "Ctrl+Enter adds no line");
    assert.equal(await qualified(page), "true");
  });

  test("the relation's line above schemas that miss a name: no verdict of another test, the names missing", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("R(A,B,C,D)\nA,B\nB,C\n\nA->B\n"));
    assert.deepEqual(await page.$eval("#verdict", (v) => JSON.parse(v.dataset.coverMissing)), ["D"]);
    assert.equal(await qualified(page), "true");
    assert.match(await page.$eval("#verdict", (v) => v.textContent), /no decomposition.*D/);
    assert.doesNotMatch(await page.$eval("#verdict", (v) => v.textContent), /lossless/);
    assert.equal(await page.$("#warnings li[data-kind='relation_line'] button[data-fix]"), null,
        "no edit makes the schemas cover it");
    assert.deepEqual(page.errors, []);
  });

  test("a schema of every name: the verdict says in words why it is lossless", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B\nA,B,C,D\nC,D\n\nA->B\n"));
    assert.match(await page.$eval("#verdict-explanation", (e) => e.textContent),
        /Schema R2 holds every name.*always lossless/);
  });

  test("warnings of one kind on many lines are drawn as one, with how many", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B\nA,C\n\n" + "A->>B\n".repeat(300)));
    const items = await page.$$eval("#warnings li",
        (list) => list.map((li) => ({ kind: li.dataset.kind, count: li.dataset.count, text: li.textContent })));
    assert.equal(items.length, 1, JSON.stringify(items));
    assert.equal(items[0].count, "300");
    assert.match(items[0].text, /so are lines 5, 6, 7, and 296 more lines like it/);
    assert.deepEqual(page.errors, []);
  });

  test("clean examples are not qualified", async () => {
    const page = await freshPage(chromium.browser);
    for (const name of ["two_schemas.txt", "students.txt", "employees_lossy.txt"]) {
      await openWith(page, chromium.base, example(name));
      assert.equal(await qualified(page), "false", name);
      assert.equal(await page.$eval("#verdict-qualified", (q) => q.hidden), true, name);
    }
  });
});
