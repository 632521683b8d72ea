// The worked solution of the shown run, to print or to put in LaTeX: the
// input, the starting matrix, every step that changed a cell with its
// matrix and a one-line reason, each pass end, the verdict, and the
// derivation or the counterexample and the repair; then preservation,
// keys and normal forms. Both forms are drawn
// from one list of parts. Pure: the print panel turns the parts into the
// page's elements.
import { applyRecord, changedRowsOf, cellIndex, isStep, record } from "./run_view.js";
import { columnName, depText, derivationStepText, schemaLabel, shownName, symbol } from "./format.js";
import { sheetParts } from "./sheet.js";

// Beyond this many changing steps the solution says how many it left out.
const MAX_SOLUTION_STEPS = 300;
const MAX_SOLUTION_INPUT_CHARS = 20000;
const MAX_SOLUTION_CELLS = 200000;

// Parts: { kind: "title" | "heading" | "text" | "input" | "matrix", ... };
// a matrix holds its cells and the cells to mark ("row,column").
// `inputText` is the input as it ran; `t` words the texts.
export function solutionParts(run, inputText, t) {
  const info = run.info;
  const n = run.n;
  const parts = [{ kind: "title", text: t("solutionTitle") }];
  parts.push({ kind: "heading", text: t("solutionInput") });
  parts.push({ kind: "input", text: inputText.slice(0, MAX_SOLUTION_INPUT_CHARS) });
  parts.push({ kind: "heading", text: t("startHeading") });
  parts.push({ kind: "text", text: t("legend") });
  parts.push({ kind: "matrix", cells: Int32Array.from(run.start), marked: new Set() });
  parts.push({ kind: "heading", text: t("solutionSteps") });
  parts.push({ kind: "text", text: t("rule") });
  const cells = Int32Array.from(run.start);
  const count = run.recordCount;
  // A handful of pages of matrices at most.
  const perMatrix = Math.max(1, n * info.schemas.length);
  const maxSteps = Math.max(1, Math.min(MAX_SOLUTION_STEPS, Math.floor(MAX_SOLUTION_CELLS / perMatrix)));
  let shown = 0;
  let left = 0;
  for (let p = 1; p <= count; ++p) {
    const rec = record(run, p - 1);
    if (isStep(run, rec)) {
      const changed = changedRowsOf(run, rec);
      applyRecord(run, cells, p - 1);
      if (!changed.length) continue;
      if (shown >= maxSteps) {
        ++left;
        continue;
      }
      ++shown;
      parts.push({ kind: "text", className: "reason", text: stepReason(run, p, rec, changed, t) });
      parts.push({ kind: "matrix", cells: Int32Array.from(cells),
        marked: new Set(changed.map((row) => row + "," + rec.column)) });
    } else if (shown < maxSteps) {
      parts.push({ kind: "text", className: "reason", text: t("passEnd", { p: rec.pass }) + " " +
        t(rec.passChanged ? "passChanged" : "passUnchanged") });
      parts.push({ kind: "matrix", cells: Int32Array.from(cells), marked: new Set() });
    }
  }
  if (left) parts.push({ kind: "text", text: t("solutionCut", { n: left }) });
  parts.push({ kind: "heading", text: t("solutionVerdict", { verdict: t(info.lossless ? "lossless" : "lossy") }) });
  if (info.lossless) {
    parts.push({ kind: "text", text: info.zeroRow ? t("explainLossless", { r: info.zeroRow }) : t("explainNoRows") });
    const d = info.derivation;
    if (d && d.status === "found" && d.positions.length) {
      parts.push({ kind: "heading", text: t("derivationHeading") });
      parts.push({ kind: "text", text: t("derivationIntro") });
      for (const p of d.positions) parts.push({ kind: "text", text: derivationStepText(run, p, t) });
    }
  } else {
    parts.push({ kind: "text", text: t("explainLossy") });
    parts.push({ kind: "heading", text: t("solutionCounter") });
    parts.push({ kind: "text", text: t("counterIntro") });
    parts.push({ kind: "matrix", cells: Int32Array.from(run.final), marked: new Set() });
    const r = info.repair;
    if (r && r.status === "found") {
      parts.push({ kind: "heading", text: t("repairHeading") });
      parts.push({ kind: "text", text: t("repairIntro", { schema: r.schema.map(shownName).join(",") }) });
      parts.push({ kind: "input", text: r.input });
      parts.push({ kind: "text", text: t("repairVerdict", { verdict: t(r.lossless ? "lossless" : "lossy") }) });
    }
  }
  if (run.sheet) parts.push(...sheetParts(run, t, true));
  return parts;
}

function stepReason(run, p, rec, changed, t) {
  const dep = run.info.dependencies[rec.dependency];
  return p + ". " + t("step", { p: rec.pass, d: rec.dependency + 1, dep: depText(dep),
    r1: rec.row1, r2: rec.row2, cols: dep.left.map(shownName).join(", ") }) + " " +
    t("change", { col: columnName(run, rec.column), before: symbol(rec.before),
      after: symbol(rec.after), rows: changed.join(", ") });
}

// ---- LaTeX --------------------------------------------------------------------

// Plain ASCII out, so that pdflatex needs nothing beyond LaTeX's base: the
// characters LaTeX treats specially are escaped, accented letters written
// as accent commands, and other characters named by their code.
const LATEX_CHARACTERS = {
  "\\": "\\textbackslash{}", "_": "\\_", "&": "\\&", "%": "\\%", "#": "\\#",
  "{": "\\{", "}": "\\}", "$": "\\$", "^": "\\^{}", "~": "\\~{}",
  "<": "\\textless{}", ">": "\\textgreater{}", "|": "\\textbar{}",
  "\"": "''", "\t": " ", "→": "$\\to$", "…": "\\ldots{}", "„": ",,", "”": "''",
  "“": "``", "–": "--", "—": "---", "∅": "$\\emptyset$", "␣": "{\\ttfamily\\char32}",
  "≡": "$\\equiv$", "π": "$\\pi$", "✓": "", "✗": "", "⚠": "",
  "⁺": "$^{+}$", "∪": "$\\cup$", "∩": "$\\cap$", "−": "$-$", "×": "$\\times$",
};
const LATEX_ACCENTS = { "\u0301": "\\'", "\u0308": "\\\"", "\u030B": "\\H", "\u0300": "\\`",
  "\u0302": "\\^", "\u030C": "\\v", "\u0303": "\\~" };

function latexText(text) {
  let out = "";
  for (const ch of text) {
    if (ch in LATEX_CHARACTERS) {
      out += LATEX_CHARACTERS[ch];
    } else if (ch < " ") {
      out += " ";
    } else if (ch <= "~") {
      out += ch;
    } else {
      const [base, accent] = ch.normalize("NFD");
      if (accent && base <= "~" && accent in LATEX_ACCENTS && ch.normalize("NFD").length === 2) {
        out += LATEX_ACCENTS[accent] + "{" + (base === "i" ? "\\i" : base) + "}";
      } else {
        out += "[U+" + ch.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + "]";
      }
    }
  }
  return out;
}

function latexSymbol(value) {
  return value === 0 ? "$a$" : "$b_{" + value + "}$";
}

function latexTable(run, part, t) {
  const info = run.info;
  const n = run.n;
  const lines = [];
  // A wide matrix is shrunk to the line's width; a narrow one stays as it is.
  const wide = n > 10;
  if (wide) lines.push("\\resizebox{\\linewidth}{!}{%");
  lines.push("\\begin{tabular}{|l|" + "c|".repeat(n) + "}\\hline");
  lines.push([latexText(t("schema")), ...info.universe.map((name) => latexText(shownName(name)))]
    .join(" & ") + " \\\\\\hline");
  info.schemas.forEach((schema, i) => {
    const r = i + 1;
    const row = [latexText(r + ". " + schemaLabel(schema))];
    for (let c = 1; c <= n; ++c) {
      const cell = latexSymbol(part.cells[cellIndex(n, r, c)]);
      row.push(part.marked.has(r + "," + c) ? "\\fbox{" + cell + "}" : cell);
    }
    lines.push(row.join(" & ") + " \\\\");
  });
  lines.push("\\hline\\end{tabular}" + (wide ? "}" : ""));
  return "\\begin{center}\n" + lines.join("\n") + "\n\\end{center}";
}

export function solutionLatex(parts, run, t) {
  const out = [
    "\\documentclass[a4paper]{article}",
    "\\usepackage{graphicx}",
    "\\setlength{\\parindent}{0pt}",
    "\\setlength{\\parskip}{0.5\\baselineskip}",
    "\\begin{document}",
  ];
  for (const part of parts) {
    if (part.kind === "title") out.push("\\section*{" + latexText(part.text) + "}");
    else if (part.kind === "heading") out.push("\\subsection*{" + latexText(part.text) + "}");
    else if (part.kind === "text") out.push(latexText(part.text) + "\n");
    else if (part.kind === "input") {
      const lines = part.text.replace(/\r?\n$/, "").split(/\r?\n/);
      out.push("\\begin{quote}\\ttfamily", lines.map((line) =>
        (line === "" ? "~" : latexText(line).replace(/ /g, "\\ "))).join("\\\\\n"), "\\end{quote}");
    } else out.push(latexTable(run, part, t));
  }
  out.push("\\end{document}", "");
  return out.join("\n");
}
