// The sheet after the chase: preservation with its lost pairs, the keys,
// each relation's normal forms with their witnesses, the closure
// calculator, and the preservation questions of the exercise.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { example } from "../support/native.mjs";
import { accessibilityViolations, freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const STREET = Buffer.from("Street,Zip\nCity,Zip\n\nStreet,City->Zip\nZip->City\n");
const json = (page, selector, name) => page.$eval(selector, (e, n) => JSON.parse(e.getAttribute(n)), name);

describe("the sheet", () => {
  test("street, city, zip: the lost dependency, both keys, 3NF without BCNF", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, STREET);
    assert.equal(await page.$eval("#preservation", (p) => p.dataset.preserving), "false");
    const lost = await page.$$eval("#preservation [data-lost]", (all) => all.map((e) =>
      ({ dependency: e.dataset.dependency, rhs: JSON.parse(e.dataset.rhs), reach: JSON.parse(e.dataset.reach) })));
    assert.deepEqual(lost, [{ dependency: "1", rhs: "Zip", reach: ["Street", "City"] }]);
    // A dependency's rounds are made when they are opened.
    assert.equal(await page.$("#preservation table.rounds"), null);
    await page.click("#preservation details:not(.lost-instance) summary");
    await page.waitForSelector("#preservation details[open] table.rounds tbody tr");
    assert.deepEqual(await json(page, "#keys", "data-keys"), [["Street", "Zip"], ["Street", "City"]]);
    const whole = "#normal-forms [data-component='0']";
    assert.equal(await page.$eval(whole, (r) => r.dataset.bcnf + " " + r.dataset["3nf"]), "false true");
    assert.deepEqual(await json(page, whole, "data-bcnf-witness"), { lhs: ["Zip"], rhs: ["City"] });
    assert.deepEqual(await json(page, "#normal-forms [data-component='2']", "data-keys"), [["Zip"]]);
    assert.equal(await page.$eval("#normal-forms [data-component='2']", (r) => r.dataset.bcnf), "true");
    assert.match(await page.$eval("#binary-test", (b) => b.textContent), /Zip/);

    await page.type("#closure-input", "Zip");
    assert.deepEqual(await json(page, "#closure-result", "data-closure"), ["Zip", "City"]);
    await page.type("#closure-input", ",Street");
    assert.deepEqual(await json(page, "#closure-result", "data-closure"), ["Street", "Zip", "City"]);
    assert.deepEqual(await accessibilityViolations(page), []);
    assert.deepEqual(page.errors, []);
  });

  test("every example shows the section, with a normal-form row per relation", async () => {
    const page = await freshPage(chromium.browser);
    for (const name of ["two_schemas.txt", "five_schemas.txt", "employees_lossy.txt", "no_dependencies.txt"]) {
      await openWith(page, chromium.base, example(name));
      assert.equal(await page.$eval("#sheet-section", (s) => s.hidden), false, name);
      const k = await page.$eval("#verdict", () => document.querySelectorAll("#normal-forms tbody tr").length);
      const schemas = await page.$$eval("#lists ol:first-of-type li", (l) => l.length);
      assert.equal(k, schemas + 1, name);
      assert.match(await page.$eval("#preservation", (p) => p.dataset.preserving), /^(true|false)$/, name);
    }
  });

  test("the exercise asks whether it preserves and which dependencies are lost before showing it", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await page.click("#exercise");
    await openWith(page, chromium.base, STREET);
    assert.equal(await page.$eval("#sheet-body", (b) => b.hidden), true);
    assert.equal(await page.$("#preservation[data-preserving]"), null, "nothing said before the answer");
    await page.click("#sheet-exercise button[data-preserving-answer='true']");
    assert.equal(await page.$eval("#sheet-feedback", (f) => f.dataset.correct), "false");
    assert.equal(await page.$eval("#sheet-body", (b) => b.hidden), true, "the lost ones are asked first");
    await page.click("#lost-answer input[data-dependency='2']");
    await page.click("#lost-submit");
    assert.equal(await page.$eval("#lost-feedback", (f) => f.dataset.correct), "false");
    assert.match(await page.$eval("#lost-feedback", (f) => f.textContent), /: 1\..*: 2\./);
    assert.equal(await page.$eval("#sheet-body", (b) => b.hidden), false);

    await openWith(page, chromium.base, STREET);
    await page.click("#sheet-exercise button[data-preserving-answer='false']");
    assert.equal(await page.$eval("#sheet-feedback", (f) => f.dataset.correct), "true");
    await page.click("#lost-answer input[data-dependency='1']");
    await page.click("#lost-submit");
    assert.equal(await page.$eval("#lost-feedback", (f) => f.dataset.correct), "true");
    assert.deepEqual(page.errors, []);
  });
});
