// The run as the page shows it, against the console program: every example
// and golden input gives the same transcript (downloaded and shown) and
// output file, byte for byte, and the same verdict; a file opened or a
// page opened from file:// as well.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { env, inputs, nativeVerdict, runNative } from "../support/native.mjs";
import { freshPage, openWith, pageResult, runs, startBrowser, waitForRuns } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

describe("the transcript and the output file", () => {
  test("every example and golden input: as the console program gives them", async () => {
    const page = await freshPage(chromium.browser);
    for (const input of inputs()) {
      const expected = runNative(input.path);
      await openWith(page, chromium.base, fs.readFileSync(input.path));
      const got = await pageResult(page);
      assert.ok(Buffer.from(got.transcript).equals(expected.console), input.name + ": transcript bytes");
      assert.equal(got.transcriptText, new TextDecoder().decode(expected.console), input.name + ": #transcript");
      assert.ok(Buffer.from(got.output).equals(expected.output), input.name + ": output file bytes");
      assert.equal(got.verdict, nativeVerdict(expected.console), input.name + ": verdict");
    }
    assert.deepEqual(page.errors, []);
  });

  test("an opened file: its CR LF kept, its bytes in the address", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    const file = path.join(env.project, "tests", "golden", "crlf_input", "input");
    const before = await runs(page);
    await (await page.$("#file")).uploadFile(file);
    await waitForRuns(page, before);
    const got = await pageResult(page);
    const expected = runNative(file);
    assert.ok(Buffer.from(got.transcript).equals(expected.console), "transcript");
    assert.ok(Buffer.from(got.output).equals(expected.output), "output file");
    const hash = await page.evaluate(() => location.hash);
    assert.match(hash, /^#z=/);
  });

  test("a UTF-16 file is refused, as the console program refuses it", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("\xff\xfeA\0,\0B\0\n\0", "latin1"));
    assert.match(await page.$eval("#status", (s) => s.textContent), /UTF-16/);
    assert.ok(await page.$eval("#result", (r) => r.hidden));
  });

  test("the page opened from the folder (file://) runs", async () => {
    const page = await freshPage(chromium.browser);
    await page.goto("file://" + path.resolve(env.site) + "#i=" +
        Buffer.from("A,B\nB,C\n\nA->C\n").toString("base64url"));
    await waitForRuns(page, 0, 30000);
    assert.equal(await page.$eval("#verdict", (v) => v.dataset.verdict), "lossy");
  });
});
