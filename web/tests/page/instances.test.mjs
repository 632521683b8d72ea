// Every "no" with an instance and every answer with its alternatives: the
// implication box's relation, a lost dependency's instance, the Armstrong
// relation, F+, every minimal cover and the equivalence box, each checked
// here by brute force on the rows and lists the page hands out.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  accessibilityViolations, checkDesignAnswer, freshPage, openWith, startBrowser,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const json = (page, selector, name) => page.$eval(selector, (e, n) => JSON.parse(e.getAttribute(n)), name);
const attribute = (page, selector, name) => page.$eval(selector, (e, n) => e.getAttribute(n), name);
// "A,B->C" as { lhs, rhs }.
const fd = (text) => {
  const [lhs, rhs] = text.split(/->>?/).map((side) => side.split(",").filter(Boolean));
  return { lhs, rhs };
};
const fds = (...texts) => texts.map(fd);

// Brute force on rows of { name: value }.
const agree = (t, u, names) => names.every((n) => t[n] === u[n]);
const rowKey = (row) => JSON.stringify(Object.keys(row).sort().map((n) => [n, row[n]]));
function holdsFd(rows, f) {
  return rows.every((t) => rows.every((u) => !agree(t, u, f.lhs) || agree(t, u, f.rhs)));
}
function holdsMvd(rows, f) {
  const present = new Set(rows.map(rowKey));
  return rows.every((t) => rows.every((u) => {
    if (!agree(t, u, f.lhs)) return true;
    const swapped = { ...u };
    for (const n of [...f.lhs, ...f.rhs]) swapped[n] = t[n];
    return present.has(rowKey(swapped));
  }));
}
function closure(start, given) {
  const out = new Set(start);
  for (let grew = true; grew;) {
    grew = false;
    for (const f of given) {
      if (f.lhs.every((n) => out.has(n)) && f.rhs.some((n) => !out.has(n))) {
        f.rhs.forEach((n) => out.add(n));
        grew = true;
      }
    }
  }
  return out;
}
const follows = (given, f) => f.rhs.every((n) => closure(f.lhs, given).has(n));
const subsets = (names) => names.reduce((all, n) => all.concat(all.map((s) => [...s, n])), [[]]);
// The natural join of the rows' projections onto the schemas.
function joinOfProjections(rows, schemas) {
  let joined = [{}];
  for (const schema of schemas) {
    const projected = [...new Map(rows.map((r) => {
      const p = Object.fromEntries(schema.map((n) => [n, r[n]]));
      return [rowKey(p), p];
    })).values()];
    joined = joined.flatMap((t) => projected.filter((p) => schema.every((n) => !(n in t) || t[n] === p[n]))
      .map((p) => ({ ...t, ...p })));
  }
  return joined;
}
// A lost dependency's instance: a dependency projected onto a schema reads
// only its columns, so it holds in the projection exactly when it holds in
// the rows; the join of the projections breaks the lost one.
function checkLostInstance(rows, schemas, given, lost) {
  for (const schema of schemas) {
    for (const x of subsets(schema)) {
      const f = { lhs: x, rhs: [...closure(x, given)].filter((n) => schema.includes(n)) };
      assert.ok(holdsFd(rows, f), depKey(f) + " in " + schema);
    }
  }
  assert.ok(!holdsFd(joinOfProjections(rows, schemas), lost), "the join breaks " + depKey(lost));
}

// F+ in readable form: X -> A with A in X+, A outside X, and no X minus
// one name reaching A.
function readable(names, given) {
  const out = [];
  for (const x of subsets(names)) {
    for (const a of names) {
      if (x.includes(a) || !closure(x, given).has(a)) continue;
      if (x.some((n) => closure(x.filter((m) => m !== n), given).has(a))) continue;
      out.push({ lhs: x, rhs: [a] });
    }
  }
  return out;
}
const depKey = (f) => [...f.lhs].sort().join(",") + ">" + [...f.rhs].sort().join(",");
const coverKey = (cover) => cover.map(depKey).sort().join(";");
// Every minimal cover: sets of readable members, equivalent to F, none
// following from the others.
function minimalCovers(names, given) {
  const members = readable(names, given);
  assert.ok(members.length <= 16, "small enough to enumerate");
  const out = [];
  for (let mask = 1; mask < 1 << members.length; ++mask) {
    const chosen = members.filter((_, i) => mask >> i & 1);
    if (!given.every((f) => follows(chosen, f))) continue;
    if (chosen.some((f, i) => follows(chosen.filter((_, j) => j !== i), f))) continue;
    out.push(coverKey(chosen));
  }
  return out;
}

// Types into a box and waits for its answer, after emptying it, so that an
// earlier answer is not taken for it. With `enter`, the text is put in the
// box unannounced and Enter pressed.
async function typeAndWait(page, box, result, answered, text, enter = false) {
  await page.$eval(box, (node) => {
    node.value = "";
    node.dispatchEvent(new Event("input"));
  });
  await page.waitForFunction((r, a) => !document.querySelector(r).hasAttribute(a), {}, result, answered);
  await page.$eval(box, (node, v, quiet) => {
    node.value = v;
    if (!quiet) node.dispatchEvent(new Event("input"));
  }, text, enter);
  if (enter) {
    await page.focus(box);
    await page.keyboard.press("Enter");
  }
  await page.waitForFunction((r, a) => document.querySelector(r).hasAttribute(a), {}, result, answered);
}

// Types into a box and waits until its answer is no longer being computed:
// an answer, or "too large".
async function typeAndSettle(page, box, result, text) {
  await page.$eval(box, (node, v) => {
    node.value = v;
    node.dispatchEvent(new Event("input"));
  }, text);
  await page.waitForFunction((r) => !["", "Computing…"].includes(document.querySelector(r).textContent), {}, result);
  return page.$eval(result, (node) => node.textContent);
}

describe("instances and alternatives", () => {
  test("a dependency that does not follow comes with rows that satisfy the given ones and break it", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const cases = [
      // input's schema and dependencies, typed, the rows' count (0: any)
      { schema: "A,B,C,D", given: ["A->B", "B->C"], typed: "B->A,D", rows: 2 },
      { schema: "A,B,C,D", given: ["A->B", "B->C"], typed: "B->>A", rows: 2 },
      { schema: "A,B,C", given: ["A->>B"], typed: "A->B", rows: 0 },
      { schema: "A,B,C,D", given: ["A->>B", "C->D"], typed: "A->>C", rows: 0 },
    ];
    for (const c of cases) {
      await openWith(page, chromium.base, Buffer.from(c.schema + "\n\n" + c.given.join("\n") + "\n"));
      await typeAndWait(page, "#implication-input", "#implication-result", "data-holds", c.typed);
      assert.equal(await attribute(page, "#implication-result", "data-holds"), "false", c.typed);
      const rows = await json(page, "#implication-result", "data-counterexample");
      if (c.rows) assert.equal(rows.length, c.rows, c.typed);
      for (const g of c.given) {
        assert.ok(g.includes("->>") ? holdsMvd(rows, fd(g)) : holdsFd(rows, fd(g)), c.typed + " keeps " + g);
      }
      assert.ok(!(c.typed.includes("->>") ? holdsMvd(rows, fd(c.typed)) : holdsFd(rows, fd(c.typed))), c.typed);
      assert.equal(await page.$$eval("#implication-counterexample tbody tr", (r) => r.length), rows.length);
    }
    await typeAndWait(page, "#implication-input", "#implication-result", "data-holds", "A->>C,D");
    assert.equal(await attribute(page, "#implication-result", "data-holds"), "true");
    assert.equal(await attribute(page, "#implication-result", "data-counterexample"), null);
    assert.deepEqual(page.errors, []);
  });

  test("a lost dependency's instance: each projection legal, the join breaking it, in the solution too", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const cases = [
      { schemas: [["A", "C"], ["B", "C"]], given: fds("A,B->C", "C->B"), lost: [["1", "C"]] },
      { schemas: [["A", "B"], ["C", "D"]], given: fds("A->B", "A->C", "B->D"), lost: [["2", "C"], ["3", "D"]] },
    ];
    for (const c of cases) {
      const text = c.schemas.map((s) => s.join(",")).join("\n") + "\n\n" +
        c.given.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n") + "\n";
      await openWith(page, chromium.base, Buffer.from(text));
      const marks = await page.$$eval("#preservation [data-lost]", (all) => all.map((m) => ({
        dependency: m.dataset.dependency, rhs: JSON.parse(m.dataset.rhs), rows: JSON.parse(m.dataset.instance) })));
      assert.deepEqual(marks.map((m) => [m.dependency, m.rhs]), c.lost);
      for (const m of marks) {
        checkLostInstance(m.rows, c.schemas, c.given, { lhs: c.given[Number(m.dependency) - 1].lhs, rhs: [m.rhs] });
      }
    }
    // Under both kinds, a lost member of the cover that no given dependency
    // accounts for: A ->> B and C -> B imply A -> B.
    await openWith(page, chromium.base, Buffer.from("A,C\nB,C\n\nA->>B\nC->B\n"));
    const implied = await page.$eval("#preservation [data-lost-implied]", (li) => ({
      dependency: JSON.parse(li.dataset.lostImplied), rows: JSON.parse(li.dataset.instance) }));
    assert.deepEqual(implied.dependency, fd("A->B"));
    checkLostInstance(implied.rows, [["A", "C"], ["B", "C"]], fds("A->B", "C->B"), fd("A->B"));
    await openWith(page, chromium.base, Buffer.from("A,B\nC,D\n\nA->B\nA->C\nB->D\n"));
    assert.match(await page.$eval("#preservation details.lost-instance", (d) => d.textContent), /join of the tables/);
    // In print and in LaTeX, each instance follows the line that says its
    // dependency is lost.
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const printed = await page.$eval("#worked-solution", (s) => s.textContent);
    const latex = await page.evaluate(async () => {
      const link = document.getElementById("download-latex");
      link.dispatchEvent(new Event("pointerdown"));
      return (await fetch(link.href)).text();
    });
    for (const solution of [printed, latex]) {
      const instance = solution.indexOf("An instance");
      assert.ok(instance > solution.indexOf("lost (C)") && instance < solution.indexOf("lost (D)"), solution);
      assert.ok(solution.lastIndexOf("An instance") > solution.indexOf("lost (D)"));
    }
    assert.deepEqual(page.errors, []);
  });

  test("the Armstrong relation satisfies exactly what follows, and F+ lists every minimal consequence", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    for (const given of [fds("A->B", "B,C->D"), fds("A->B", "B->A", "C,D->E", "E->C")]) {
      const names = [...new Set(given.flatMap((f) => [...f.lhs, ...f.rhs]))].sort();
      await openWith(page, chromium.base, Buffer.from(names.join(",") + "\n\n" +
        given.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n") + "\n"));
      assert.equal(await attribute(page, "#armstrong", "data-complete"), "true");
      const rows = await json(page, "#armstrong", "data-rows");
      for (const x of subsets(names)) {
        const reach = closure(x, given);
        for (const a of names) assert.equal(holdsFd(rows, { lhs: x, rhs: [a] }), reach.has(a), x + " -> " + a);
      }
      assert.deepEqual((await json(page, "#fplus", "data-dependencies")).map(depKey).sort(),
        readable(names, given).map(depKey).sort());
      assert.equal(await attribute(page, "#fplus", "data-complete"), "true");
    }
    await openWith(page, chromium.base, Buffer.from("A,B,C,D,E,F,G,H,I\n\nA->B\n"));
    assert.equal(await attribute(page, "#armstrong", "data-complete"), "false");
    assert.equal(await attribute(page, "#armstrong", "data-rows"), null);
    assert.deepEqual(await accessibilityViolations(page), []);
    assert.deepEqual(page.errors, []);
  });

  test("every minimal cover, the page's own among them, and a right one unlike it said to differ", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const cases = [
      { names: ["A", "B", "C"], given: fds("A->B,C", "B->A,C", "C->A,B") },
      { names: ["A", "B", "C", "D"], given: fds("A->B", "B->A", "A->C", "B,C->D") },
      { names: ["A", "B", "C", "D"], given: fds("A->B", "B->C", "C->D") },
    ];
    for (const c of cases) {
      await openWith(page, chromium.base, Buffer.from(c.names.join(",") + "\n\n" +
        c.given.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n") + "\n"));
      const covers = (await json(page, "#cover", "data-alternatives")).map(coverKey);
      assert.equal(await attribute(page, "#cover", "data-alternatives-complete"), "true");
      assert.equal(new Set(covers).size, covers.length, "pairwise different");
      assert.deepEqual([...covers].sort(), minimalCovers(c.names, c.given).sort());
      assert.equal(covers[0], coverKey(await json(page, "#cover", "data-cover")), "the page's own first");
    }
    // The ring of three has five covers; one unlike the page's is right.
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B,C\nB->A,C\nC->A,B\n"));
    const [shown, other] = await json(page, "#cover", "data-alternatives");
    const typed = (cover) => cover.map((f) => f.lhs.join(",") + "->" + f.rhs.join(",")).join("\n");
    const differs = await checkDesignAnswer(page, "cover", typed(other));
    assert.equal(differs.valid, "true");
    // The feedback is followed by its button that loads the answer.
    assert.match(differs.text, /^✓ right; differs from the cover shown /);
    assert.match((await checkDesignAnswer(page, "cover", typed(shown).split("\n").reverse().join("\n"))).text,
      /^✓ Right\. /);
    assert.match(await page.$eval("#cover-alternatives", (a) => a.textContent), /not unique/);
    assert.deepEqual(page.errors, []);
  });

  test("F and G compared on typing and on Enter, with a witness and its rows each way that fails", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const given = fds("A->B", "B->C");
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B\nB->C\n"));
    const typedText = "A->B\nA->C\nC->A";
    await typeAndWait(page, "#equivalence-input", "#equivalence-result", "data-equivalent", typedText);
    assert.equal(await attribute(page, "#equivalence-result", "data-equivalent"), "false");
    const witness = await json(page, "#equivalence-result", "data-witness");
    assert.deepEqual(witness.map((w) => w.from), ["given", "typed"]);
    const sides = { given, typed: fds(...typedText.split("\n")) };
    for (const w of witness) {
      const other = sides[w.from === "given" ? "typed" : "given"];
      assert.ok(sides[w.from].some((f) => depKey(f) === depKey(w.dependency)), "a member of its side");
      assert.ok(!follows(other, w.dependency), "does not follow from the other");
      assert.equal(w.rows.length, 2);
      assert.ok(other.every((f) => holdsFd(w.rows, f)) && !holdsFd(w.rows, w.dependency));
    }
    await typeAndWait(page, "#equivalence-input", "#equivalence-result", "data-equivalent", "B->C\nA->B\nA->C", true);
    assert.equal(await attribute(page, "#equivalence-result", "data-equivalent"), "true");
    assert.deepEqual(await json(page, "#equivalence-result", "data-witness"), []);
    assert.deepEqual(page.errors, []);
  });

  test("under both kinds the functional answers use what both kinds imply", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    // A ->> B and C -> B give A -> B by coalescence.
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->>B\nC->B\n"));
    assert.ok((await json(page, "#fplus", "data-dependencies")).some((f) => depKey(f) === "A>B"));
    assert.ok((await json(page, "#cover", "data-alternatives")).every((c) => c.some((f) => depKey(f) === "A>B")));
    assert.equal(await attribute(page, "#armstrong", "data-complete"), "false");
    await typeAndWait(page, "#equivalence-input", "#equivalence-result", "data-equivalent", "A->B\nC->B");
    assert.equal(await attribute(page, "#equivalence-result", "data-equivalent"), "true");
    assert.deepEqual(page.errors, []);
  });

  test("16 names and 30 dependencies: every part answers or says it is too large", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const names = Array.from({ length: 16 }, (_, i) => "N" + i);
    const lines = [];
    for (let i = 0; i < 30; ++i) {
      const left = [names[i % 16], names[(i * 7 + 3) % 16]].slice(0, 1 + (i % 2));
      lines.push(left.join(",") + "->" + names[(i * 5 + 1) % 16]);
    }
    const schemas = [names.slice(0, 6), names.slice(5, 11), names.slice(10)].map((s) => s.join(","));
    await openWith(page, chromium.base, Buffer.from(schemas.join("\n") + "\n\n" + lines.join("\n") + "\n"));
    assert.ok(["true", "false"].includes(await attribute(page, "#fplus", "data-complete")));
    assert.equal(await attribute(page, "#armstrong", "data-complete"), "false");
    assert.ok(["true", "false"].includes(await attribute(page, "#cover", "data-alternatives-complete")));
    assert.ok((await page.$$eval("#preservation [data-lost]", (all) => all.every((m) => m.dataset.instance))));
    assert.match(await typeAndSettle(page, "#implication-input", "#implication-result", "N0->N15"),
      /follow|Too large/);
    assert.match(await typeAndSettle(page, "#equivalence-input", "#equivalence-result", "N0->N1"), /^(Yes|No|Too large)/);
    assert.deepEqual(page.errors, []);
  });
});
