// How the page words things: the Hungarian article its word takes, read
// aloud (numbers, letters, abbreviations, words); "a(z)" in a text filled
// by it; symbols marked for setting apart; and the exercise's judging of a
// whole answer.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { TEXTS, article, fill, plainText, text } from "../../page/texts.js";
import { judgeAnswer } from "../../page/exercise_rules.js";

describe("the Hungarian article", () => {
  test("read aloud: numbers, letters and abbreviations, words", () => {
    const cases = {
      az: ["1", "5", "50", "59", "500", "1000", "1999", "5000", "1000000", "A", "E", "F", "L", "M", "N",
        "R", "S", "X", "ID", "SZ", "Eloado", "Ügy", "őr", "⟦a⟧", "„Ár”"],
      a: ["2", "10", "11", "15", "100", "101", "2000", "10000", "100000", "B", "C", "K", "BC", "Cim", "Nev",
        "⟦b3⟧", "2, 3"],
    };
    for (const [expected, words] of Object.entries(cases)) {
      for (const word of words) assert.equal(article(word), expected, word);
    }
  });

  test("a(z) before a placeholder becomes the article its value takes", () => {
    assert.equal(fill("A(z) {r}. sor és a(z) „{name}” név", { r: 5, name: "Cim" }), "Az 5. sor és a „Cim” név");
    assert.equal(fill("a(z) {n}. függőség", { n: 12 }), "a 12. függőség");
    assert.equal(fill("a(z) {x}", { x: "{n}" }), "a {n}", "a value is not filled again");
    for (const template of Object.values(TEXTS.en)) {
      if (typeof template === "string") assert.doesNotMatch(template, /a\(z\)/);
    }
  });

  test("a number and its word agree: one schema, two schemas", () => {
    assert.equal(fill("{k|schema|schemas}, {m|dependency|dependencies}", { k: 1, m: 0 }), "1 schema, 0 dependencies");
    assert.equal(text("en", "qualified", { k: 2, m: 1 }),
        "The verdict holds for the input as the program read it: 2 schemas, 1 dependency.");
  });

  test("symbols are marked in the texts and read plainly without the marks", () => {
    assert.match(TEXTS.hu.explainLossless, /csupa ⟦a⟧/);
    assert.equal(plainText(fill(TEXTS.en.change, { col: "C", before: "⟦b2⟧", after: "⟦a⟧", rows: "1" })),
      "In column C every b2 becomes a (rows: 1).");
  });
});

describe("judging a step", () => {
  const expected = { cells: ["1,4", "2,4"], value: 0 };
  test("right only with every changing cell and the new value", () => {
    const cases = [
      [["1,4", "2,4"], 0, true],
      [["2,4", "1,4"], 0, true],
      [["2,4"], 0, false],
      [["1,4", "2,4", "3,4"], 0, false],
      [["1,4", "2,4"], 1, false],
      [["1,4", "2,4"], null, false],
      [[], null, false],
    ];
    for (const [marked, value, right] of cases) assert.equal(judgeAnswer(expected, marked, value), right, marked + " " + value);
    assert.equal(judgeAnswer({ cells: [], value: 0 }, [], null), true, "nothing changes");
    assert.equal(judgeAnswer({ cells: [], value: 0 }, ["1,1"], 0), false);
  });
});
