// The address of a made exercise: written and read back, and every other
// "#gen=" refused as damaged rather than made into some other exercise.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  GENERATE_LEVELS, GENERATE_TARGETS, generatedHash, readGeneratedHash, readHash,
} from "../../page/address.js";

describe("the address of a made exercise", () => {
  test("every level and target, at the ends of the seeds, reads back as written", () => {
    for (const level of GENERATE_LEVELS) {
      for (const target of GENERATE_TARGETS) {
        for (const seed of [0, 1, 4294967295]) {
          const made = { seed, level: Number(level), target };
          const hash = generatedHash(made);
          assert.equal(hash, "#gen=" + seed + "-" + level + "-" + target);
          assert.deepEqual(readGeneratedHash(hash), made);
        }
      }
    }
  });

  test("a fragment of another kind is none of its business", () => {
    for (const hash of ["", "#", "#i=QQo", "#z=AwA", "#generate"]) assert.equal(readGeneratedHash(hash), null);
  });

  test("a seed, level or target out of range, or a damaged one, is refused", () => {
    const damaged = ["#gen=", "#gen=1-1", "#gen=4294967296-1-any", "#gen=1-4-any", "#gen=1-0-any", "#gen=01-1-any",
      "#gen=-1-1-any", "#gen=1-1-lossles", "#gen=1-1-any&i=QQo", "#gen=1-1-ANY", "#gen=1.5-1-any",
      "#gen=99999999999-1-any"];
    for (const hash of damaged) assert.deepEqual(readGeneratedHash(hash), { error: "damaged" }, hash);
  });

  test("an input's own address is not taken for a made exercise", async () => {
    assert.equal(await readHash(generatedHash({ seed: 7, level: 2, target: "two-keys" }), 1000), null);
  });
});
