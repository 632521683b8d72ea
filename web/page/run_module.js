// One run of the WebAssembly core: the input's bytes in, the run's parts out
// by the names the core gives them. The worker uses it, and so do the tests
// in Node, on the same module.

// A NUL-terminated ASCII string in the module's memory.
function cString(module, at) {
  let end = at;
  while (module.HEAPU8[end] !== 0) ++end;
  return String.fromCharCode(...module.HEAPU8.subarray(at, end));
}

// `encoding` decodes the names in the info part the way the page's box
// decodes the input.
export function runModule(module, bytes, encoding) {
  const input = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, input);
  const run = module._felbonto_run(input, bytes.length);
  module._free(input);
  const parts = {};
  try {
    const count = module._felbonto_part_count();
    for (let i = 0; i < count; ++i) {
      const name = cString(module, module._felbonto_part_name(i));
      const type = cString(module, module._felbonto_part_type(i));
      // Memory may have grown during the run: the heap is looked up afresh.
      const at = module._felbonto_part(run, i);
      const bytesOf = module.HEAPU8.slice(at, at + module._felbonto_part_size(run, i));
      if (type === "json") parts[name] = JSON.parse(new TextDecoder(encoding || "utf-8").decode(bytesOf));
      else if (type === "int32") parts[name] = new Int32Array(bytesOf.buffer);
      else parts[name] = bytesOf;
    }
  } finally {
    module._felbonto_free(run);
  }
  return parts;
}

// The verdict alone, by the core's fast chase: { status, lossless,
// zeroRow, schemas, dependencies }.
export function fastVerdict(module, bytes) {
  const input = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, input);
  try {
    const at = module._felbonto_verdict(input, bytes.length);
    let end = at;
    while (module.HEAPU8[end] !== 0) ++end;
    return JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(at, end)));
  } finally {
    module._free(input);
  }
}

// The buffers a result can hand over to another thread without a copy.
export function transferables(parts) {
  return Object.values(parts).filter((p) => ArrayBuffer.isView(p)).map((p) => p.buffer);
}
