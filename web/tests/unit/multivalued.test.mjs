// The page's multivalued pieces in Node, on the real WebAssembly module: the
// chase under both kinds as the core's records (replayed both ways to the
// core's final tableau), a typed dependency read for the core, and the
// worked solution with rows added, compiled by pdflatex.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { compileLatex } from "../support/latex.mjs";
import { closureOfColumns, fastVerdict, impliesDependency, runModule } from "../../page/worker/run_module.js";
import { allARow, decodeRun, isAdded, moveCells, record, replayTo } from "../../page/run_view.js";
import { fourthDecomposition, fourthForm, readDependency } from "../../page/fourth.js";
import { solutionParts } from "../../page/solution.js";
import { binaryText, closureOf } from "../../page/sheet.js";
import { solutionLatex } from "../../page/latex.js";
import { idleTexts } from "../../page/format.js";
import { text } from "../../page/texts.js";

let module;
let work;
before(async () => {
  module = await createRequire(import.meta.url)(env.module)();
  work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-multivalued-"));
});
after(() => fs.rmSync(work, { recursive: true }));

const run = (input) => decodeRun(runModule(module, Buffer.from(input), "utf-8"));

describe("the chase under multivalued dependencies as a run", () => {
  test("replays forward to the final tableau and back to the start, rows appearing and going", () => {
    for (const input of ["A,B\nA,C\nA,D\n\nA->>B\nA->>C\n", "C,T\nC,B\n\nC->>T\nT->B\n",
      "A,B\nB,C\n\nA->>B\n"]) {
      const r = run(input);
      assert.ok(r.multivalued, input);
      const end = replayTo(r, r.recordCount);
      assert.deepEqual(Array.from(end), Array.from(r.final), input);
      assert.deepEqual(Array.from(moveCells(r, end, r.recordCount, 0)), Array.from(r.start), input);
      // Only the schemas' rows are there at the start.
      const schemas = r.info.schemas.length;
      assert.ok(r.start.slice(schemas * r.n).every((v) => v === r.absent), input);
      const added = Array.from({ length: r.recordCount }, (_, i) => record(r, i)).filter((rec) => isAdded(r, rec));
      assert.equal(added.length, r.k - schemas, input);
      if (r.info.lossless) {
        assert.equal(allARow(r, replayTo(r, r.info.firstAllA)), r.info.firstAllARow, input);
        assert.equal(allARow(r, replayTo(r, r.info.firstAllA - 1)), 0, input);
      }
    }
  });

  test("a lossless chase ends with the step that builds its first all-a row", () => {
    for (const input of ["A,B\nA,C\nA,D\n\nA->>B\nA->>C\n", "C,T\nC,B\n\nC->>T\nT->B\n"]) {
      const r = run(input);
      assert.equal(r.info.lossless, true, input);
      assert.equal(r.info.firstAllA, r.recordCount, input);
      assert.notEqual(record(r, r.recordCount - 1).kind, r.kinds.passEnd, input);
      assert.equal(allARow(r, replayTo(r, r.recordCount - 1)), 0, input);
      assert.notEqual(allARow(r, replayTo(r, r.recordCount)), 0, input);
      // The derivation ends with that step.
      assert.equal(r.info.derivation.positions.at(-1), r.recordCount, input);
    }
    // Of the rows added before it, two build the all-a row.
    assert.equal(run("A,B\nA,C\nA,D\n\nA->>B\nA->>C\n").info.derivation.positions.length, 2);
  });

  test("the closure box's answer: X+ under both kinds and the dependency basis", () => {
    const bytes = Buffer.from("A,B\nA,C\nA,D,E\n\nA->>B\nA,B->>C\nA->D\nA,B->E\n");
    assert.deepEqual(closureOfColumns(module, bytes, Int32Array.from([0])),
      { status: "judged", closure: [0, 3, 4], basis: [[1], [2], [3], [4]] });
    // The sheet's functional answers are under the same dependencies.
    const r = run(bytes.toString());
    assert.deepEqual(closureOf(r, [0]).closure, [0, 3, 4]);
    assert.equal(r.sheet.preservation.preserving, true);
    assert.deepEqual(r.sheet.whole.keys, [[0, 1, 2]]);
  });

  test("an input without multivalued dependencies is the functional run, untouched", () => {
    const parts = runModule(module, Buffer.from("A,B\nB,C\n\nB->C\n"), "utf-8");
    assert.equal(parts.multivalued, null);
    const r = decodeRun(parts);
    assert.equal(r.info, parts.info);
    assert.equal(r.records, parts.records);
  });

  test("keys follow from both kinds: coalescence makes A a key", () => {
    const r = run("A,B,C\nA,B\n\nA->>B\nC->B\nB->C\n");
    assert.deepEqual(r.sheet.whole.keys, [[0]]);
    assert.deepEqual(r.sheet.components[1].keys, [[0]]);
    // Preservation lists every given dependency, the multivalued one too.
    assert.equal(r.sheet.preservation.dependencies.length, 3);
  });

  test("a chase past the page's budget gives no verdict and no steps", () => {
    // Rows 1 to 6 agree on A, and A ->> Bi makes every combination of
    // their B columns; row 7 agrees with none, so no row becomes all a.
    const schemas = [1, 2, 3, 4, 5, 6].map((i) => "A,B" + i).join("\n") + "\nC,B1\n";
    const deps = [1, 2, 3, 4, 5, 6].map((i) => "A->>B" + i).join("\n") + "\n";
    const r = run(schemas + "\n" + deps);
    assert.equal(r.multivalued.status, "too_large");
    assert.equal(r.info.lossless, null);
    assert.equal(r.recordCount, 0);
    // It says which limit it reached: the rows the page shows.
    assert.equal(r.info.chaseLimit, "rows");
    const parts = solutionParts(r, schemas + "\n" + deps, (key, values) => text("en", key, values));
    assert.ok(parts.some((p) => p.text === text("en", "mixedTooLarge")));
  });

  test("a lossy chase of a thousand rows gets its verdict", () => {
    const r = run("K,X0\nK,X1\nK,X2\nK,X3\nY\n\nK->>X0\nK->>X1\nK->>X2\nK->>X3\n");
    assert.equal(r.multivalued.status, "complete");
    assert.equal(r.k, 1025);
    assert.equal(r.info.lossless, false);
    assert.equal(r.info.chaseLimit, undefined);
  });

  test("a star too large to chase is still lossless, from the rows' a's alone, with no steps", () => {
    const names = ["B", "C", "D", "E", "F", "G", "H", "I"];
    const input = names.map((n) => "A," + n).join("\n") + "\n\n" + names.map((n) => "A->>" + n).join("\n") + "\n";
    const bytes = Buffer.from(input);
    assert.deepEqual(fastVerdict(module, bytes).lossless, true);
    const r = run(input);
    assert.equal(r.multivalued.status, "too_large");
    assert.equal(r.info.lossless, true);
    assert.equal(r.recordCount, 0);
    const parts = solutionParts(r, input, (key, values) => text("en", key, values));
    assert.ok(parts.some((p) => p.text === text("en", "explainPatterns")));
  });

  test("the verdict under both kinds, and the dependencies with their kind", () => {
    const r = run("Course,Teacher\nCourse,Book\n\nCourse->>Teacher\n");
    assert.equal(r.info.lossless, true);
    assert.deepEqual(r.info.dependencies[0], { left: ["Course"], right: ["Teacher"], kind: "mvd" });
    // The two-schema cross-check is the multivalued one, and agrees.
    assert.match(binaryText(r, (key, values) => text("en", key, values)), /↠ R1 − R2 .*: lossless\.$/);
    assert.equal(run("Course,Teacher\nCourse,Book\n\nCourse->Teacher,>Book\n").info.lossless, true);
  });
});

describe("a typed dependency and 4NF", () => {
  let r;
  before(() => { r = run("A,B,C,D\n\nA->>B\nB->C\n"); });
  test("reads X->Y and X->>Y for the core, and says what it cannot read", () => {
    for (const [typed, expected] of [
      ["A->>C,D", [1, 1, 0, 2, 2, 3]],
      ["A,B -> C", [0, 2, 0, 1, 1, 2]],
      ["AB->C", [0, 2, 0, 1, 1, 2]],
      ["->A", [0, 0, 1, 0]],
      ["A->Q", { error: "name", name: "Q" }],
      ["A", { error: "form" }],
      ["A->", { error: "form" }],
      ["A->B->C", { error: "form" }],
    ]) {
      const read = readDependency(r, typed);
      if (Array.isArray(expected)) assert.deepEqual(Array.from(read.dependency), expected, typed);
      else assert.deepEqual(read, expected, typed);
    }
  });

  test("the core answers implication of both kinds", () => {
    const bytes = Buffer.from("A,B,C,D\n\nA->>B\nB->C\n");
    for (const [typed, holds] of [["A->>C,D", true], ["A->C", true], ["A->B", false], ["C->>A", false]]) {
      const { counterexample, ...answer } = impliesDependency(module, bytes, readDependency(r, typed).dependency);
      assert.deepEqual(answer, { status: "judged", holds }, typed);
      // Where it does not follow, the rows that show it.
      assert.equal(Array.isArray(counterexample), !holds, typed);
    }
    assert.equal(impliesDependency(module, bytes, Int32Array.from([0, 5, 0])).status, "unreadable");
  });

  test("without multivalued dependencies 4NF is the BCNF of the sheet", () => {
    const fd = run("A,B,C\n\nA->B\n");
    assert.deepEqual(fourthForm(fd, 0), { holds: false, lhs: [0], rhs: [1], kind: "fd" });
    assert.deepEqual(fourthDecomposition(fd).schemas, fd.sheet.design.bcnf.schemas);
  });
});

describe("the worked solution of a chase that adds rows", () => {
  test("says of a pass whose dependencies found agreeing rows but changed nothing what the stepper says", () => {
    // Rows 1 and 2 agree on A, and by the last pass every row A ->> B makes
    // is there and A -> C finds C equal; row 3 agrees with neither, so the
    // chase is lossy and ends with a pass that changes nothing.
    for (const [input, said] of [
      ["A,B\nA,C\nC,D\n\nA->>B\n", [["idleRowsThere", "1. A ↠ B"]]],
      ["A,B\nA,C\nC,D\n\nA->>B\nA->C\n", [["idleRowsThere", "1. A ↠ B"], ["idleEqualThere", "2. A → C"]]],
      // A dependency over a name outside the universe never applies.
      ["A,B\nA,C\nC,D\n\nA->>B\nQ->C\n", [["idleDeps", "2. Q → C"], ["idleRowsThere", "1. A ↠ B"]]],
    ]) {
      const r = run(input);
      assert.equal(r.info.lossless, false, input);
      const last = r.recordCount;
      assert.equal(record(r, last - 1).kind, r.kinds.passEnd, input);
      for (const lang of ["hu", "en"]) {
        const t = (key, values) => text(lang, key, values);
        const expected = said.map(([key, deps]) => t(key, { deps }));
        // The stepper's words at the last pass end.
        assert.deepEqual(idleTexts(r, last, record(r, last - 1).pass, t).map((x) => x.text), expected, input);
        // The print and the LaTeX say those about agreeing rows.
        const parts = solutionParts(r, input, t);
        const tex = solutionLatex(parts, lang);
        for (const [key, deps] of said.filter(([key]) => key !== "idleDeps")) {
          assert.ok(parts.some((p) => p.text === t(key, { deps })), input + lang);
          assert.ok(tex.includes(t(key, { deps: "" }).split(":")[0]), input + lang);
        }
      }
    }
    // A functional run records every agreeing pair: it names no such pass.
    const fd = run("A,B\nB,C\n\nB->C\n");
    const parts = solutionParts(fd, "", (key, values) => text("en", key, values));
    assert.ok(!parts.some((p) => p.text && p.text.startsWith("Found agreeing rows")));
  });

  test("lists each added row with its matrix, and compiles", () => {
    const input = "A,B\nA,C\nB,C\n\nA->>B\nB->C\n";
    const r = run(input);
    for (const lang of ["hu", "en"]) {
      const t = (key, values) => text(lang, key, values);
      const parts = solutionParts(r, input, t);
      const reasons = parts.filter((p) => p.className === "reason").map((p) => p.text).join("\n");
      assert.match(reasons, lang === "hu" ? /sorként bekerül/ : /is added as row/, lang);
      assert.ok(parts.some((p) => p.kind === "text" && p.text.includes("A ↠ B")), lang);
      const tex = solutionLatex(parts, lang);
      assert.match(tex, /twoheadrightarrow/);
      const pdf = compileLatex(work, tex, "multivalued-" + lang);
      assert.equal(pdf.errors, "", lang);
      assert.deepEqual(pdf.overfull, [], lang);
    }
  });
});
