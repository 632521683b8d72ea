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
import { warningGroups } from "../../page/warning_groups.js";
import { CLICK_ORDERS, SLIPS } from "../support/slips.mjs";

let module;
before(async () => {
  const createFelbonto = createRequire(import.meta.url)(env.module);
  module = await createFelbonto();
});

// `text` as the box holds it: what runs is what typing it would give.
const warningsOf = (text) => runModule(module, typedInput(text).bytes, "utf-8").info.warnings;

// The verdict the page would show unqualified, and whether it is the one
// under both kinds.
function verdictOf(text) {
  const parts = runModule(module, typedInput(text).bytes, "utf-8");
  return JSON.stringify([parts.info.lossless, parts.multivalued !== null]);
}

// Fixes in the box, as the page makes them, clicked in `order`; a state
// with nothing to qualify its verdict shows the meant input's verdict.
function fixInTurn(slip, order = CLICK_ORDERS["first to last"], meant = null) {
  const pick = order();
  let text = markedCr(slip);
  for (let round = 0; round < 20; ++round) {
    const warnings = warningsOf(text);
    if (meant !== null && !warnings.some(qualifies)) {
      assert.equal(verdictOf(text), verdictOf(meant), JSON.stringify(text) + ": an unqualified verdict");
    }
    const fixable = warnings.map((w) => fixFor(text, w, warnings)).filter(Boolean);
    if (!fixable.length) return text;
    text = applyEdit(text, fixable[pick(fixable.length)]);
  }
  return text;
}

describe("one-click fixes", () => {
  test("fixing each slip's warnings in any order gives the meant input", () => {
    for (const [label, slip, meant] of SLIPS) {
      assert.ok(warningsOf(slip).some(qualifies), label + ": the verdict is qualified");
      for (const [name, order] of Object.entries(CLICK_ORDERS)) {
        assert.equal(fixInTurn(slip, order, meant), meant, label + ", " + name);
      }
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

  test("a fix changes the whole name, however long its quote is cut", () => {
    const long = "A".repeat(300);
    const slip = long + ",B\nB,C\n\n" + long.toLowerCase() + "->C\n";
    const [w] = warningsOf(slip);
    assert.equal(w.kind, "letter_case");
    assert.ok(w.name.length < 300, "the quote is cut");
    assert.equal(fixInTurn(slip), long + ",B\nB,C\n\n" + long + "->C\n");
  });

  test("an empty left side is said, and has no fix", () => {
    for (const text of ["A,B\nA,C\n\n->>B\n", "A,B\nA,C\n\n->B\n"]) {
      const warnings = warningsOf(text);
      assert.deepEqual(warnings.map((w) => w.kind), ["empty_left_side"], text);
      assert.ok(warnings.some(qualifies), text);
      assert.equal(fixFor(text, warnings[0], warnings), null, text);
    }
  });

  test("a harmless blank at a name's edge does not qualify the verdict", () => {
    const warnings = warningsOf("A ,B\nA ,C\n\nA ->B\n");
    assert.ok(warnings.length > 0);
    assert.ok(!warnings.some(qualifies));
  });
});

describe("warnings of one kind on many lines", () => {
  test("are drawn as one, with the next lines and how many more", () => {
    const many = Array.from({ length: 100 }, (_, i) => ({ kind: "multivalued_dependency", line: i + 3 }));
    const warnings = [{ kind: "letter_case", line: 2 }, ...many];
    const { groups, hidden } = warningGroups(warnings, { letter_case: 1, multivalued_dependency: 150000 }, 150001);
    assert.deepEqual(groups, [
      { first: 0, lines: [2], more: 0 },
      { first: 1, lines: [3, 4, 5, 6], more: 150000 - 4 },
    ]);
    assert.equal(hidden, 0);
  });

  test("a few of a kind are drawn each, and the kinds not kept are counted", () => {
    const warnings = [{ kind: "letter_case", line: 2 }, { kind: "letter_case", line: 3 }];
    const { groups, hidden } = warningGroups(warnings, { letter_case: 2, no_right_side: 7 }, 9);
    assert.deepEqual(groups.map((g) => g.first), [0, 1]);
    assert.equal(hidden, 7);
  });
});
