// What the browser keeps, with a stand-in storage: a name or code is cut to
// its cap when saved and when read, something stored too large for this
// page to have written is not read, and a damaged score is not believed.
import assert from "node:assert/strict";
import { beforeEach, describe, test } from "node:test";
import { MAX_FIELD_CHARS, loadScore, loadStudent, saveScore, saveStudent } from "../../page/keep.js";

let stored;
beforeEach(() => {
  stored = new Map();
  globalThis.localStorage = {
    getItem: (key) => (stored.has(key) ? stored.get(key) : null),
    setItem: (key, value) => stored.set(key, String(value)),
  };
});

describe("what the browser keeps", () => {
  test("a student's name and code are kept up to their cap", () => {
    saveStudent({ name: "Kovács Éva", id: "ABC123" });
    assert.deepEqual(loadStudent(), { name: "Kovács Éva", id: "ABC123" });
    saveStudent({ name: "x".repeat(4 * 1024 * 1024), id: "y".repeat(300) });
    const kept = loadStudent();
    assert.equal(kept.name.length, MAX_FIELD_CHARS);
    assert.equal(kept.id.length, MAX_FIELD_CHARS);
    assert.ok(stored.get("felbonto.student").length < 1000);
  });

  test("what an earlier page stored at megabytes is not read", () => {
    stored.set("felbonto.student", JSON.stringify({ name: "x".repeat(4 * 1024 * 1024), id: "1" }));
    assert.deepEqual(loadStudent(), { name: "", id: "" });
  });

  test("scores: kept per input, and a damaged one is not believed", () => {
    saveScore("4:abc", { right: 2, asked: 3 });
    assert.deepEqual(loadScore("4:abc"), { right: 2, asked: 3 });
    stored.set("felbonto.scores", JSON.stringify({ a: { right: 5, asked: 3 }, b: { right: -1, asked: 2 } }));
    assert.equal(loadScore("a"), null);
    assert.equal(loadScore("b"), null);
  });
});
