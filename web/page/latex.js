// The worked solution's parts (solution.js) as a LaTeX file a teacher can
// compile with pdflatex: tables split into the same column blocks as the
// print, at 8 pt, never shrunk.
import { columnBlocks, rowChunks } from "./solution.js";
import { printScale } from "./pictures.js";
import { LINE_HEIGHT, lineBaseline } from "./tree_layout.js";

// The document is UTF-8 with T1 fonts, so the PDF's text gives accented
// names (ő and ű too) and underscores as typed. Characters LaTeX treats
// specially are written as commands; ligatures (--, ,,, ff, fi) are broken
// so that a name reads back as it was typed; a character the fonts lack
// (or an invisible one, such as a bidi mark) is named by its code.
const LATEX_CHARACTERS = {
  "\\": "\\textbackslash{}", "_": "\\_", "&": "\\&", "%": "\\%", "#": "\\#",
  "{": "\\{", "}": "\\}", "$": "\\$", "^": "\\textasciicircum{}", "~": "\\textasciitilde{}",
  "<": "\\textless{}", ">": "\\textgreater{}", "|": "\\textbar{}", "\"": "\\textquotedbl{}",
  "'": "\\textquotesingle{}", "`": "\\textasciigrave{}", "\t": " ",
  "→": "$\\to$", "↠": "$\\twoheadrightarrow$", "…": "\\ldots{}", "„": ",,", "”": "''", "“": "``", "–": "--", "—": "---",
  "∅": "$\\emptyset$", "␣": "\\textvisiblespace{}", "≡": "$\\equiv$", "π": "$\\pi$", "ρ": "$\\rho$",
  "✓": "", "✗": "", "⚠": "", "▶": "",
  "⁺": "$^{+}$", "∪": "$\\cup$", "∩": "$\\cap$", "−": "$-$", "×": "$\\times$",
};
// Latin-1 and Latin Extended-A letters the T1 fonts set, less those they
// lack. The no-break space and the soft hyphen do not show: named instead.
const T1_LACKS = new Set([0xA0, 0xAD, 0x126, 0x127, 0x132, 0x133, 0x138, 0x13F, 0x140, 0x149,
  0x166, 0x167, 0x17F]);
// A long word may break anywhere rather than run past the margin.
const LONG_WORD = 28;

function latexChar(ch, next, verbatim) {
  if (!verbatim && ch in LATEX_CHARACTERS) return LATEX_CHARACTERS[ch];
  if (verbatim && "\\_&%#{}$^~<>|\"'`".includes(ch)) return LATEX_CHARACTERS[ch];
  if (ch === "\t") return " ";
  if (ch < " " || ch === "\x7f") return " ";
  // Ligatures: --, ,,, !`, ?`, ff, fi, fl.
  if ((ch === "-" && next === "-") || (ch === "," && next === ",") ||
      (ch === "f" && "fil".includes(next || " "))) return ch + "{}";
  if (ch <= "~") return ch;
  const code = ch.codePointAt(0);
  if (code >= 0xA1 && code <= 0x17F && !T1_LACKS.has(code)) return ch;
  return "[U+" + code.toString(16).toUpperCase().padStart(4, "0") + "]";
}

// `verbatim`: every character as it is (a name, an input line), not our
// own texts' typography.
function latexText(text, verbatim = false) {
  let out = "";
  let run = 0;
  const chars = [...String(text)];
  for (let i = 0; i < chars.length; ++i) {
    if (!verbatim && chars[i] === "⟦") {
      const marked = /^⟦(a|b(\d+|[a-z])?)⟧/.exec(chars.slice(i, i + 12).join(""));
      if (marked) {
        out += "$" + (marked[2] ? "b_{" + marked[2] + "}" : marked[1]) + "$";
        i += [...marked[0]].length - 1;
        run = 0;
        continue;
      }
    }
    out += latexChar(chars[i], chars[i + 1], verbatim);
    run = chars[i] === " " ? 0 : run + 1;
    if (run >= LONG_WORD && i + 1 < chars.length && chars[i + 1] !== " ") out += "\\allowbreak{}";
  }
  return out;
}

// A name, exactly as typed.
function latexName(name) {
  return latexText(name, true);
}

// A column's name, which may break anywhere when it is wider than its
// column.
function latexHead(name) {
  return [...name].map((ch, i, all) => latexChar(ch, all[i + 1], true)).join("\\allowbreak{}");
}

function latexCell(text, marked) {
  const cell = latexText(text);
  return marked ? "\\fbox{" + cell + "}" : cell;
}

// One block of columns as a tabular; the header names set in columns of
// the width the blocks were planned with, so that none runs past the page.
function latexBlock(table, [start, end], widths, [first, last]) {
  const columns = widths.slice(start, end).map((w) => ">{\\centering\\arraybackslash}p{" + w.toFixed(2) + "em}|");
  const lines = ["\\begin{tabular}{|" + (table.labels ? "l|" : "") + columns.join("") + "}\\hline"];
  const head = table.head.slice(start, end).map(latexHead);
  lines.push([...(table.labels ? [""] : []), ...head].join(" & ") + " \\\\\\hline");
  for (let i = first; i < last; ++i) {
    const cells = [];
    if (table.labels) cells.push(latexText(table.labels[i]) + (i === table.zeroRow ? "\\,$\\checkmark$" : ""));
    for (let j = start; j < end; ++j) cells.push(latexCell(table.rows[i][j], table.marked.has(i + "," + j)));
    if (!table.labels && i === table.zeroRow) cells[cells.length - 1] += "\\,$\\checkmark$";
    lines.push(cells.join(" & ") + " \\\\");
  }
  lines.push("\\hline\\end{tabular}");
  return lines.join("\n");
}

function latexTable(table) {
  const { blocks, widths } = columnBlocks(table);
  const pieces = [];
  for (const block of blocks) {
    for (const chunk of rowChunks(table.rows.length)) pieces.push(latexBlock(table, block, widths, chunk));
  }
  return "\\begin{center}\\footnotesize\n" + pieces.join("\n\n\\medskip\n") + "\n\\end{center}";
}

// Each input line its own paragraph, so that no line's first character
// ([, *) is read as an argument of a line break; blanks kept as they are.
function latexInput(text) {
  const lines = text.replace(/\r?\n$/, "").split(/\r?\n/);
  return "\\begin{flushleft}\\ttfamily\\small\n" + lines.map((line) =>
    "\\noindent\\mbox{}" + latexText(line, true).replace(/ /g, "~") + "\\par").join("\n") + "\n\\end{flushleft}";
}

function latexStudent(part) {
  const field = (label, value) => latexText(label) + ": " +
    (value ? latexName(value) : "\\rule{12em}{0.4pt}");
  return "\\noindent " + field(part.nameLabel, part.name) + "\\hfill " + field(part.idLabel, part.id) + "\\par\n";
}

// A picture (pictures.js) in LaTeX's own picture environment, which needs
// no package: y grows upwards there, lines are upright or level, and each
// arrow tip is a short \vector. The type is scaled with the picture, at
// the size of the page's monospaced text.
const HEAD_LENGTH = 7;
const DOUBLE_STEP = 5;
const TYPE_PX = 12;

function latexPicture(picture) {
  const unit = printScale(picture);
  const n = (value) => String(Math.round(value * 10) / 10);
  const up = (y) => n(picture.height - y);
  const size = n(TYPE_PX * unit);
  const out = ["\\par\\noindent\\begingroup\\setlength{\\unitlength}{" + unit.toFixed(4) + "pt}%",
    "\\fontsize{" + size + "}{" + size + "}\\selectfont\\ttfamily",
    "\\begin{picture}(" + n(picture.width) + "," + n(picture.height) + ")"];
  for (const item of picture.items) {
    for (const box of item.boxes) {
      out.push("\\put(" + n(box.x) + "," + up(box.y + box.height) + "){\\framebox(" + n(box.width) + "," +
        n(box.height) + "){}}");
      box.lines.forEach((line, i) => {
        const bottom = lineBaseline(box, i) + LINE_HEIGHT / 4;
        out.push("\\put(" + n(box.x) + "," + up(bottom) + "){\\makebox(" + n(box.width) + "," + n(LINE_HEIGHT) +
          "){" + latexText(line) + "}}");
      });
    }
    for (const s of item.segments) {
      if (s.y1 === s.y2) {
        out.push("\\put(" + n(Math.min(s.x1, s.x2)) + "," + up(s.y1) + "){\\line(1,0){" + n(Math.abs(s.x2 - s.x1)) + "}}");
      } else {
        out.push("\\put(" + n(s.x1) + "," + up(Math.max(s.y1, s.y2)) + "){\\line(0,1){" + n(Math.abs(s.y2 - s.y1)) + "}}");
      }
    }
    for (const head of item.heads) {
      for (const back of head.double ? [0, DOUBLE_STEP] : [0]) {
        out.push("\\put(" + n(head.x) + "," + up(head.y - back - HEAD_LENGTH) + "){\\vector(0,-1){" + HEAD_LENGTH + "}}");
      }
    }
  }
  out.push("\\end{picture}\\endgroup\\par");
  return out.join("\n");
}

const LATEX_PREAMBLE = [
  "\\documentclass[a4paper,10pt]{article}",
  "\\usepackage[T1]{fontenc}",
  "\\usepackage[utf8]{inputenc}",
  "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}",
  "\\usepackage[margin=20mm]{geometry}",
  "\\usepackage{array}",
  "\\usepackage{amssymb}",
  "\\setlength{\\parindent}{0pt}",
  "\\setlength{\\parskip}{0.5\\baselineskip}",
  "\\setlength{\\tabcolsep}{0.35em}",
  "\\setlength{\\fboxsep}{1pt}",
];

// Hungarian words break by Hungarian patterns when the TeX installation
// has them; otherwise not at all, since English patterns break them wrongly.
const LATEX_HUNGARIAN = [
  "\\makeatletter",
  "\\@ifundefined{l@hungarian}{\\newlanguage\\l@nohyphenation@felbonto\\language=\\l@nohyphenation@felbonto}" +
    "{\\language=\\l@hungarian\\lefthyphenmin=2\\righthyphenmin=2}",
  "\\makeatother",
];

export function solutionLatex(parts, lang = "hu") {
  const out = [...LATEX_PREAMBLE, ...(lang === "hu" ? LATEX_HUNGARIAN : []),
    "\\begin{document}", "\\raggedright"];
  for (const part of parts) {
    if (part.kind === "title") out.push("\\section*{" + latexText(part.text) + "}");
    else if (part.kind === "student") out.push(latexStudent(part));
    else if (part.kind === "heading") out.push("\\subsection*{" + latexText(part.text) + "}");
    else if (part.kind === "text") out.push(latexText(part.text) + "\n");
    else if (part.kind === "input") out.push(latexInput(part.text));
    else if (part.kind === "table") out.push(latexTable(part));
    else if (part.kind === "picture") out.push(latexPicture(part.picture));
  }
  out.push("\\end{document}", "");
  return out.join("\n");
}
