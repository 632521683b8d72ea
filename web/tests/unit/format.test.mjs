// How long texts are cut for showing: whole lines within the limits, the
// start of a first line too long for them, and the count of the lines left.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { headOf } from "../../page/format.js";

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
