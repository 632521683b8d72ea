// The worked solution: the LaTeX of every example is a whole document that
// pdflatex compiles, with the starting matrix, one matrix per changing step
// and per pass end, and for a lossy decomposition the counterexample; names
// with LaTeX's special characters are escaped; the print view holds it too.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { env, nativeVerdict, runNative } from "../support/native.mjs";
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

// From the console's transcript: how many equate steps changed the matrix,
// and how many passes there were.
function changesAndPasses(consoleBytes) {
  const lines = consoleBytes.toString("latin1").split("\n");
  let i = lines.indexOf("Kiindulomatrix:") + 2;
  let previous = [];
  while (lines[i] !== "") previous.push(lines[i++]);
  const k = previous.length;
  let changes = 0;
  let passes = 0;
  for (++i; i < lines.length;) {
    if (lines[i] === "" && lines[i + 1] === "Eredmenymatrix:") {
      i += 2 + k;
      ++passes;
      if (lines[i] === "" && /vesztesegmentes$/.test(lines[i + 1])) break;
      continue;
    }
    const rows = lines.slice(i, i + k);
    i += k + 1;
    if (rows.join("\n") !== previous.join("\n")) ++changes;
    previous = rows;
  }
  return { changes, passes };
}

// Writes the document and runs pdflatex on it; the error lines, or "".
function compile(tex, name) {
  const file = path.join(work, name + ".tex");
  fs.writeFileSync(file, tex);
  try {
    execFileSync("pdflatex", ["-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
      "-output-directory", work, file], { stdio: "pipe" });
    return fs.existsSync(path.join(work, name + ".pdf")) ? "" : "no PDF";
  } catch (error) {
    return String(error.stdout).split("\n").filter((l) => l.startsWith("!")).slice(0, 5).join("\n") || "failed";
  }
}

async function latexOf(page) {
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.focus("#download-latex");
  return page.evaluate(async () => (await fetch(document.getElementById("download-latex").href)).text());
}

describe("the worked solution", () => {
  test("every example: a whole document that compiles, with every changing step's matrix", async () => {
    const page = await freshPage(chromium.browser);
    const examples = path.join(env.project, "examples");
    for (const name of fs.readdirSync(examples).filter((n) => n.endsWith(".txt")).sort()) {
      const file = path.join(examples, name);
      await openWith(page, chromium.base, fs.readFileSync(file));
      const tex = await latexOf(page);
      assert.match(tex, /^\\documentclass/, name);
      assert.ok(tex.trimEnd().endsWith("\\end{document}"), name);
      assert.equal(compile(tex, name.replace(/\.txt$/, "")), "", name + ": pdflatex");
      const native = runNative(file).console;
      const { changes, passes } = changesAndPasses(native);
      const lossy = nativeVerdict(native) === "lossy";
      assert.equal((tex.match(/\\begin\{tabular\}/g) || []).length, 1 + changes + passes + (lossy ? 1 : 0), name);
    }
    assert.deepEqual(page.errors, []);
  });

  test("names with LaTeX's special characters are escaped and compile", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("a_b,c&d,e%f,g#h\n{x},$y,z^w,v~u,q\\r\n\n{x}->a_b\n"));
    const tex = await latexOf(page);
    assert.equal(compile(tex, "special"), "");
    for (const escaped of ["a\\_b", "c\\&d", "\\{x\\}", "q\\textbackslash{}r"]) assert.ok(tex.includes(escaped), escaped);
  });

  test("printing draws the solution in the page", async () => {
    const page = await freshPage(chromium.browser);
    await openWith(page, chromium.base, Buffer.from("A,B\nB,C\n\nB->C\n"));
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const tables = await page.$$eval("#worked-solution table", (t) => t.length);
    assert.equal(tables, 1 + 1 + 2);
  });
});
