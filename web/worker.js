// The page's worker: runs the WebAssembly core off the page's thread. It is
// assembled after the module's own script (createFelbonto), so both arrive
// as one source and work from file:// too.
"use strict";

let modulePromise = createFelbonto();

modulePromise.then(() => postMessage({ type: "ready" }));

function runOnce(module, bytes, encoding) {
  const input = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, input);
  const run = module._felbonto_run(input, bytes.length);
  module._free(input);
  // Memory may have grown during the run: look up the heap afresh.
  const part = (i) => {
    const at = module._felbonto_part(run, i);
    const size = module._felbonto_part_size(run, i);
    return module.HEAPU8.slice(at, at + size);
  };
  // Names are the input's bytes: decoded as the page's box decodes them.
  const json = new TextDecoder(encoding || "utf-8").decode(part(0));
  const result = {
    type: "result",
    info: JSON.parse(json),
    transcript: part(1),
    output: part(2),
    records: new Int32Array(part(3).buffer),
    changedRows: new Int32Array(part(4).buffer),
    start: new Int32Array(part(5).buffer),
    final: new Int32Array(part(6).buffer),
  };
  module._felbonto_free(run);
  return result;
}

onmessage = async (event) => {
  const started = performance.now();
  try {
    const module = await modulePromise;
    // Progress reports from inside the run name the request they belong to.
    self.felbontoRunId = event.data.id;
    const result = runOnce(module, event.data.bytes, event.data.encoding);
    result.id = event.data.id;
    result.milliseconds = performance.now() - started;
    postMessage(result, [
      result.transcript.buffer, result.output.buffer, result.records.buffer,
      result.changedRows.buffer, result.start.buffer, result.final.buffer,
    ]);
  } catch (error) {
    // An aborted module (memory exhausted) cannot be used again.
    modulePromise = createFelbonto();
    postMessage({ type: "failed", id: event.data.id, message: String(error) });
  }
};
