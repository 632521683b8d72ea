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
import { SLIPS } from "../support/slips.mjs";

let module;
before(async () => {
  const createFelbonto = createRequire(import.meta.url)(env.module);
  module = await createFelbonto();
});

const warningsOf = (text) => runModule(module, Buffer.from(text), "utf-8").info.warnings;


function fixInTurn(text) {
  for (let round = 0; round < 10; ++round) {
    const fixable = warningsOf(text).map((w) => fixFor(text, w)).filter(Boolean);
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
      assert.deepEqual(warningsOf(meant), [], label + ": the meant input is silent");
    }
  });

  test("a harmless blank at a name's edge does not qualify the verdict", () => {
    const warnings = warningsOf("A ,B\nA ,C\n\nA ->B\n");
    assert.ok(warnings.length > 0);
    assert.ok(!warnings.some(qualifies));
  });
});
