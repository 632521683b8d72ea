// The page in Debian's Chromium (puppeteer-core; it downloads no browser):
// one browser per test file, served over loopback HTTP, and a fresh page
// for every test, so that no switch or leftover of one test reaches the
// next.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { env } from "./native.mjs";

function serve(dir) {
  const server = http.createServer((request, response) => {
    const file = path.join(dir, decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// { browser, base, close() }: `base` is the page's address.
export async function startBrowser() {
  const server = await serve(path.dirname(path.resolve(env.site)));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  return {
    browser,
    base: "http://127.0.0.1:" + server.address().port + "/index.html",
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A new page; `page.errors` collects the page's uncaught errors.
export async function freshPage(browser, { language, width = 1100, height = 900 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  if (language) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, "language", { get: () => l });
    }, language);
  }
  return page;
}

export async function runs(page) {
  return Number(await page.evaluate(() => document.body.dataset.runs || 0));
}

export async function waitForRuns(page, after, timeout = 60000) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout }, after);
}

// Puts the input's bytes in the page's address and waits for the run that
// follows: a fresh load the first time, a new fragment afterwards (or Run,
// when the fragment is already the same).
export async function openWith(page, base, bytes) {
  // "#i=" with nothing after it is an empty, broken link: the empty input
  // travels compressed, as the page itself writes it.
  const hash = bytes.length
    ? "#i=" + Buffer.from(bytes).toString("base64url")
    : "#z=" + zlib.deflateRawSync(Buffer.from(bytes)).toString("base64url");
  if (!page.url().startsWith(base)) {
    await page.goto(base + hash, { waitUntil: "load" });
    await waitForRuns(page, 0);
    return;
  }
  const before = await runs(page);
  await page.evaluate((h) => {
    if (location.hash === h) document.getElementById("run").click();
    else location.hash = h;
  }, hash);
  await waitForRuns(page, before);
}

// Clicks `selector` and waits for the run it starts.
export async function clickAndWaitForRun(page, selector) {
  const before = await runs(page);
  await page.click(selector);
  await waitForRuns(page, before);
}

export async function setInput(page, text) {
  await page.evaluate((value) => {
    const area = document.getElementById("input");
    area.value = value;
    area.dispatchEvent(new Event("input"));
  }, text);
}

// What the page offers of the shown run: the transcript (as downloaded and
// as shown), the output file and the verdict.
export async function pageResult(page) {
  return page.evaluate(async () => {
    // A download is made when its link is about to be followed.
    const bytesOf = async (id) => {
      const link = document.getElementById(id);
      link.dispatchEvent(new Event("pointerdown"));
      return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
    };
    const verdict = document.getElementById("verdict");
    return {
      transcriptText: document.getElementById("transcript").textContent,
      transcript: await bytesOf("download-transcript"),
      output: await bytesOf("download-output"),
      verdict: verdict.hidden ? null : verdict.dataset.verdict,
    };
  });
}

export async function step(page) {
  return Number(await page.$eval("#step-counter", (c) => c.dataset.step));
}

// Runs axe on the page; the serious and critical violations.
// axe is defined in the page, by the source evaluated there first.
/* global axe */
export async function accessibilityViolations(page) {
  const source = fs.readFileSync(new URL("../node_modules/axe-core/axe.min.js", import.meta.url), "utf8");
  await page.evaluate(source);
  return page.evaluate(async () => (await axe.run(document)).violations
    .filter((v) => ["serious", "critical"].includes(v.impact))
    .map((v) => v.id + ": " + v.nodes.slice(0, 3).map((n) => n.target).join(" ")));
}

// A student's answer to a design task typed, checked and judged: the
// feedback's { valid, reason, text }.
export async function checkDesignAnswer(page, task, answer) {
  await page.select("#design-task", task);
  await page.$eval("#design-answer", (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event("input"));
  }, answer);
  await page.click("#design-check");
  await page.waitForFunction(() => document.getElementById("design-feedback").hasAttribute("data-valid"));
  return page.$eval("#design-feedback", (f) => ({ valid: f.dataset.valid, reason: f.dataset.reason || "",
    text: f.textContent }));
}
