// The page's timings in Debian's Chromium: a report, not a test. For each
// case it prints the time to the drawn result and the longest task on the
// page's own thread (PerformanceObserver "longtask", and the longest gap
// between 10 ms timer ticks, which also catches work split into tasks).
//
//   npm ci --prefix web/tests   (once)
//   node bench/page.mjs BUILD_WEB_DIR [PROJECT_DIR]
//
// BUILD_WEB_DIR is the tree of `emcmake cmake -S . -B build-web`, built.
import path from "node:path";

const [buildWeb = "build-web", projectDir = "."] = process.argv.slice(2);
process.env.FELBONTO_SITE = path.resolve(buildWeb, "site", "index.html");
process.env.FELBONTO_PROJECT = path.resolve(projectDir);
const { startBrowser, freshPage, runs, waitForRuns, setInput } = await import("../web/tests/support/browser.mjs");
const { writeTemp } = await import("../web/tests/support/native.mjs");

// Starts watching the page's thread; read with stopWatching.
async function startWatching(page) {
  await page.evaluate(() => {
    window.__bench = { ticks: [performance.now()], longest: 0 };
    window.__bench.timer = setInterval(() => window.__bench.ticks.push(performance.now()), 10);
    window.__bench.observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.__bench.longest = Math.max(window.__bench.longest, entry.duration);
    });
    window.__bench.observer.observe({ type: "longtask" });
  });
}

async function stopWatching(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(() => {
    const b = window.__bench;
    clearInterval(b.timer);
    b.observer.disconnect();
    let gap = 0;
    for (let i = 1; i < b.ticks.length; ++i) gap = Math.max(gap, b.ticks[i] - b.ticks[i - 1]);
    resolve({ longtask: b.longest, gap });
  }, 300)));
}

// Runs `action`, waits for the result it brings, and measures.
async function measure(page, action) {
  const before = await runs(page);
  await startWatching(page);
  const started = Date.now();
  await action();
  await waitForRuns(page, before, 600000);
  const result = Date.now() - started;
  return { result, ...(await stopWatching(page)) };
}

function longInput(k) {
  const schemas = Array.from({ length: k }, (_, i) => "K,X" + (i + 1) + ",Y" + (i + 1));
  schemas[0] += ",Z";
  return schemas.join("\n") + "\n\nK->Z\nK->X1\n";
}

const cases = [
  ["five_schemas example (Run)", null],
  ["110 schemas, every pair agrees (typed)", longInput(110)],
  ["200,000 dependency lines (file)", "A,B\nB,C\n\n" + "B->C\n".repeat(200000)],
  ["a 10 MB name (file)", "A" + "x".repeat(10 * 1024 * 1024) + ",B\nB,C\n\nB->C\n"],
  ["20,000 lines that warn (file)", "A,B\nB,C\n\n" + "Q->C\n".repeat(20000)],
];

const chromium = await startBrowser();
const rows = [];
try {
  const page = await freshPage(chromium.browser);
  const loadStarted = Date.now();
  await page.goto(chromium.base, { waitUntil: "load" });
  await page.waitForFunction(() => !document.getElementById("run").disabled, { timeout: 60000 });
  const ready = Date.now() - loadStarted;
  await waitForRuns(page, 0);
  for (const [label, text] of cases) {
    let m;
    if (text === null) {
      await page.select("#example", "five_schemas");
      await waitForRuns(page, 1);
      m = await measure(page, () => page.click("#run"));
    } else if (label.endsWith("(typed)")) {
      m = await measure(page, async () => {
        await setInput(page, text);
        await page.click("#run");
      });
    } else {
      const file = writeTemp(text);
      m = await measure(page, async () => (await page.$("#file")).uploadFile(file));
    }
    const lastStarted = Date.now();
    await page.click("#step-last");
    const last = Date.now() - lastStarted;
    rows.push([label, m.result, Math.round(m.longtask), Math.round(m.gap), last]);
  }
  console.log("module ready after opening: " + ready + " ms\n");
  console.log("| case | result drawn (ms) | longest task (ms) | longest tick gap (ms) | Last step (ms) |");
  console.log("|---|---:|---:|---:|---:|");
  for (const row of rows) console.log("| " + row.join(" | ") + " |");
} finally {
  await chromium.close();
}
