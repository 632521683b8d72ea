// Runs and inputs: a result belongs to the input it ran; a run can be
// stopped and never holds back the next one; progress shows on a long run
// (the rule that drops a stopped or superseded run's replies is tested in
// Node, tests/unit/run_client.test.mjs);
// the address holds the editor's input or none, and says which; a large
// file shows its beginning read-only; a module that cannot load says so.
import assert from "node:assert/strict";
import zlib from "node:zlib";
import { after, before, describe, test } from "node:test";
import { runNative, writeTemp } from "../support/native.mjs";
import {
  freshPage, openWith, pageResult, runs, setInput, startBrowser, waitForRuns,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

// Every row pair agrees: a run that takes a while.
function longInput(k) {
  const schemas = [];
  for (let i = 1; i <= k; ++i) schemas.push("K,X" + i + ",Y" + i);
  schemas[0] += ",Z";
  return schemas.join("\n") + "\n\nK->Z\nK->X1\n";
}

// The input an address carries: "#z=" compressed, "#i=" as it is.
function addressBytes(hash) {
  const data = Buffer.from(hash.slice(3), "base64url");
  if (hash.startsWith("#z=")) return zlib.inflateRawSync(data);
  if (hash.startsWith("#i=")) return data;
  return null;
}

describe("runs", () => {
  test("Stop ends the run at once, and the next run is not held back", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await setInput(page, longInput(300));
    await page.click("#run");
    await page.waitForFunction(() => !document.getElementById("stop").hidden, { timeout: 5000 });
    await page.click("#stop");
    assert.ok(await page.$eval("#result", (r) => r.hidden));
    assert.ok(await page.$eval("#stop", (b) => b.hidden));
    const n = await runs(page);
    await setInput(page, "A,B\nB,C\n\nB->C\n");
    await page.click("#run");
    await waitForRuns(page, n);
    assert.equal((await pageResult(page)).verdict, "lossless");
  });

  test("a long run then a short one: the short one's result is drawn", async () => {
    const page = await freshPage(chromium.browser);
    const short = "A,B\nB,C\n\nA->C\n";
    const expected = runNative(writeTemp(short));
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await setInput(page, longInput(300));
    await page.click("#run");
    const n = await runs(page);
    await setInput(page, short);
    await page.click("#run");
    await waitForRuns(page, n);
    const got = await pageResult(page);
    assert.equal(got.verdict, "lossy");
    assert.ok(Buffer.from(got.transcript).equals(expected.console));
  });

  test("a long run shows its progress", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await setInput(page, longInput(110));
    const n = await runs(page);
    await page.click("#run");
    await page.waitForFunction(() => !document.getElementById("progress").hidden, { timeout: 10000 });
    await waitForRuns(page, n);
    assert.ok(await page.$eval("#progress", (p) => p.hidden));
  });
});

describe("inputs", () => {
  test("200 KB: compressible text fits the address, random names do not, and the page says which", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    for (const [label, text] of [
      ["repetitive", "A,B\nB,C\n\n" + "B->C\n".repeat(40000)],
      ["random", "A,B\n\n" + Array.from({ length: 20000 }, () =>
        Math.random().toString(36).slice(2, 8) + "->A").join("\n") + "\n"],
    ]) {
      const n = await runs(page);
      const before = await page.evaluate(() => location.hash);
      await (await page.$("#file")).uploadFile(writeTemp(text));
      await waitForRuns(page, n);
      // The address follows the input once it is read: it holds the new
      // input, or the note says it cannot.
      await page.waitForFunction((old) => location.hash !== old ||
        !document.getElementById("address-note").hidden, { timeout: 5000 }, before);
      const carried = addressBytes(await page.evaluate(() => location.hash));
      const note = await page.$eval("#address-note", (p) => !p.hidden);
      if (label === "repetitive") assert.ok(carried && carried.equals(Buffer.from(text)) && !note, label);
      else assert.ok(!carried && note, label);
    }
  });

  test("a large file shows its beginning, read-only, and runs whole", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    const text = "A,B\nB,C\n\n" + "B->C\n".repeat(200000);
    const n = await runs(page);
    await (await page.$("#file")).uploadFile(writeTemp(text));
    await waitForRuns(page, n);
    assert.ok(await page.$eval("#input", (i) => i.readOnly));
    assert.equal(await page.$eval("#large-note", (p) => p.hidden), false);
    assert.ok((await page.$eval("#input", (i) => i.value)).length < text.length);
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossless");
    assert.deepEqual(page.errors, []);
  });

  test("a module that cannot load is an error the page shows", async () => {
    const page = await freshPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      const Real = window.Worker;
      window.Worker = function Broken() {
        return new Real(URL.createObjectURL(new Blob(["throw new Error('broken module')"],
          { type: "text/javascript" })));
      };
    });
    await page.goto(chromium.base, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("status").dataset.error === "load", { timeout: 10000 });
    assert.match(await page.$eval("#status", (s) => s.textContent), /broken module/);
  });
});
