// The page's cap against the worker's memory: for each of the densest
// shapes of input at the page's cap, the fast verdict's time and the
// module's heap after it, then the whole run's (which may run out of
// memory: the page then says so). A report, not a test; each case runs in
// a process of its own, on a fresh module.
//
//   node bench/module_memory.mjs BUILD_WEB_DIR
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { MAX_PAGE_INPUT_BYTES } from "../web/page/input_bytes.js";
import { beginRun, freeRun, runSteps } from "../web/page/worker/run_module.js";

const MB = 1024 * 1024;
const SHAPES = {
  "one-name schema lines (A)": (n) => "A\n".repeat(Math.floor((n - 6) / 2)) + "\nA->A\n",
  "a schema of commas (one empty name a byte)": (n) => ",".repeat(n - 6) + "\n\nA->B\n",
  "short dependency lines (A->B)": (n) => "A,B\n\n" + "A->B\n".repeat(Math.floor((n - 5) / 5)),
};

const [buildWeb = "build-web", shape] = process.argv.slice(2);
if (shape === undefined) {
  console.log("| input of " + MAX_PAGE_INPUT_BYTES / MB + " MB | fast verdict (s) | heap after it (MB) |" +
    " whole run | heap after it (MB) |");
  console.log("|---|---:|---:|---|---:|");
  for (const name of Object.keys(SHAPES)) {
    process.stdout.write(execFileSync(process.execPath, [fileURLToPath(import.meta.url), buildWeb, name],
      { encoding: "utf8", maxBuffer: 1 << 20 }));
  }
} else {
  const module = await createRequire(import.meta.url)(path.resolve(buildWeb, "web", "felbonto.js"))();
  const bytes = Buffer.from(SHAPES[shape](MAX_PAGE_INPUT_BYTES));
  const heap = () => Math.round(module.HEAPU8.length / MB);
  let started = performance.now();
  const { run, verdict } = beginRun(module, bytes);
  const fast = ((performance.now() - started) / 1000).toFixed(1);
  const fastHeap = heap();
  let whole;
  started = performance.now();
  try {
    const parts = runSteps(module, run, "utf-8");
    freeRun(module, run);
    whole = parts.info.status;
  } catch {
    whole = "out of memory";
  }
  whole += " after " + ((performance.now() - started) / 1000).toFixed(1) + " s";
  console.log("| " + shape + " | " + fast + " (" + verdict.status + ") | " + fastHeap + " | " + whole + " | " +
    heap() + " |");
}
