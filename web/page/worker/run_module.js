// One run of the WebAssembly core: the input's bytes in, the run's parts out
// by the names the core gives them. The worker uses it, and so do the tests
// in Node, on the same module.

// A NUL-terminated ASCII string in the module's memory.
function cString(module, at) {
  let end = at;
  while (module.HEAPU8[end] !== 0) ++end;
  return String.fromCharCode(...module.HEAPU8.subarray(at, end));
}

// The run's part number i, read by its type; `encoding` decodes the names in the json
// parts the way the page's box decodes the input.
function readPart(module, run, i, encoding) {
  const type = cString(module, module._felbonto_part_type(i));
  // Memory may have grown during the run: the heap is looked up afresh.
  const at = module._felbonto_part(run, i);
  const bytesOf = module.HEAPU8.slice(at, at + module._felbonto_part_size(run, i));
  if (type === "json") return JSON.parse(new TextDecoder(encoding || "utf-8").decode(bytesOf));
  if (type === "int32") return new Int32Array(bytesOf.buffer);
  return bytesOf;
}

function partNamed(module, run, name, encoding) {
  const count = module._felbonto_part_count();
  for (let i = 0; i < count; ++i) {
    if (cString(module, module._felbonto_part_name(i)) === name) return readPart(module, run, i, encoding);
  }
  return null;
}

// Runs the input and reads its steps: { run, parts }. The run stays in the
// module for explainRun and analyseRun until freeRun; its explanation and
// sheet parts are null until they are asked for.
export function startRun(module, bytes, encoding) {
  const input = module._malloc(Math.max(bytes.length, 1));
  module.HEAPU8.set(bytes, input);
  const run = module._felbonto_run(input, bytes.length);
  module._free(input);
  const parts = {};
  try {
    const count = module._felbonto_part_count();
    for (let i = 0; i < count; ++i) {
      parts[cString(module, module._felbonto_part_name(i))] = readPart(module, run, i, encoding);
    }
  } catch (error) {
    module._felbonto_free(run);
    throw error;
  }
  delete parts.explanation;
  return { run, parts };
}

// Why the verdict holds: { firstAllA, firstAllARow, derivation, repair },
// the fields the info part lacks until then; null for an incomplete run.
export function explainRun(module, run, encoding) {
  module._felbonto_explain(run);
  return partNamed(module, run, "explanation", encoding);
}

// Preservation, keys and normal forms: the "sheet" part.
export function analyseRun(module, run, encoding) {
  module._felbonto_analyse(run);
  return partNamed(module, run, "sheet", encoding);
}

// Instances and alternatives of an analysed run: the "alternatives" part
// (lost-dependency instances, the Armstrong relation, every minimal cover,
// BCNF decompositions of other split orders, F+), or null.
export function alternativesOfRun(module, run, encoding) {
  module._felbonto_alternatives(run);
  return partNamed(module, run, "alternatives", encoding);
}

export function freeRun(module, run) {
  module._felbonto_free(run);
}

// The whole run at once, explanation and sheet included: the parts by the
// names the core gives them.
export function runModule(module, bytes, encoding) {
  const { run, parts } = startRun(module, bytes, encoding);
  try {
    const explanation = explainRun(module, run, encoding);
    if (explanation) Object.assign(parts.info, explanation);
    parts.sheet = analyseRun(module, run, encoding);
    parts.alternatives = alternativesOfRun(module, run, encoding);
  } finally {
    freeRun(module, run);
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

// A student's answer to a design task for the relation of `bytes` (see
// design.js): `task` its name ("cover", "3nf", "bcnf", "4nf"), `answer` an
// Int32Array of columns. The judgement: { status, defect, ... }.
export function judgeAnswer(module, bytes, task, answer) {
  const name = new TextEncoder().encode(task + "\0");
  const at = module._malloc(name.length);
  try {
    module.HEAPU8.set(name, at);
    return withInputAndColumns(module, bytes, answer,
        (input, columns) => module._felbonto_judge(input, bytes.length, at, columns, answer.length));
  } finally {
    module._free(at);
  }
}

// Whether one dependency follows from those of `bytes` (see fourth.js's
// readDependency): { status, holds }.
export function impliesDependency(module, bytes, dependency) {
  return withInputAndColumns(module, bytes, dependency,
      (input, columns) => module._felbonto_implies(input, bytes.length, columns, dependency.length));
}

// Whether the typed dependencies (an Int32Array as a cover answer, see
// design.js) are equivalent to those of `bytes`: { status, equivalent,
// witnesses }.
export function compareDependencies(module, bytes, typed) {
  return withInputAndColumns(module, bytes, typed,
      (input, columns) => module._felbonto_equivalence(input, bytes.length, columns, typed.length));
}

// The closure of a set of `bytes`'s universe (an Int32Array of columns)
// and, for an input with "->>", its dependency basis: { status, closure,
// basis }.
export function closureOfColumns(module, bytes, columns) {
  return withInputAndColumns(module, bytes, columns,
      (input, at) => module._felbonto_closure(input, bytes.length, at, columns.length));
}

// Calls `call` with the input's bytes and an Int32Array copied into the
// module's memory, and reads the JSON text it returns.
function withInputAndColumns(module, bytes, ints, call) {
  const input = module._malloc(Math.max(bytes.length, 1));
  const columns = module._malloc(Math.max(ints.length * 4, 4));
  try {
    module.HEAPU8.set(bytes, input);
    module.HEAPU8.set(new Uint8Array(ints.buffer, ints.byteOffset, ints.length * 4), columns);
    const at = call(input, columns);
    let end = at;
    while (module.HEAPU8[end] !== 0) ++end;
    return JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(at, end)));
  } finally {
    module._free(input);
    module._free(columns);
  }
}

// Calls `call` with each of `texts` copied into the module's memory as a
// NUL-terminated string, and reads the UTF-8 text it returns.
function withStrings(module, texts, call) {
  const encoded = texts.map((t) => new TextEncoder().encode(t + "\0"));
  const at = encoded.map((bytes) => {
    const where = module._malloc(bytes.length);
    module.HEAPU8.set(bytes, where);
    return where;
  });
  try {
    const result = call(...at);
    let end = result;
    while (module.HEAPU8[end] !== 0) ++end;
    return new TextDecoder().decode(module.HEAPU8.subarray(result, end));
  } finally {
    at.forEach((where) => module._free(where));
  }
}

// A made exercise's input text (see exercise.js): seed 0 to 2^32 - 1,
// level 1 to 3, target by name. Empty for anything out of range.
export function generateExercise(module, seed, level, target) {
  return withStrings(module, [target], (name) => module._felbonto_generate(seed >>> 0, level, name));
}

// A teacher's set of `count` exercises from `seed` on, with its key:
// format "latex", "html" or "moodle", language "en" or "hu".
export function exerciseSet(module, { seed, level, target, count, format, language }) {
  return withStrings(module, [target, format, language],
      (name, form, lang) => module._felbonto_set(seed >>> 0, level, name, count, form, lang));
}
