// The pictures' layouts: no two boxes of a tree overlap and its lines run
// only between rows and down into boxes; no line of a dependency diagram
// enters a box; the split tree rebuilt from the splits has the
// decomposition as its leaves, on every example and on inputs with
// multivalued dependencies, run on the real module.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { runModule } from "../../page/worker/run_module.js";
import { decodeRun } from "../../page/run_view.js";
import { layoutTree, treeEdges } from "../../page/tree_layout.js";
import { layoutDiagram } from "../../page/diagram_layout.js";
import { splitTree } from "../../page/split_trees.js";
import { bcnfPicture, diagramPicture, fourthPicture, synthesisPicture } from "../../page/pictures.js";
import { fourthDecomposition } from "../../page/fourth.js";
import { text } from "../../page/texts.js";

// Whether two rectangles share more than a hairline.
const overlap = (a, b) => Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5 &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;
// A line as a rectangle a pixel thick, to be tested against the boxes.
const lineBox = (s) => ({ x: Math.min(s.x1, s.x2) - 0.5, y: Math.min(s.y1, s.y2) - 0.5,
  width: Math.abs(s.x2 - s.x1) + 1, height: Math.abs(s.y2 - s.y1) + 1 });

function checkTree(nodes, name) {
  const { boxes, width, height } = layoutTree(nodes);
  for (let i = 0; i < boxes.length; ++i) {
    const b = boxes[i];
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height, name + ": inside");
    for (let j = i + 1; j < boxes.length; ++j) assert.ok(!overlap(b, boxes[j]), `${name}: ${i} and ${j} overlap`);
  }
  for (const s of treeEdges(nodes, boxes)) {
    assert.ok(s.x1 === s.x2 || s.y1 === s.y2, name + ": upright or level");
    for (const b of boxes) assert.ok(!overlap(lineBox(s), b), name + ": a line runs through a box");
  }
}

// A random tree: each node's parent an earlier node, labels of 1 to 40
// characters, one or two lines.
function randomTree(seed, count) {
  let x = seed;
  const next = (n) => { x = (x * 1103515245 + 12345) % 2147483648; return x % n; };
  return Array.from({ length: count }, (_, i) => ({
    parent: i ? next(i) : -1,
    lines: Array.from({ length: 1 + next(2) }, () => "W".repeat(1 + next(40))),
  }));
}

describe("the tree layout", () => {
  test("no two boxes overlap, lines run level only between rows: chains, fans, forests, random trees", () => {
    const cases = {
      single: [{ parent: -1, lines: ["ABCDE"] }],
      chain: [{ parent: -1, lines: ["ABCDE", "A → D"] }, { parent: 0, lines: ["AD"] },
        { parent: 0, lines: ["ABCE", "B → C"] }, { parent: 2, lines: ["BC"] }, { parent: 2, lines: ["ABE"] }],
      "a narrow parent over wide children": [{ parent: -1, lines: ["A"] },
        { parent: 0, lines: ["X".repeat(60)] }, { parent: 0, lines: ["Y".repeat(5)] }],
      forest: [{ parent: -1, lines: ["ABC", "A → BC"] }, { parent: -1, lines: ["CD"] }, { parent: -1, lines: ["key"] }],
    };
    for (const [name, nodes] of Object.entries(cases)) checkTree(nodes, name);
    for (let seed = 1; seed <= 60; ++seed) checkTree(randomTree(seed, 2 + (seed % 40)), "random " + seed);
  });
});

describe("the dependency diagram's layout", () => {
  const names = ["A", "B", "Customer_name", "D", "E", "F"];
  test("no line enters a box; each right side's box gets a head; spans that cross take other lanes", () => {
    const deps = [
      { left: [0], right: [4] }, { left: [1, 2], right: [3] }, { left: [3], right: [0, 5] },
      { left: [5], right: [1] }, { left: [0, 1, 2, 3, 4], right: [5] }, { left: [], right: [2] },
      { left: [2], right: [2] },
    ];
    const layout = layoutDiagram(names, deps);
    for (const [i, arrow] of layout.arrows.entries()) {
      for (const s of arrow.segments) {
        assert.ok(s.x1 === s.x2 || s.y1 === s.y2);
        for (const b of layout.boxes) assert.ok(!overlap(lineBox(s), b), `dependency ${i + 1} enters a box`);
      }
      assert.deepEqual(arrow.heads.map((h) => layout.boxes.findIndex((b) => h.x > b.x && h.x < b.x + b.width)),
          deps[i].right, "heads of " + (i + 1));
      for (const h of arrow.heads) assert.equal(h.y, layout.boxes[0].y);
    }
    // The dependencies whose spans overlap never share a lane.
    const span = (a) => { const xs = a.segments.flatMap((s) => [s.x1, s.x2]); return [Math.min(...xs), Math.max(...xs)]; };
    for (let i = 0; i < deps.length; ++i) {
      for (let j = i + 1; j < deps.length; ++j) {
        const [a, b] = [span(layout.arrows[i]), span(layout.arrows[j])];
        if (layout.arrows[i].lane === layout.arrows[j].lane) assert.ok(a[1] < b[0] || b[1] < a[0], `${i + 1}, ${j + 1}`);
      }
    }
    for (let i = 1; i < layout.boxes.length; ++i) assert.ok(!overlap(layout.boxes[i - 1], layout.boxes[i]));
  });

  test("too many names or dependencies: not drawn", () => {
    assert.equal(layoutDiagram(Array.from({ length: 25 }, (_, i) => "N" + i), []), null);
    assert.equal(layoutDiagram(names, Array.from({ length: 41 }, () => ({ left: [0], right: [1] }))), null);
    assert.ok(layoutDiagram(names, Array.from({ length: 40 }, () => ({ left: [0], right: [1] }))));
  });
});

describe("the split tree rebuilt from its splits", () => {
  const split = (schema, first, second) => ({ schema, first, second, witness: { lhs: [0], rhs: [1], kind: "fd" } });
  test("leaves in the decomposition's order; a list of splits that is no tree is refused", () => {
    const splits = [split([0, 1, 2, 3], [0, 1], [0, 2, 3]), split([0, 2, 3], [2, 3], [0, 2])];
    const nodes = splitTree(splits, [[0, 1], [2, 3], [0, 2]]);
    assert.deepEqual(nodes.map((n) => n.parent), [-1, 0, 0, 2, 2]);
    assert.deepEqual(nodes.map((n) => Boolean(n.witness)), [true, false, true, false, false]);
    assert.equal(splitTree(splits, [[0, 1], [0, 2], [2, 3]]), null);
    assert.equal(splitTree(splits.slice(1), [[0, 1], [2, 3], [0, 2]]), null);
    assert.deepEqual(splitTree([], [[0, 1, 2]]).map((n) => n.parent), [-1]);
  });
});

describe("the pictures of real runs", () => {
  let module;
  before(async () => { module = await createRequire(import.meta.url)(env.module)(); });
  const t = (key, values) => text("en", key, values);
  const leaves = (picture) => {
    const parents = new Set(picture.items.map((i) => i.data.parent).filter(Boolean));
    return picture.items.filter((i) => i.data.node !== undefined && !parents.has(i.data.node))
      .map((i) => JSON.parse(i.data.schema));
  };
  const names = (run, schemas) => schemas.map((s) => s.map((c) => run.info.universe[c]));
  const inputs = () => {
    const examples = path.join(env.project, "examples");
    const out = fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()
      .map((n) => [n, fs.readFileSync(path.join(examples, n))]);
    out.push(["multivalued", Buffer.from("A,B,C,D\n\nA->>B\nB->C\n")],
        ["course", Buffer.from("Course,Teacher,Book,Room\n\nCourse->>Teacher\nCourse->Room\n")],
        ["wide", Buffer.from("A,B,C,D,E,F,G,H\n\nA->B\nC->D\nE->F\nG->H\nB->>C\n")]);
    return out;
  };
  test("the trees' leaves are the decompositions, the diagram has every name and dependency", () => {
    for (const [name, bytes] of inputs()) {
      const run = decodeRun(runModule(module, bytes, "utf-8"));
      const bcnf = run.sheet.design.bcnf;
      if (bcnf) assert.deepEqual(leaves(bcnfPicture(run)), names(run, bcnf.schemas), name + ": BCNF");
      const fourth = fourthDecomposition(run);
      if (fourth) assert.deepEqual(leaves(fourthPicture(run)), names(run, fourth.schemas), name + ": 4NF");
      if (run.sheet.design.synthesis) {
        assert.deepEqual(synthesisPicture(run, t).items.map((i) => JSON.parse(i.data.schema)),
            names(run, run.sheet.design.synthesis.schemas), name + ": 3NF");
      }
      const diagram = diagramPicture(run.info);
      assert.deepEqual(diagram.items.filter((i) => i.data.dependency).map((i) => i.data.dependency),
          Array.from({ length: run.info.dependencies.length }, (_, i) => String(i + 1)), name);
      assert.ok(run.info.universe.every((n) => diagram.items.some((i) => i.data.name === n)), name);
    }
  });
});
