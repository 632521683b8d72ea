// A new exercise: the control puts in the box the bytes felbonto-kit
// generate makes for the same seed, level and target; the address names
// them for as long as the box holds them, opens the same exercise again,
// and becomes an ordinary input's address with an edit; the teacher's set
// downloads as felbonto-kit set writes it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { clickAndWaitForRun, freshPage, setInput, startBrowser, waitForRuns } from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const kit = (...args) => execFileSync(path.join(path.dirname(env.native), "felbonto-kit"), args, { encoding: "utf-8" });
const made = (seed, level, target) =>
  kit("generate", "--level", String(level), "--target", target, "--seed", String(seed));
const box = (page) => page.$eval("#input", (i) => i.value);
const hash = (page) => page.evaluate(() => location.hash);

async function open(fragment = "") {
  const page = await freshPage(chromium.browser);
  await page.goto(chromium.base + fragment, { waitUntil: "load" });
  await waitForRuns(page, 0);
  return page;
}

async function generate(page, level, target) {
  await page.$eval("#generate-block", (block) => { block.open = true; });
  await page.select("#generate-level", String(level));
  await page.select("#generate-target", target);
  await clickAndWaitForRun(page, "#generate");
  const match = /^#gen=(\d+)-(\d)-([a-z0-9-]+)$/.exec(await hash(page));
  assert.ok(match, await hash(page));
  assert.deepEqual([match[2], match[3]], [String(level), target]);
  return Number(match[1]);
}

describe("a new exercise", () => {
  test("the control offers every level and target", async () => {
    const page = await open();
    const values = (id) => page.$$eval(id + " option", (options) => options.map((o) => o.value));
    assert.deepEqual(await values("#generate-level"), ["1", "2", "3"]);
    assert.deepEqual(await values("#generate-target"), ["lossless", "lossy", "lossless-two-passes",
      "lossy-unique-repair", "lost-dependency", "3nf-not-bcnf", "not-2nf", "two-keys", "mvd-not-4nf", "any"]);
    assert.deepEqual(page.errors, []);
  });

  test("the box holds the kit's exercise of the address's seed, a fresh seed each time", async () => {
    const page = await open();
    const seeds = [];
    for (const [level, target] of [[1, "lossless-two-passes"], [2, "two-keys"], [3, "mvd-not-4nf"]]) {
      const seed = await generate(page, level, target);
      assert.equal(await box(page), made(seed, level, target));
      seeds.push(seed);
    }
    assert.equal(new Set(seeds).size, seeds.length);
    assert.deepEqual(page.errors, []);
  });

  test("the address opens the same exercise, and the exercise starts on it", async () => {
    const page = await open();
    const seed = await generate(page, 2, "3nf-not-bcnf");
    const again = await open("#gen=" + seed + "-2-3nf-not-bcnf");
    assert.equal(await box(again), made(seed, 2, "3nf-not-bcnf"));
    assert.equal(await hash(again), "#gen=" + seed + "-2-3nf-not-bcnf");
    assert.deepEqual([await again.$eval("#generate-level", (s) => s.value),
      await again.$eval("#generate-target", (s) => s.value)], ["2", "3nf-not-bcnf"]);
    await again.click("#exercise");
    await again.waitForFunction(() => !document.getElementById("exercise-predict").hidden);
    assert.deepEqual([...page.errors, ...again.errors], []);
  });

  test("an edit makes the address an ordinary input's", async () => {
    const page = await open("#gen=4294967295-1-lossy");
    const text = await box(page);
    assert.equal(text, made(4294967295, 1, "lossy"));
    await setInput(page, text + "A->B\n");
    await page.waitForFunction(() => location.hash.startsWith("#z="));
    await page.reload({ waitUntil: "load" });
    await waitForRuns(page, 0);
    assert.equal(await box(page), text + "A->B\n");
    assert.deepEqual(page.errors, []);
  });

  test("a made exercise's damaged address says so and opens nothing", async () => {
    const page = await freshPage(chromium.browser);
    await page.goto(chromium.base + "#gen=5-4-any", { waitUntil: "load" });
    await page.waitForSelector("#link-error[data-reason=damaged]:not([hidden])");
    assert.equal(await hash(page), "#gen=5-4-any");
    assert.deepEqual(page.errors, []);
  });
});

describe("the teacher's set", () => {
  test("downloads as felbonto-kit set writes it, from the box's exercise on", async () => {
    const page = await freshPage(chromium.browser);
    // The download's file, read where it is made.
    await page.evaluateOnNewDocument(() => {
      window.saved = [];
      HTMLAnchorElement.prototype.click = function () {
        window.saved.push(fetch(this.href).then((r) => r.text()).then((text) => ({ name: this.download, text })));
      };
    });
    await page.goto(chromium.base, { waitUntil: "load" });
    await waitForRuns(page, 0);
    const seed = await generate(page, 2, "two-keys");
    for (const [format, count] of [["moodle", 3], ["html", 2], ["latex", 1]]) {
      await page.select("#set-format", format);
      await page.$eval("#set-count", (input, n) => {
        input.value = String(n);
        input.dispatchEvent(new Event("change"));
      }, count);
      const before = await page.evaluate(() => window.saved.length);
      await page.click("#set-download");
      await page.waitForFunction((n) => window.saved.length > n, {}, before);
      const file = await page.evaluate(() => window.saved[window.saved.length - 1]);
      const expected = kit("set", "--level", "2", "--target", "two-keys", "--seed", String(seed), "--count",
          String(count), "--format", format, "--lang", "en");
      assert.equal(file.text, expected, format);
      assert.match(file.name, new RegExp("^felbonto-set-" + seed + "-2-two-keys\\.(xml|html|tex)$"));
    }
    assert.deepEqual(page.errors, []);
  });
});
