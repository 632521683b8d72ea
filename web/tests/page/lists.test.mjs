// The lists read: the schemas and the dependencies as read, names with
// blanks at their edges shown, and long lists cut with a count.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const items = (page, n) => page.$$eval("#lists ol", (lists, i) =>
  Array.from(lists[i].children, (li) => li.textContent), n);

describe("the lists", () => {
  test("schemas and dependencies as read, edge blanks visible", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B \nB,C\n\nB->C\nA,B->C\n"));
    assert.deepEqual(await items(page, 0), ["A,B␣", "B,C"]);
    assert.deepEqual(await items(page, 1), ["B → C", "A,B → C"]);
  });

  test("past 500 entries the rest is counted", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\n" + "B->C\n".repeat(600)));
    assert.equal((await items(page, 1)).length, 500);
    assert.match(await page.$eval("#lists p.hint", (p) => p.textContent), /100/);
  });
});
