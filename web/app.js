// The page: the editor, the run in a worker, the verdict, the matrices step
// by step, the counterexample and the transcript. It only draws what the
// core reports; it never reads the transcript for meaning.
"use strict";

// Beyond this many cells a table takes the page seconds to lay out: only the
// rows a step involves are drawn then.
const MAX_SHOWN_CELLS = 4000;
// The longest address fragment the page writes; a longer input is left out
// of the address, which then says so rather than hold another input.
const MAX_HASH_CHARS = 100000;
// A text box stalls for seconds on megabytes: a larger file shows its
// beginning, read-only, and runs as it was opened.
const MAX_BOX_BYTES = 256 * 1024;
const BOX_PREVIEW_BYTES = 32 * 1024;
// Lists and names are shown up to these; the rest is counted.
const MAX_LISTED = 500;
const MAX_NAME_CHARS = 80;
const TRANSCRIPT_CAP_MB = 64;
// More text than this in one element stalls the page for seconds; the rest
// is in the download.
const SHOWN_TRANSCRIPT_BYTES = 1 << 20;
const PROGRESS_AFTER_MS = 200;

const $ = (id) => document.getElementById(id);
const state = {
  lang: /^hu\b/i.test(navigator.language || "") ? "hu" : "en",
  bytes: new Uint8Array(0),
  worker: null,
  ready: false,
  result: null,
  position: 0,
  cells: null,
  progressTimer: 0,
  // The positions the walk visits when only changes are shown, else null.
  walk: null,
  derivation: new Set(),
  // How the box shows the bytes; names in the result are decoded the same.
  encoding: "utf-8",
  // Each run request has an id; only the latest one's reply is drawn.
  runId: 0,
  // The text of the input the latest request ran, for quoting its lines.
  runText: "",
  // The exercise of the shown result: whether the verdict was predicted,
  // the position whose step is being asked about, and the score.
  exercise: { predicted: false, question: 0, right: 0, asked: 0 },
};

const MAX_GUTTER_LINES = 5000;

// Placeholders are substituted in one pass over the template, so a value
// that holds "{n}" itself (a name, say) is shown as it is.
function fill(template, values) {
  return template.replace(/\{(\w+)\}/g, (whole, name) =>
    (values && name in values ? String(values[name]) : whole));
}

function t(key, values) {
  return fill(TEXTS[state.lang][key], values);
}

function element(tag, attributes, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (name === "text") node.textContent = value;
    else if (name === "className") {
      node.className = value;
      // A region that scrolls must be reachable from the keyboard.
      if (value === "scroll") node.tabIndex = 0;
    }
    else node.setAttribute(name, value);
  }
  for (const child of children) {
    if (child !== null && child !== undefined) node.append(child);
  }
  return node;
}

// ---- input: editor, examples, files, address --------------------------

function bytesToBase64Url(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function base64UrlToBytes(text) {
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// Shows bytes as text: UTF-8 when they are, otherwise the Central European
// code page most such files are saved in.
function encodingOf(bytes) {
  try {
    new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return "utf-8";
  } catch (e) {
    return "windows-1250";
  }
}

function isUtf16(bytes) {
  return bytes.length >= 2 && ((bytes[0] === 0xFF && bytes[1] === 0xFE) ||
      (bytes[0] === 0xFE && bytes[1] === 0xFF));
}

// A UTF-16 file is not put in the box (it would hold hidden NUL
// characters); it is run as it is, refused as the console program refuses
// it, and converting it is offered.
function setInputBytes(bytes) {
  state.bytes = bytes;
  const utf16 = isUtf16(bytes);
  $("utf16-offer").hidden = !utf16;
  state.encoding = utf16 ? "utf-8" : encodingOf(bytes.subarray(0, MAX_BOX_BYTES + 4));
  const large = bytes.length > MAX_BOX_BYTES;
  $("input").readOnly = large;
  $("large-note").hidden = !large;
  if (large) {
    $("large-note").textContent = t("largeInput", {
      kb: Math.round(bytes.length / 1024), shown: BOX_PREVIEW_BYTES / 1024 });
  }
  const shown = large ? bytes.subarray(0, BOX_PREVIEW_BYTES) : bytes;
  $("input").value = utf16 ? "" : new TextDecoder(state.encoding).decode(shown);
  const text = $("input").value;
  $("example").value = Object.keys(EXAMPLES).find((name) => EXAMPLES[name] === text) || "";
  rememberInput();
  inputChanged();
}

function convertUtf16() {
  const bytes = state.bytes;
  const label = bytes[0] === 0xFF ? "utf-16le" : "utf-16be";
  const text = new TextDecoder(label).decode(bytes);
  setInputBytes(new TextEncoder().encode(text));
  startRun();
}

// The shown result no longer belongs to the editor's input until a run of
// that input is drawn.
function inputChanged() {
  if (state.result) {
    const stale = !sameBytes(state.result.bytes, state.bytes);
    if (stale) $("result").dataset.stale = "true";
    else $("result").removeAttribute("data-stale");
    $("stale-note").hidden = !stale;
  }
  drawGutter();
}

function sameBytes(a, b) {
  if (!a || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// Line numbers beside the box, with the warned lines of the result shown
// marked. The box does not wrap, so each number stays beside its line.
function drawGutter() {
  const gutter = $("gutter");
  const text = $("input").value;
  let lines = 1;
  for (let i = text.indexOf("\n"); i >= 0 && lines <= MAX_GUTTER_LINES; i = text.indexOf("\n", i + 1)) ++lines;
  const warned = new Map();
  const current = state.result && !$("result").dataset.stale;
  if (current && state.result.info.warnings) {
    for (const w of state.result.info.warnings) {
      if (w.line > 0 && !warned.has(w.line)) warned.set(w.line, warningText(w));
    }
  }
  // Typing within a line changes nothing here: the numbers stay.
  const key = [state.lang, lines, ...warned.keys()].join(" ");
  if (key !== state.gutterKey) {
    state.gutterKey = key;
    drawGutterLines(Math.min(lines, MAX_GUTTER_LINES), warned);
  }
  gutter.scrollTop = $("input").scrollTop;
}

function drawGutterLines(lines, warned) {
  const nodes = [];
  for (let i = 1; i <= lines; ++i) {
    const node = element("div", { text: (warned.has(i) ? "⚠" : "") + i });
    if (warned.has(i)) {
      node.className = "warned";
      node.dataset.warningLine = String(i);
      node.title = warned.get(i);
    }
    nodes.push(node);
  }
  $("gutter").replaceChildren(...nodes);
}

// The address holds the editor's input, compressed, so that a copied link
// or a reload opens the same case; never another input than the editor's.
async function rememberInput() {
  const bytes = state.bytes;
  const ticket = (state.addressTicket = (state.addressTicket || 0) + 1);
  let hash = "";
  try {
    hash = "#z=" + bytesToBase64Url(await compress(bytes));
  } catch (e) {
    hash = "#i=" + bytesToBase64Url(bytes);
  }
  // A newer input was remembered meanwhile.
  if (ticket !== state.addressTicket) return;
  const fits = hash.length <= MAX_HASH_CHARS;
  history.replaceState(null, "", fits ? hash : location.pathname + location.search);
  $("address-note").hidden = fits;
}

async function compress(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

async function decompress(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Returns a promise of true when the address held an input and it is now
// the editor's.
async function inputFromAddress() {
  const match = /^#([iz])=([A-Za-z0-9_-]*)$/.exec(location.hash);
  if (!match) return false;
  try {
    let bytes = base64UrlToBytes(match[2]);
    if (match[1] === "z") bytes = await decompress(bytes);
    setInputBytes(bytes);
    return true;
  } catch (e) {
    return false;
  }
}

function readFile(file) {
  file.arrayBuffer().then((buffer) => {
    setInputBytes(new Uint8Array(buffer));
    startRun();
  });
}

function setUpInput() {
  const select = $("example");
  for (const name of Object.keys(EXAMPLES).sort()) {
    select.append(element("option", { value: name, text: name }));
  }
  select.addEventListener("change", () => {
    if (!select.value) return;
    setInputBytes(new TextEncoder().encode(EXAMPLES[select.value]));
    startRun();
  });
  $("input").addEventListener("input", () => {
    state.bytes = new TextEncoder().encode($("input").value);
    state.encoding = "utf-8";
    $("utf16-offer").hidden = true;
    rememberInput();
    inputChanged();
  });
  $("input").addEventListener("scroll", () => { $("gutter").scrollTop = $("input").scrollTop; });
  $("convert-utf16").addEventListener("click", convertUtf16);
  $("file").addEventListener("change", (event) => {
    if (event.target.files.length) readFile(event.target.files[0]);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) readFile(event.dataTransfer.files[0]);
  });
  window.addEventListener("hashchange", async () => {
    if (await inputFromAddress()) startRun();
  });
}

async function loadFirstInput() {
  if (!(await inputFromAddress())) setInputBytes(new TextEncoder().encode(EXAMPLES.two_schemas));
  startRun();
}

// ---- the run ------------------------------------------------------------

// One worker runs one request at a time and cannot be interrupted: a run
// that is no longer wanted (stopped, or followed by another request) ends
// with the worker, and a fresh one takes the next request.
function startWorker() {
  const source = document.getElementById("worker-source").textContent;
  const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  state.worker = new Worker(url);
  state.ready = false;
  state.busy = false;
  state.worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === "ready") {
      state.ready = true;
      $("run").disabled = false;
      if ($("status").dataset.loading) {
        $("status").textContent = "";
        delete $("status").dataset.loading;
      }
      if (state.queued) post(state.queued);
      state.queued = null;
    } else if (message.id !== state.runId) {
      // The reply to an earlier request: its input is no longer the one run.
    } else if (message.type === "progress") {
      $("progress").textContent = t("progress", { n: message.records, p: message.pass });
    } else if (message.type === "result") {
      state.busy = false;
      finishRun();
      show(message);
      // Lets a watcher (a person's script, the page's tests) see that a run
      // has been drawn.
      document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    } else if (message.type === "failed") {
      state.busy = false;
      finishRun();
      $("status").textContent = t("failed", { m: message.message });
      document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
    }
  };
}

function post(request) {
  state.busy = true;
  state.worker.postMessage(request, [request.bytes.buffer]);
}

function restartWorker() {
  state.worker.terminate();
  startWorker();
}

function startRun() {
  $("status").textContent = "";
  clearTimeout(state.progressTimer);
  state.progressTimer = setTimeout(() => {
    $("progress").textContent = t("computing");
    $("progress").hidden = false;
  }, PROGRESS_AFTER_MS);
  $("stop").hidden = false;
  const bytes = state.bytes.slice();
  state.runId += 1;
  state.runBytes = state.bytes.slice();
  state.runEncoding = state.encoding;
  state.runText = isUtf16(bytes) ? "" : new TextDecoder(state.encoding).decode(bytes);
  const request = { id: state.runId, bytes, encoding: state.encoding };
  if (state.busy) restartWorker();
  if (state.ready) post(request);
  else state.queued = request;
}

// Ends the run at once; no verdict is shown for it.
function stopRun() {
  state.runId += 1;
  state.queued = null;
  restartWorker();
  finishRun();
  $("result").hidden = true;
  $("warnings-section").hidden = true;
  state.result = null;
  $("status").textContent = t("stopped");
  drawGutter();
}

function finishRun() {
  clearTimeout(state.progressTimer);
  $("progress").hidden = true;
  $("stop").hidden = true;
}

// ---- drawing the result ---------------------------------------------------

// A name as the lists show it: blanks at its edges made visible, since they
// are part of the name, and the empty name as ∅.
function shownName(name) {
  if (name === "") return "∅";
  if (name.length > MAX_NAME_CHARS) {
    return name.slice(0, MAX_NAME_CHARS) + "…(+" + (name.length - MAX_NAME_CHARS) + ")";
  }
  return name.replace(/^[ \t]+|[ \t]+$/g, (blanks) => "␣".repeat(blanks.length));
}

function depText(dep) {
  return dep.left.map(shownName).join(",") + " → " + dep.right.map(shownName).join(",");
}

function symbol(value) {
  return value === 0 ? "a" : "b" + value;
}

function show(result) {
  if (result.info.status === "utf16_input") {
    state.result = null;
    $("result").hidden = true;
    $("warnings-section").hidden = true;
    $("status").textContent = t("utf16");
    drawGutter();
    return;
  }
  state.result = result;
  state.exercise = { predicted: false, question: 0, right: 0, asked: 0 };
  // The worked solution is made when asked for, from this result.
  const latex = $("download-latex");
  if (latex.href.startsWith("blob:")) URL.revokeObjectURL(latex.href);
  latex.href = "#";
  result.bytes = state.runBytes;
  result.text = state.runText;
  result.encoding = state.runEncoding;
  const info = result.info;
  $("result").hidden = false;
  inputChanged();
  if (info.status !== "complete") {
    $("status").textContent = t(info.status === "read_failed" ? "readFailed" : "outOfMemory");
  }
  state.position = 0;
  state.cells = Int32Array.from(result.start);
  drawResult();
}

// Everything the shown result draws, at the stepper's current position:
// after a run, and again in the other language.
function drawResult() {
  drawWarnings();
  drawVerdict();
  drawLists();
  drawStart();
  setUpStepper();
  drawDerivation();
  drawRepair();
  drawCounterexample();
  drawTranscript();
  drawExercise();
}

function recordCount() {
  return state.result.records.length / state.result.info.recordFields.length;
}

function drawVerdict() {
  const info = state.result.info;
  const verdict = $("verdict");
  const complete = info.status === "complete";
  verdict.hidden = !complete || verdictHidden();
  $("verdict-explanation").hidden = verdict.hidden;
  if (!complete) {
    verdict.removeAttribute("data-verdict");
    $("verdict-explanation").textContent = "";
    return;
  }
  verdict.dataset.verdict = info.lossless ? "lossless" : "lossy";
  if (info.schemas.length === 0) {
    // A test of nothing: no green heading for it.
    verdict.dataset.empty = "true";
    verdict.textContent = "⚠ " + t("nothingRead");
    $("verdict-explanation").textContent = t("explainNothingRead");
    return;
  }
  verdict.removeAttribute("data-empty");
  verdict.textContent = (info.lossless ? "✓ " : "✗ ") + t(info.lossless ? "lossless" : "lossy");
  $("verdict-explanation").textContent = info.lossless
      ? (info.zeroRow ? t("explainLossless", { r: info.zeroRow }) : t("explainNoRows"))
      : t("explainLossy");
}

function warningText(w) {
  const template = TEXTS[state.lang].warning[w.kind];
  if (!template) return w.kind;
  let text = fill(template, w);
  if (w.kind === "name_outside_schemas" && w.hint) text += t("hint", { hint: w.hint });
  return text;
}

function drawLists() {
  const info = state.result.info;
  const box = $("lists");
  box.replaceChildren();
  box.append(element("h3", { text: t("schemas") }));
  const schemas = element("ol");
  for (const s of info.schemas.slice(0, MAX_LISTED)) {
    schemas.append(element("li", { text: s.map(shownName).join(",") }));
  }
  box.append(info.schemas.length ? schemas : element("p", { text: t("none") }));
  if (info.schemas.length > MAX_LISTED) {
    box.append(element("p", { className: "hint", text: t("listCut", { n: info.schemas.length - MAX_LISTED }) }));
  }
  box.append(element("h3", { text: t("dependencies") }));
  const deps = element("ol");
  for (const d of info.dependencies.slice(0, MAX_LISTED)) deps.append(element("li", { text: depText(d) }));
  box.append(info.dependencies.length ? deps : element("p", { text: t("none") }));
  if (info.dependencies.length > MAX_LISTED) {
    box.append(element("p", { className: "hint", text: t("listCut", { n: info.dependencies.length - MAX_LISTED }) }));
  }
}

// Beside the input, where the student looks. Lines are quoted from the
// input that was run, not from the box, which may have changed since.
function drawWarnings() {
  const info = state.result.info;
  const warnings = $("warnings");
  warnings.replaceChildren();
  $("warnings-section").hidden = info.warnings.length === 0;
  const text = state.result.text;
  const lineAt = (n) => {
    let start = 0;
    for (let i = 1; i < n && start >= 0; ++i) {
      start = text.indexOf("\n", start);
      if (start >= 0) start += 1;
    }
    if (start < 0) return "";
    const end = text.indexOf("\n", start);
    return text.slice(start, end < 0 ? text.length : end).replace(/\r$/, "").slice(0, 120);
  };
  for (const w of info.warnings) {
    const item = element("li", {},
        element("span", { className: "line-number",
          text: w.line ? t("line", { n: w.line }) : t("wholeInput") }),
        w.line ? element("code", { text: lineAt(w.line) }) : null,
        element("span", { className: "warning-text", text: "⚠ " + warningText(w) }));
    item.dataset.line = String(w.line);
    item.dataset.kind = w.kind;
    warnings.append(item);
  }
  if (info.warningCount > info.warnings.length) {
    warnings.append(element("li", { text: t("moreWarnings", { n: info.warningCount - info.warnings.length }) }));
  }
}

function schemaLabel(schema) {
  const shown = schema.slice(0, 20).map(shownName).join(",");
  return schema.length > 20 ? shown + ",…" : shown;
}

function matrixTable(cells, options) {
  const info = state.result.info;
  const n = info.universe.length;
  const k = info.schemas.length;
  const table = element("table", { className: "matrix" });
  const head = element("tr", {}, element("th", { scope: "col", text: t("schema") }));
  info.universe.forEach((name, c) => {
    const th = element("th", { scope: "col" }, shownName(name));
    if (options.leftColumns && options.leftColumns.has(c + 1)) {
      th.classList.add("left-column");
      th.append(element("span", { className: "mark", title: t("leftMark"), text: " ≡" }));
    }
    if (options.column === c + 1) th.classList.add("step-column");
    head.append(th);
  });
  table.append(element("thead", {}, head));
  const body = element("tbody");
  let rows = [];
  for (let r = 1; r <= k; ++r) rows.push(r);
  if (k * n > MAX_SHOWN_CELLS) {
    const room = Math.max(3, Math.floor(MAX_SHOWN_CELLS / Math.max(n, 1)));
    const involved = [...new Set([options.row1, options.row2, options.zeroRow,
      ...(options.changed || [])].filter((r) => r))].sort((a, b) => a - b);
    rows = (involved.length ? involved : rows).slice(0, room);
  }
  for (const r of rows) {
    const label = element("th", { scope: "row", text: r + ". " + schemaLabel(info.schemas[r - 1]) });
    label.title = info.schemas[r - 1].join(",").slice(0, 1000);
    const tr = element("tr", {}, label);
    if (r === options.row1 || r === options.row2) {
      tr.classList.add("pair-row");
      label.prepend(element("span", { className: "mark", title: t("pairMark"), text: "▶ " }));
    }
    if (r === options.zeroRow) {
      tr.classList.add("zero-row");
      label.append(element("span", { className: "mark", text: " ✓ " + t("zeroRow") }));
    }
    for (let c = 1; c <= n; ++c) {
      const value = cells[(r - 1) * n + (c - 1)];
      const td = element("td", { text: symbol(value) });
      td.dataset.row = String(r);
      td.dataset.col = String(c);
      if (options.pickable) {
        td.classList.add("pickable");
        td.tabIndex = 0;
        td.setAttribute("role", "button");
        td.setAttribute("aria-label", t("exerciseCell", { r, col: shownName(info.universe[c - 1]), value: symbol(value) }));
      }
      if (options.pickedWrong && options.pickedWrong[0] === r && options.pickedWrong[1] === c) {
        td.classList.add("picked-wrong");
      }
      if (options.changedCells && options.changedCells.has(r) && options.column === c) {
        td.classList.add("changed");
        td.textContent = symbol(options.before) + " → " + symbol(value);
        td.setAttribute("title", t("changedMark"));
      }
      tr.append(td);
    }
    body.append(tr);
  }
  table.append(body);
  return table;
}

function drawStart() {
  const box = $("start");
  box.replaceChildren();
  const info = state.result.info;
  if (info.status !== "complete" && !state.result.start.length) return;
  box.append(matrixTable(state.result.start, {}));
  if (info.universe.length * info.schemas.length > MAX_SHOWN_CELLS) {
    box.append(element("p", { className: "hint", text: t("bigMatrix") }));
  }
}

// ---- the stepper ------------------------------------------------------------

// A record as an object, its fields named as the core names them.
function record(i) {
  const r = state.result.records;
  const fields = state.result.info.recordFields;
  const at = i * fields.length;
  const out = {};
  fields.forEach((name, offset) => { out[name] = r[at + offset]; });
  return out;
}

function changedRows(rec) {
  return Array.from(state.result.changedRows.subarray(rec.changedBegin,
      rec.changedBegin + rec.changedCount));
}

// Position p shows the matrix after the first p records. Moving applies or
// takes back one record at a time: only the changed cells are touched.
function moveTo(target) {
  const n = state.result.info.universe.length;
  target = Math.max(0, Math.min(recordCount(), target));
  while (state.position < target) {
    const rec = record(state.position);
    if (rec.kind === state.result.info.recordKinds.step && rec.column) {
      for (const row of changedRows(rec)) state.cells[(row - 1) * n + rec.column - 1] = rec.after;
    }
    ++state.position;
  }
  while (state.position > target) {
    --state.position;
    const rec = record(state.position);
    if (rec.kind === state.result.info.recordKinds.step && rec.column) {
      for (const row of changedRows(rec)) state.cells[(row - 1) * n + rec.column - 1] = rec.before;
    }
  }
  drawStep();
}

// With "changes only" the walk visits the start, every step that changed a
// cell and every pass end.
function computeWalk() {
  if (!$("changes-only").checked || !state.result) return null;
  const walk = [0];
  const count = recordCount();
  for (let p = 1; p <= count; ++p) {
    const rec = record(p - 1);
    if (rec.kind !== state.result.info.recordKinds.step || rec.changedCount > 0) walk.push(p);
  }
  return walk;
}

function stepBy(direction) {
  const p = state.position;
  if (!state.walk) return moveTo(p + direction);
  const walk = state.walk;
  if (direction > 0) return moveTo(walk.find((q) => q > p) ?? recordCount());
  for (let i = walk.length - 1; i >= 0; --i) if (walk[i] < p) return moveTo(walk[i]);
  return moveTo(0);
}

function setUpStepper() {
  const count = recordCount();
  state.walk = computeWalk();
  const slider = $("step-slider");
  slider.max = String(state.walk ? state.walk.length - 1 : count);
  const notes = [];
  if (state.result.info.recordsCut) notes.push(t("recordsCut", { n: count }));
  if (state.result.info.universe.length * state.result.info.schemas.length > MAX_SHOWN_CELLS) {
    notes.push(t("bigMatrix"));
  }
  $("stepper-note").textContent = notes.join(" ");
  $("stepper").hidden = state.result.info.status !== "complete";
  drawStep();
}

function drawStep() {
  const info = state.result.info;
  // A question belongs to the step after the shown one; moving elsewhere
  // withdraws it.
  if (state.exercise.question && state.exercise.question !== nextPosition()) {
    state.exercise.question = 0;
    $("exercise-question").hidden = true;
  }
  const count = recordCount();
  const p = state.position;
  const counter = $("step-counter");
  counter.dataset.step = String(p);
  counter.dataset.steps = String(count);
  counter.textContent = t("counter", { i: p, n: count });
  if (info.firstAllA === null || info.firstAllA === undefined) counter.removeAttribute("data-first-all-a");
  else counter.dataset.firstAllA = String(info.firstAllA);
  $("step-slider").value = String(state.walk ? Math.max(0, state.walk.indexOf(p)) : p);
  $("step-first").disabled = $("step-prev").disabled = p === 0;
  $("step-last").disabled = $("step-next").disabled = p === count;
  const description = $("step-description");
  description.replaceChildren();
  const options = {};
  if (p === 0) {
    description.append(element("p", { text: t("atStart") }));
  } else {
    const rec = record(p - 1);
    if (rec.kind === state.result.info.recordKinds.step) describeStep(rec, description, options);
    else describePassEnd(rec, p, description, options);
  }
  if (state.derivation.has(p) && !verdictHidden()) {
    description.append(element("p", { className: "derivation-step", text: t("inDerivation") }));
  }
  const first = info.firstAllA;
  if (first !== null && first !== undefined && p >= first && info.schemas.length && !verdictHidden()) {
    const row = allARow();
    if (row) {
      options.zeroRow = row;
      const note = element("p", { className: "all-a-note", text: t("firstAllA", { r: row }) });
      if (p === first) note.dataset.firstAllA = "here";
      description.append(note);
    }
  }
  if (state.exercise.question) {
    options.pickable = true;
    Object.assign(options, { row1: 0, row2: 0, column: 0, changedCells: null, zeroRow: options.zeroRow });
  }
  if (state.exercise.pickedWrong && state.exercise.pickedAt === p) options.pickedWrong = state.exercise.pickedWrong;
  $("step-matrix").replaceChildren(matrixTable(state.cells, options));
  // The cell the step changed stays in view, also in a wide table.
  const changed = $("step-matrix").querySelector("td.changed");
  if (changed) changed.scrollIntoView({ block: "nearest", inline: "nearest" });
}

// The first row of the shown matrix that holds only a, or 0.
function allARow() {
  const n = state.result.info.universe.length;
  const k = state.result.info.schemas.length;
  for (let r = 1; r <= k; ++r) {
    let all = true;
    for (let c = 0; c < n && all; ++c) all = state.cells[(r - 1) * n + c] === 0;
    if (all) return r;
  }
  return 0;
}

function columnName(c) {
  return shownName(state.result.info.universe[c - 1]);
}

function describeStep(rec, box, options) {
  const info = state.result.info;
  const dep = info.dependencies[rec.dependency];
  const leftColumns = new Set();
  for (const name of dep.left) {
    const c = info.universe.indexOf(name);
    if (c >= 0) leftColumns.add(c + 1);
  }
  box.append(element("p", { text: t("step", {
    p: rec.pass, d: rec.dependency + 1, dep: depText(dep), r1: rec.row1, r2: rec.row2,
    cols: [...leftColumns].map(columnName).join(", ") || "∅",
  }) }));
  const n = info.universe.length;
  const value = (r, c) => state.cells[(r - 1) * n + c - 1];
  const shared = [...leftColumns].map((c) => columnName(c) + ": " + symbol(value(rec.row1, c)));
  if (shared.length) {
    box.append(element("p", { text: t("shared", { values: shared.join(", ") }) }));
    if ([...leftColumns].some((c) => value(rec.row1, c) !== 0)) {
      box.append(element("p", { className: "hint", text: t("sharedB") }));
    }
  }
  const changed = changedRows(rec);
  let text;
  if (!rec.column) text = t("noColumn", { name: dep.right[rec.rightIndex] });
  else if (!changed.length) text = t("noChange", { col: columnName(rec.column), value: symbol(rec.after) });
  else text = t("change", { col: columnName(rec.column), before: symbol(rec.before),
    after: symbol(rec.after), rows: changed.join(", ") });
  box.append(element("p", { className: changed.length ? "change" : "", text }));
  const others = changed.filter((r) => r !== rec.row1 && r !== rec.row2);
  if (others.length) {
    box.append(element("p", { text: t("alsoChanged", { rows: others.join(", "), before: symbol(rec.before) }) }));
  }
  Object.assign(options, { leftColumns, row1: rec.row1, row2: rec.row2,
    column: rec.column, before: rec.before, changed, changedCells: new Set(changed) });
}

// The dependencies with no step in the pass: no two rows agreed on their
// left side.
function idleDependencies(position, pass) {
  const active = new Set();
  for (let i = position - 2; i >= 0; --i) {
    const rec = record(i);
    if (rec.pass !== pass || rec.kind !== state.result.info.recordKinds.step) break;
    active.add(rec.dependency);
  }
  return state.result.info.dependencies.map((dep, i) => i).filter((i) => !active.has(i));
}

function describePassEnd(rec, position, box, options) {
  const last = position === recordCount();
  box.append(element("p", { className: "pass-end", text: t("passEnd", { p: rec.pass }) }));
  box.append(element("p", { text: t(rec.passChanged ? "passChanged" : "passUnchanged") }));
  const idle = idleDependencies(position, rec.pass);
  if (idle.length) {
    const deps = state.result.info.dependencies;
    box.append(element("p", { className: "idle", text: t("idleDeps", {
      deps: idle.map((i) => (i + 1) + ". " + depText(deps[i])).join("; ") }) }));
  }
  const info = state.result.info;
  if (last && !state.result.info.recordsCut) {
    if (info.lossless && info.zeroRow) {
      options.zeroRow = info.zeroRow;
      box.append(element("p", { text: t("explainLossless", { r: info.zeroRow }) }));
    } else if (!info.lossless) {
      box.append(element("p", { text: t("explainLossy") }));
    }
  }
}

// ---- the derivation and the repair -------------------------------------------

function derivationStepText(p) {
  const rec = record(p - 1);
  return t("derivationStep", { p, dep: depText(state.result.info.dependencies[rec.dependency]),
    r1: rec.row1, r2: rec.row2, col: columnName(rec.column) });
}

function drawDerivation() {
  const info = state.result.info;
  const section = $("derivation-section");
  const list = $("derivation");
  list.replaceChildren();
  const d = info.derivation;
  state.derivation = new Set();
  section.hidden = !(info.status === "complete" && info.lossless && d) || verdictHidden();
  if (section.hidden) {
    list.removeAttribute("data-positions");
    return;
  }
  list.dataset.positions = d.positions.join(" ");
  list.dataset.status = d.status;
  if (d.status === "too_large") {
    $("derivation-intro").textContent = t("derivationTooLarge");
    return;
  }
  $("derivation-intro").textContent = d.positions.length ? t("derivationIntro") : t("derivationEmpty");
  for (const p of d.positions) {
    state.derivation.add(p);
    const button = element("button", { type: "button", text: derivationStepText(p) });
    button.dataset.position = String(p);
    button.addEventListener("click", () => {
      if (state.walk && !state.walk.includes(p)) {
        $("changes-only").checked = false;
        setUpStepper();
      }
      moveTo(p);
      $("stepper").scrollIntoView({ block: "start" });
    });
    list.append(element("li", {}, button));
  }
}

function drawRepair() {
  const info = state.result.info;
  const section = $("repair-section");
  const box = $("repair");
  box.replaceChildren();
  const r = info.repair;
  section.hidden = !(info.status === "complete" && !info.lossless && r) || verdictHidden();
  if (section.hidden) {
    box.removeAttribute("data-schema");
    return;
  }
  box.dataset.status = r.status;
  if (r.status !== "found") {
    box.removeAttribute("data-schema");
    box.append(element("p", { text: t("repairTooLarge") }));
    return;
  }
  box.dataset.schema = r.schema.join(",");
  box.append(element("p", { text: t("repairIntro", { schema: r.schema.map(shownName).join(",") }) }));
  box.append(element("pre", { className: "repaired", text: r.input }));
  const verdict = element("p", { text: t("repairVerdict", { verdict: t(r.lossless ? "lossless" : "lossy") }) });
  verdict.dataset.verdict = r.lossless ? "lossless" : "lossy";
  box.append(verdict);
  const load = element("button", { type: "button", id: "repair-load", text: t("repairLoad") });
  load.addEventListener("click", () => {
    setInputBytes(new TextEncoder().encode(r.input));
    startRun();
    $("input").focus();
  });
  box.append(load);
}

// ---- the counterexample -----------------------------------------------------

// Cells the counterexample's tables may take together before the page
// stops drawing more of them (and says so).
const COUNTEREXAMPLE_CELLS = 8000;

function drawCounterexample() {
  const section = $("counterexample-section");
  const box = $("counterexample-body");
  box.replaceChildren();
  const info = state.result.info;
  const lossy = info.status === "complete" && !info.lossless;
  section.hidden = !lossy || verdictHidden();
  if (!lossy) return;
  const n = info.universe.length;
  const k = info.schemas.length;
  const cells = state.result.final;
  const value = (r, c) => cells[r * n + c];
  box.append(element("p", { text: t("counterIntro") }));

  const relation = element("table", { id: "counterexample", className: "matrix" });
  const head = element("tr");
  for (const name of info.universe) head.append(element("th", { scope: "col", text: shownName(name) }));
  relation.append(element("thead", {}, head));
  const body = element("tbody");
  const shownRows = Math.min(k, Math.max(1, Math.floor(COUNTEREXAMPLE_CELLS / Math.max(n, 1))));
  let budget = COUNTEREXAMPLE_CELLS;
  const note = () => box.append(element("p", { className: "hint", text: t("counterCut") }));
  if (shownRows < k) note();
  for (let r = 0; r < shownRows; ++r) {
    const tr = element("tr");
    for (let c = 0; c < n; ++c) tr.append(element("td", { text: symbol(value(r, c)) }));
    body.append(tr);
  }
  relation.append(body);
  box.append(element("div", { className: "scroll" }, relation));

  box.append(element("h3", { text: t("satisfies") }));
  const column = new Map(info.universe.map((name, c) => [name, c]));
  for (const dep of info.dependencies) {
    const names = [...dep.left, ...dep.right];
    if (!names.every((name) => column.has(name))) {
      box.append(element("p", { className: "left-out", text: t("fdLeftOut", { dep: depText(dep) }) }));
      continue;
    }
    const leftColumns = dep.left.map((name) => column.get(name));
    const leftSeen = new Set();
    let agree = false;
    for (let r = 0; r < k && !agree; ++r) {
      const key = leftColumns.map((c) => value(r, c)).join(" ");
      agree = leftSeen.has(key);
      leftSeen.add(key);
    }
    box.append(element("p", { text: "✓ " + t(agree ? "fdHolds" : "fdNoAgree", { dep: depText(dep) }) }));
    const columns = [...new Set(names)].map((name) => column.get(name));
    budget -= columns.length * k;
    if (budget < 0) continue;
    box.append(element("div", { className: "scroll" }, projectionTable(
        columns, value, k, dep.left.length)));
  }
  if (budget < 0) note();

  box.append(element("h3", { text: t("projections") }));
  budget = COUNTEREXAMPLE_CELLS;
  info.schemas.forEach((schema, i) => {
    const columns = [...new Set(schema)].map((name) => column.get(name));
    budget -= columns.length * k;
    if (budget < 0) return;
    box.append(element("p", { className: "projection-name", text: "π[" + schemaLabel(schema) + "](r)" }));
    box.append(element("div", { className: "scroll" }, projectionTable(columns, value, k, 0, i)));
  });
  if (budget < 0) note();
  const tuples = joinOfProjections(info, value, k, n);
  if (tuples) {
    box.append(element("h3", { text: t("joinHeading") }));
    box.append(element("div", { className: "scroll" }, joinTable(tuples, value, k, n)));
  }
  const join = element("table", { className: "matrix join" });
  const joinHead = element("tr");
  for (const name of info.universe) joinHead.append(element("th", { scope: "col", text: shownName(name) }));
  joinHead.append(element("th", { scope: "col", text: t("inJoin") }),
      element("th", { scope: "col", text: t("inR") }));
  const joinRow = element("tr");
  for (let c = 0; c < n; ++c) joinRow.append(element("td", { text: "a" }));
  joinRow.append(element("td", { text: "✓ " + t("yes") }), element("td", { text: "✗ " + t("no") }));
  join.append(element("thead", {}, joinHead), element("tbody", {}, joinRow));
  box.append(element("p", { text: t("joinTuple") }));
  box.append(element("div", { className: "scroll" }, join));
}

// The natural join of r's projections onto the schemas, as arrays of
// values by column; null when it would pass MAX_JOIN tuples on the way.
const MAX_JOIN = 200;

function joinOfProjections(info, value, k, n) {
  const column = new Map(info.universe.map((name, c) => [name, c]));
  let tuples = [new Array(n).fill(null)];
  for (const schema of info.schemas) {
    const columns = [...new Set(schema)].map((name) => column.get(name));
    const projection = new Map();
    for (let r = 0; r < k; ++r) {
      const tuple = columns.map((c) => value(r, c));
      projection.set(tuple.join(" "), tuple);
    }
    const next = [];
    for (const partial of tuples) {
      for (const tuple of projection.values()) {
        if (!columns.every((c, i) => partial[c] === null || partial[c] === tuple[i])) continue;
        const joined = partial.slice();
        columns.forEach((c, i) => { joined[c] = tuple[i]; });
        next.push(joined);
        if (next.length > MAX_JOIN) return null;
      }
    }
    tuples = next;
  }
  return tuples;
}

function joinTable(tuples, value, k, n) {
  const info = state.result.info;
  const inR = new Set();
  for (let r = 0; r < k; ++r) {
    const row = [];
    for (let c = 0; c < n; ++c) row.push(value(r, c));
    inR.add(row.join(" "));
  }
  const table = element("table", { className: "matrix join", id: "join" });
  const head = element("tr");
  for (const name of info.universe) head.append(element("th", { scope: "col", text: shownName(name) }));
  head.append(element("th", { scope: "col", text: t("inR") }));
  table.append(element("thead", {}, head));
  const body = element("tbody");
  for (const tuple of tuples) {
    const tr = element("tr");
    for (const v of tuple) tr.append(element("td", { text: symbol(v) }));
    const present = inR.has(tuple.join(" "));
    tr.append(element("td", { text: present ? "✓ " + t("yes") : "✗ " + t("joinMissing") }));
    if (!present) {
      tr.classList.add("missing-tuple");
      tr.dataset.missing = "true";
    }
    body.append(tr);
  }
  table.append(body);
  return table;
}

// The distinct tuples of r on `columns`, sorted; the first `keyCount`
// columns are the key. `ownRow` marks the tuple that schema's own row gives.
function projectionTable(columns, value, k, keyCount, ownRow) {
  const info = state.result.info;
  const table = element("table", { className: "matrix projection" });
  const head = element("tr");
  columns.forEach((c, i) => {
    const th = element("th", { scope: "col", text: shownName(info.universe[c]) });
    if (i < keyCount) th.classList.add("left-column");
    head.append(th);
  });
  table.append(element("thead", {}, head));
  const seen = new Map();
  for (let r = 0; r < k; ++r) {
    const tuple = columns.map((c) => symbol(value(r, c)));
    const key = tuple.join("\u0000");
    if (!seen.has(key)) seen.set(key, { tuple, own: false });
    if (r === ownRow) seen.get(key).own = true;
  }
  const body = element("tbody");
  for (const { tuple, own } of [...seen.values()].sort((a, b) =>
    a.tuple.join(" ").localeCompare(b.tuple.join(" ")))) {
    const tr = element("tr");
    for (const s of tuple) tr.append(element("td", { text: s }));
    if (own) {
      tr.classList.add("zero-row");
      tr.lastChild.append(element("span", { className: "mark", text: " ✓" }));
    }
    body.append(tr);
  }
  table.append(body);
  return table;
}

// ---- the transcript and the downloads ----------------------------------------

function drawTranscript() {
  const result = state.result;
  const shown = result.transcript.subarray(0, SHOWN_TRANSCRIPT_BYTES);
  $("transcript").textContent = new TextDecoder(result.encoding || "utf-8").decode(shown);
  const notes = [];
  if (shown.length < result.transcript.length) {
    notes.push(t("transcriptShown", { mb: SHOWN_TRANSCRIPT_BYTES >> 20 }));
  }
  if (result.info.transcriptCut) notes.push(t("transcriptCut", { mb: TRANSCRIPT_CAP_MB }));
  $("transcript-note").textContent = notes.join(" ");
  setDownload($("download-transcript"), result.transcript, "transcript.txt");
  setDownload($("download-output"), result.output, "output.txt");
  $("download-output").hidden = result.output.length === 0 && result.info.status !== "complete";
}

function setDownload(link, bytes, name) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
}

function copyTranscript() {
  const text = $("transcript").textContent;
  const done = () => { $("copy-status").textContent = t("copied"); };
  if (navigator.clipboard && window.isSecureContext) {
    navigator.clipboard.writeText(text).then(done, () => {});
  } else {
    const area = element("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
    done();
  }
}

// ---- the exercise -------------------------------------------------------------

function exerciseOn() {
  return $("exercise").checked;
}

function verdictHidden() {
  return exerciseOn() && !state.exercise.predicted;
}

function drawExercise() {
  const on = exerciseOn() && state.result && state.result.info.status === "complete";
  $("exercise-predict").hidden = !on || state.exercise.predicted;
  $("exercise-score").hidden = !on || state.exercise.asked === 0;
  $("exercise-score").textContent = t("exerciseScore", state.exercise);
  if (!on) {
    $("exercise-feedback").hidden = true;
    $("exercise-question").hidden = true;
    state.exercise.question = 0;
  }
}

function feedback(correct, text, near) {
  const box = $("exercise-feedback");
  near.after(box);
  box.hidden = false;
  box.dataset.correct = String(correct);
  box.textContent = (correct ? "✓ " : "✗ ") + text;
}

function predict(lossless) {
  const info = state.result.info;
  const correct = lossless === info.lossless;
  state.exercise.predicted = true;
  feedback(correct, correct ? t("predictRight")
    : t("predictWrong", { verdict: t(info.lossless ? "lossless" : "lossy") }), $("exercise-predict"));
  drawVerdict();
  drawDerivation();
  drawRepair();
  drawCounterexample();
  drawExercise();
  drawStep();
}

// The position Next goes to.
function nextPosition() {
  const p = state.position;
  if (state.walk) return state.walk.find((q) => q > p) ?? recordCount();
  return Math.min(p + 1, recordCount());
}

// In the exercise, an equate step is asked about before it is shown; a
// pass end is shown at once.
function nextClicked() {
  const target = nextPosition();
  if (exerciseOn() && !state.exercise.question && target > state.position &&
      record(target - 1).kind === state.result.info.recordKinds.step) {
    state.exercise.question = target;
    state.exercise.pickedWrong = null;
    $("exercise-question").hidden = false;
    $("exercise-hint-text").textContent = "";
    drawStep();
    return;
  }
  if (state.exercise.question) return;
  stepBy(1);
}

// row 0: "nothing changes". Any cell the step changes is right.
function answer(row, col) {
  const target = state.exercise.question;
  if (!target) return;
  const rec = record(target - 1);
  const changed = changedRows(rec);
  const correct = row === 0 ? changed.length === 0 : col === rec.column && changed.includes(row);
  state.exercise.asked += 1;
  if (correct) state.exercise.right += 1;
  state.exercise.question = 0;
  state.exercise.pickedWrong = !correct && row ? [row, col] : null;
  state.exercise.pickedAt = target;
  $("exercise-question").hidden = true;
  const expected = changed.length
    ? t("exerciseExpectedCells", { col: columnName(rec.column), rows: changed.join(", ") })
    : t("exerciseExpectedNothing");
  feedback(correct, correct ? t("exerciseRight") : t("exerciseWrong", { expected }), $("stepper-note"));
  moveTo(target);
  drawExercise();
}

function hint() {
  const target = state.exercise.question;
  if (!target) return;
  const rec = record(target - 1);
  const info = state.result.info;
  $("exercise-hint-text").textContent = t("exerciseHintText", {
    d: rec.dependency + 1, dep: depText(info.dependencies[rec.dependency]), r1: rec.row1, r2: rec.row2 });
}

function setUpExercise() {
  $("exercise").addEventListener("change", () => {
    if (!state.result) return;
    state.exercise.predicted = false;
    state.exercise.question = 0;
    $("exercise-feedback").hidden = true;
    drawVerdict();
    drawDerivation();
    drawRepair();
    drawCounterexample();
    drawExercise();
    drawStep();
  });
  $("predict-lossless").addEventListener("click", () => predict(true));
  $("predict-lossy").addEventListener("click", () => predict(false));
  $("exercise-none").addEventListener("click", () => answer(0, 0));
  $("exercise-hint").addEventListener("click", hint);
  const pick = (event) => {
    const cell = event.target.closest("td.pickable");
    if (cell) answer(Number(cell.dataset.row), Number(cell.dataset.col));
  };
  $("step-matrix").addEventListener("click", pick);
  $("step-matrix").addEventListener("keydown", (event) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    if (!event.target.closest("td.pickable")) return;
    event.preventDefault();
    pick(event);
  });
}

// ---- language -----------------------------------------------------------------

function applyLanguage() {
  document.documentElement.lang = state.lang;
  for (const node of document.querySelectorAll("[data-text]")) {
    node.textContent = t(node.dataset.text);
  }
  $("lang").dataset.lang = state.lang;
  if (!state.ready && !state.result) {
    $("status").textContent = t("loading");
    $("status").dataset.loading = "true";
  }
  if (state.result) {
    drawResult();
    drawGutter();
  }
}

function setUpControls() {
  $("run").addEventListener("click", startRun);
  $("stop").addEventListener("click", stopRun);
  $("lang").addEventListener("click", () => {
    state.lang = state.lang === "hu" ? "en" : "hu";
    applyLanguage();
  });
  $("step-first").addEventListener("click", () => moveTo(0));
  $("step-prev").addEventListener("click", () => stepBy(-1));
  $("step-next").addEventListener("click", nextClicked);
  $("step-last").addEventListener("click", () => moveTo(recordCount()));
  $("step-slider").addEventListener("input", (e) => {
    const i = Number(e.target.value);
    moveTo(state.walk ? state.walk[i] : i);
  });
  $("changes-only").addEventListener("change", () => {
    if (!state.result) return;
    const p = state.position;
    setUpStepper();
    if (state.walk && !state.walk.includes(p)) stepBy(-1);
  });
  $("copy").addEventListener("click", copyTranscript);
  // Only while focus is on the stepper, and not in its table, which the
  // arrow keys scroll sideways.
  $("stepper").addEventListener("keydown", (event) => {
    if (!state.result || event.target.closest("textarea, input, select, .scroll")) return;
    const moves = { ArrowLeft: -1, ArrowRight: 1, Home: -Infinity, End: Infinity };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const step = moves[event.key];
    if (step === 1) nextClicked();
    else if (Number.isFinite(step)) stepBy(step);
    else moveTo(step < 0 ? 0 : recordCount());
  });
}

setUpControls();
setUpExercise();
setUpSolution();
applyLanguage();
startWorker();
setUpInput();
loadFirstInput();
