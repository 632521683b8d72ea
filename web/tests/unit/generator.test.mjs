// The exercise generator in the module: the same bytes as the native build
// for the pinned seeds (tests/generator/, which felbonto-kit generate is
// held to), and the set as felbonto-kit set writes it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import { exerciseSet, generateExercise } from "../../page/worker/run_module.js";

let module;
before(async () => {
  module = await createRequire(import.meta.url)(env.module)();
});

const fixtures = path.join(env.project, "tests", "generator");

// A fixture's name: LEVEL-TARGET (seeds 1, 2, 3) or LEVEL-TARGET-SEED.
function request(name) {
  const [, level, target, seed] = name.match(/^(\d)-(.+?)(?:-(\d+))?$/);
  return seed === undefined
    ? { level: Number(level), target, seeds: [1, 2, 3] }
    : { level: Number(level), target, seeds: [Number(seed)] };
}

describe("the generator in the module", () => {
  test("makes the pinned exercises byte for byte", () => {
    const names = fs.readdirSync(fixtures);
    assert.ok(names.length >= 30);
    for (const name of names) {
      const { level, target, seeds } = request(name);
      const made = seeds.map((seed) => generateExercise(module, seed, level, target)).join("---\n");
      assert.equal(made, fs.readFileSync(path.join(fixtures, name), "utf-8"), name);
    }
  });

  test("refuses a level or target out of range with an empty text", () => {
    assert.equal(generateExercise(module, 1, 4, "lossless"), "");
    assert.equal(generateExercise(module, 1, 1, "lossles"), "");
  });

  test("writes the set felbonto-kit writes", { skip: !env.native && "no native build" }, () => {
    const kit = path.join(path.dirname(env.native), "felbonto-kit");
    for (const [format, language] of [["html", "hu"], ["moodle", "en"], ["latex", "en"]]) {
      const native = execFileSync(kit, ["set", "--level", "2", "--target", "two-keys", "--seed", "9",
        "--count", "2", "--format", format, "--lang", language], { encoding: "utf-8" });
      const made = exerciseSet(module, { seed: 9, level: 2, target: "two-keys", count: 2, format, language });
      assert.equal(made, native, `${format} ${language}`);
    }
  });
});
