// The whole result the page asks for, in the page's module in Node, on the
// pastes that felbonto_whole_bench writes (bench/inputs/whole): the early
// verdict, the run with its steps (and the part under both kinds), the
// explanation, the sheet, 4NF and the alternatives, each timed in CPU
// milliseconds of the process (which a loaded machine disturbs less than
// the wall clock), by family. A report, not a test.
//
//   node bench/whole_module.mjs BUILD_WEB_DIR FILE...
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { requestParts } from "../web/page/worker/run_module.js";

const [buildWeb = "build-web", ...files] = process.argv.slice(2);
const module = await createRequire(import.meta.url)(path.resolve(buildWeb, "web", "felbonto.js"))();

function cpuMs() {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

function timeWhole(bytes) {
  const times = {};
  let at = cpuMs();
  const lap = (name) => {
    const now = cpuMs();
    times[name] = now - at;
    at = now;
  };
  // Each part in the order the worker posts them; "steps" is the run.
  for (const [name] of requestParts(module, bytes, "utf-8")) lap(name === "steps" ? "run" : name);
  times.whole = times.verdict + times.run + times.explanation + times.sheet + times.fourth + (times.alternatives ?? 0);
  return times;
}

const families = new Map();
for (const file of files) {
  const base = path.basename(file);
  const family = base.slice(0, base.lastIndexOf("_"));
  if (!families.has(family)) families.set(family, []);
  families.get(family).push(timeWhole(readFileSync(file)));
}
const ms = (value) => value.toFixed(0);
console.log("| input | inputs | median whole (ms) | slowest whole (ms) | slowest verdict | slowest run |" +
  " slowest explanation | slowest sheet | slowest 4NF | slowest alternatives |");
console.log("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|");
for (const [family, all] of families) {
  const wholes = all.map((t) => t.whole).sort((a, b) => a - b);
  const worst = (name) => Math.max(...all.map((t) => t[name]));
  console.log(`| ${family} | ${all.length} | ${ms(wholes[Math.floor(wholes.length / 2)])} | ${ms(wholes.at(-1))} | ` +
    `${ms(worst("verdict"))} | ${ms(worst("run"))} | ${ms(worst("explanation"))} | ${ms(worst("sheet"))} | ` +
    `${ms(worst("fourth"))} | ${ms(worst("alternatives"))} |`);
}
