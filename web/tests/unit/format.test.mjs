// How long texts are cut for showing: whole lines within the limits, the
// start of a first line too long for them, and the count of the lines left.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { MAX_DATA_CHARS, MAX_SHOWN_CHARS, cutText, dataJson, headOf, joinedNames } from "../../page/format.js";

describe("the head of a long text", () => {
  test("whole lines within the limits, and the lines not shown whole counted", () => {
    const cases = [
      // text, max lines, max characters, shown, more
      ["a\nb\nc\n", 3, 100, "a\nb\nc\n", 0],
      ["a\nb", 5, 100, "a\nb", 0],
      ["", 3, 3, "", 0],
      ["a\nb\nc\n", 2, 100, "a\nb\n", 1],
      ["a\nb\nc", 2, 100, "a\nb\n", 1],
      ["ab\ncd\nef\n", 5, 7, "ab\ncd\n", 1],
      ["abc", 1, 2, "ab…", 1],
      ["xxxxxxxxxx\nb\n", 5, 5, "xxxxx…", 2],
    ];
    for (const [text, lines, chars, shown, more] of cases) {
      assert.deepEqual(headOf(text, lines, chars), { shown, more }, JSON.stringify([text, lines, chars]));
    }
  });
});

describe("names for scripts and titles", () => {
  test("data attributes hold the names whole, or nothing when they run to megabytes", () => {
    assert.equal(dataJson([["A", "B"], ["C"]]), '[["A","B"],["C"]]');
    assert.equal(dataJson({ lhs: ["x".repeat(MAX_DATA_CHARS)], rhs: [] }), JSON.stringify({ lhs: ["x".repeat(MAX_DATA_CHARS)], rhs: [] }));
    assert.equal(dataJson({ lhs: ["x".repeat(MAX_DATA_CHARS)], rhs: ["y"] }), "");
    assert.equal(dataJson(null), "null");
  });

  test("a schema's title is cut after its first characters, names and commas counted", () => {
    assert.equal(joinedNames(["A", "B", "C"], 100), "A,B,C");
    assert.equal(joinedNames(["AB", "CD", "EF"], 4), "AB,C");
    assert.equal(joinedNames(["x".repeat(10 * 1024 * 1024), "B"], 5), "xxxxx");
  });
});

describe("long texts shown in one line", () => {
  test("cut after their first characters, the rest counted", () => {
    assert.equal(cutText("abc", 3), "abc");
    assert.equal(cutText("abcdef", 3), "abc…(+3)");
    assert.equal(cutText("x".repeat(MAX_SHOWN_CHARS + 5)).length, MAX_SHOWN_CHARS + "…(+5)".length);
  });
});
