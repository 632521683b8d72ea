// The counterexample, checked here apart from the page: on every example
// and golden input it shows exactly when the verdict is lossy, r satisfies
// every dependency over its names, each schema's projection has the all-a
// tuple, r lacks it, and the join marks a tuple r lacks.
import assert from "node:assert/strict";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import { example, inputs } from "../support/native.mjs";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";
import { TEXTS } from "../../page/texts.js";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

function parseInput(text) {
  const lines = text.split("\n");
  const schemas = [];
  let i = 0;
  for (; i < lines.length && lines[i] !== ""; ++i) schemas.push(lines[i].split(","));
  const dependencies = [];
  for (++i; i < lines.length && lines[i] !== ""; ++i) {
    const [left, right] = lines[i].split("->");
    if (right !== undefined) dependencies.push({ left: left.split(","), right: right.split(",") });
  }
  return { schemas, dependencies };
}

describe("the counterexample", () => {
  test("every input: shown only when lossy, and a counterexample indeed", async () => {
    const page = await freshPage(chromium.browser);
    let checked = 0;
    for (const input of inputs()) {
      const text = fs.readFileSync(input.path, "utf8");
      await openWith(page, chromium.base, Buffer.from(text, "utf8"));
      const table = await page.evaluate(() => {
        const t = document.getElementById("counterexample");
        return t ? Array.from(t.rows, (row) => Array.from(row.cells, (cell) => cell.textContent)) : null;
      });
      const verdict = await page.$eval("#verdict", (v) => v.dataset.verdict);
      assert.equal(table !== null, verdict === "lossy", input.name);
      if (!table || text.includes("\r")) continue;
      const [header, ...r] = table;
      const column = new Map(header.map((name, c) => [name, c]));
      const { schemas, dependencies } = parseInput(text);
      for (const dep of dependencies) {
        if (![...dep.left, ...dep.right].every((n) => column.has(n))) continue;
        for (const t1 of r) {
          for (const t2 of r) {
            const agree = dep.left.every((n) => t1[column.get(n)] === t2[column.get(n)]);
            const follow = dep.right.every((n) => t1[column.get(n)] === t2[column.get(n)]);
            assert.ok(!agree || follow, input.name + ": r violates " + dep.left + "->" + dep.right);
          }
        }
      }
      for (const schema of schemas) {
        assert.ok(r.some((t) => schema.every((n) => t[column.get(n)] === "a")), input.name + ": " + schema);
      }
      assert.ok(!r.some((t) => t.every((s) => s === "a")), input.name + ": r has the all-a tuple");
      ++checked;
    }
    assert.ok(checked >= 4, "checked " + checked);
  });

  test("the join marks a tuple r lacks, and says in words whether r has each tuple", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, example("employees_lossy.txt"));
    assert.ok(await page.$("#join tr[data-missing]"));
    // The last column says whether r holds the tuple ("van": there is one),
    // in its own words, not the sheet's answer buttons' ("Igen": yes).
    const marks = await page.$$eval("#join tbody tr", (rows) => rows.map((row) => row.cells[row.cells.length - 1].textContent));
    const words = TEXTS[await page.evaluate(() => document.documentElement.lang)];
    assert.ok(marks.includes("✓ " + words.present), marks.join(" | "));
    assert.equal(TEXTS.hu.present, "van");
  });
});
