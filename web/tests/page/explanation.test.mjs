// Why the verdict holds: the derivation, each step one click away, and
// the repair, proved by its own run and loaded with one click.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example } from "../support/native.mjs";
import { clickAndWaitForRun, freshPage, openWith, startBrowser, step } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

describe("the explanation", () => {
  test("the derivation ascends to the first all-a position; a click shows its step", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("five_schemas.txt"));
    const first = Number(await page.$eval("#step-counter", (c) => c.dataset.firstAllA));
    const positions = (await page.$eval("#derivation", (d) => d.dataset.positions)).split(" ").map(Number);
    assert.ok(positions.length > 0);
    assert.ok(positions.every((p, i) => p > 0 && p <= first && (i === 0 || p > positions[i - 1])), String(positions));
    await page.click("#derivation li:last-child button");
    assert.equal(await step(page), positions[positions.length - 1]);
    assert.ok(await page.$(".derivation-step"));
  });

  test("a lossy decomposition: the repair is lossless by its own run and loads", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("employees_lossy.txt"));
    const schema = await page.$eval("#repair", (r) => r.dataset.schema);
    assert.ok(schema);
    assert.equal(await page.$eval("#repair p[data-verdict]", (p) => p.dataset.verdict), "lossless");
    assert.equal(await page.$eval("#derivation-section", (s) => s.hidden), true);
    await clickAndWaitForRun(page, "#repair-load");
    assert.ok((await page.$eval("#input", (i) => i.value)).split("\n").includes(schema));
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossless");
    assert.equal(await page.$eval("#repair-section", (s) => s.hidden), true);
    assert.deepEqual(page.errors, []);
  });

  test("a long repaired input shows its head, and loads whole", async () => {
    const page = await freshPage(chromium.browser);
    const deps = Array.from({ length: 3000 }, (_, i) => "B->Q" + i);
    const input = "A,B\nB,C\n\n" + deps.join("\n") + "\n";
    await openWith(page, chromium.base, Buffer.from(input));
    const shown = await page.$eval("#repair pre", (p) => p.textContent);
    assert.ok(shown.startsWith("A,B\nB,C\n"), shown.slice(0, 40));
    assert.ok(shown.split("\n").length < 200, "only the head is shown");
    assert.match(await page.$eval("#repair pre + p", (p) => p.textContent), /\d+/);
    await clickAndWaitForRun(page, "#repair-load");
    const loaded = await page.$eval("#input", (i) => i.value);
    assert.ok(loaded.endsWith(deps.slice(-2).join("\n") + "\n"), "the whole input is loaded");
    assert.deepEqual(page.errors, []);
  });

  test("the repair says whether it is the only minimal one", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    for (const [input, unique, said] of [
      ["A,B\nC,D\n\nA->B\nC->D\n", "true", /only minimal repair/],
      // A and B determine each other: B,C repairs as A,C does.
      ["A,B\nC\n\nA->B\nB->A\n", "false", /not the only minimal repair: another one leaves out A/],
    ]) {
      await openWith(page, chromium.base, Buffer.from(input));
      assert.equal(await page.$eval("#repair", (r) => r.dataset.unique), unique, input);
      assert.match(await page.$eval("#repair", (r) => r.textContent), said, input);
    }
    assert.deepEqual(page.errors, []);
  });
});
