// Nothing read wrongly, nothing lost: the encoding is decided on the whole
// file, in the box and the worker alike; an input too large for the page
// says so and leaves no other input's verdict; a link that cannot be read
// says what is wrong, keeps the address and opens nothing; only the latest
// choice of input lands.
import assert from "node:assert/strict";
import zlib from "node:zlib";
import { after, before, describe, test } from "node:test";
import { writeTemp } from "../support/native.mjs";
import { freshPage, openWith, runs, startBrowser, waitForRuns } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

async function openFile(page, file) {
  const before = await runs(page);
  await (await page.$("#file")).uploadFile(file);
  await waitForRuns(page, before);
}

const header = (page) => page.$eval("#start thead", (h) => h.textContent);

describe("the encoding", () => {
  test("a UTF-8 file whose 256 KB cut falls inside a letter stays UTF-8", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    // One long name fills the block, so that the letter ő of the last line
    // starts on the block's last byte.
    const head = "Kőd,B,";
    const tail = "\nB,C\n\nK";
    const lead = 256 * 1024 + 3;
    const long = "P" + "x".repeat(lead - Buffer.byteLength(head + tail) - 1);
    const text = Buffer.from(head + long + tail + "őd->C\n");
    assert.equal(text.indexOf(Buffer.from("ő"), head.length), lead);
    await openFile(page, writeTemp(text));
    assert.ok((await header(page)).includes("Kőd"), await header(page));
    assert.ok((await page.$eval("#input", (i) => i.value)).startsWith("Kőd,B,P"));
  });

  test("Latin-2 names after the first 256 KB stay two names", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A\n"));
    const text = Buffer.from("P" + "x".repeat(300000) + ",K\xf3d\nK\xf5d,C\n\nK\xf3d->C\n", "latin1");
    await openFile(page, writeTemp(text));
    const names = await header(page);
    assert.ok(names.includes("Kód") && names.includes("Kőd"), names);
  });
});

describe("files", () => {
  test("a file that cannot be read (changed or removed meanwhile) says so, and reading ends", async () => {
    const page = await freshPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException("gone", "NotReadableError"));
    });
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    await (await page.$("#file")).uploadFile(writeTemp("A\n"));
    await page.waitForFunction(() => /file|fájl/.test(document.getElementById("status").textContent) &&
      !/…/.test(document.getElementById("status").textContent), { timeout: 5000 });
    assert.match(await page.$eval("#status", (s) => s.textContent), /could not be read|nem sikerült/);
    assert.deepEqual(page.errors, []);
  });
});

describe("large inputs", () => {
  test("a file too large for the page says so, runs nothing and leaves no verdict", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    const file = writeTemp(Buffer.alloc(33 * 1024 * 1024, "A"));
    await (await page.$("#file")).uploadFile(file);
    await page.waitForFunction(() => /MB/.test(document.getElementById("status").textContent), { timeout: 30000 });
    assert.ok(await page.$eval("#result", (r) => r.hidden));
    assert.match(await page.$eval("#status", (s) => s.textContent), /33\.0 MB/);
    assert.deepEqual(page.errors, []);
  });
});

describe("links", () => {
  const z = (bytes) => "#z=" + zlib.deflateRawSync(bytes).toString("base64url");
  const whole = z(Buffer.from("A,B\nB,C\n\nB->C\n".repeat(40)));
  for (const [label, hash, reason] of [
    ["cut", whole.slice(0, whole.length - 10), "damaged"],
    ["empty", "#z=", "empty"],
    ["both kinds", "#i=QSxC&z=QSxC", "both"],
    ["inflating past the cap", z(Buffer.alloc(33 * 1024 * 1024, "A")), "tooLarge"],
  ]) {
    test("a " + label + " link says what is wrong, keeps the address and opens nothing", async () => {
      const page = await freshPage(chromium.browser);
      await page.goto(chromium.base + hash, { waitUntil: "load" });
      await page.waitForFunction(() => !document.getElementById("link-error").hidden, { timeout: 30000 });
      assert.equal(await page.$eval("#link-error", (p) => p.dataset.reason), reason);
      // Nothing was run, nor is to be: the page decides before it shows the
      // link's error, and a run starts at once.
      assert.equal(await page.evaluate(() => document.body.dataset.stage), undefined);
      assert.equal(await page.evaluate(() => location.hash), hash);
      assert.equal(await runs(page), 0);
      assert.equal(await page.$eval("#input", (i) => i.value), "");
      assert.deepEqual(page.errors, []);
    });
  }

  test("a link longer than any this page makes is refused on the page's own address, opened afresh", async () => {
    const page = await freshPage(chromium.browser);
    await page.goto(chromium.base + "#z=" + "A".repeat(200000), { waitUntil: "load" });
    await page.waitForFunction(() => !document.getElementById("link-error").hidden, { timeout: 30000 });
    assert.equal(await page.$eval("#link-error", (p) => p.dataset.reason), "tooLong");
    // A fresh document, so that nothing the page does waits on the long
    // address; the refusal it names is said once and leaves no trace.
    assert.deepEqual(await page.evaluate(() => [location.hash, location.search]), ["", ""]);
    assert.equal(await page.evaluate(() => document.body.dataset.stage), undefined);
    assert.equal(await runs(page), 0);
    assert.equal(await page.$eval("#input", (i) => i.value), "");
    assert.deepEqual(page.errors, []);
  });
});

describe("the latest choice", () => {
  test("an example chosen while a file is still being read is the one that lands", async () => {
    const page = await freshPage(chromium.browser);
    // A slow disk: the file's bytes arrive a second after they are asked for.
    await page.evaluateOnNewDocument(() => {
      const read = Blob.prototype.arrayBuffer;
      File.prototype.arrayBuffer = function slow() {
        return new Promise((resolve) => setTimeout(() => resolve(read.call(this)), 1000));
      };
    });
    await openWith(page, chromium.base, Buffer.from("A\n"));
    await (await page.$("#file")).uploadFile(writeTemp("P,Q\nQ,R\n\nQ->R\n"));
    assert.equal(await page.$eval("#result", (r) => r.dataset.stale), "true", "the shown verdict is another input's");
    await page.select("#example", "five_schemas");
    assert.equal(await page.evaluate(() => document.body.dataset.reading), "true", "the file is still being read");
    await page.waitForFunction(() => !document.body.dataset.reading, { timeout: 30000 });
    assert.equal(await page.$eval("#example", (s) => s.value), "five_schemas");
    assert.ok(!(await page.$eval("#input", (i) => i.value)).startsWith("P,Q"));
  });
});
