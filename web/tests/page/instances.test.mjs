// Every "no" with an instance and every answer with its alternatives: the
// implication box's relation, a lost dependency's instance, the Armstrong
// relation, every minimal cover, F+ and the equivalence box, each checked
// here by brute force on the rows the page hands out.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  accessibilityViolations, checkDesignAnswer, freshPage, openWith, startBrowser,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const json = (page, selector, name) => page.$eval(selector, (e, n) => JSON.parse(e.getAttribute(n)), name);
const fd = (lhs, rhs) => ({ lhs: [...lhs], rhs: [...rhs] });

// Brute force on rows of { name: value }.
const agree = (t, u, names) => names.every((n) => t[n] === u[n]);
function holdsFd(rows, lhs, rhs) {
  return rows.every((t) => rows.every((u) => !agree(t, u, lhs) || agree(t, u, rhs)));
}
function holdsMvd(rows, lhs, rhs) {
  const present = new Set(rows.map((r) => JSON.stringify(Object.entries(r).sort())));
  return rows.every((t) => rows.every((u) => {
    if (!agree(t, u, lhs)) return true;
    const mixed = { ...u };
    for (const n of [...lhs, ...rhs]) mixed[n] = t[n];
    return present.has(JSON.stringify(Object.entries(mixed).sort()));
  }));
}
function closure(start, fds) {
  const out = new Set(start);
  for (let grew = true; grew;) {
    grew = false;
    for (const f of fds) {
      if (f.lhs.every((n) => out.has(n)) && f.rhs.some((n) => !out.has(n))) {
        f.rhs.forEach((n) => out.add(n));
        grew = true;
      }
    }
  }
  return out;
}
const subsets = (names) => names.reduce((all, n) => all.concat(all.map((s) => [...s, n])), [[]]);

// Types into a box and waits for its answer, after the box has been
// emptied, so that an earlier answer is not taken for it.
async function typeAndWait(page, selector, result, text) {
  const answered = (r) => {
    const node = document.querySelector(r);
    return node.hasAttribute("data-holds") || node.hasAttribute("data-equivalent");
  };
  for (const value of ["", text]) {
    await page.$eval(selector, (box, v) => {
      box.value = v;
      box.dispatchEvent(new Event("input"));
    }, value);
    if (value === "") await page.waitForFunction(`!(${answered})(${JSON.stringify(result)})`);
  }
  await page.waitForFunction(answered, {}, result);
}

describe("instances and alternatives", () => {
  test("a dependency that does not follow comes with a relation that breaks it", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const given = [fd("A", "B"), fd("B", "C")];
    await openWith(page, chromium.base, Buffer.from("A,B,C,D\n\nA->B\nB->C\n"));
    await typeAndWait(page, "#implication-input", "#implication-result", "B->A,D");
    assert.equal(await page.$eval("#implication-result", (r) => r.dataset.holds), "false");
    const rows = await json(page, "#implication-result", "data-counterexample");
    assert.equal(rows.length, 2);
    assert.ok(given.every((f) => holdsFd(rows, f.lhs, f.rhs)));
    assert.ok(!holdsFd(rows, ["B"], ["A", "D"]));
    // Under both kinds: the rows the chase builds satisfy A ->> B too.
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->>B\n"));
    await typeAndWait(page, "#implication-input", "#implication-result", "A->B");
    const chased = await json(page, "#implication-result", "data-counterexample");
    assert.equal(chased.length, 4);
    assert.ok(holdsMvd(chased, ["A"], ["B"]) && !holdsFd(chased, ["A"], ["B"]));
    assert.deepEqual(page.errors, []);
  });

  test("a lost dependency's instance: each projection legal, the join breaks it", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,C\nB,C\n\nA,B->C\nC->B\n"));
    const mark = "#preservation [data-lost]";
    assert.equal(await page.$eval(mark, (m) => m.dataset.dependency + m.dataset.rhs), '1"C"');
    const rows = await json(page, mark, "data-instance");
    const given = [fd("AB", "C"), fd("C", "B")];
    // Every dependency that holds on a schema holds in its projection: on
    // the rows themselves, since it only reads the schema's columns.
    for (const schema of [["A", "C"], ["B", "C"]]) {
      for (const x of subsets(schema)) {
        const reach = [...closure(x, given)].filter((n) => schema.includes(n));
        assert.ok(holdsFd(rows, x, reach), schema + ": " + x);
      }
    }
    assert.ok(!holdsFd(rows, ["A", "B"], ["C"]));
    assert.match(await page.$eval("#preservation details.lost-instance", (d) => d.textContent), /join/);
    assert.deepEqual(page.errors, []);
  });

  test("the Armstrong relation satisfies exactly what follows, and F+ lists it", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const given = [fd("A", "B"), fd("B,C".split(","), "D")];
    const names = ["A", "B", "C", "D"];
    await openWith(page, chromium.base, Buffer.from("A,B,C,D\n\nA->B\nB,C->D\n"));
    await page.waitForFunction(() => document.getElementById("armstrong").hasAttribute("data-complete"));
    assert.equal(await page.$eval("#armstrong", (a) => a.dataset.complete), "true");
    const rows = await json(page, "#armstrong", "data-rows");
    for (const x of subsets(names)) {
      const reach = closure(x, given);
      for (const a of names) assert.equal(holdsFd(rows, x, [a]), reach.has(a), x + " -> " + a);
    }
    assert.deepEqual(await json(page, "#fplus", "data-dependencies"),
      [fd("A", "B"), fd("AC", "D"), fd("BC", "D")]);
    assert.equal(await page.$eval("#fplus", (f) => f.dataset.complete), "true");
    await openWith(page, chromium.base, Buffer.from("A,B,C,D,E,F,G,H,I\n\nA->B\n"));
    await page.waitForFunction(() => document.getElementById("armstrong").hasAttribute("data-complete"));
    assert.equal(await page.$eval("#armstrong", (a) => a.dataset.complete), "false");
    assert.equal(await page.$eval("#armstrong", (a) => a.hasAttribute("data-rows")), false);
    assert.deepEqual(await accessibilityViolations(page), []);
    assert.deepEqual(page.errors, []);
  });

  test("every minimal cover, and a right cover unlike the page's is said to differ", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B,C\nB->A,C\nC->A,B\n"));
    await page.waitForFunction(() => document.getElementById("cover").hasAttribute("data-alternatives"));
    const covers = await json(page, "#cover", "data-alternatives");
    assert.equal(covers.length, 5);
    assert.equal(await page.$eval("#cover", (c) => c.dataset.alternativesComplete), "true");
    const key = (cover) => JSON.stringify(cover.map((f) => JSON.stringify(f)).sort());
    assert.equal(new Set(covers.map(key)).size, 5);
    assert.ok(covers.map(key).includes(key(await json(page, "#cover", "data-cover"))));
    const shown = await json(page, "#cover", "data-cover");
    const other = covers.find((c) => key(c) !== key(shown));
    const answer = other.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n");
    const got = await checkDesignAnswer(page, "cover", answer);
    assert.equal(got.valid, "true");
    assert.equal(got.text, "right; differs from the cover shown");
    const same = shown.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n");
    assert.equal((await checkDesignAnswer(page, "cover", same)).text, "Right.");
    assert.deepEqual(page.errors, []);
  });

  test("F and G compared, with a witness and its rows each way that fails", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B\nB->C\n"));
    await typeAndWait(page, "#equivalence-input", "#equivalence-result", "A->B\nA->C\nC->A");
    assert.equal(await page.$eval("#equivalence-result", (r) => r.dataset.equivalent), "false");
    const witness = await json(page, "#equivalence-result", "data-witness");
    assert.deepEqual(witness.map((w) => [w.from, w.dependency]), [["given", fd("B", "C")], ["typed", fd("C", "A")]]);
    const sides = { given: [fd("A", "B"), fd("B", "C")], typed: [fd("A", "B"), fd("A", "C"), fd("C", "A")] };
    for (const w of witness) {
      const other = sides[w.from === "given" ? "typed" : "given"];
      assert.equal(w.rows.length, 2);
      assert.ok(other.every((f) => holdsFd(w.rows, f.lhs, f.rhs)));
      assert.ok(!holdsFd(w.rows, w.dependency.lhs, w.dependency.rhs));
    }
    await typeAndWait(page, "#equivalence-input", "#equivalence-result", "B->C\nA->B\nA->C");
    assert.equal(await page.$eval("#equivalence-result", (r) => r.dataset.equivalent), "true");
    assert.deepEqual(await json(page, "#equivalence-result", "data-witness"), []);
    assert.deepEqual(page.errors, []);
  });
});
