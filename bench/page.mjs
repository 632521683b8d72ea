// The page's timings in Debian's Chromium: a report, not a test. For each
// case of a family of large inputs it prints the time to the verdict, to
// the drawn steps and to the whole result (the derivation or the repair and
// the sheet included), and the longest task on the page's own thread
// (PerformanceObserver "longtask", and the longest gap between 10 ms timer
// ticks, which also catches work split into tasks).
//
//   npm ci --prefix web/tests   (once)
//   node bench/page.mjs BUILD_WEB_DIR [PROJECT_DIR] [FILTER]
//
// BUILD_WEB_DIR is the tree of `emcmake cmake -S . -B build-web`, built;
// FILTER, when given, keeps only the cases whose label holds it.
import path from "node:path";
import zlib from "node:zlib";

const [buildWeb = "build-web", projectDir = ".", filter = ""] = process.argv.slice(2);
process.env.FELBONTO_SITE = path.resolve(buildWeb, "site", "index.html");
process.env.FELBONTO_PROJECT = path.resolve(projectDir);
const { startBrowser, freshPage, runs, waitForRuns, setInput } = await import("../web/tests/support/browser.mjs");
const { writeTemp } = await import("../web/tests/support/native.mjs");

// Starts watching the page's thread; read with stopWatching.
async function startWatching(page) {
  await page.evaluate(() => {
    const b = { ticks: [performance.now()], longest: 0, stages: {}, start: performance.now() };
    // The last case's stage is not this one's.
    document.body.dataset.stage = "waiting";
    window.__bench = b;
    b.timer = setInterval(() => {
      b.ticks.push(performance.now());
      const stage = document.body.dataset.stage;
      if (stage && !(stage in b.stages)) b.stages[stage] = performance.now() - b.start;
    }, 10);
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
    const seen = ["verdict", "steps", "done"].map((s) => b.stages[s]).filter((t) => t !== undefined);
    resolve({ longtask: b.longest, gap, verdict: Math.min(...seen), steps: b.stages.steps ?? b.stages.done });
  }, 300)));
}

// Opens a fresh page on `hash`, a link the page refuses, and measures from
// the navigation: when the refusal shows, and the longest task (buffered,
// so that the tasks before the page's code count too). A link longer than
// any the page makes is refused in a second document, on the page's own
// address: the longest task is then that document's, and the first one's
// (the browser's commit of the long address) is not seen here.
async function measureLink(chromium, hash) {
  const page = await freshPage(chromium.browser);
  await page.evaluateOnNewDocument(() => {
    window.__longest = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.__longest = Math.max(window.__longest, entry.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  const start = Date.now();
  await page.goto(chromium.base + hash, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction(() => !document.getElementById("link-error").hidden, { timeout: 120000, polling: 20 });
  const refused = Date.now() - start;
  await new Promise((resolve) => setTimeout(resolve, 300));
  const longest = await page.evaluate(() => window.__longest);
  const reason = await page.$eval("#link-error", (p) => p.dataset.reason);
  await page.close();
  return { refused, longest, reason };
}

// A "#z=" link of `total` bytes of one letter, deflated in pieces so that
// the gigabyte is never held.
function zLink(total) {
  const deflate = zlib.createDeflateRaw({ level: 9 });
  const out = [];
  deflate.on("data", (chunk) => out.push(chunk));
  const piece = Buffer.alloc(16 * 1024 * 1024, "A");
  for (let done = 0; done < total; done += piece.length) deflate.write(piece.subarray(0, Math.min(piece.length, total - done)));
  return new Promise((resolve) => deflate.end(() => resolve("#z=" + Buffer.concat(out).toString("base64url"))));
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

const range = (n, f) => Array.from({ length: n }, (_, i) => f(i));

// k schemas over `names` names and K, each K and one name: a starting
// matrix of k × (names + 1) cells; a first schema of every name makes it
// lossless from the start. No dependency: every row would agree on K with
// every other, millions of steps the console prints one by one.
function manyCells(k, names, lossless) {
  const schemas = range(k, (i) => "K,N" + (i % names));
  if (lossless) schemas[0] = "K," + range(names, (i) => "N" + i).join(",");
  return schemas.join("\n") + "\n\n";
}

// A fixed pseudo-random sequence, so that every run measures the same input.
function seeded(seed) {
  return () => {
    seed = (seed + 0x6D2B79F5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The sheet's work: `names` names in `k` schemas of about a third of them
// each, and `count` dependencies of 1 to 3 names on the left and 1 or 2 on
// the right. With `superkeys`, every left side holds N0, which determines
// every name, so BCNF and 3NF hold.
function sheetInput(names, k, count, superkeys) {
  const random = seeded(names * 1000003 + count);
  const pick = (most) => {
    const n = 1 + Math.floor(random() * most);
    return [...new Set(range(n, () => "N" + Math.floor(random() * names)))];
  };
  const schemas = range(k, () => new Set(pick(Math.floor(names / 3))));
  for (let c = 0; c < names; ++c) schemas[c % k].add("N" + c);
  const deps = superkeys ? ["N0->" + range(names - 1, (i) => "N" + (i + 1)).join(",")] : [];
  while (deps.length < count) {
    const left = pick(3);
    if (superkeys && !left.includes("N0")) left.push("N0");
    deps.push(left.join(",") + "->" + pick(2).join(","));
  }
  return schemas.map((s) => [...s].join(",")).join("\n") + "\n\n" + deps.join("\n") + "\n";
}

// A paste as a class's long exercise looks: `names` names A0, A1, ... in
// five schemas of about a third of them each, and `count` dependencies of
// 1 to 4 names on each side (30 names and 600 of them are 11 KB).
function paste(names, count) {
  const random = seeded(names * 7919 + count);
  const pick = (most) => {
    const n = 1 + Math.floor(random() * most);
    return [...new Set(range(n, () => "A" + Math.floor(random() * names)))];
  };
  const schemas = range(5, () => new Set(pick(Math.floor(names / 3))));
  for (let c = 0; c < names; ++c) schemas[c % 5].add("A" + c);
  const deps = range(count, () => pick(4).join(",") + "->" + pick(4).join(","));
  return schemas.map((s) => [...s].join(",")).join("\n") + "\n\n" + deps.join("\n") + "\n";
}

const cases = [
  ["five_schemas example (Run)", null],
  ["110 schemas, every pair agrees (typed)", longInput(110)],
  ["200,000 dependencies on known names (file)", "A,B\nB,C\n\n" + "B->C\n".repeat(200000)],
  ["200,000 dependencies on unknown names (file)",
    "A,B\nB,C\n\n" + range(200000, (i) => "B->Q" + i).join("\n") + "\n"],
  ["3,000 schemas over 200 names, lossy (file)",
    range(3000, (i) => "N" + (i % 200) + ",N" + ((i * 7 + 1) % 200)).join("\n") + "\n\nN0->N1\n"],
  ["a schema of 20,000 names (file)", range(20000, (i) => "N" + i).join(",") + "\nN0,Z\n\nN0->Z\n"],
  ["a 10 MB name (file)", "A" + "x".repeat(10 * 1024 * 1024) + ",B\nB,C\n\nB->C\n"],
  ["20,000 lines that warn (file)", "A,B\nB,C\n\n" + "Q->C\n".repeat(20000)],
  ["10,000,000 cells, lossless (file)", manyCells(5000, 1999, true)],
  ["10,000,000 cells, lossy (file)", manyCells(5000, 1999, false)],
  ["12 names, 4 schemas, 5,000 dependencies, superkey left sides (file)", sheetInput(12, 4, 5000, true)],
  ["30 names, 600 dependencies, 12 KB (typed)", paste(30, 600)],
  ["40 names, 10 schemas, 200,000 dependencies (file)", sheetInput(40, 10, 200000, false)],
  ["20,000 lines that warn after 9.6 MB (file)",
    "A,B\nB,C\n\n" + "B->C\n".repeat(1920000) + "Q->C\n".repeat(20000)],
].filter(([label]) => label.includes(filter));

const chromium = await startBrowser();
const rows = [];
try {
  const page = await freshPage(chromium.browser);
  await page.goto(chromium.base, { waitUntil: "load" });
  await page.waitForFunction(() => performance.getEntriesByName("felbonto-first-verdict").length, { timeout: 60000 });
  // From the page's opening (its navigation's start), in milliseconds.
  const start = await page.evaluate(() => {
    const at = (name) => (performance.getEntriesByName(name)[0] || { startTime: NaN }).startTime;
    const ready = performance.getEntriesByName("felbonto-module-ready")[0];
    return { paint: at("first-contentful-paint"), ready: ready.startTime,
      instantiate: ready.detail.instantiateMs, verdict: at("felbonto-first-verdict") };
  });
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
    rows.push([label, Math.round(m.verdict), Math.round(m.steps), m.result, Math.round(m.longtask),
      Math.round(m.gap), last]);
  }
  const ms = (v) => Math.round(v) + " ms";
  console.log("opening the page (its first example runs on its own):");
  console.log("  first paint " + ms(start.paint) + ", module ready " + ms(start.ready) +
    " (instantiating it in the worker: " + ms(start.instantiate) + "), first verdict " + ms(start.verdict) + "\n");
  console.log("| case | verdict (ms) | steps drawn (ms) | all drawn (ms) | longest task (ms) |" +
    " longest tick gap (ms) | Last step (ms) |");
  console.log("|---|---:|---:|---:|---:|---:|---:|");
  for (const row of rows) console.log("| " + row.join(" | ") + " |");
  const links = [
    ["a link of 1 GB of one letter", await zLink(1024 * 1024 * 1024)],
    ["a link as long as the page makes, of 70 MB of one letter", await zLink(70 * 1024 * 1024)],
  ].filter(([label]) => label.includes(filter));
  if (links.length) {
    console.log("\n| link (opened) | length (characters) | refused after (ms) | reason | longest task (ms) |");
    console.log("|---|---:|---:|---|---:|");
  }
  for (const [label, hash] of links) {
    const m = await measureLink(chromium, hash);
    console.log("| " + [label, hash.length, Math.round(m.refused), m.reason, Math.round(m.longest)].join(" | ") + " |");
  }
} finally {
  await chromium.close();
}
