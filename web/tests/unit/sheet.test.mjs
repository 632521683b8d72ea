// The sheet's pure module in Node, on the real WebAssembly module: the
// closure the calculator computes agrees with the keys and the preservation
// the core found, on every example and golden input, and the words of each
// answer exist in both languages.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env, inputs } from "../support/native.mjs";
import { fastVerdict, runModule } from "../../page/worker/run_module.js";
import { decodeRun } from "../../page/run_view.js";
import { TEXTS, text } from "../../page/texts.js";
import {
  closureOf, lostPairs, parseNames, preservationText, relationTexts, relations, repairRestoresLost, resolvedAt,
  namesText, sheetParts,
} from "../../page/sheet.js";
import { packInfo, packSheet, unpackLists } from "../../page/packed_list.js";

let module;
before(async () => {
  const createFelbonto = createRequire(import.meta.url)(env.module);
  module = await createFelbonto();
});

const run = (bytes) => decodeRun(runModule(module, bytes, "utf-8"));
// The run as the page receives it from its worker: the per-dependency lists
// packed, then read back.
const packedRun = (bytes) => {
  const parts = runModule(module, bytes, "utf-8");
  packInfo(parts.info);
  packSheet(parts.sheet);
  unpackLists(parts);
  return decodeRun(parts);
};
// A placeholder left in a text, or a value that was not there.
const unfilled = new RegExp("undefined|" + [...new Set(Object.values(TEXTS.en).filter((v) => typeof v === "string")
  .flatMap((v) => [...v.matchAll(/\{(\w+)\}/g)].map((m) => m[0])))].filter((p) => p.length > 3)
  .map((p) => p.replace(/[{}]/g, "\\$&")).join("|"));
const all = (run) => run.info.universe.map((_, c) => c);

describe("the sheet", () => {
  test("every input: keys close to the universe, kept right sides lie in the left side's closure", () => {
    for (const [input, r] of inputs().flatMap((i) => [run, packedRun].map((f) => [i, f(fs.readFileSync(i.path))]))) {
      if (!r.complete) continue;
      for (const key of r.sheet.whole.keys) {
        assert.deepEqual(closureOf(r, key).closure, all(r), input.name);
      }
      for (const d of r.sheet.preservation.dependencies.slice()) {
        const dep = resolvedAt(r, d.position);
        if (!dep.applicable) continue;
        const reach = closureOf(r, dep.left).closure;
        for (const c of dep.right) assert.ok(reach.includes(c), input.name);
      }
      for (const lang of ["hu", "en"]) {
        const t = (key, values) => text(lang, key, values);
        for (const part of sheetParts(r, t, true)) assert.doesNotMatch(part.text, unfilled, input.name);
        relations(r).forEach((_, i) => assert.doesNotMatch(JSON.stringify(relationTexts(r, i, t)), /undefined/));
      }
    }
  });

  test("street, city, zip: the lost pair, the derivation of a closure, typed names", () => {
    const r = packedRun(Buffer.from("Street,Zip\nCity,Zip\n\nStreet,City->Zip\nZip->City\n"));
    assert.deepEqual(lostPairs(r), [{ dependency: 1, rhs: "Zip", reach: ["Street", "City"] }]);
    const zip = parseNames(r, " Zip, nowhere,");
    assert.deepEqual(zip, { columns: [1], unknown: ["nowhere"] });
    const { closure, steps } = closureOf(r, zip.columns);
    assert.deepEqual(closure, [1, 2]);
    assert.deepEqual(steps, [{ dependency: 1, added: [2] }]);
  });

  test("sets in the textbook's notation, typed the same way; a right side in no schema is not kept", () => {
    const t = (key, values) => text("en", key, values);
    const letters = packedRun(Buffer.from("D,A\nC,B\n\nA->B\nA->Z\n"));
    // Universe columns D, A, C, B: a set is written in column order.
    assert.equal(namesText(letters, [3, 1]), "AB");
    assert.equal(namesText(letters, []), "∅");
    assert.deepEqual(parseNames(letters, "BA"), { columns: [1, 3], unknown: [] });
    assert.deepEqual(parseNames(letters, "A, Q"), { columns: [1], unknown: ["Q"] });
    const z = letters.sheet.preservation.dependencies.at(1);
    assert.match(preservationText(letters, z, t), /not applicable — its right side/);
    const street = packedRun(Buffer.from("Street,City,Zip\n\nStreet,City->Zip\nZip->City\n"));
    assert.equal(namesText(street, [1, 0]), "{Street, City}");
    assert.match(relationTexts(street, 0, t).third, /Zip.* → City .*City is part of a key/);
  });

  test("a repair that is exactly a lost dependency's names says so", () => {
    // A -> C is lost, and the repair's schema is {A, C}.
    const lossy = packedRun(Buffer.from("A,B\nB,C\n\nA->C\n"));
    assert.deepEqual(lossy.info.repair.schema.slice().sort(), ["A", "C"]);
    assert.deepEqual(repairRestoresLost(lossy), [0]);
    // A -> B,C keeps B (in A,B) and loses C: the repair A,C restores it.
    const split = packedRun(Buffer.from("A,B\nB,C\n\nA->B,C\n"));
    assert.deepEqual(split.info.repair.schema.slice().sort(), ["A", "C"]);
    assert.deepEqual(repairRestoresLost(split), [0]);
  });

  test("every input: the fast verdict is the run's, first all-a row included", () => {
    for (const input of inputs()) {
      const bytes = fs.readFileSync(input.path);
      const fast = fastVerdict(module, bytes);
      const r = run(bytes);
      if (!r.complete) continue;
      assert.deepEqual([fast.lossless, fast.zeroRow, fast.schemas, fast.dependencies],
        [r.info.lossless, r.info.zeroRow, r.info.schemas.length, r.info.dependencies.length], input.name);
    }
  });

  test("every text of the sheet exists in both languages", () => {
    const keys = Object.keys(TEXTS.en).filter((k) => typeof TEXTS.en[k] === "string");
    for (const k of keys) assert.equal(typeof TEXTS.hu[k], "string", k);
  });
});
