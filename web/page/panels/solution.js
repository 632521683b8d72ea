// The worked solution: drawn for print (the print button, or the browser's
// own print) and written as a LaTeX document when its link is followed,
// both from the parts solution.js builds of the shown run, with the
// student's name and code from the fields beside them. A long run's
// document is large, so neither is made before it is asked for. In the
// exercise neither tells the verdict before it is predicted.
import { $, element, changeDetector, offerDownload } from "../dom.js";
import { text } from "../texts.js";
import { formsHidden, verdictHidden } from "../exercise_rules.js";
import { solutionLatex } from "../latex.js";
import { MAX_COLUMN_EM, columnBlocks, rowChunks, solutionParts } from "../solution.js";
import { pictureSvg } from "../svg_picture.js";

const fresh = changeDetector();
// The state last drawn, for the print and download events.
let shownState = null;

function blockTable(part, [start, end], widths, [first, last]) {
  const table = element("table", { className: "matrix" });
  const head = element("tr");
  if (part.labels) head.append(element("th", { scope: "col", text: "" }));
  for (let j = start; j < end; ++j) {
    const th = element("th", { scope: "col", text: part.head[j] });
    // Only a name wider than any column may wrap: the widths are
    // estimates, and a header held to one would break its name mid-word.
    if (widths[j] >= MAX_COLUMN_EM) th.style.maxWidth = widths[j] + "em";
    head.append(th);
  }
  table.append(element("thead", {}, head));
  const body = element("tbody");
  part.rows.slice(first, last).forEach((row, index) => {
    const i = first + index;
    const tr = element("tr");
    if (part.labels) tr.append(element("th", { scope: "row", text: part.labels[i] + (i === part.zeroRow ? " ✓" : "") }));
    if (i === part.zeroRow) tr.classList.add("zero-row");
    for (let j = start; j < end; ++j) {
      const td = element("td", { text: row[j] });
      if (part.marked.has(i + "," + j)) td.classList.add("changed");
      tr.append(td);
    }
    body.append(tr);
  });
  table.append(body);
  return table;
}

function solutionTable(part) {
  const { blocks, widths } = columnBlocks(part);
  const box = element("div", { className: "solution-table" });
  for (const block of blocks) {
    for (const chunk of rowChunks(part.rows.length)) box.append(blockTable(part, block, widths, chunk));
  }
  return box;
}

function studentLine(part) {
  const field = (label, value) => element("span", { className: "student-field" },
      label + ": ", element("span", { className: value ? "" : "blank", text: value || "" }));
  return element("p", { className: "student" }, field(part.nameLabel, part.name), " ",
      field(part.idLabel, part.id));
}

function ready(state) {
  return state && state.result && state.result.run.complete && !verdictHidden(state);
}

function tr(state) {
  return (key, values) => text(state.lang, key, values);
}

function partsOf(state) {
  const answered = state.design.answered.of === state.result ? state.design.answered : {};
  const exercise = state.exerciseOn ? { of: state.result, chase: state.exercise, sheet: state.sheetExercise,
    design: state.design, sheetShown: !formsHidden(state),
    designShown: !formsHidden(state) && ["cover", "3nf", "bcnf"].every((task) => answered[task]) } : null;
  return solutionParts(state.result.run, state.result.text, tr(state), state.student, exercise);
}

function drawForPrint() {
  const box = $("worked-solution");
  box.replaceChildren();
  if (!shownState || !shownState.result) return;
  if (!ready(shownState)) {
    box.append(element("p", { text: tr(shownState)("solutionFirst") }));
    return;
  }
  for (const part of partsOf(shownState)) {
    if (part.kind === "title") box.append(element("h2", { text: part.text }));
    else if (part.kind === "student") box.append(studentLine(part));
    else if (part.kind === "heading") box.append(element("h3", { text: part.text }));
    else if (part.kind === "text") box.append(element("p", { className: part.className || "", text: part.text }));
    else if (part.kind === "input") box.append(element("pre", { text: part.text }));
    else if (part.kind === "table") box.append(solutionTable(part));
    else if (part.kind === "picture") box.append(pictureSvg(part.picture, part.label));
  }
}

export function draw(state) {
  shownState = state;
  const hidden = verdictHidden(state);
  $("download-latex").hidden = hidden;
  $("print-solution").hidden = hidden;
  const name = $("student-name");
  const id = $("student-id");
  if (document.activeElement !== name) name.value = state.student.name;
  if (document.activeElement !== id) id.value = state.student.id;
  if (!fresh(state.result, state.lang, state.student, hidden, state.analysis)) return;
  // The document of another run, language or student is made afresh when
  // asked for.
  offerDownload($("download-latex"), "solution.tex", "application/x-tex",
      () => (ready(shownState) ? solutionLatex(partsOf(shownState), shownState.lang) : null));
  $("worked-solution").replaceChildren();
}

export function bind(actions) {
  const student = () => actions.setStudent({ name: $("student-name").value, id: $("student-id").value });
  $("student-name").addEventListener("input", student);
  $("student-id").addEventListener("input", student);
  window.addEventListener("beforeprint", drawForPrint);
  $("print-solution").addEventListener("click", () => {
    drawForPrint();
    window.print();
  });
  // Followed before a run is shown, the link offers nothing (and goes
  // nowhere).
  offerDownload($("download-latex"), "solution.tex", "application/x-tex", () => null);
}
