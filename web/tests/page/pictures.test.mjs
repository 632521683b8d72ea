// The pictures and the schemes in Chromium: on every example the split
// trees' leaves are the decompositions, no two nodes of a tree overlap and
// no arrow of the dependency diagram runs through a box, measured from the
// drawn boxes; the colour scheme follows the system until one is chosen,
// is remembered, and prints light; axe finds nothing serious in either
// scheme, language or mode.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { env } from "../support/native.mjs";
import {
  accessibilityViolations, checkDesignAnswer, freshPage, openWith, startBrowser,
} from "../support/browser.mjs";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium.close(); });

const settled = (page) => page.waitForFunction(() => !document.body.dataset.drawing);

const MULTIVALUED = [
  Buffer.from("Course,Teacher,Book,Room\n\nCourse->>Teacher\nCourse->Room\n"),
  Buffer.from("A,B,C,D,E,F\n\nA->>B,C\nC->D\nD,E->F\nF->>A\n"),
];

// What the page drew: each tree's nodes and leaves with the decomposition
// listed beside it, and the pairs of boxes that overlap; the diagram's
// names, dependencies and the lines that run through a box.
function drawn() {
  const rect = (e) => e.getBoundingClientRect();
  const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  const tree = (id, listId) => {
    const nodes = [...document.querySelectorAll(`#${id} svg [data-node]`)];
    const list = document.getElementById(listId);
    if (!nodes.length) return { drawn: false, listed: list.getAttribute("data-schemas") };
    const parents = new Set(nodes.map((n) => n.dataset.parent).filter((p) => p !== undefined));
    const overlapping = [];
    nodes.forEach((a, i) => nodes.slice(i + 1).forEach((b) => {
      if (overlap(rect(a), rect(b))) overlapping.push(a.dataset.node + "/" + b.dataset.node);
    }));
    const unlabelled = nodes.filter((n) => parents.has(n.dataset.node) !== n.hasAttribute("data-witness"));
    return { drawn: true, overlapping, unlabelled: unlabelled.length,
      roots: nodes.filter((n) => n.dataset.parent === undefined).length,
      leaves: nodes.filter((n) => !parents.has(n.dataset.node)).map((n) => JSON.parse(n.dataset.schema)),
      listed: JSON.parse(list.dataset.schemas) };
  };
  const boxes = [...document.querySelectorAll("#fd-diagram svg [data-name] rect")];
  const through = [];
  for (const dependency of document.querySelectorAll("#fd-diagram svg [data-dependency]")) {
    for (const line of dependency.querySelectorAll("line")) {
      const r = rect(line);
      const thick = { left: r.left - 0.5, right: r.right + 0.5, top: r.top - 0.5, bottom: r.bottom + 0.5 };
      if (boxes.some((b) => overlap(thick, rect(b)))) through.push(dependency.dataset.dependency);
    }
  }
  return {
    bcnf: tree("bcnf-tree", "bcnf-decomposition"), fourth: tree("fourth-nf-tree", "fourth-nf"),
    synthesis: [[...document.querySelectorAll("#synthesis-tree svg [data-node]")].map((n) => JSON.parse(n.dataset.schema)),
      JSON.parse(document.getElementById("synthesis").dataset.schemas)],
    names: [...document.querySelectorAll("#fd-diagram svg [data-name]")].map((n) => n.dataset.name),
    dependencies: [...document.querySelectorAll("#fd-diagram svg [data-dependency]")].map((n) => n.dataset.dependency),
    through,
    tooLarge: document.getElementById("fd-diagram").textContent,
  };
}

describe("the pictures", () => {
  test("every example and two multivalued inputs: leaves are the decompositions, nothing overlaps", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    const examples = path.join(env.project, "examples");
    const cases = fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()
      .map((n) => [n, fs.readFileSync(path.join(examples, n))]);
    MULTIVALUED.forEach((bytes, i) => cases.push(["multivalued " + (i + 1), bytes]));
    for (const [name, bytes] of cases) {
      await openWith(page, chromium.base, bytes);
      await settled(page);
      const d = await page.evaluate(drawn);
      for (const tree of [d.bcnf, d.fourth]) {
        assert.ok(tree.drawn, name + ": drawn");
        assert.deepEqual(tree.leaves, tree.listed, name);
        assert.deepEqual(tree.overlapping, [], name);
        assert.equal(tree.roots, 1, name);
        assert.equal(tree.unlabelled, 0, name + ": a witness on each split node only");
      }
      assert.deepEqual(d.synthesis[0], d.synthesis[1], name + ": 3NF");
      const universe = await page.evaluate(() => document.querySelectorAll("#start thead th").length - 1);
      const after = bytes.toString().split(/\r?\n\r?\n/)[1] || "";
      const dependencies = after.split(/\r?\n/).filter((l) => l.trim()).length;
      if (dependencies) {
        assert.ok(d.names.length >= universe, name);
        assert.deepEqual(d.dependencies, Array.from({ length: dependencies }, (_, i) => String(i + 1)), name);
        assert.deepEqual(d.through, [], name + ": no arrow through a box");
      }
    }
    assert.deepEqual(page.errors, []);
  });

  test("a multivalued split names its witness; a diagram too large says so", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, MULTIVALUED[0]);
    await settled(page);
    const witnesses = await page.$$eval("#fourth-nf-tree svg [data-witness]", (all) =>
      all.map((n) => JSON.parse(n.dataset.witness)));
    assert.ok(witnesses.some((w) => w.kind === "mvd" && w.lhs.join() === "Course"), JSON.stringify(witnesses));
    // Names of letters wider than a monospaced cell (set from another
    // font): each box still holds its text.
    await openWith(page, chromium.base, Buffer.from("𝕊𝕋𝕌𝔻𝔼𝕄𝕋,𝕄𝔸𝕀𝕃𝔹𝕆𝕏,𝕂𝔼𝕐𝕊,𝕍𝔸𝕃𝕌𝔼\n\n𝕊𝕋𝕌𝔻𝔼𝕄𝕋->𝕄𝔸𝕀𝕃𝔹𝕆𝕏\n𝕂𝔼𝕐𝕊->𝕍𝔸𝕃𝕌𝔼\n"));
    await settled(page);
    const d = await page.evaluate(drawn);
    assert.deepEqual([d.bcnf.overlapping, d.fourth.overlapping, d.through], [[], [], []]);
    const spill = await page.$$eval("#bcnf-tree svg [data-node], #fd-diagram svg [data-name]", (all) =>
      all.filter((g) => {
        const box = g.querySelector("rect").getBoundingClientRect();
        return [...g.querySelectorAll("text")].some((t) => {
          const r = t.getBoundingClientRect();
          return r.left < box.left || r.right > box.right;
        });
      }).length);
    assert.equal(spill, 0);
    const names = Array.from({ length: 30 }, (_, i) => "N" + i);
    await openWith(page, chromium.base, Buffer.from(names.join(",") + "\n\nN0->N1\n"));
    await settled(page);
    assert.match(await page.$eval("#fd-diagram", (b) => b.textContent), /too large to draw/);
    assert.equal(await page.$("#fd-diagram svg"), null);
  });
});

describe("the colour scheme", () => {
  const scheme = (page) => page.evaluate(() => ({ theme: document.documentElement.dataset.theme,
    choice: document.getElementById("theme").value, background: getComputedStyle(document.body).backgroundColor }));
  const WHITE = "rgb(255, 255, 255)";

  test("follows the system until chosen, is remembered, and prints light", async () => {
    const page = await freshPage(chromium.browser);
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    let now = await scheme(page);
    assert.deepEqual([now.theme, now.choice], ["dark", "system"]);
    assert.notEqual(now.background, WHITE);
    // The system's change arrives as an event of its own.
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
    await page.waitForFunction(() => document.documentElement.dataset.theme === "light");
    await page.select("#theme", "dark");
    await settled(page);
    assert.equal((await scheme(page)).theme, "dark");
    await page.reload({ waitUntil: "load" });
    // The reloaded page's sheet arrives after its run: the print is made
    // from both.
    await page.waitForFunction(() => document.querySelector("#bcnf-tree svg [data-witness]") &&
      document.querySelector("#fourth-nf-tree svg [data-witness]"));
    await settled(page);
    now = await scheme(page);
    assert.deepEqual([now.theme, now.choice], ["dark", "dark"]);
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    await page.emulateMediaType("print");
    assert.equal((await scheme(page)).background, WHITE);
    // The print holds the diagram, the synthesis and both trees.
    assert.deepEqual(await page.$$eval("#worked-solution svg", (all) => all.map((svg) =>
      svg.querySelector("[data-dependency]") ? "diagram" : svg.querySelector("[data-witness]") ? "tree" : "schemas")),
    ["diagram", "schemas", "tree", "tree"]);
    await page.emulateMediaType("screen");
    await page.select("#theme", "light");
    await settled(page);
    assert.equal((await scheme(page)).background, WHITE);
    assert.deepEqual(page.errors, []);
  });

  test("the checker's feedback: a mark beside its words, not its colour alone, and announced", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B,C\n\nA->B\nB->C\n"));
    // One mark, drawn by the style sheet or by the feedback itself.
    const mark = () => page.$eval("#design-feedback", (f) => ({
      marks: [getComputedStyle(f, "::before").content.replace(/^"|"$/g, ""),
        ...[...f.querySelectorAll(".mark")].map((m) => m.textContent)]
        .filter((m) => m && m !== "none").map((m) => m.trim()),
      live: f.getAttribute("aria-live") }));
    await checkDesignAnswer(page, "bcnf", "A,B\nB,C");
    assert.deepEqual(await mark(), { marks: ["✓"], live: "polite" });
    await checkDesignAnswer(page, "bcnf", "A,B,C");
    assert.deepEqual(await mark(), { marks: ["✗"], live: "polite" });
  });

  for (const lang of ["hu", "en"]) {
    test(lang + ": axe finds nothing serious, light and dark, with the exercise off and on", async () => {
      const page = await freshPage(chromium.browser, { language: lang });
      await openWith(page, chromium.base, Buffer.from("A,B,C\nC,D\n\nA->B\nC->>D\nB->C\n"));
      for (const exercise of [false, true]) {
        if (exercise) {
          await page.click("#exercise");
          await openWith(page, chromium.base, Buffer.from("A,B,C\nC,D\n\nA->B\nC->D\nB->C\n"));
          // A tree tells what the exercise asks: it waits, as its list does.
          await settled(page);
          assert.equal(await page.$("#bcnf-tree svg, #fourth-nf-tree svg, #synthesis-tree svg"), null);
          // Predicted, and the first step asked.
          await page.click("#predict-lossless");
          await settled(page);
          await page.click("#step-next");
          await settled(page);
          assert.equal(await page.$eval("#exercise-question", (q) => q.hidden), false);
        }
        for (const theme of ["light", "dark"]) {
          await page.select("#theme", theme);
          await settled(page);
          await page.evaluate(() => { document.getElementById("transcript-block").open = true; });
          assert.deepEqual(await accessibilityViolations(page), [], `${theme}, exercise ${exercise}`);
        }
      }
      assert.deepEqual(page.errors, []);
    });
  }
});

describe("the keyboard alone", () => {
  // Presses Tab until the element `id` has the focus; how many presses.
  const tabTo = async (page, id) => {
    for (let presses = 1; presses <= 200; ++presses) {
      await page.keyboard.press("Tab");
      if (await page.evaluate((i) => document.activeElement.id === i, id)) return presses;
    }
    throw new Error(id + " is not reached by Tab");
  };

  test("the scheme, the exercise, the prediction and the stepper, by Tab, Space, Enter and the arrows", async () => {
    const page = await freshPage(chromium.browser, { language: "en" });
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    await page.focus("#lang");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await page.evaluate(() => document.activeElement.id), "theme");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.waitForFunction(() => document.documentElement.dataset.theme === "dark");
    await tabTo(page, "exercise");
    await page.keyboard.press(" ");
    await settled(page);
    await tabTo(page, "predict-lossless");
    await page.keyboard.press("Enter");
    await settled(page);
    assert.equal(await page.$eval("#exercise-feedback", (f) => f.dataset.correct), "true");
    await page.focus("body");
    await tabTo(page, "step-next");
    await page.keyboard.press("Enter");
    await settled(page);
    assert.equal(await page.$eval("#exercise-question", (q) => q.hidden), false);
    assert.deepEqual(page.errors, []);
  });
});

describe("a desktop and a phone", () => {
  const screenshots = process.env.FELBONTO_SCREENSHOTS;
  for (const [device, width, height] of [["desktop", 1280, 900], ["phone", 390, 844]]) {
    test(device + ": the trees and the diagram scroll inside their frames, never the page", async () => {
      const page = await freshPage(chromium.browser, { width, height, language: "en" });
      await openWith(page, chromium.base, Buffer.from("A,D\nB,C\nA,B,E\n\nA->D\nB->C\nC,D->E\nE->>A\n"));
      for (const theme of ["light", "dark"]) {
        await page.select("#theme", theme);
        await settled(page);
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= width, theme);
        if (!screenshots) continue;
        fs.mkdirSync(screenshots, { recursive: true });
        await page.$eval(device === "desktop" ? "#synthesis-tree" : "#diagram-section", (e) => e.scrollIntoView());
        await page.screenshot({ path: path.join(screenshots, `pictures-${device}-${theme}.png`) });
      }
    });
  }
});
