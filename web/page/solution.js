// The worked solution of the shown run, to print or to put in LaTeX, as a
// student hands it in: who, the statement in textbook notation, the
// starting matrix, every step that changed a cell (numbered 1, 2, …) with
// its matrix, each pass end, and at the end the conclusion with the
// derivation or the counterexample (projections and join) and the repair;
// then preservation, keys and normal forms, and the input as it ran. Both
// forms are drawn from one list of parts; a table wider than the page is
// split into column blocks that repeat the row labels. Pure: the print
// panel turns the parts into the page's elements, latex.js into a LaTeX
// file.
import { applyRecord, changedRowsOf, cellIndex, firstAllARow, hasSteps, isAdded, isStep, joinOfProjections,
  projection, columnsByName, record, rowPresent } from "./run_view.js";
import { addedStepTexts, columnName, depText, idleTexts, mixedTooLargeKey, ruleKey, shownName,
  symbolText } from "./format.js";
import { plainText } from "./texts.js";
import { sheetParts } from "./sheet.js";
import { designParts } from "./design.js";
import { lostInstanceParts } from "./instances.js";
import { diagramPicture, picturePart } from "./pictures.js";

// Beyond this many changing steps the solution says how many it left out.
const MAX_SOLUTION_STEPS = 300;
const MAX_SOLUTION_INPUT_CHARS = 20000;
// Cells of every matrix of the steps and pass ends together: a print of
// more takes the page seconds to lay out (17,000 steps once made 27 MB of
// tables), and no one hands in hundreds of pages.
const MAX_SOLUTION_CELLS = 40000;
// Lists in the statement and the sheet show this many items, then count.
const MAX_LISTED = 300;
// The counterexample's join is shown while it has at most this many tuples.
const MAX_JOIN = 200;

// Widths in ems of the body font of a table (8 pt in print and in LaTeX):
// what one page holds, a cell's padding and rules, and the widest a name
// column grows before its name wraps.
export const PAGE_EM = 58;
const CELL_PAD_EM = 1.0;
export const MAX_COLUMN_EM = 16;

// Parts: { kind: "title" | "student" | "heading" | "text" | "input" | "table" | "picture", ... }.
// A picture: { picture, label } (pictures.js).
// A table: { head: [names], labels: [row labels] or null, rows: [[cell
// texts]], marked: Set of "row,column" (from 0) to mark, zeroRow: a row
// (from 0) to mark or -1 }. Cell texts mark symbols as ⟦a⟧.
// The answers given in the exercise, when it was on: which were right and
// which wrong. `exercise`: { chase, sheet, design } of the page's state.
function exerciseParts(run, exercise, t) {
  const parts = [{ kind: "heading", text: t("exerciseAnswersHeading") }];
  const line = (question, correct, values = {}) =>
    parts.push({ kind: "text", text: t(question, values) + ": " + t(correct ? "answerRight" : "answerWrong") });
  const chase = exercise.chase;
  if (chase.predicted && chase.predictionRight !== null) line("questionPrediction", chase.predictionRight);
  const steps = chase.wrong.length ? chase.wrong.join(", ") : "—";
  parts.push({ kind: "text", text: t("questionStepsWrong", { steps }) });
  const sheet = exercise.sheet;
  for (const [key, question] of [["preserving", "questionPreserving"], ["lost", "questionLost"],
    ["keys", "questionKeys"], ["forms", "questionForms"]]) {
    if (sheet[key]) line(question, sheet[key].correct);
  }
  const answered = exercise.design.answered.of === exercise.of ? exercise.design.answered : {};
  for (const [task, question] of [["cover", "designTaskCover"], ["3nf", "designTask3nf"], ["bcnf", "designTaskBcnf"],
    ["4nf", "designTask4nf"]]) {
    if (answered[task]) line(question, answered[task].correct);
  }
  parts.push({ kind: "text", text: t("exerciseScore", chase) });
  return parts;
}

export function solutionParts(run, inputText, t, student = { name: "", id: "" }, exercise = null) {
  const parts = [{ kind: "title", text: t("solutionTitle") }];
  parts.push({ kind: "student", name: student.name, id: student.id,
    nameLabel: t("studentName"), idLabel: t("studentId") });
  parts.push({ kind: "heading", text: t("solutionTask") });
  parts.push(...statementParts(run, t));
  parts.push({ kind: "heading", text: t("startHeading") });
  parts.push({ kind: "text", text: t("legend") });
  if (printable(run)) parts.push(matrixPart(run, run.start, new Set(), -1));
  else parts.push({ kind: "text", text: t("solutionTooWide", { cells: run.n * run.k }) });
  const numbers = stepParts(run, parts, t);
  parts.push(...conclusionParts(run, numbers, t));
  // In the exercise, what a question asks waits for its answer here too.
  if (run.sheet && (!exercise || exercise.sheetShown)) {
    // Each lost dependency's instance follows the line that says it is lost.
    parts.push(...sheetParts(run, t, true, (left, names) => lostInstanceParts(run, t, left, names)));
  }
  if (run.sheet && run.sheet.design && (!exercise || exercise.designShown)) parts.push(...designParts(run, t));
  if (exercise) parts.push(...exerciseParts(run, exercise, t));
  parts.push({ kind: "heading", text: t("solutionInput") });
  parts.push({ kind: "input", text: inputText.slice(0, MAX_SOLUTION_INPUT_CHARS) });
  return parts;
}

function listed(items, show, t, separator = ", ") {
  const shown = items.slice(0, MAX_LISTED).map(show);
  if (items.length > MAX_LISTED) shown.push(t("listCut", { n: items.length - MAX_LISTED }));
  return shown.join(separator);
}

function statementParts(run, t) {
  const info = run.info;
  const names = (list) => list.map(shownName).join(", ");
  return [
    { kind: "text", text: t("solutionStatement") },
    { kind: "text", className: "statement", text: "R(" + listed(info.universe, shownName, t) + ")" },
    { kind: "text", className: "statement",
      text: "F = {" + listed(info.dependencies, depText, t, "; ") + "}" },
    ...(info.dependencies.length ? [picturePart(diagramPicture(info), t("diagramLabel"), t("diagramTooLarge"))] : []),
    { kind: "text", className: "statement", text: "ρ = (" +
      listed(info.schemas, (s, i) => "R" + (i + 1) + "(" + names(s) + ")", t) + ")" },
  ];
}

// A matrix of more cells than a whole solution may print is left out of it
// (the transcript holds every one); its steps are still listed.
function printable(run) {
  return run.n * run.k <= MAX_SOLUTION_CELLS;
}

// Rows a multivalued dependency has not added yet are left out; they are
// the last ones, so the rows shown keep their numbers.
function matrixPart(run, cells, marked, zeroRow) {
  const rows = [];
  const labels = [];
  for (let r = 1; r <= run.k; ++r) {
    if (!rowPresent(run, cells, r)) break;
    const row = [];
    for (let c = 1; c <= run.n; ++c) row.push(symbolText(cells[cellIndex(run.n, r, c)]));
    rows.push(row);
    // An added row carries its number, which the steps' texts name.
    labels.push(r <= run.info.schemas.length ? "R" + r : r + ". (" + run.addedFrom[r - 1].join("×") + ")");
  }
  return { kind: "table", head: run.info.universe.map(shownName), labels, rows, marked, zeroRow };
}

// Appends the steps; returns each shown step's number by its position.
function stepParts(run, parts, t) {
  parts.push({ kind: "heading", text: t("solutionSteps") });
  parts.push({ kind: "text", text: t(ruleKey(run)) });
  const cells = run.start.slice();
  const numbers = new Map();
  // A handful of pages of matrices at most: the first steps and pass ends
  // while their cells fit, then only how many steps were left out.
  // Without matrices, each step is a line: counted as a small matrix.
  const perMatrix = printable(run) ? Math.max(1, run.n * run.k) : 100;
  let cellsLeft = MAX_SOLUTION_CELLS;
  let full = false;
  const fits = () => {
    full = full || numbers.size >= MAX_SOLUTION_STEPS || (numbers.size > 0 && cellsLeft < perMatrix);
    if (!full) cellsLeft -= perMatrix;
    return !full;
  };
  let left = 0;
  for (let p = 1; p <= run.recordCount; ++p) {
    const rec = record(run, p - 1);
    if (isStep(run, rec)) {
      const changed = changedRowsOf(run, rec);
      applyRecord(run, cells, p - 1);
      if (!changed.length) continue;
      if (!fits()) {
        ++left;
        continue;
      }
      numbers.set(p, numbers.size + 1);
      parts.push({ kind: "text", className: "reason", text: stepReason(run, numbers.size, rec, changed, t) });
      if (printable(run)) {
        parts.push(matrixPart(run, cells, new Set(changed.map((row) => (row - 1) + "," + (rec.column - 1))), -1));
      }
    } else if (isAdded(run, rec)) {
      applyRecord(run, cells, p - 1);
      if (!fits()) {
        ++left;
        continue;
      }
      numbers.set(p, numbers.size + 1);
      parts.push({ kind: "text", className: "reason", text: [t("solutionStep", { k: numbers.size }), ...addedStepTexts(run, rec, t)].join(" ") });
      if (printable(run)) {
        const marked = new Set(Array.from({ length: run.n }, (_, c) => (rec.row - 1) + "," + c));
        parts.push(matrixPart(run, cells, marked, -1));
      }
    } else if (fits()) {
      parts.push({ kind: "text", className: "reason", text: t("passEnd", { p: rec.pass }) + " " +
        t(rec.passChanged ? "passChanged" : "passUnchanged") });
      // A pass whose dependencies found agreeing rows but changed nothing
      // is no pass without agreeing rows: said as the stepper says it.
      for (const said of idleTexts(run, p, rec.pass, t)) {
        if (said.key !== "idleDeps") parts.push({ kind: "text", className: "reason", text: said.text });
      }
      if (printable(run)) parts.push(matrixPart(run, cells, new Set(), -1));
    }
  }
  if (left) parts.push({ kind: "text", text: t("solutionCut", { n: left }) });
  return numbers;
}

function stepReason(run, k, rec, changed, t) {
  const dep = run.info.dependencies.at(rec.dependency);
  return t("solutionStep", { k }) + " " + t("step", { p: rec.pass, d: rec.dependency + 1, dep: depText(dep),
    r1: rec.row1, r2: rec.row2, cols: dep.left.map(shownName).join(", ") }) + " " +
    t("change", { col: columnName(run, rec.column), before: symbolText(rec.before),
      after: symbolText(rec.after), rows: changed.join(", ") });
}

function conclusionParts(run, numbers, t) {
  const info = run.info;
  const parts = [{ kind: "heading", text: t("solutionConclusion") }];
  if (info.lossless === null) {
    parts.push({ kind: "text", text: t(mixedTooLargeKey(info.chaseLimit)) });
    return parts;
  }
  parts.push({ kind: "text", text: t("solutionVerdict", { verdict: t(info.lossless ? "lossless" : "lossy") }) });
  if (info.lossless && !hasSteps(run)) {
    parts.push({ kind: "text", text: t("explainPatterns") });
    return parts;
  }
  if (info.lossless) {
    const row = firstAllARow(run);
    parts.push({ kind: "text", text: row ? t("explainLossless", { r: row }) : t("explainNoRows") });
    const d = info.derivation;
    if (d && d.status === "found" && d.positions.length) {
      parts.push({ kind: "heading", text: t("derivationHeading") });
      parts.push({ kind: "text", text: t(run.multivalued ? "derivationIntroBothKinds" : "derivationIntro", { r: row }) });
      for (const p of d.positions) parts.push({ kind: "text", text: derivationText(run, p, numbers, t) });
    }
    return parts;
  }
  parts.push({ kind: "text", text: t("explainLossy") });
  parts.push(...counterexampleParts(run, t));
  const r = info.repair;
  if (r && r.status === "found") {
    parts.push({ kind: "heading", text: t("repairHeading") });
    parts.push({ kind: "text", text: t("repairIntro", { schema: r.schema.map(shownName).join(",") }) });
    parts.push({ kind: "input", text: r.input });
    parts.push({ kind: "text", text: t("repairVerdict", { verdict: t(r.lossless ? "lossless" : "lossy") }) });
  }
  return parts;
}

function derivationText(run, p, numbers, t) {
  const rec = record(run, p - 1);
  if (isAdded(run, rec)) {
    return t("solutionDerivationStepAdded", { k: numbers.get(p) ?? p,
      dep: depText(run.info.dependencies.at(rec.dependency)), r1: rec.row1, r2: rec.row2, r: rec.row });
  }
  return t("solutionDerivationStep", { k: numbers.get(p) ?? p,
    dep: depText(run.info.dependencies.at(rec.dependency)), r1: rec.row1, r2: rec.row2,
    col: columnName(run, rec.column) });
}

// The final matrix as a relation r, its projections onto the schemas and,
// while it is small, their natural join, as the page shows them.
function counterexampleParts(run, t) {
  const cells = run.final;
  const parts = [{ kind: "heading", text: t("solutionCounter") }, { kind: "text", text: t("counterIntro") }];
  if (!printable(run)) {
    parts.push({ kind: "text", text: t("solutionTooWide", { cells: run.n * run.k }) });
    return parts;
  }
  const relation = matrixPart(run, cells, new Set(), -1);
  parts.push({ ...relation, labels: null });
  parts.push({ kind: "heading", text: t("projections") });
  const column = columnsByName(run);
  let budget = MAX_SOLUTION_CELLS;
  run.info.schemas.forEach((schema, i) => {
    const columns = [...new Set(schema)].map((name) => column.get(name));
    budget -= columns.length * run.k;
    if (budget < 0) return;
    const tuples = projection(run, cells, columns);
    parts.push({ kind: "text", className: "reason", text: "π[R" + (i + 1) + "](r)" });
    parts.push({ kind: "table", head: columns.map((c) => columnName(run, c)), labels: null,
      rows: tuples.map(({ tuple }) => tuple.map(symbolText)), marked: new Set(),
      zeroRow: tuples.findIndex(({ rows }) => rows.includes(i + 1)) });
  });
  if (budget < 0) parts.push({ kind: "text", text: t("counterCut") });
  const joined = run.k <= MAX_JOIN ? joinOfProjections(run, cells, MAX_JOIN) : null;
  if (joined) {
    parts.push({ kind: "text", className: "reason", text: t("joinHeading") });
    parts.push({ kind: "table", head: [...run.info.universe.map(shownName), t("inR")], labels: null,
      rows: joined.map(({ values, inRelation }) => [...values.map(symbolText), t(inRelation ? "present" : "absent")]),
      marked: new Set(), zeroRow: joined.findIndex(({ values }) => values.every((v) => v === 0)) });
  }
  parts.push({ kind: "text", text: t("joinTuple") });
  return parts;
}

// ---- column blocks ------------------------------------------------------------

// About how wide `text` sets, in ems of its font: capitals and m, w are
// wide, i, l, punctuation narrow; a character beyond Latin may be written
// by its code ([U+03B1]). Generous, so that a block it fills fits.
export function textEm(text) {
  let em = 0.3;
  for (const ch of plainText(text)) {
    if (ch.codePointAt(0) > 0x17f) em += 4.2;
    else if ("MWmw@%".includes(ch)) em += 0.95;
    else if (/\p{Lu}/u.test(ch)) em += 0.78;
    else if ("il.,:;'|!ijtf()[]".includes(ch)) em += 0.4;
    else em += 0.6;
  }
  return em;
}

// Column widths in ems (without padding), each at most MAX_COLUMN_EM.
export function columnWidths(table) {
  return table.head.map((name, j) => {
    let em = textEm(name);
    for (const row of table.rows) em = Math.max(em, textEm(row[j]));
    // A marked cell's frame takes a little more.
    return Math.min(MAX_COLUMN_EM, Math.max(1, em)) + 0.4;
  });
}

// A table longer than this many rows is cut into pieces that repeat its
// header, since one table does not break across pages.
export const MAX_TABLE_ROWS = 40;

export function rowChunks(count) {
  const chunks = [];
  for (let i = 0; i < count; i += MAX_TABLE_ROWS) chunks.push([i, Math.min(count, i + MAX_TABLE_ROWS)]);
  return chunks.length ? chunks : [[0, 0]];
}

// The table's columns cut into blocks [start, end) that each fit the page
// beside the row labels.
export function columnBlocks(table, pageEm = PAGE_EM) {
  const widths = columnWidths(table);
  const labelEm = table.labels ? Math.max(...table.labels.map(textEm), 1) + CELL_PAD_EM : 0;
  const blocks = [];
  let start = 0;
  let used = labelEm;
  widths.forEach((w, j) => {
    if (j > start && used + w + CELL_PAD_EM > pageEm) {
      blocks.push([start, j]);
      start = j;
      used = labelEm;
    }
    used += w + CELL_PAD_EM;
  });
  if (widths.length) blocks.push([start, widths.length]);
  return { blocks, widths };
}
