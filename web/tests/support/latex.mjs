// pdflatex and pdftotext on a worked solution's LaTeX, for the tests in
// Node and in the browser.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

// From the console's transcript: how many equate steps changed the matrix,
// and how many passes there were.
export function changesAndPasses(consoleBytes) {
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

// Compiles the document in the folder `work` as a teacher would, with shell
// escape off: the error lines ("" when none), the overfull boxes and the
// PDF's text.
export function compileLatex(work, tex, name) {
  const file = path.join(work, name + ".tex");
  fs.writeFileSync(file, tex);
  let errors = "";
  try {
    execFileSync("pdflatex", ["-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
      "-output-directory", work, file], { stdio: "pipe" });
  } catch (error) {
    errors = String(error.stdout).split("\n").filter((l) => l.startsWith("!")).slice(0, 5).join("\n") || "failed";
  }
  const log = fs.readFileSync(path.join(work, name + ".log"), "latin1");
  const overfull = log.split("\n").filter((l) => /^Overfull/.test(l));
  const pdf = path.join(work, name + ".pdf");
  const text = fs.existsSync(pdf) ? execFileSync("pdftotext", ["-enc", "UTF-8", pdf, "-"]).toString() : "";
  return { errors, overfull, text };
}
