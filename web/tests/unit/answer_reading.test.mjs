// Answers typed as textbooks write them read as the same answer typed in
// the page's own form; where the form leaves the answer in doubt, the
// reason and the line are said.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { readDesignAnswer } from "../../page/design.js";
import { readKeySets } from "../../page/exercise_rules.js";
import { readDependency } from "../../page/fourth.js";
import { dependencyPieces, nameGroups } from "../../page/answer_reading.js";
import { namesText } from "../../page/sheet.js";

const letters = { info: { universe: ["A", "B", "C", "D"] } };
const words = { info: { universe: ["Course", "Teacher", "Book"] } };

describe("answers as textbooks write them", () => {
  test("a decomposition on one line reads as the same schemas one a line", () => {
    const meant = readDesignAnswer(letters, "bcnf", "B,C\nC,D\nA,D\n").answer;
    for (const typed of ["BC, CD, AD", "{B,C}, {C,D}, {A,D}", "R1(B,C), R2(C,D), R3(A,D)", "(B,C)\n(C,D)\n(A,D)",
      "ρ = {BC, CD, AD}", "ρ = (R1(B,C), R2(C,D), R3(A,D))", "{{B,C}, {C,D}, {A,D}}", "BC\nCD\nAD",
      "R1 = {B,C}\nR2 = {C,D}\nR3 = {A,D}", "B,C; C,D; A,D"]) {
      assert.deepEqual(readDesignAnswer(letters, "bcnf", typed).answer, meant, typed);
    }
    const names = readDesignAnswer(words, "bcnf", "Course,Teacher\nCourse,Book").answer;
    assert.deepEqual(readDesignAnswer(words, "bcnf", "{Course, Teacher}, {Course, Book}").answer, names);
    assert.deepEqual(readDesignAnswer(words, "bcnf", "Course,Teacher,Book").answer.length, 4, "one schema of three names");
  });

  test("a cover in the books' notation reads as the page's", () => {
    const meant = readDesignAnswer(letters, "cover", "A,B->C\nC->D").answer;
    for (const typed of ["A,B→C\nC→D", "AB->C\nC->D", "{A,B}->{C}\n{C}->{D}", "F = {A,B→C, C→D}",
      "A,B ⇒ C, C => D"]) {
      assert.deepEqual(readDesignAnswer(letters, "cover", typed).answer, meant, typed);
    }
  });

  test("what cannot be read is said with the reason and the line", () => {
    for (const [task, typed, error, line] of [
      ["bcnf", "A,B\nAB, C", "groups", 2],
      ["bcnf", "{A,B}, {B,C", "brackets", 1],
      ["bcnf", "{A,B}, C", "form", 1],
      ["cover", "A,B->C\nC", "arrow", 2],
      ["cover", "A->B,C,D->A", "ambiguous", 1],
      ["cover", "A->", "emptySide", 1],
      ["cover", "A->>B", "multivalued", 1],
      ["bcnf", "A,E", "name", 1],
    ]) {
      const read = readDesignAnswer(letters, task, typed);
      assert.equal(read.error, error, typed);
      assert.equal(read.line, line, typed);
    }
  });

  test("keys, closures and implications read the books' notation", () => {
    assert.deepEqual(readKeySets(letters, "AB, BD").sets, [[0, 1], [1, 3]]);
    assert.deepEqual(readKeySets(letters, "{A,B}, {B,D}").sets, [[0, 1], [1, 3]]);
    assert.deepEqual(readKeySets(letters, "A,B; B,D").sets, [[0, 1], [1, 3]]);
    assert.deepEqual(readKeySets(letters, "AB").sets, [[0, 1]]);
    assert.equal(readKeySets(letters, "AB, C").error, "groups");
    assert.deepEqual(readDependency(letters, "{A,B} → {C}").read, readDependency(letters, "A,B->C").read);
    assert.deepEqual(readDependency(letters, "A ↠ B").read, readDependency(letters, "A->>B").read);
    assert.deepEqual(readDependency(words, "{Course} →→ {Teacher}").read, readDependency(words, "Course->>Teacher").read);
  });

  test("the pieces themselves", () => {
    assert.deepEqual(nameGroups("A,B,C", true), { groups: ["A,B,C"] });
    assert.deepEqual(nameGroups("ABC", true), { groups: ["ABC"] });
    assert.deepEqual(dependencyPieces("A->B,C").dependencies, [{ left: "A", right: "B,C", multivalued: false }]);
  });
});

describe("names in the texts' order", () => {
  test("the relation's line's order, else alphabetical for letters, else column order", () => {
    const run = (universe, warnings = []) => ({ info: { universe, warnings } });
    assert.equal(namesText(run(["A", "D", "C", "B"]), [0, 1, 2, 3]), "ABCD");
    assert.equal(namesText(run(["A", "D", "C", "B"]), [1, 3]), "BD");
    assert.equal(namesText(run(["A", "D", "C", "B"], [{ kind: "relation_line", name: "R(D,A,B,C)", hint: "" }]),
      [0, 1, 2, 3]), "DABC");
    assert.equal(namesText(run(["Zip", "City"]), [0, 1]), "{Zip, City}");
  });
});
