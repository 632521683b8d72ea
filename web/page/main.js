// The page's entry: makes the store and the worker's client, binds every
// panel to the actions, and redraws every panel from one list on every
// change. The panels get one set of actions: the store's (`store`), which
// only change the state, and the effects here, which reach outside it
// (running, the address, files) and change the state through the store.
import { $, saveFile } from "./dom.js";
import { createStore } from "./store.js";
import { createRunClient } from "./run_client.js";
import { MAX_HASH_CHARS, generatedHash, hashFor, readGeneratedHash, readHash, readRefusal } from "./address.js";
import { MAX_SET_COUNT } from "./store/generate.js";
import { MAX_PAGE_INPUT_BYTES, fromUtf16, inputOf, typedInput } from "./input_bytes.js";
import { fixFor } from "./fixes.js";
import { answerInput, designInput, readDesignAnswer } from "./design.js";
import { fourthDecomposition, readDependency } from "./fourth.js";
import { parseNames } from "./sheet.js";
import { loadScore, loadStudent, saveScore, saveStudent } from "./keep.js";
import * as language from "./panels/language.js";
import * as input from "./panels/input.js";
import * as runControls from "./panels/run_controls.js";
import * as verdict from "./panels/verdict.js";
import * as lists from "./panels/lists.js";
import * as stepper from "./panels/stepper.js";
import * as explanation from "./panels/explanation.js";
import * as counterexample from "./panels/counterexample.js";
import * as exercise from "./panels/exercise.js";
import * as downloads from "./panels/downloads.js";
import * as solution from "./panels/solution.js";
import * as sheet from "./panels/sheet.js";
import * as design from "./panels/design.js";
import * as implication from "./panels/implication.js";
import * as alternatives from "./panels/alternatives.js";
import * as equivalence from "./panels/equivalence.js";
import * as pictures from "./panels/pictures.js";
import * as theme from "./panels/theme.js";
import * as generate from "./panels/generate.js";

const PANELS = [language, theme, input, generate, runControls, verdict, lists, stepper, explanation, counterexample,
  sheet, implication, equivalence, exercise, design, alternatives, pictures, downloads, solution];

// A run that takes longer than this shows that it is computing.
const PROGRESS_AFTER_MS = 200;

const examples = JSON.parse($("examples").textContent);
const { state, actions: store } = createStore(/^hu\b/i.test(navigator.language || "") ? "hu" : "en");

// The input each request ran, until its reply comes.
const ran = new Map();

// Lets a watcher (a person's script, the page's tests, the benchmark) see
// how far the latest request has come: "running", "verdict" (the fast
// verdict shows), "steps" (the steps are drawn), "done".
function stage(name) {
  document.body.dataset.stage = name;
}

// Lets a watcher see that a file is still being read, even one whose
// reading another choice of input has made unwanted.
function showReading() {
  if (state.choice.reading) document.body.dataset.reading = "true";
  else delete document.body.dataset.reading;
}

// Lets a watcher see that a reply has been drawn whole.
function countReply(id) {
  afterDrawing(() => {
    if (state.request.id === id) stage("done");
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  });
}

// How long the page takes to start, for a watcher to read as performance
// marks: the module instantiated (with the time the worker took for it
// alone) and the first verdict shown.
let firstVerdict = true;
function markStart(name, detail) {
  if (performance.mark) performance.mark(name, { detail });
}

const client = createRunClient($("worker-source").textContent, {
  ready: (milliseconds) => {
    markStart("felbonto-module-ready", { instantiateMs: milliseconds });
    store.clientReady();
  },
  loadFailed: (message) => store.clientLoadFailed(message),
  verdict: (id, verdict) => {
    store.verdictFirst(id, verdict);
    afterDrawing(() => state.request.id === id && stage("verdict"));
    if (firstVerdict) markStart("felbonto-first-verdict");
    firstVerdict = false;
  },
  progress: (id, records, pass) => store.progress(id, records, pass),
  result: (id, parts, { key, cells }) => {
    const input = ran.get(id);
    if (input) {
      input.key = key;
      input.previousScore = loadScore(key);
    }
    store.resultArrived(id, parts, input, cells);
    ran.delete(id);
    afterDrawing(() => state.request.id === id && stage("steps"));
  },
  explanation: (id, explanation) => store.explanationArrived(id, explanation),
  sheet: (id, sheet) => {
    store.sheetArrived(id, sheet);
    if (state.implication.text.trim()) actions.checkImplication();
    if (state.closureText.trim()) actions.checkClosure();
    if (state.equivalence.text.trim()) actions.checkEquivalence();
  },
  fourth: (id, fourth) => store.fourthArrived(id, fourth),
  alternatives: (id, found) => store.alternativesArrived(id, found),
  // The last reply of a request: the run is drawn whole.
  done: (id) => countReply(id),
  judgement: (id, ticket, judgement) => store.designJudged(ticket, judgement),
  implication: (id, ticket, implication) => store.implicationAnswered(ticket, implication),
  equivalence: (id, ticket, answer) => store.equivalenceAnswered(ticket, answer),
  closure: (id, ticket, closure) => store.closureAnswered(ticket, closure),
  made: (ticket, text) => {
    if (state.generate.set && state.generate.set.job === ticket) {
      const options = store.setMade(ticket, text);
      if (options) saveSet(options, text);
      return;
    }
    const made = store.exerciseMade(ticket);
    if (made && text) loadGenerated(made, text);
  },
  failed: (id, message) => {
    ran.delete(id);
    store.requestFailed(id, message);
    countReply(id);
  },
});

// The address holds the editor's input, compressed, or none when it is too
// long; never another input than the editor's.
let addressTicket = 0;
async function rememberInput(bytes) {
  const ticket = ++addressTicket;
  // A link followed while this input is compressed is a newer input, whose
  // own reading is still to come: its address is not overwritten.
  const address = location.hash;
  const current = () => ticket === addressTicket && location.hash === address;
  // In a task of its own: compressing begins by copying the input.
  await new Promise((resolve) => setTimeout(resolve, 0));
  if (!current()) return;
  const hash = await hashFor(bytes);
  if (!current()) return;
  history.replaceState(null, "", hash || location.pathname + location.search);
  store.setAddressTooLong(!hash);
}

// The box gets the made exercise, and the address what made it: for as
// long as the box holds it (an edit writes the input's own address).
function loadGenerated(made, text) {
  ++addressTicket;
  store.setInput(inputOf(new TextEncoder().encode(text), examples), made);
  history.replaceState(null, "", generatedHash(made));
  store.setAddressTooLong(false);
  actions.run();
}

const SET_FILES = {
  latex: { extension: "tex", type: "application/x-tex" },
  html: { extension: "html", type: "text/html" },
  moodle: { extension: "xml", type: "application/xml" },
};

function saveSet({ seed, level, target, format }, text) {
  const file = SET_FILES[format];
  saveFile("felbonto-set-" + seed + "-" + level + "-" + target + "." + file.extension, file.type + ";charset=utf-8", text);
}

// A seed from 0 to 2^32 - 1 - `above`, fresh each time.
function freshSeed(above = 0) {
  return crypto.getRandomValues(new Uint32Array(1))[0] % (0x100000000 - above);
}

function setBytes(bytes) {
  store.setInput(inputOf(bytes, examples));
  rememberInput(bytes);
}

const MEGABYTE = 1024 * 1024;
const MAX_MB = MAX_PAGE_INPUT_BYTES / MEGABYTE;

const LINK_TEXTS = {
  empty: "linkEmpty", both: "linkBoth", damaged: "linkDamaged", tooLong: "linkTooLong", tooLarge: "linkTooLarge",
};

// Opens the input the address holds. A link that cannot be read says so,
// and nothing else is opened; the address stays as it is (but for one
// longer than any the page makes: see addressInsteadOf). Returns whether
// the address held a link of this page.
async function openFromAddress() {
  const made = readGeneratedHash(location.hash);
  if (made) {
    if (made.error) store.linkUnreadable({ reason: made.error, key: LINK_TEXTS[made.error], values: {} });
    else actions.generate(made);
    return true;
  }
  const ticket = store.choose();
  const refused = readRefusal(location.search);
  // The refusal is said once: a reload opens the page as it is.
  if (refused) history.replaceState(null, "", location.pathname);
  const read = refused || await readHash(location.hash, MAX_PAGE_INPUT_BYTES);
  if (!read || !store.latest(ticket)) return Boolean(read);
  if (read.error) {
    store.linkUnreadable({ reason: read.error, key: LINK_TEXTS[read.error],
      values: { max: MAX_MB, chars: MAX_HASH_CHARS.toLocaleString(state.lang) } });
  } else {
    actions.loadBytes(read.bytes);
  }
  return true;
}

const effects = {
  run() {
    const { bytes, encoding, text } = state.input;
    if (bytes.length > MAX_PAGE_INPUT_BYTES) {
      store.inputTooLarge({ mb: (bytes.length / MEGABYTE).toFixed(1), max: MAX_MB });
      return;
    }
    const id = client.run(bytes, encoding);
    ran.clear();
    // The input's bytes are never changed in place: a new input replaces them.
    ran.set(id, { bytes, text, encoding });
    store.requestStarted(id);
    stage("running");
    setTimeout(() => store.progressDue(id), PROGRESS_AFTER_MS);
  },
  // Ends the run at once; no verdict is shown for it.
  stop() {
    ran.clear();
    store.stopped(client.stop());
  },
  editBox(value) {
    store.choose();
    const typed = typedInput(value);
    store.setInput(typed);
    rememberInput(typed.bytes);
  },
  loadBytes(bytes) {
    setBytes(bytes);
    actions.run();
  },
  loadExample(name) {
    store.choose();
    actions.loadBytes(new TextEncoder().encode(examples[name]));
  },
  openFile(file) {
    if (file.size > MAX_PAGE_INPUT_BYTES) {
      store.choose();
      store.inputTooLarge({ mb: (file.size / MEGABYTE).toFixed(1), max: MAX_MB });
      return;
    }
    const ticket = store.fileReading();
    file.arrayBuffer().then((buffer) => {
      if (store.fileRead(ticket)) actions.loadBytes(new Uint8Array(buffer));
    }, () => store.fileReadFailed(ticket));
  },
  convertUtf16() {
    store.choose();
    actions.loadBytes(fromUtf16(state.input.bytes));
  },
  // Makes an exercise of the control's level and target with a fresh
  // seed, or the one `made` names ({ seed, level, target }), for the box.
  generate(made) {
    const g = state.generate;
    const asked = made || { seed: freshSeed(), level: Number(g.level), target: g.target };
    const choice = store.choose();
    store.generating(choice, client.make("exercise", asked), asked);
  },
  // Makes the teacher's set of the control's level, target, format and
  // count, from the box's exercise when the control made it, and offers it
  // as a download when it arrives.
  downloadSet() {
    const g = state.generate;
    const count = Math.min(MAX_SET_COUNT, Math.max(1, Math.floor(Number(g.count)) || 1));
    const level = Number(g.level);
    const made = state.generated;
    const seed = made && made.level === level && made.target === g.target && made.seed + count - 1 <= 0xFFFFFFFF
      ? made.seed : freshSeed(count - 1);
    const options = { seed, level, target: g.target, count, format: g.format, language: state.lang };
    store.setMaking(client.make("set", options), options);
  },
  openAddress() {
    openFromAddress();
  },
  // Makes the warning's fix in the box as an edit the browser can undo
  // (Ctrl+Z), and runs again.
  applyFix(index) {
    const warnings = state.result && !state.stale ? state.result.run.info.warnings : [];
    const w = warnings[index];
    const box = $("input");
    const edit = w && fixFor(box.value, w, warnings);
    if (!edit || box.readOnly) return;
    box.focus();
    box.setSelectionRange(edit.start, edit.end);
    const before = box.value;
    const done = edit.insert ? document.execCommand("insertText", false, edit.insert)
      : document.execCommand("delete");
    if (!done || box.value === before) box.setRangeText(edit.insert, edit.start, edit.end, "end");
    actions.editBox(box.value);
    actions.run();
  },
  setStudent(student) {
    store.setStudent(student);
    saveStudent(state.student);
  },
  checkDesign() {
    const run = state.result && state.result.run;
    if (!run || !run.sheet) return;
    const read = readDesignAnswer(run, state.design.task, state.design.answer);
    if (read.error) store.designUnreadable(read);
    else store.designChecking(client.judge(state.design.task, read.answer), read.answer);
  },
  // Puts the judged answer into the box as an input of its own and runs it.
  loadDesignAnswer() {
    store.choose();
    const f = state.design.feedback;
    const run = state.result && state.result.run;
    if (run && f && f.answer) actions.loadBytes(new TextEncoder().encode(answerInput(run, f.task, f.answer)));
  },
  setImplicationText(value) {
    store.setImplicationText(value);
    actions.checkImplication();
  },
  setClosureText(value) {
    store.setClosureText(value);
    actions.checkClosure();
  },
  // Under multivalued dependencies the core answers the closure box: X+
  // under both kinds and the dependency basis of X.
  checkClosure() {
    const run = state.result && state.result.run;
    if (!run || !run.complete || !run.multivalued || !state.closureText.trim()) return;
    const typed = parseNames(run, state.closureText);
    store.closureChecking(client.closure(Int32Array.from(typed.columns)), typed.columns);
  },
  // Asks the core whether the typed dependency follows from the run's.
  checkImplication() {
    const run = state.result && state.result.run;
    const typed = state.implication.text;
    if (!run || !run.complete || !typed.trim()) return;
    const read = readDependency(run, typed);
    if (read.error) store.implicationUnreadable(read);
    else store.implicationChecking(client.implies(read.dependency), read.read);
  },
  setEquivalenceText(value) {
    store.setEquivalenceText(value);
    actions.checkEquivalence();
  },
  // Asks the core whether the typed dependencies, read as a cover answer
  // is, are equivalent to the run's.
  checkEquivalence() {
    const run = state.result && state.result.run;
    const typed = state.equivalence.text;
    if (!run || !run.complete || !run.sheet || !typed.trim()) return;
    const read = readDesignAnswer(run, "cover", typed);
    if (read.error) store.equivalenceUnreadable(read);
    else store.equivalenceChecking(client.compare(read.answer));
  },
  // Puts the page's own 3NF, BCNF or 4NF decomposition into the box and
  // runs it.
  loadDesign(kind) {
    store.choose();
    const run = state.result && state.result.run;
    const design = run && run.sheet && run.sheet.design;
    const part = design && (kind === "4nf" ? fourthDecomposition(run) : kind === "bcnf" ? design.bcnf
      : design.synthesis);
    if (part) actions.loadBytes(new TextEncoder().encode(designInput(run, part.schemas)));
  },
  loadRepair() {
    store.choose();
    const repair = state.result && state.result.run.info.repair;
    if (repair && repair.input) actions.loadBytes(new TextEncoder().encode(repair.input));
  },
};
const actions = { ...store, ...effects };

// The panels are drawn in order, in slices: when a slice has taken
// DRAW_SLICE_MS, the rest are drawn in a task of their own, so that the
// page can show what is drawn and answer meanwhile. A change while panels
// wait starts the list again; the panels drawn already see nothing new.
// A frame's worth: what one slice makes is laid out before the next, and a
// slice of 50 ms made more than the browser could lay out in one frame
// within 200 ms (30 names and 600 dependencies).
const DRAW_SLICE_MS = 16;
let waiting = [];
let slice = 0;
let whenDrawn = [];

function drawSlice() {
  slice = 0;
  const started = performance.now();
  while (waiting.length) {
    waiting.shift().draw(state);
    if (waiting.length && performance.now() - started > DRAW_SLICE_MS) {
      // For a watcher: the page does not yet show the state as it is.
      document.body.dataset.drawing = "true";
      slice = setTimeout(drawSlice, 0);
      return;
    }
  }
  delete document.body.dataset.drawing;
  const callbacks = whenDrawn;
  whenDrawn = [];
  for (const callback of callbacks) callback();
}

function drawAll() {
  clearTimeout(slice);
  waiting = [...PANELS];
  drawSlice();
}

// Runs `callback` once every panel shows the state as it is now.
function afterDrawing(callback) {
  if (waiting.length) whenDrawn.push(callback);
  else callback();
}

// The score of the input that ran is kept as it changes.
let kept = { result: null, asked: 0 };
function keepScore() {
  const e = state.exercise;
  if (!state.result || e.asked === 0 || (kept.result === state.result && kept.asked === e.asked)) return;
  kept = { result: state.result, asked: e.asked };
  saveScore(state.result.key, e);
}

for (const panel of PANELS) panel.bind(actions, { examples });
store.setStudent(loadStudent());
store.subscribe(drawAll);
store.subscribe(keepScore);
store.subscribe(showReading);
drawAll();

// The address's input, or the first example when it holds no link.
openFromAddress().then((linked) => {
  if (!linked) actions.loadExample("two_schemas");
});
