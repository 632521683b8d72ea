// The worked solution: drawn for print (the print button, or the browser's
// own print) and written as a LaTeX document when its link is followed,
// both from the parts solution.js builds of the shown run. A long run's
// document is large, so neither is made before it is asked for.
import { $, element, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { cellIndex } from "../run_view.js";
import { schemaLabel, shownName, symbol } from "../format.js";
import { solutionLatex, solutionParts } from "../solution.js";

const fresh = changeDetector();
// The state last drawn, for the print and download events.
let shownState = null;

function solutionTable(run, part, t) {
  const table = element("table", { className: "matrix" });
  const head = element("tr", {}, element("th", { scope: "col", text: t("schema") }));
  for (const name of run.info.universe) head.append(element("th", { scope: "col", text: shownName(name) }));
  table.append(element("thead", {}, head));
  const body = element("tbody");
  run.info.schemas.forEach((schema, i) => {
    const r = i + 1;
    const tr = element("tr", {}, element("th", { scope: "row", text: r + ". " + schemaLabel(schema) }));
    for (let c = 1; c <= run.n; ++c) {
      const td = element("td", { text: symbol(part.cells[cellIndex(run.n, r, c)]) });
      if (part.marked.has(r + "," + c)) td.classList.add("changed");
      tr.append(td);
    }
    body.append(tr);
  });
  table.append(body);
  return table;
}

function complete(state) {
  return state && state.result && state.result.run.complete;
}

function tr(state) {
  return (key, values) => text(state.lang, key, values);
}

function drawForPrint() {
  const box = $("worked-solution");
  box.replaceChildren();
  if (!complete(shownState)) return;
  const run = shownState.result.run;
  const t = tr(shownState);
  for (const part of solutionParts(run, shownState.result.text, t)) {
    if (part.kind === "title") box.append(element("h2", { text: part.text }));
    else if (part.kind === "heading") box.append(element("h3", { text: part.text }));
    else if (part.kind === "text") box.append(element("p", { className: part.className || "", text: part.text }));
    else if (part.kind === "input") box.append(element("pre", { text: part.text }));
    else box.append(solutionTable(run, part, t));
  }
}

export function draw(state) {
  shownState = state;
  if (!fresh(state.result, state.lang)) return;
  // The document of another run or language is made afresh when asked for.
  const link = $("download-latex");
  if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
  link.href = "#";
  $("worked-solution").replaceChildren();
}

export function bind() {
  window.addEventListener("beforeprint", drawForPrint);
  $("print-solution").addEventListener("click", () => {
    drawForPrint();
    window.print();
  });
  const link = $("download-latex");
  const refresh = () => {
    if (!complete(shownState)) return;
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    const run = shownState.result.run;
    const t = tr(shownState);
    const latex = solutionLatex(solutionParts(run, shownState.result.text, t), run, t);
    link.href = URL.createObjectURL(new Blob([latex], { type: "application/x-tex" }));
    link.download = "solution.tex";
  };
  link.addEventListener("pointerdown", refresh);
  link.addEventListener("focus", refresh);
  link.addEventListener("keydown", (event) => {
    if (event.key === "Enter") refresh();
  });
  link.addEventListener("click", (event) => {
    if (!link.href.startsWith("blob:")) {
      event.preventDefault();
      refresh();
      link.click();
    }
  });
}
