// Reading the core's instances and alternatives for the page's hooks.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { coverAlternatives, coverOfAnswer, lostInstance, lostInstanceParts, rowObjects, sameCover, witnessObjects } from "../../page/instances.js";

const run = {
  info: { universe: ["A", "B", "C"] },
  // Dependency 2 (from 1) is A,B -> C; the schemas are A,C and B,C.
  sheet: { resolved: { applicable: [1, 1], starts: [0, 1, 2, 4, 5], columns: [2, 1, 0, 1, 2] },
    components: [{ names: [0, 2] }, { names: [1, 2] }] },
  alternatives: {
    lost: [{ position: 1, left: [0, 1], right: 2, rows: [[0, 0, 0], [0, 0, 1]], projections: [[[0, 0], [0, 1]], [[0, 0], [0, 1]]],
      join: [[0, 0, 0], [0, 0, 1]] }],
    covers: { list: [[{ left: [0], right: [1] }], [{ left: [1], right: [0] }]], complete: true },
  },
};

describe("instances", () => {
  test("rows become objects from name to value, values strings", () => {
    assert.deepEqual(rowObjects(run, [[0, 1, 0]]), [{ A: "0", B: "1", C: "0" }]);
  });

  test("a lost dependency's instance is found by its left side and name", () => {
    assert.deepEqual(lostInstance(run, [1, 0], 2).rows, [[0, 0, 0], [0, 0, 1]]);
    assert.equal(lostInstance(run, [0], 2), null);
    assert.equal(lostInstance(run, [0, 1], 1), null);
    assert.equal(lostInstance({ ...run, alternatives: null }, [0, 1], 2), null);
  });

  test("the worked solution shows the relation, each table and the join", () => {
    const parts = lostInstanceParts(run, (key, values) => key + (values ? JSON.stringify(values) : ""));
    assert.equal(parts[0].text, 'lostInstanceSummary{"dep":"AB → C"}:');
    const tables = parts.filter((p) => p.kind === "table");
    assert.deepEqual(tables.map((p) => p.head), [["A", "B", "C"], ["A", "C"], ["B", "C"], ["A", "B", "C"]]);
    assert.deepEqual(tables[3].rows, [["0", "0", "0"], ["0", "0", "1"]]);
    assert.deepEqual(lostInstanceParts({ ...run, alternatives: null }, String), []);
    // Under the line of its own dependency only.
    assert.deepEqual(lostInstanceParts(run, String, [0, 1], [2]), lostInstanceParts(run, String));
    assert.deepEqual(lostInstanceParts(run, String, [0], [2]), []);
  });

  test("covers compare up to member order and split right sides", () => {
    const shown = [{ left: [0], right: [1] }, { left: [0], right: [2] }, { left: [1], right: [2] }];
    assert.ok(sameCover(shown, [{ left: [1], right: [2] }, { left: [0], right: [2, 1] }]));
    assert.ok(!sameCover(shown, [{ left: [0], right: [1] }, { left: [1], right: [2] }]));
  });

  test("a cover answer reads back as members", () => {
    assert.deepEqual(coverOfAnswer(Int32Array.from([2, 0, 1, 1, 2, 0, 1, 0])),
      [{ left: [0, 1], right: [2] }, { left: [], right: [0] }]);
  });

  test("the hooks name sides by names", () => {
    assert.deepEqual(coverAlternatives(run), [[{ lhs: ["A"], rhs: ["B"] }], [{ lhs: ["B"], rhs: ["A"] }]]);
    const equivalence = { witnesses: [{ from: "typed", dependency: { left: [2], right: [0] },
      rows: [[0, 0, 0], [1, 1, 0]] }] };
    assert.deepEqual(witnessObjects(run, equivalence), [{ from: "typed", dependency: { lhs: ["C"], rhs: ["A"] },
      rows: [{ A: "0", B: "0", C: "0" }, { A: "1", B: "1", C: "0" }] }]);
  });
});
