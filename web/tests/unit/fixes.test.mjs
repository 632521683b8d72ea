// One-click fixes against the real WebAssembly module: for each slip,
// fixing the first fixable warning and running again, in turn, gives the
// meant input, which is silent; clean inputs are silent and have nothing to
// qualify.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { runModule } from "../../page/worker/run_module.js";
import { applyEdit, fixFor, qualifies } from "../../page/fixes.js";
import { markedCr } from "../../page/format.js";
import { inputOf, typedInput } from "../../page/input_bytes.js";
import { warningText } from "../../page/texts.js";
import { SLIPS } from "../support/slips.mjs";

let module;
before(async () => {
  const createFelbonto = createRequire(import.meta.url)(env.module);
  module = await createFelbonto();
});

// `text` as the box holds it: what runs is what typing it would give.
const warningsOf = (text) => runModule(module, typedInput(text).bytes, "utf-8").info.warnings;

// Fixes in the box, as the page makes them.
function fixInTurn(slip) {
  let text = markedCr(slip);
  for (let round = 0; round < 10; ++round) {
    const warnings = warningsOf(text);
    const fixable = warnings.map((w) => fixFor(text, w, warnings)).filter(Boolean);
    if (!fixable.length) return text;
    text = applyEdit(text, fixable[0]);
  }
  return text;
}

describe("one-click fixes", () => {
  test("fixing each slip's warnings in turn gives the meant input", () => {
    for (const [label, slip, meant] of SLIPS) {
      assert.ok(warningsOf(slip).some(qualifies), label + ": the verdict is qualified");
      assert.equal(fixInTurn(slip), meant, label);
      // A multivalued dependency is said, for the console's sake, but
      // qualifies nothing: the page reads it as meant.
      assert.deepEqual(warningsOf(meant).filter(qualifies), [], label + ": the meant input is silent");
    }
  });

  test("a carriage return inside a line shows as ␍ in the box and in its warning, and runs as it was read", () => {
    const bytes = Buffer.from("A,B\rC\nB,C\n\nB->C\n");
    const input = inputOf(bytes, {});
    assert.equal(input.shown, "A,B\u240DC\nB,C\n\nB->C\n");
    assert.deepEqual(Buffer.from(typedInput(input.shown).bytes), bytes, "an edit that changes nothing changes no byte");
    const [w] = warningsOf(input.shown);
    assert.equal(w.kind, "carriage_return");
    assert.match(warningText("en", w), /“B\u240DC”/);
    // CR LF is a line end, and stays one.
    assert.equal(inputOf(Buffer.from("A,B\r\n"), {}).shown, "A,B\r\n");
  });

  test("F on one line: split where each dependency ends, and left alone where that is not clear", () => {
    const text = "A,B,C\nC,D\n\nF = {A->B,C,D->C}\n";
    const warnings = warningsOf(text);
    assert.deepEqual(warnings.map((w) => fixFor(text, w, warnings)).filter(Boolean), []);
    assert.equal(fixInTurn("A,B,C\nC,D\n\nF = {A,B->C,C->D}\n"), "A,B,C\nC,D\n\nA,B->C\nC->D\n");
  });

  test("a fix changes the name its warning quotes, not the same letters inside another name", () => {
    for (const [text, kind, name, fixed] of [
      ["ab,C\nA,C\n\nab,a->C\n", "letter_case", "a", "ab,C\nA,C\n\nab,A->C\n"],
      ["XYZ,W\nX,Y\n\nXYZ,XY->W\n", "names_run_together", "XY", "XYZ,W\nX,Y\n\nXYZ,X,Y->W\n"],
    ]) {
      const w = warningsOf(text).find((x) => x.kind === kind && x.name === name);
      assert.ok(w, text + ": " + JSON.stringify(warningsOf(text)));
      assert.equal(applyEdit(text, fixFor(text, w)), fixed, text);
    }
  });

  test("a harmless blank at a name's edge does not qualify the verdict", () => {
    const warnings = warningsOf("A ,B\nA ,C\n\nA ->B\n");
    assert.ok(warnings.length > 0);
    assert.ok(!warnings.some(qualifies));
  });
});
