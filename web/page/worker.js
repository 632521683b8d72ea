// The page's worker: runs the WebAssembly core off the page's thread. The
// bundle is appended to the module's own script, which defines
// createFelbonto, so both arrive as one source and work from file:// too.
// The messages are documented in run_client.js.
import { analyseRun, explainRun, fastVerdict, freeRun, startRun, transferables } from "./run_module.js";

let currentId = 0;
let modulePromise = load();

function load() {
  const promise = createFelbonto({
    // Progress reports from inside the run name the request they belong to.
    onProgress: (records, pass) => postMessage({ type: "progress", id: currentId, records, pass }),
  });
  promise.then(() => postMessage({ type: "ready" }),
      (error) => postMessage({ type: "load-failed", message: String(error) }));
  return promise;
}

onmessage = async (event) => {
  const { id, bytes, encoding } = event.data;
  const started = performance.now();
  try {
    const module = await modulePromise;
    currentId = id;
    // The verdict first: the steps of a large run take far longer.
    postMessage({ type: "verdict", id, verdict: fastVerdict(module, bytes),
      milliseconds: performance.now() - started });
    // Then the steps, and only then what takes longer to find: why the
    // verdict holds, and the rest of the sheet.
    const { run, parts } = startRun(module, bytes, encoding);
    try {
      postMessage({ type: "result", id, parts, milliseconds: performance.now() - started },
          transferables(parts));
      postMessage({ type: "explanation", id, explanation: explainRun(module, run, encoding) });
      postMessage({ type: "sheet", id, sheet: analyseRun(module, run, encoding) });
    } finally {
      freeRun(module, run);
    }
  } catch (error) {
    // An aborted module (memory exhausted) cannot be used again.
    modulePromise = load();
    postMessage({ type: "failed", id, message: String(error) });
  }
};
