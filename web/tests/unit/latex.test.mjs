// Every example's worked solution as LaTeX, made in Node from the real
// module's run as the page makes it: a whole document that pdflatex
// compiles without an overfull box, with the starting matrix and one
// matrix per changing step and pass end, steps numbered 1, 2, … and the
// conclusion after them.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { env, runNative } from "../support/native.mjs";
import { changesAndPasses, compileLatex } from "../support/latex.mjs";
import { runModule } from "../../page/worker/run_module.js";
import { decodeRun } from "../../page/run_view.js";
import { solutionParts } from "../../page/solution.js";
import { solutionLatex } from "../../page/latex.js";
import { text } from "../../page/texts.js";

let module;
let work;
before(async () => {
  module = await createRequire(import.meta.url)(env.module)();
  work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-latex-"));
});
after(() => fs.rmSync(work, { recursive: true }));

function latexOf(bytes, lang = "hu") {
  const run = decodeRun(runModule(module, bytes, "utf-8"));
  const t = (key, values) => text(lang, key, values);
  return solutionLatex(solutionParts(run, bytes.toString(), t), lang);
}

describe("the worked solution's LaTeX", () => {
  test("every example: compiles without overfull boxes, a matrix per changing step, steps 1…k, conclusion last", () => {
    const examples = path.join(env.project, "examples");
    for (const name of fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()) {
      const file = path.join(examples, name);
      const tex = latexOf(fs.readFileSync(file));
      assert.match(tex, /^\\documentclass/, name);
      assert.ok(tex.trimEnd().endsWith("\\end{document}"), name);
      const pdf = compileLatex(work, tex, name.replace(/\.txt$/, ""));
      assert.equal(pdf.errors, "", name + ": pdflatex");
      assert.deepEqual(pdf.overfull, [], name);
      const { changes, passes } = changesAndPasses(runNative(file).console);
      const [steps, conclusion] = tex.split(/\\subsection\*\{(?:Következtetés|Conclusion)\}/);
      assert.ok(conclusion, name + ": a conclusion");
      assert.equal((steps.match(/\\begin\{center\}/g) || []).length, 1 + changes + passes, name);
      const numbers = [...steps.matchAll(/\n(?:Step (\d+)\.|(\d+)\. lépés\.)/g)].map((m) => Number(m[1] || m[2]));
      assert.deepEqual(numbers, Array.from({ length: changes }, (_, i) => i + 1), name);
      assert.doesNotMatch(steps, /\\resizebox|\\scalebox|\\tiny|\\scriptsize/, name);
      // The 3NF synthesis and both split trees, drawn in LaTeX's own picture.
      assert.ok((conclusion.match(/\\begin\{picture\}/g) || []).length >= 3, name + ": pictures");
    }
  });
});

describe("a huge solution", () => {
  const cellsOf = (parts) => parts.filter((p) => p.kind === "table")
    .reduce((sum, p) => sum + p.rows.length * p.head.length, 0);
  const partsOf = (text) => {
    const run = decodeRun(runModule(module, Buffer.from(text), "utf-8"));
    return solutionParts(run, text, (key, values) => text_(key, values));
  };
  const text_ = (key, values) => text("en", key, values);

  test("thousands of steps: the first ones while their matrices fit a few pages, then how many are left", () => {
    // Every row pair agrees on K: 110 rows, thousands of steps.
    const schemas = Array.from({ length: 110 }, (_, i) => "K,X" + (i + 1) + ",Y" + (i + 1));
    schemas[0] += ",Z";
    const parts = partsOf(schemas.join("\n") + "\n\nK->Z\nK->X1\n");
    // The start, the first step, the conclusion's relation: each of 110 × 222.
    assert.ok(cellsOf(parts) < 5 * 110 * 222, "cells printed: " + cellsOf(parts));
    assert.ok(parts.some((p) => p.kind === "text" && /more steps that change a cell/.test(p.text)));
  });

  test("a matrix larger than a solution prints: its steps listed, no matrix", () => {
    const schemas = Array.from({ length: 300 }, (_, i) => "K,N" + (i % 200) + ",M" + (i % 150));
    const parts = partsOf(schemas.join("\n") + "\n\nK->N1\n");
    assert.equal(cellsOf(parts.filter((p) => !p.head || p.head.length > 10)), 0);
    assert.ok(parts.some((p) => p.kind === "text" && /too large to stand here/.test(p.text)));
    assert.ok(solutionLatex(parts, "en").length < 2 * 1024 * 1024);
  });
});
