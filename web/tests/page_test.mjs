// The page in Debian's Chromium: every example and golden input gives the
// console program's transcript and output file; the stepper walks every
// step to the result matrix; each counterexample is checked here, apart from
// the page; the language switch, opening a file, a large input while the
// page stays responsive, accessibility, a narrow screen, file://.
//
//   node page_test.mjs SITE_PAGE NATIVE_FELBONTO PROJECT_DIR SCREENSHOT_DIR
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import puppeteer from "puppeteer-core";

const require = createRequire(import.meta.url);
const [sitePage, native, projectDir, screenshotDir] = process.argv.slice(2);
const failures = [];

function check(condition, what) {
  if (!condition) {
    failures.push(what);
    console.log("FAIL: " + what);
  }
}

function runNative(inputPath) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-"));
  const out = path.join(work, "out");
  let console_ = Buffer.alloc(0);
  try {
    console_ = execFileSync(native, [inputPath, out], { stdio: ["ignore", "pipe", "ignore"] });
  } catch (error) {
    console_ = error.stdout;
  }
  const output = fs.existsSync(out) ? fs.readFileSync(out) : Buffer.alloc(0);
  fs.rmSync(work, { recursive: true });
  return { console: console_, output };
}

function inputs() {
  const out = [];
  const examples = path.join(projectDir, "examples");
  for (const name of fs.readdirSync(examples).sort()) {
    if (name.endsWith(".txt")) out.push({ name, path: path.join(examples, name) });
  }
  const golden = path.join(projectDir, "tests", "golden");
  for (const name of fs.readdirSync(golden).sort()) {
    const file = path.join(golden, name, "input");
    if (fs.existsSync(file)) out.push({ name: "golden/" + name, path: file });
  }
  return out;
}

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

// The input an address carries: "#z=" compressed, "#i=" as it is.
function addressBytes(hash) {
  const data = Buffer.from(hash.slice(3), "base64url");
  if (hash.startsWith("#z=")) return zlib.inflateRawSync(data);
  if (hash.startsWith("#i=")) return data;
  return null;
}

async function runs(page) {
  return Number(await page.evaluate(() => document.body.dataset.runs || 0));
}

// Puts the input's bytes in the page's address and waits for the run that
// follows: a fresh load the first time, a new fragment afterwards (or Run,
// when the fragment is already the same).
async function openWith(page, base, bytes) {
  const hash = "#i=" + Buffer.from(bytes).toString("base64url");
  if (!page.url().startsWith(base)) {
    await page.goto(base + hash, { waitUntil: "load" });
    await page.waitForFunction(() => Number(document.body.dataset.runs || 0) >= 1, { timeout: 60000 });
    return;
  }
  const before = await runs(page);
  await page.evaluate((h) => {
    if (location.hash === h) document.getElementById("run").click();
    else location.hash = h;
  }, hash);
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, { timeout: 60000 }, before);
}

async function pageResult(page) {
  return page.evaluate(async () => {
    const link = document.getElementById("download-output");
    const output = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    const transcriptLink = document.getElementById("download-transcript");
    const transcript = new Uint8Array(await (await fetch(transcriptLink.href)).arrayBuffer());
    const verdict = document.getElementById("verdict");
    return {
      transcriptText: document.getElementById("transcript").textContent,
      transcript: Array.from(transcript),
      output: Array.from(output),
      verdict: verdict.hidden ? null : verdict.dataset.verdict,
    };
  });
}

function nativeVerdict(consoleBytes) {
  const text = consoleBytes.toString("latin1");
  if (text.endsWith("\nnem vesztesegmentes\n\n")) return "lossy";
  if (text.endsWith("\nvesztesegmentes\n\n")) return "lossless";
  return null;
}

async function checkSameAsConsole(page, base) {
  for (const input of inputs()) {
    const bytes = fs.readFileSync(input.path);
    const expected = runNative(input.path);
    await openWith(page, base, bytes);
    const got = await pageResult(page);
    check(Buffer.from(got.transcript).equals(expected.console), input.name + ": transcript bytes");
    check(got.transcriptText === new TextDecoder().decode(expected.console),
        input.name + ": #transcript text");
    check(Buffer.from(got.output).equals(expected.output), input.name + ": output file bytes");
    check(got.verdict === nativeVerdict(expected.console), input.name + ": verdict " + got.verdict);
  }
}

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

// The theorem the page shows, checked on its table: r satisfies every
// dependency over its attributes, each schema's projection has the all-a
// tuple (so the join of the projections has it), and r itself lacks it.
async function checkCounterexamples(page, base) {
  let checked = 0;
  for (const input of inputs()) {
    const text = fs.readFileSync(input.path, "utf8");
    await openWith(page, base, Buffer.from(text, "utf8"));
    const table = await page.evaluate(() => {
      const t = document.getElementById("counterexample");
      if (!t) return null;
      return Array.from(t.rows, (row) => Array.from(row.cells, (cell) => cell.textContent));
    });
    const verdict = await page.$eval("#verdict", (v) => v.dataset.verdict);
    check((table !== null) === (verdict === "lossy"), input.name + ": counterexample only when lossy");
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
          check(!agree || follow, input.name + ": r violates " + dep.left + "->" + dep.right);
        }
      }
    }
    for (const schema of schemas) {
      check(r.some((t) => schema.every((n) => t[column.get(n)] === "a")),
          input.name + ": projection on " + schema + " lacks the all-a tuple");
    }
    check(!r.some((t) => t.every((s) => s === "a")), input.name + ": r has the all-a tuple");
    ++checked;
  }
  check(checked >= 4, "counterexamples checked: " + checked);
}

// From a click on Run to the verdict on the page, for every example.
async function checkFirstResultTime(page, base) {
  for (const input of inputs()) {
    if (input.name.startsWith("golden/")) continue;
    await openWith(page, base, fs.readFileSync(input.path));
    const before = await runs(page);
    const ms = await page.evaluate((n) => new Promise((resolve) => {
      const start = performance.now();
      const watch = () => {
        if (Number(document.body.dataset.runs) > n) resolve(performance.now() - start);
        else requestAnimationFrame(watch);
      };
      document.getElementById("run").click();
      watch();
    }), before);
    check(ms < 300, input.name + ": first result after " + Math.round(ms) + " ms");
  }
}

async function checkStepper(page, base, expectedConsole) {
  await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "five_schemas.txt")));
  const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
  check(steps === 16 + 27 + 2, "five schemas: 45 stepper positions, got " + steps);
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "0", "stepper starts at 0");
  for (let i = 1; i <= steps; ++i) {
    await page.click("#step-next");
    const at = Number(await page.$eval("#step-counter", (c) => c.dataset.step));
    if (at !== i) {
      check(false, "step-next to " + i + " shows " + at);
      break;
    }
  }
  const shown = await page.$$eval("#step-matrix tbody tr", (rows) =>
    rows.map((row) => Array.from(row.cells).slice(1).map((c) => c.textContent).join(" ")));
  const lines = expectedConsole.toString("latin1").split("\n");
  const verdictAt = lines.lastIndexOf("vesztesegmentes");
  const finalRows = lines.slice(verdictAt - 6, verdictAt - 1).map((line) =>
    line.trim().split(" ").map((v) => (v === "0" ? "a" : "b" + v)).join(" "));
  check(JSON.stringify(shown) === JSON.stringify(finalRows),
      "the last step shows the result matrix: " + JSON.stringify(shown));
  check(await page.$eval("#step-next", (b) => b.disabled), "next is disabled at the end");
  check((await page.$eval("#step-matrix", (m) => m.textContent)).includes("✓"),
      "the all-zero row is marked at the end");
  await page.focus("#step-counter");
  await page.keyboard.press("ArrowLeft");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === String(steps - 1),
      "the left arrow key steps back");
  await page.keyboard.press("Home");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "0", "Home goes to the start");
  await page.click("#step-prev").catch(() => {});
  await page.$eval("#step-slider", (s) => {
    s.value = "5";
    s.dispatchEvent(new Event("input"));
  });
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "5", "the slider moves");
  await page.screenshot({ path: path.join(screenshotDir, "five_schemas.png"), fullPage: true });
}

// Why the verdict holds: the first all-a position, the derivation (each
// step one click away), the changes-only walk, the repair of a lossy
// decomposition proved by its own run, and the join with r's missing
// tuples marked.
async function checkTeaching(page, base) {
  await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "five_schemas.txt")));
  const first = Number(await page.$eval("#step-counter", (c) => c.dataset.firstAllA));
  check(first > 0, "five schemas: data-first-all-a is " + first);
  await page.$eval("#step-slider", (s, v) => { s.value = String(v - 1); s.dispatchEvent(new Event("input")); }, first);
  check(!(await page.$(".all-a-note")), "no all-a note before the first all-a position");
  await page.click("#step-next");
  check(Boolean(await page.$(".all-a-note[data-first-all-a='here']")), "the first all-a step is marked");
  const positions = (await page.$eval("#derivation", (d) => d.dataset.positions)).split(" ").map(Number);
  check(positions.length > 0 && positions.every((p, i) => p > 0 && p <= first && (i === 0 || p > positions[i - 1])),
      "derivation positions ascend up to the first all-a: " + positions);
  await page.click("#derivation li:last-child button");
  check(Number(await page.$eval("#step-counter", (c) => c.dataset.step)) === positions[positions.length - 1],
      "one click on a derivation step shows it");
  check(Boolean(await page.$(".derivation-step")), "the stepper marks a derivation step");

  await page.click("#step-first");
  await page.click("#changes-only");
  const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
  let visited = 0;
  for (;;) {
    const at = Number(await page.$eval("#step-counter", (c) => c.dataset.step));
    if (at === steps) break;
    await page.click("#step-next");
    ++visited;
    const kind = await page.$eval("#step-description", (d) =>
      (d.querySelector("p.change") ? "change" : d.querySelector("p.pass-end") ? "end" : "other"));
    if (kind === "other") {
      check(false, "changes only: position " + at + " shows a step that changes nothing");
      break;
    }
  }
  check(visited > 0 && visited < steps, "changes only: " + visited + " of " + steps + " positions");
  await page.click("#changes-only");

  await page.focus("#step-matrix");
  const before = await page.$eval("#step-counter", (c) => c.dataset.step);
  await page.keyboard.press("ArrowLeft");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === before,
      "arrow keys in the table scroll it and do not step");

  await openWith(page, base, Buffer.from("A,B\nB,C\n\nA->C\n"));
  await page.click("#step-last");
  check((await page.$eval("#step-description", (d) => d.textContent)).includes("A → C"),
      "a pass end names the dependency that found no agreeing rows");

  await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "employees_lossy.txt")));
  const schema = await page.$eval("#repair", (r) => r.dataset.schema);
  check(Boolean(schema), "lossy: #repair names a schema");
  check(await page.$eval("#repair p[data-verdict]", (p) => p.dataset.verdict) === "lossless",
      "lossy: the repaired input's own run is lossless");
  check(Boolean(await page.$("#join tr[data-missing]")), "lossy: the join marks a tuple r lacks");
  const n = await runs(page);
  await page.click("#repair-load");
  await page.waitForFunction((m) => Number(document.body.dataset.runs) > m, { timeout: 60000 }, n);
  check((await page.$eval("#input", (i) => i.value)).split("\n").includes(schema),
      "the repair loads into the editor");
  check(await page.$eval("#verdict", (v) => v.dataset.verdict) === "lossless", "the loaded repair is lossless");
}

// The console's warning lines for an input: the line each names, 0 for the
// whole input.
function nativeWarningLines(bytes) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-"));
  const input = path.join(work, "in");
  fs.writeFileSync(input, bytes);
  let stderr = "";
  try {
    execFileSync(native, [input, path.join(work, "out")], { stdio: ["ignore", "ignore", "pipe"] });
  } catch (error) {
    stderr = String(error.stderr);
  }
  const result = execFileSync("sh", ["-c", '"$0" "$1" "$2" 2>&1 >/dev/null </dev/null', native, input,
    path.join(work, "out")]).toString("latin1");
  fs.rmSync(work, { recursive: true });
  return (result || stderr).split("\n").filter((l) => l.startsWith("Figyelem: ") && !l.includes("tovabbi"))
      .map((l) => { const m = /^Figyelem: (\d+)\. sor: /.exec(l); return m ? Number(m[1]) : 0; });
}

// Each finding on a small fixture, in the page as on the console: the same
// lines, a mark in the editor's gutter, on the first screen of a laptop.
async function checkWarnings(page, base) {
  await page.setViewport({ width: 1280, height: 800 });
  const fixtures = [
    "A,B\nB,C\nB->C\n", "A,B,\nB->C\n", "\nA,B\n", "X,Y,W\nX,Z\n\nXY->W\n",
    "X,Y\nY,Z\n\nx->y\n", "PQR\nRS\n\nP->S\n", "P;Q\nQ,R\n\nQ->R\n",
    "A,B\nB,C\n\nB\u2192C\n", "A,B\nB,C\n\nB=>C\n", "Kod-ID,Nev\nKod-ID,Ar\n\nKod-ID->Nev\n",
    "R1(P,Q)\nQ,R\n\nQ->R\n", "P,Q\nQ,R\n\n{P}->{Q}\n",
  ];
  for (const text of fixtures) {
    const bytes = Buffer.from(text, "utf8");
    await openWith(page, base, bytes);
    const expected = nativeWarningLines(bytes);
    const got = await page.evaluate(() => Array.from(document.querySelectorAll("#warnings li[data-line]"),
      (li) => ({ line: Number(li.dataset.line), text: li.textContent,
        top: li.getBoundingClientRect().top })));
    const label = JSON.stringify(text);
    check(expected.length > 0, label + ": the console warns");
    check(JSON.stringify(got.map((w) => w.line)) === JSON.stringify(expected),
        label + ": page lines " + JSON.stringify(got.map((w) => w.line)) + ", console " + JSON.stringify(expected));
    check(got.every((w) => !w.text.includes("Figyelem")), label + ": every kind has the page's own text");
    check(got.length > 0 && got[0].top >= 0 && got[0].top < 800, label + ": the first warning is on the first screen");
    for (const line of expected.filter((l) => l > 0)) {
      check(Boolean(await page.$("#editor [data-warning-line='" + line + "']")), label + ": line " + line + " is marked");
    }
  }
  // Nothing read: no green verdict.
  await openWith(page, base, Buffer.from("\nA,B\n"));
  check(await page.$eval("#verdict", (v) => v.dataset.verdict === "lossless" && v.dataset.empty === "true"),
      "nothing read: the verdict says so");
  // A clean input stays silent.
  await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "five_schemas.txt")));
  check(await page.$eval("#warnings-section", (w) => w.hidden), "a clean input: no warnings");
  // An edit marks the result as out of date until its own run is drawn.
  await page.evaluate(() => {
    const area = document.getElementById("input");
    area.value += "\n";
    area.dispatchEvent(new Event("input"));
  });
  check(await page.$eval("#result", (r) => r.dataset.stale === "true"), "an edit marks the result stale");
  const n = await runs(page);
  await page.click("#run");
  await page.waitForFunction((m) => Number(document.body.dataset.runs) > m, { timeout: 60000 }, n);
  check(await page.$eval("#result", (r) => !("stale" in r.dataset)), "the edited input's run is not stale");
  // Windows-1250 names show as the box shows them.
  await openWith(page, base, Buffer.from("N\xe9v,K\xf3d\nK\xf3d,\xc1r\n\nK\xf3d->\xc1r\n", "latin1"));
  const header = await page.$eval("#start thead", (h) => h.textContent);
  check(header.includes("Név") && header.includes("Kód"), "Windows-1250 names in the table: " + header);
  // A UTF-16 file leaves no NUL in the box and can be converted.
  await openWith(page, base, Buffer.from("\xff\xfeA\0,\0B\0\n\0", "latin1"));
  check(!(await page.$eval("#input", (i) => i.value.includes("\0"))), "UTF-16: no NUL in the box");
  const m = await runs(page);
  await page.click("#convert-utf16");
  await page.waitForFunction((k) => Number(document.body.dataset.runs) > k, { timeout: 60000 }, m);
  check(await page.$eval("#input", (i) => i.value) === "A,B\n", "UTF-16: converted into the box");
  await page.setViewport({ width: 1100, height: 900 });
}

function longInput(k) {
  const schemas = [];
  for (let i = 1; i <= k; ++i) schemas.push("K,X" + i + ",Y" + i);
  schemas[0] += ",Z";
  return schemas.join("\n") + "\n\nK->Z\nK->X1\n";
}

async function setInput(page, text) {
  await page.evaluate((value) => {
    const area = document.getElementById("input");
    area.value = value;
    area.dispatchEvent(new Event("input"));
  }, text);
}

// The longest gap between timer ticks on the page's own thread while
// `action` runs and until `runs` passes `n`: how long the page froze.
async function longestStall(page, n, action) {
  await page.evaluate(() => {
    window.__ticks = [performance.now()];
    window.__timer = setInterval(() => window.__ticks.push(performance.now()), 10);
  });
  await action();
  await page.waitForFunction((m) => Number(document.body.dataset.runs) > m, { timeout: 120000 }, n);
  return page.evaluate(() => new Promise((resolve) => setTimeout(() => {
    clearInterval(window.__timer);
    const t = window.__ticks;
    let worst = 0;
    for (let i = 1; i < t.length; ++i) worst = Math.max(worst, t[i] - t[i - 1]);
    resolve(worst);
  }, 300)));
}

// Results belong to the input they were run for; a long run can be stopped
// and never delays the next one; the address holds the editor's input or
// none; a large file never freezes the page.
async function checkRunsAndLargeInputs(page, base) {
  const long = longInput(300);
  const short = "A,B\nB,C\n\nA->C\n";
  const expected = runNative(writeTemp(short));

  await openWith(page, base, Buffer.from("A\n"));
  await setInput(page, long);
  await page.click("#run");
  await page.waitForFunction(() => !document.getElementById("stop").hidden, { timeout: 5000 });
  const before = await runs(page);
  await new Promise((r) => setTimeout(r, 300));
  await page.click("#stop");
  check(await page.$eval("#result", (r) => r.hidden), "stopped: no verdict shown");
  check(await page.$eval("#stop", (b) => b.hidden), "stopped: the Stop button goes");
  await new Promise((r) => setTimeout(r, 1500));
  check(await runs(page) === before, "stopped: no result arrives later");

  for (const delay of [0, 50, 300]) {
    await setInput(page, long);
    await page.click("#run");
    await new Promise((r) => setTimeout(r, delay));
    const n = await runs(page);
    const started = Date.now();
    await setInput(page, short);
    await page.click("#run");
    await page.waitForFunction((m) => Number(document.body.dataset.runs) > m, { timeout: 60000 }, n);
    await new Promise((r) => setTimeout(r, 1000));
    const got = await pageResult(page);
    check(got.verdict === "lossy" && Buffer.from(got.transcript).equals(expected.console),
        "long then short after " + delay + " ms: ends on the short run's result");
    check(Date.now() - started < 15000, "long then short after " + delay + " ms: the short run did not wait");
    check(await runs(page) === n + 1, "long then short after " + delay + " ms: one result drawn");
  }

  // 200 KB: compressible text fits the address, random names do not.
  for (const [label, text] of [
    ["repetitive", "A,B\nB,C\n\n" + "B->C\n".repeat(40000)],
    ["random", "A,B\n\n" + Array.from({ length: 20000 }, () =>
      Math.random().toString(36).slice(2, 8) + "->A").join("\n") + "\n"],
  ]) {
    const n = await runs(page);
    const chooser = await page.$("#file");
    await chooser.uploadFile(writeTemp(text));
    await page.waitForFunction((m) => Number(document.body.dataset.runs) > m, { timeout: 60000 }, n);
    await new Promise((r) => setTimeout(r, 500));
    const hash = await page.evaluate(() => location.hash);
    const note = await page.$eval("#address-note", (p) => !p.hidden);
    const carried = addressBytes(hash);
    check(carried ? carried.equals(Buffer.from(text)) && !note : hash === "" && note,
        "200 KB " + label + ": the address holds this input or none, and says which (" +
        (carried ? "holds it" : "none") + ")");
  }

  // Large opened files: the longest stall of the page's own thread.
  const manyDependencies = "A,B\nB,C\n\n" + "B->C\n".repeat(200000);
  const hugeName = "A" + "x".repeat(10 * 1024 * 1024) + ",B\nB,C\n\nB->C\n";
  for (const [label, text] of [["200,000 dependency lines", manyDependencies],
    ["a 10 MB name", hugeName]]) {
    const file = writeTemp(text);
    const n = await runs(page);
    const chooser = await page.$("#file");
    const worst = await longestStall(page, n, () => chooser.uploadFile(file));
    console.log(label + ": longest main-thread stall " + Math.round(worst) + " ms");
    check(worst < 500, label + ": the page froze for " + Math.round(worst) + " ms");
    check(await page.$eval("#input", (i) => i.readOnly), label + ": the box shows the beginning, read-only");
  }
}

function writeTemp(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-page-"));
  const file = path.join(dir, "input.txt");
  fs.writeFileSync(file, text);
  return file;
}

// From the console's transcript: how many equate steps changed the matrix,
// and how many passes there were.
function changesAndPasses(consoleBytes) {
  const lines = consoleBytes.toString("latin1").split("\n");
  let i = lines.indexOf("Kiindulomatrix:") + 2;
  let previous = [];
  while (lines[i] !== "") previous.push(lines[i++]);
  const k = previous.length;
  let changes = 0;
  let passes = 0;
  for (++i; i < lines.length;) {
    if (lines[i] === "" && lines[i + 1] === "Eredmenymatrix:") {
      i += 2 + k;
      ++passes;
      if (lines[i] === "" && /vesztesegmentes$/.test(lines[i + 1])) break;
      continue;
    }
    const rows = lines.slice(i, i + k);
    i += k + 1;
    if (rows.join("\n") !== previous.join("\n")) ++changes;
    previous = rows;
  }
  return { changes, passes };
}

// Writes the document and runs pdflatex on it; true when it compiled.
function compileLatex(tex, texFile) {
  fs.writeFileSync(texFile, tex);
  try {
    execFileSync("pdflatex", ["-interaction=nonstopmode", "-halt-on-error", "-output-directory",
      path.dirname(texFile), texFile], { stdio: "pipe" });
    return true;
  } catch (error) {
    console.log(String(error.stdout).split("\n").filter((l) => l.startsWith("!")).slice(0, 5).join("\n"));
    return false;
  }
}

// The worked solution of every example compiles with pdflatex, and holds the
// starting matrix, one matrix per changing step and per pass end, and for a
// lossy decomposition the counterexample.
async function checkLatex(page, base) {
  const examples = path.join(projectDir, "examples");
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-latex-"));
  for (const name of fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()) {
    const file = path.join(examples, name);
    await openWith(page, base, fs.readFileSync(file));
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    await page.focus("#download-latex");
    const tex = await page.evaluate(async () =>
      (await fetch(document.getElementById("download-latex").href)).text());
    check(/^\\documentclass/.test(tex) && tex.trimEnd().endsWith("\\end{document}"), name + ": a whole LaTeX document");
    const texFile = path.join(work, name.replace(/\.txt$/, ".tex"));
    check(compileLatex(tex, texFile) && fs.existsSync(texFile.replace(/\.tex$/, ".pdf")),
        name + ": pdflatex compiles the solution");
    const native = runNative(file).console;
    const { changes, passes } = changesAndPasses(native);
    const lossy = nativeVerdict(native) === "lossy";
    const matrices = (tex.match(/\\begin\{tabular\}/g) || []).length;
    check(matrices === 1 + changes + passes + (lossy ? 1 : 0),
        name + ": " + matrices + " matrices, expected " + (1 + changes + passes + (lossy ? 1 : 0)));
  }
  // Names are escaped for LaTeX.
  await openWith(page, base, Buffer.from("a_b,c&d,e%f,g#h\n{x},$y,z^w,v~u,q\\r\n\n{x}->a_b\n"));
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.focus("#download-latex");
  const tex = await page.evaluate(async () => (await fetch(document.getElementById("download-latex").href)).text());
  check(compileLatex(tex, path.join(work, "special.tex")), "names with LaTeX's special characters compile");
  check(tex.includes("a\\_b") && tex.includes("c\\&d") && tex.includes("\\{x\\}") && tex.includes("q\\textbackslash{}r"),
      "names are escaped for LaTeX");
  fs.rmSync(work, { recursive: true });
}

// The exercise: the verdict waits for a prediction; each equate step is
// asked about before it is shown, and judged; pass ends are not asked.
async function checkExercise(page, base) {
  await page.click("#exercise");
  // Lossless: B->C changes row 1, column C; pass 2 changes nothing.
  await openWith(page, base, Buffer.from("A,B\nB,C\n\nB->C\n"));
  check(await page.$eval("#verdict", (v) => v.hidden && v.dataset.verdict === "lossless"),
      "exercise: the verdict is hidden but kept");
  await page.click("#predict-lossy");
  check(await page.$eval("#exercise-feedback", (f) => f.dataset.correct) === "false", "exercise: a wrong prediction");
  check(await page.$eval("#verdict", (v) => !v.hidden), "exercise: the verdict shows after the prediction");
  await page.click("#step-next");
  check(await page.$eval("#exercise-question", (q) => !q.hidden), "exercise: Next first asks");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "0", "exercise: the step is not shown yet");
  await page.click("#exercise-hint");
  check((await page.$eval("#exercise-hint-text", (h) => h.textContent)).includes("B → C"), "exercise: the hint names the dependency");
  await page.click("#step-matrix td[data-row='1'][data-col='3']");
  check(await page.$eval("#exercise-feedback", (f) => f.dataset.correct) === "true", "exercise: the right cell");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "1", "exercise: the step is shown after the answer");
  check(Boolean(await page.$("#step-matrix td.changed[data-row='1'][data-col='3']")), "exercise: the expected cell is marked");
  await page.click("#step-next");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === "2", "exercise: a pass end is not asked about");
  await page.click("#step-next");
  await page.click("#exercise-none");
  check(await page.$eval("#exercise-feedback", (f) => f.dataset.correct) === "true", "exercise: nothing changes, rightly");
  check((await page.$eval("#exercise-score", (s) => s.textContent)).includes("2"), "exercise: the score counts");

  // Lossy, with the changes-only walk: a wrong cell, then the right verdict.
  await page.click("#changes-only");
  await openWith(page, base, Buffer.from("A,B\nB,C\nA,D\n\nA->D\n"));
  check(await page.$eval("#verdict", (v) => v.hidden), "exercise: the lossy verdict is hidden");
  check(await page.$eval("#counterexample-section", (c) => c.hidden), "exercise: no counterexample before the prediction");
  await page.click("#step-next");
  await page.click("#step-matrix td[data-row='2'][data-col='1']");
  check(await page.$eval("#exercise-feedback", (f) => f.dataset.correct) === "false", "exercise: a wrong cell");
  check(Boolean(await page.$("#step-matrix td.changed[data-row='1'][data-col='4']")), "exercise: what was expected is marked");
  await page.click("#predict-lossy");
  check(await page.$eval("#exercise-feedback", (f) => f.dataset.correct) === "true", "exercise: the right prediction");
  check(await page.$eval("#counterexample-section", (c) => !c.hidden), "exercise: the counterexample after the prediction");
  await page.evaluate(() => document.getElementById("transcript-block").open = true);
  const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await page.click("#step-next").catch(() => {});
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await axe.run(document)).violations
    .filter((v) => ["serious", "critical"].includes(v.impact)).map((v) => v.id));
  check(violations.length === 0, "exercise: accessibility: " + violations.join("; "));
  await page.click("#changes-only");
  await page.click("#exercise");
}

async function checkLanguage(browser, base) {
  for (const [language, expected] of [["hu-HU", "hu"], ["en-US", "en"]]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, "language", { get: () => l });
    }, language);
    await openWith(page, base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    const lang = await page.evaluate(() => document.documentElement.lang);
    check(lang === expected, language + ": page language " + lang);
    const before = await page.$eval("#verdict", (v) => v.textContent);
    await page.click("#lang");
    const after = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      verdict: document.getElementById("verdict").textContent,
      run: document.getElementById("run").textContent,
    }));
    check(after.lang !== lang, language + ": the switch changes the language");
    check(after.verdict !== before, language + ": the verdict is reworded");
    check(["Futtatás", "Run"].includes(after.run) && after.run === (after.lang === "hu" ? "Futtatás" : "Run"),
        language + ": the run button is reworded");
    await page.close();
  }
}

async function checkOpenFile(page, base) {
  await openWith(page, base, Buffer.from("A\n"));
  const file = path.join(projectDir, "tests", "golden", "crlf_input", "input");
  const before = await runs(page);
  const chooser = await page.$("#file");
  await chooser.uploadFile(file);
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n, { timeout: 30000 }, before);
  const got = await pageResult(page);
  const expected = runNative(file);
  check(Buffer.from(got.transcript).equals(expected.console), "opened file: transcript");
  check(Buffer.from(got.output).equals(expected.output), "opened file: output keeps its CR LF");
  const hash = await page.evaluate(() => location.hash);
  check(addressBytes(hash).equals(fs.readFileSync(file)), "opened file: its bytes are in the address");

  // A file saved as UTF-16 is refused, as the console program refuses it.
  await openWith(page, base, Buffer.from("\xff\xfeA\0,\0B\0\n\0", "latin1"));
  const status = await page.$eval("#status", (s) => s.textContent);
  check(/UTF-16/.test(status), "UTF-16 file: refused, got " + JSON.stringify(status));
}

// Every row pair agrees, in a decomposition large enough to take a while:
// the page's own thread must keep running while the worker works.
async function checkResponsive(page, base) {
  await openWith(page, base, Buffer.from("A\n"));
  const schemas = [];
  for (let i = 1; i <= 110; ++i) schemas.push("K,X" + i + ",Y" + i);
  schemas[0] += ",Z";
  const input = schemas.join("\n") + "\n\nK->Z\nK->X1\n";
  const before = await runs(page);
  const probe = await page.evaluate((text, n) => new Promise((resolve) => {
    // Ticks while the worker runs; drawing the result afterwards is the
    // page's own work, not a wait on the run.
    const ticks = [];
    const timer = setInterval(() => {
      if (Number(document.body.dataset.runs) === n) ticks.push(performance.now());
    }, 10);
    let progressSeen = false;
    const watch = setInterval(() => {
      if (!document.getElementById("progress").hidden) progressSeen = true;
      if (Number(document.body.dataset.runs) > n) {
        clearInterval(timer);
        clearInterval(watch);
        let worst = 0;
        for (let i = 1; i < ticks.length; ++i) worst = Math.max(worst, ticks[i] - ticks[i - 1]);
        resolve({ worst, ticks: ticks.length, progressSeen });
      }
    }, 5);
    const area = document.getElementById("input");
    area.value = text;
    area.dispatchEvent(new Event("input"));
    document.getElementById("run").click();
  }), input, before);
  check(probe.ticks > 20, "large input: the run took long enough to probe (" + probe.ticks + " ticks)");
  check(probe.worst < 400, "large input: the page's thread was blocked for " + Math.round(probe.worst) + " ms");
  check(probe.progressSeen, "large input: a progress indicator was shown");
  const steps = Number(await page.$eval("#step-counter", (c) => c.dataset.steps));
  const t0 = Date.now();
  await page.click("#step-last");
  check(Date.now() - t0 < 2000, "large input: the last step shows at once");
  check(await page.$eval("#step-counter", (c) => c.dataset.step) === String(steps), "large input: at the last step");
}

async function checkAccessibility(page, base) {
  const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  for (const example of ["employees_lossy.txt", "five_schemas.txt"]) {
    await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", example)));
    await page.evaluate(() => { document.getElementById("transcript-block").open = true; });
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => {
      const result = await axe.run(document);
      return result.violations.filter((v) => ["serious", "critical"].includes(v.impact))
          .map((v) => v.id + ": " + v.nodes.slice(0, 3).map((n) => n.target).join(" "));
    });
    check(violations.length === 0, example + ": accessibility: " + violations.join("; "));
  }
}

async function checkNarrow(page, base) {
  // Long schema labels must not push the value columns off a phone's screen.
  await page.setViewport({ width: 390, height: 844 });
  const long = "Hallgato_azonosito,Kurzus_megnevezese,Oktato_teljes_neve\nKurzus_megnevezese,Terem\n\n";
  await openWith(page, base, Buffer.from(long));
  const right = await page.$eval("#start tbody tr td", (td) => td.getBoundingClientRect().right);
  check(right <= 390, "390 px: the first value column ends at " + Math.round(right) + " px");
  await page.setViewport({ width: 360, height: 740 });
  await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "employees_lossy.txt")));
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  check(width <= 360, "360 px wide: the page is " + width + " px wide");
  await page.screenshot({ path: path.join(screenshotDir, "employees_lossy_360.png"), fullPage: true });
  await page.setViewport({ width: 1100, height: 900 });
}

async function main() {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const siteDir = path.dirname(path.resolve(sitePage));
  const server = await serve(siteDir);
  const base = "http://127.0.0.1:" + server.address().port + "/index.html";
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    page.on("pageerror", (error) => check(false, "page error: " + error.message));
    const started = Date.now();
    await page.goto(base, { waitUntil: "load" });
    await page.waitForFunction(() => !document.getElementById("run").disabled, { timeout: 30000 });
    console.log("module ready in " + (Date.now() - started) + " ms");
    await checkSameAsConsole(page, base);
    await checkCounterexamples(page, base);
    await checkFirstResultTime(page, base);
    await checkStepper(page, base, runNative(path.join(projectDir, "examples", "five_schemas.txt")).console);
    await checkTeaching(page, base);
    await checkWarnings(page, base);
    await checkRunsAndLargeInputs(page, base);
    await checkExercise(page, base);
    await checkLatex(page, base);
    await checkLanguage(browser, base);
    await checkOpenFile(page, base);
    await checkResponsive(page, base);
    await checkAccessibility(page, base);
    await checkNarrow(page, base);
    await openWith(page, base, fs.readFileSync(path.join(projectDir, "examples", "two_schemas.txt")));
    await page.screenshot({ path: path.join(screenshotDir, "two_schemas.png"), fullPage: true });

    const local = await browser.newPage();
    await local.goto("file://" + path.resolve(sitePage) + "#i=" +
        Buffer.from("A,B\nB,C\n\nA->C\n").toString("base64url"));
    await local.waitForFunction(() => Number(document.body.dataset.runs || 0) >= 1, { timeout: 30000 });
    check(await local.$eval("#verdict", (v) => v.dataset.verdict) === "lossy", "file://: the page runs");
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.log(failures.length + " page check(s) failed");
    process.exit(1);
  }
  console.log("all page checks passed");
}

main().catch((error) => {
  console.log("FAIL: " + (error.stack || error));
  process.exit(1);
});
