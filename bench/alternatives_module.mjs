// The page's instances and alternatives in the page's module in Node: the
// part "alternatives" after the sheet, the equivalence box's answer and the
// implication box's answer with its relation, on random inputs of 16 names
// with 30 dependencies (and 8 names with 12), in CPU milliseconds of the
// process. A report, not a test.
//
//   node bench/alternatives_module.mjs [BUILD_WEB_DIR] [INPUTS]
import { createRequire } from "node:module";
import path from "node:path";
import {
  alternativesOfRun, analyseRun, compareDependencies, explainRun, freeRun, impliesDependency, startRun,
} from "../web/page/worker/run_module.js";

const [buildWeb = "build-web", count = "10"] = process.argv.slice(2);
const module = await createRequire(import.meta.url)(path.resolve(buildWeb, "web", "felbonto.js"))();

function cpuMs() {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

// A small linear congruential generator, so that the inputs are the same
// on every machine.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return (state >>> 8) % n;
  };
}

// `names` names in `schemas` overlapping schemas, dependencies with one to
// three names on the left.
function input(names, schemas, dependencies, seed) {
  const pick = random(seed);
  const name = (i) => "N" + i;
  const parts = Array.from({ length: schemas }, () => new Set());
  for (let c = 0; c < names; ++c) {
    parts[c % schemas].add(name(c));
    parts[pick(schemas)].add(name(pick(names)));
  }
  const lines = [];
  for (let i = 0; i < dependencies; ++i) {
    const left = new Set(Array.from({ length: 1 + (i % 3) }, () => name(pick(names))));
    lines.push([...left].join(",") + "->" + name(pick(names)));
  }
  return parts.map((p) => [...p].join(",")).join("\n") + "\n\n" + lines.join("\n") + "\n";
}

function time(text) {
  const bytes = new TextEncoder().encode(text);
  const { run } = startRun(module, bytes, "utf-8");
  const out = {};
  try {
    explainRun(module, run, "utf-8");
    let at = cpuMs();
    analyseRun(module, run, "utf-8");
    out.sheet = cpuMs() - at;
    at = cpuMs();
    const found = alternativesOfRun(module, run, "utf-8");
    out.alternatives = cpuMs() - at;
    out.covers = found.covers.list.length + (found.covers.complete ? "" : "+");
    out.fplus = found.readable ? found.readable.dependencies.length + (found.readable.complete ? "" : "+") : "too large";
    out.lost = found.lost.length + (found.lostComplete ? "" : "+");
  } finally {
    freeRun(module, run);
  }
  // The box's questions: N0 -> N1 typed against the input, and whether
  // N1,N2 -> N0 follows.
  let at = cpuMs();
  out.equivalence = compareDependencies(module, bytes, Int32Array.from([1, 0, 1, 1])).status;
  out.equivalenceMs = cpuMs() - at;
  at = cpuMs();
  out.implication = impliesDependency(module, bytes, Int32Array.from([0, 2, 1, 2, 1, 0])).status;
  out.implicationMs = cpuMs() - at;
  return out;
}

const ms = (value) => value.toFixed(0);
console.log("| input | sheet (ms) | alternatives (ms) | equivalence (ms) | implication (ms) | lost instances | " +
  "minimal covers | F+ listed |");
console.log("|---|---:|---:|---:|---:|---:|---:|---:|");
for (const [names, schemas, dependencies] of [[8, 3, 12], [16, 6, 30]]) {
  for (let seed = 1; seed <= Number(count); ++seed) {
    const t = time(input(names, schemas, dependencies, seed));
    console.log(`| ${names} names, ${dependencies} dependencies (${seed}) | ${ms(t.sheet)} | ${ms(t.alternatives)} | ` +
      `${ms(t.equivalenceMs)} ${t.equivalence} | ${ms(t.implicationMs)} ${t.implication} | ${t.lost} | ${t.covers} | ` +
      `${t.fplus} |`);
  }
}
