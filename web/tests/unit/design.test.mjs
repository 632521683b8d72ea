// The design module in Node, on the real WebAssembly module: a student's
// answer is read into the columns the core judges, or refused at the line
// that cannot be read; the page's own cover and decompositions, typed as a
// student would type them, are judged right under every task's name; and
// the box's input for a decomposition runs to that decomposition.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { judgeAnswer, runModule } from "../../page/worker/run_module.js";
import { decodeRun } from "../../page/run_view.js";
import { fourthDecomposition } from "../../page/fourth.js";
import { namesOf } from "../../page/sheet.js";
import { designInput, readDesignAnswer } from "../../page/design.js";

let module;
before(async () => {
  module = await createRequire(import.meta.url)(env.module)();
});

const bytesOf = (text) => new TextEncoder().encode(text);
const run = (text) => decodeRun(runModule(module, bytesOf(text), "utf-8"));

// Lossy, not in BCNF: A->B holds in ABC with key AC.
const LOSSY = "A,B,C\n\nA->B\nB->C\n";
// Multi-letter names, so that a set is written with commas.
const LONG = "Kod,Nev\nNev,Varos\n\nKod->Nev\nNev->Varos\n";

describe("reading an answer", () => {
  const cases = [
    ["cover", "A->B\nB->C\n", { answer: [1, 0, 1, 1, 1, 1, 1, 2] }],
    ["cover", "AB->C", { answer: [2, 0, 1, 1, 2] }],
    ["cover", "->C", { answer: [0, 1, 2] }],
    ["cover", "A,B\n", { error: "form", line: 1 }],
    ["cover", "A->B->C", { error: "form", line: 1 }],
    ["cover", "\n\nA->X", { error: "name", line: 3, name: "X" }],
    ["3nf", "A,B\n\r\nB,C", { answer: [2, 0, 1, 2, 1, 2] }],
    ["bcnf", "A,B\n , \n", { error: "form", line: 2 }],
    ["4nf", "AC\nQ", { error: "name", line: 2, name: "Q" }],
    ["3nf", "  \n\n", { error: "empty", line: 0 }],
  ];
  for (const [task, typed, expected] of cases) {
    test(task + " " + JSON.stringify(typed), () => {
      const read = readDesignAnswer(run(LOSSY), task, typed);
      if (expected.answer) assert.deepEqual(Array.from(read.answer), expected.answer);
      else assert.deepEqual(read, expected);
    });
  }

  test("multi-letter names are read only whole", () => {
    const r = run(LONG);
    assert.deepEqual(Array.from(readDesignAnswer(r, "cover", "Kod->Nev").answer), [1, 0, 1, 1]);
    assert.deepEqual(readDesignAnswer(r, "3nf", "KodNev"), { error: "name", line: 1, name: "KodNev" });
  });
});

describe("the core judges by the task's name", () => {
  for (const text of [LOSSY, LONG]) {
    test("the page's own answers are right: " + JSON.stringify(text), () => {
      const r = run(text);
      const design = r.sheet.design;
      const schemasTyped = (schemas) => schemas.map((s) => namesOf(r, s).join(",")).join("\n");
      const typed = {
        cover: design.cover.canonical.map((f) => namesOf(r, f.left).join(",") + "->" + namesOf(r, f.right).join(","))
          .join("\n"),
        "3nf": schemasTyped(design.synthesis.schemas),
        bcnf: schemasTyped(design.bcnf.schemas),
        "4nf": schemasTyped(fourthDecomposition(r).schemas),
      };
      for (const [task, answer] of Object.entries(typed)) {
        const read = readDesignAnswer(r, task, answer);
        const judgement = judgeAnswer(module, bytesOf(text), task, read.answer);
        assert.deepEqual([task, judgement.status, judgement.defect], [task, "judged", "none"]);
      }
    });
  }

  test("a wrong answer is judged wrong, and a task the core does not know is unreadable", () => {
    const r = run(LOSSY);
    const read = readDesignAnswer(r, "bcnf", "A,B,C");
    assert.equal(judgeAnswer(module, bytesOf(LOSSY), "bcnf", read.answer).defect, "not-bcnf");
    assert.equal(judgeAnswer(module, bytesOf(LOSSY), "5nf", read.answer).status, "unreadable");
    assert.equal(judgeAnswer(module, bytesOf(LOSSY), "", read.answer).status, "unreadable");
  });
});

test("the box's input for a decomposition runs to that decomposition, with the dependencies as given", () => {
  const r = run(LONG);
  const input = designInput(r, r.sheet.design.bcnf.schemas);
  const again = run(input);
  assert.deepEqual(again.info.schemas.map((s) => s.slice()), r.sheet.design.bcnf.schemas.map((s) => namesOf(r, s)));
  assert.ok(input.endsWith("\n\nKod->Nev\nNev->Varos\n"), input);
});
