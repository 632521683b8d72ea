// The page's worker: runs the WebAssembly core off the page's thread. The
// bundle is appended to the module's own script, which defines
// createFelbonto, so both arrive as one source and work from file:// too.
// The messages are documented in run_client.js.
/* global createFelbonto */
import {
  alternativesOfRun, analyseRun, closureOfColumns, compareDependencies, exerciseSet, explainRun, fastVerdict, freeRun, generateExercise, impliesDependency,
  judgeAnswer, startRun, transferables,
} from "./run_module.js";
import { inputKey } from "../keep.js";
import { packInfo, packSheet, packedBuffers } from "../packed_list.js";

let currentId = 0;
// The input of the latest run, for judging answers about its relation.
let lastBytes = null;

// Receiving one message of 200,000 dependencies holds the page up for half
// a second: a long array goes ahead in pieces of this many items, each
// received in its own task, and the message names where they belong.
const PIECE_ITEMS = 5000;

// Arrays in `value` (objects only, not inside arrays) longer than a piece.
function longArrays(value, path, out) {
  if (Array.isArray(value)) {
    if (value.length > PIECE_ITEMS) out.push(path);
    return out;
  }
  if (value && typeof value === "object" && !ArrayBuffer.isView(value)) {
    for (const [key, child] of Object.entries(value)) longArrays(child, [...path, key], out);
  }
  return out;
}

function post(message, transfer = []) {
  transfer = [...transfer, ...packedBuffers(message)];
  const paths = longArrays(message, [], []);
  for (const path of paths) {
    const parent = path.slice(0, -1).reduce((at, key) => at[key], message);
    const key = path[path.length - 1];
    const items = parent[key];
    for (let i = 0; i < items.length; i += PIECE_ITEMS) {
      postMessage({ type: "piece", id: message.id, path, items: items.slice(i, i + PIECE_ITEMS) });
    }
    parent[key] = [];
  }
  postMessage({ ...message, pieces: paths }, transfer);
}

let modulePromise = load();

function load() {
  const promise = createFelbonto({
    // Progress reports from inside the run name the request they belong to.
    onProgress: (records, pass) => postMessage({ type: "progress", id: currentId, records, pass }),
  });
  const started = performance.now();
  promise.then(() => postMessage({ type: "ready", milliseconds: performance.now() - started }),
      (error) => postMessage({ type: "load-failed", message: String(error) }));
  return promise;
}

// The questions asked beside a run, about its input: each answered by the
// core, the reply named by `reply` with the answer under `key`.
const QUESTIONS = {
  judge: { reply: "judgement", key: "judgement",
    answer: (module, { task, answer }) => judgeAnswer(module, lastBytes, task, answer) },
  implies: { reply: "implication", key: "implication",
    answer: (module, { dependency }) => impliesDependency(module, lastBytes, dependency) },
  equivalence: { reply: "equivalence", key: "equivalence",
    answer: (module, { typed }) => compareDependencies(module, lastBytes, typed) },
  closure: { reply: "closure", key: "closure",
    answer: (module, { columns }) => closureOfColumns(module, lastBytes, columns) },
};

async function answerQuestion(question, data) {
  const { id, ticket } = data;
  try {
    const module = await modulePromise;
    postMessage({ type: question.reply, id, ticket, [question.key]: question.answer(module, data) });
  } catch (error) {
    modulePromise = load();
    postMessage({ type: question.reply, id, ticket, [question.key]: { status: "failed", message: String(error) } });
  }
}

// What the generator makes, about no run's input: a made exercise's text,
// or a teacher's set; "" when the module could not make it.
const MAKERS = {
  exercise: (module, { seed, level, target }) => generateExercise(module, seed, level, target),
  set: (module, options) => exerciseSet(module, options),
};

async function make({ ticket, job, options }) {
  let text = "";
  try {
    text = MAKERS[job](await modulePromise, options);
  } catch {
    modulePromise = load();
  }
  postMessage({ type: "made", ticket, text });
}

onmessage = async (event) => {
  if (event.data.type === "make" && Object.hasOwn(MAKERS, event.data.job)) {
    make(event.data);
    return;
  }
  const question = Object.hasOwn(QUESTIONS, event.data.type) ? QUESTIONS[event.data.type] : null;
  if (question) {
    answerQuestion(question, event.data);
    return;
  }
  const { id, bytes, encoding } = event.data;
  lastBytes = bytes;
  const started = performance.now();
  try {
    const module = await modulePromise;
    currentId = id;
    // The verdict first: the steps of a large run take far longer.
    post({ type: "verdict", id, verdict: fastVerdict(module, bytes), milliseconds: performance.now() - started });
    // Then the steps, and only then what takes longer to find: why the
    // verdict holds, and the rest of the sheet.
    const { run, parts } = startRun(module, bytes, encoding);
    try {
      // Hashing ten megabytes, or copying a matrix of ten million cells for
      // the stepper to change, takes the page's thread a tenth of a second
      // or more: both are done here.
      const cells = parts.start ? parts.start.slice() : null;
      packInfo(parts.info);
      post({ type: "result", id, parts, key: inputKey(bytes), cells, milliseconds: performance.now() - started },
          [...transferables(parts), ...(cells ? [cells.buffer] : [])]);
      post({ type: "explanation", id, explanation: explainRun(module, run, encoding) });
      const sheet = analyseRun(module, run, encoding);
      post({ type: "sheet", id, sheet }, packSheet(sheet));
      // Last: the alternatives may take a second, and hold nothing back.
      post({ type: "alternatives", id, alternatives: alternativesOfRun(module, run, encoding) });
    } finally {
      freeRun(module, run);
    }
  } catch (error) {
    // An aborted module (memory exhausted) cannot be used again.
    modulePromise = load();
    postMessage({ type: "failed", id, message: String(error) });
  }
};
