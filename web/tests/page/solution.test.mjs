// The worked solution, as a student hands it in, in the page (every
// example's LaTeX is compiled in Node, tests/unit/latex.test.mjs): printed
// to A4 and compiled, an exercise with eleven long names shows every column, and the
// PDF's text holds every name as typed; names LaTeX treats specially or its
// fonts lack compile, and every input line is quoted as it ran; the
// student's name and code head both.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { compileLatex } from "../support/latex.mjs";
import { freshPage, openWith, startBrowser } from "../support/browser.mjs";

let chromium;
let work;
before(async () => {
  chromium = await startBrowser();
  work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-latex-"));
});
after(async () => {
  await chromium.close();
  fs.rmSync(work, { recursive: true });
});

const fixture = (name) => fs.readFileSync(new URL("../fixtures/" + name, import.meta.url));

async function latexOf(page) {
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.focus("#download-latex");
  return page.evaluate(async () => (await fetch(document.getElementById("download-latex").href)).text());
}

// The printed solution on A4: its text, and the columns of its tables that
// reach past the page's printable width.
async function printed(page, name) {
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  // A4 less the page's 15 mm margins, at 96 px to the inch.
  const viewport = page.viewport();
  await page.setViewport({ width: Math.floor((180 / 25.4) * 96), height: 900 });
  await page.emulateMediaType("print");
  const past = await page.evaluate(() => {
    const box = document.getElementById("worked-solution").getBoundingClientRect();
    return [...document.querySelectorAll("#worked-solution th, #worked-solution td")]
      .filter((c) => c.getBoundingClientRect().right > box.right + 1).map((c) => c.textContent);
  });
  // Header names broken inside a name: a header's one name on two lines.
  const broken = await page.evaluate(() => [...document.querySelectorAll("#worked-solution thead th")]
    .filter((th) => {
      const range = document.createRange();
      range.selectNodeContents(th);
      return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1;
    }).map((th) => th.textContent));
  const pdf = path.join(work, name + "-print.pdf");
  await page.pdf({ path: pdf, format: "A4" });
  await page.emulateMediaType(null);
  await page.setViewport(viewport);
  return { past, broken, text: execFileSync("pdftotext", ["-enc", "UTF-8", pdf, "-"]).toString() };
}

function namesOf(input) {
  const [schemas] = input.toString().split("\n\n");
  return [...new Set(schemas.split("\n").flatMap((line) => line.split(",")))].filter(Boolean);
}

describe("the worked solution", () => {
  test("eleven long names: every column of every matrix on A4, printed and compiled, every name as typed", async () => {
    const input = fixture("eleven_long_names.txt");
    const names = namesOf(input);
    assert.equal(names.length, 11);
    const page = await freshPage(chromium.browser, { language: "hu-HU" });
    await openWith(page, chromium.base, input);
    const pdf = compileLatex(work, await latexOf(page), "eleven");
    assert.equal(pdf.errors, "");
    assert.deepEqual(pdf.overfull, []);
    for (const name of names) assert.ok(pdf.text.includes(name), "LaTeX: " + name);

    const print = await printed(page, "eleven");
    assert.deepEqual(print.past, [], "printed cells past the page's edge");
    assert.deepEqual(print.broken, [], "header names broken inside a name");
    for (const name of names) assert.ok(print.text.includes(name), "print: " + name);
    const size = await page.evaluate(() => parseFloat(getComputedStyle(
        document.querySelector("#worked-solution table.matrix td")).fontSize));
    assert.ok(size >= 10, "about 8 pt (10.67 px), not shrunk: " + size);
    assert.deepEqual(page.errors, []);
  });

  test("names with brackets, stars, LaTeX's characters, letters the fonts lack and bidi marks", async () => {
    const input = fixture("special_names.txt");
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, input);
    const tex = await latexOf(page);
    const pdf = compileLatex(work, tex, "special");
    assert.equal(pdf.errors, "");
    assert.deepEqual(pdf.overfull, []);
    // Each input line as it ran; a character the fonts lack by its code.
    const lines = input.toString().replace(/\n$/, "").split("\n");
    for (const line of lines.filter(Boolean)) {
      const shown = line.replace(/[^\x20-\x7e\u00a1-\u017f]/gu, (ch) =>
        "[U+" + ch.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + "]");
      assert.ok(pdf.text.includes(shown), "quoted: " + shown);
    }
    for (const name of ["a\\b{c}$d&e%f#g^h~i<j>k|l", "c'd\"e`f", "a--b", "ffi", "fl_x", "őűé"]) {
      assert.ok(pdf.text.includes(name), "named: " + name);
    }
  });

  test("the student's name and code head the print and the LaTeX, and are kept", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    await page.type("#student-name", "Kovács Ödön");
    await page.type("#student-id", "QX7_Ő2");
    const pdf = compileLatex(work, await latexOf(page), "student");
    assert.equal(pdf.errors, "");
    assert.match(pdf.text, /Kovács Ödön/);
    assert.match(pdf.text, /QX7_Ő2/);
    const print = await printed(page, "student");
    assert.match(print.text, /Kovács Ödön/);
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("student-name").value !== "");
    assert.equal(await page.$eval("#student-id", (i) => i.value), "QX7_Ő2");
  });

  test("printing draws the solution in the page: statement, labelled rows, the join of a counterexample", async () => {
    const page = await freshPage(chromium.browser, { language: "en-US" });
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nA->C\n"));
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const text = await page.$eval("#worked-solution", (s) => s.textContent);
    for (const part of ["R(A, B, C)", "F = {A → C}", "ρ = (R1(A, B), R2(B, C))", "π[R1](r)", "π[R2](r)"]) {
      assert.ok(text.includes(part), part);
    }
    assert.deepEqual(await page.$$eval("#worked-solution tbody th", (t) => [...new Set(t.map((h) => h.textContent))]),
      ["R1", "R2"]);
    assert.ok(text.indexOf("Conclusion") > text.lastIndexOf("End of pass"), "the conclusion comes last");
  });
});
