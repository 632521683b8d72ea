// A matrix as a table: the attribute names as column headers, each row
// labelled with its number and schema, and the marks the stepper and the
// exercise ask for.
import { element } from "../dom.js";
import { cellIndex, rowPresent } from "../run_view.js";
import { joinedNames, schemaLabel, shownName, symbol } from "../format.js";
import { plainText } from "../texts.js";

// Beyond this many cells a table takes the page seconds to lay out: only the
// rows a step involves are drawn then.
export const MAX_SHOWN_CELLS = 4000;

export function isBig(run) {
  return run.k * run.n > MAX_SHOWN_CELLS;
}

// The rows drawn: all, or for a big matrix the rows the options involve.
function shownRows(run, options) {
  const rows = [];
  for (let r = 1; r <= run.k; ++r) rows.push(r);
  if (!isBig(run)) return rows;
  const room = Math.max(3, Math.floor(MAX_SHOWN_CELLS / Math.max(run.n, 1)));
  const involved = [...new Set([options.row1, options.row2, options.zeroRow,
    ...(options.changed || [])].filter((r) => r))].sort((a, b) => a - b);
  return (involved.length ? involved : rows).slice(0, room);
}

// A table of thousands of columns takes the page seconds to lay out too:
// beyond this many only the columns a step involves and the first ones are
// drawn.
export const MAX_SHOWN_COLUMNS = 300;

export function columnsCut(run) {
  return run.n > MAX_SHOWN_COLUMNS;
}

function shownColumns(run, options) {
  const all = Array.from({ length: run.n }, (_, i) => i + 1);
  if (!columnsCut(run)) return all;
  const involved = new Set([...(options.leftColumns || []), options.column].filter((c) => c));
  for (let c = 1; involved.size < MAX_SHOWN_COLUMNS && c <= run.n; ++c) involved.add(c);
  return [...involved].sort((a, b) => a - b);
}

// options: leftColumns (Set of columns), column, row1, row2, addedRow (the
// row a multivalued dependency just added), zeroRow,
// changed (rows), before (the changed cells' old value), pickable (cells
// toggle as buttons), marked (Set of "row,column" pressed), cursor ([row,
// column]: the one cell in the tab order), pickedWrong (Set of
// "row,column" marked that did not change). `tr` words the labels.
export function matrixTable(run, cells, options, tr) {
  const info = run.info;
  const table = element("table", { className: "matrix" });
  const head = element("tr", {}, element("th", { scope: "col", text: tr("schema") }));
  const columns = shownColumns(run, options);
  columns.forEach((c) => {
    const name = info.universe[c - 1];
    const th = element("th", { scope: "col" }, shownName(name));
    if (options.leftColumns && options.leftColumns.has(c)) {
      th.classList.add("left-column");
      th.append(element("span", { className: "mark", title: tr("leftMark"), text: " ≡" }));
    }
    if (options.column === c) th.classList.add("step-column");
    head.append(th);
  });
  table.append(element("thead", {}, head));
  const changed = new Set(options.changed || []);
  const body = element("tbody");
  for (const r of shownRows(run, options)) {
    // A row the chase under multivalued dependencies has not added yet.
    if (!rowPresent(run, cells, r)) continue;
    const from = run.addedFrom && run.addedFrom[r - 1];
    const label = element("th", { scope: "row", text: r + ". " + (from
      ? tr("addedRowLabel", { r1: from[0], r2: from[1] }) : schemaLabel(info.schemas[r - 1])) });
    if (!from) label.title = joinedNames(info.schemas[r - 1], 1000);
    const row = element("tr", {}, label);
    if (r === options.addedRow) row.classList.add("added-row");
    if (r === options.row1 || r === options.row2) {
      row.classList.add("pair-row");
      label.prepend(element("span", { className: "mark", title: tr("pairMark"), text: "▶ " }));
    }
    if (r === options.zeroRow) {
      row.classList.add("zero-row");
      label.append(element("span", { className: "mark", text: " ✓ " + tr("zeroRow") }));
    }
    for (const c of columns) {
      const value = cells[cellIndex(run.n, r, c)];
      const td = element("td", { text: symbol(value) });
      td.dataset.row = String(r);
      td.dataset.col = String(c);
      if (options.pickable) {
        const pressed = options.marked.has(r + "," + c);
        td.classList.add("pickable");
        if (pressed) td.classList.add("marked");
        const cursor = options.cursor || [1, 1];
        td.tabIndex = cursor[0] === r && cursor[1] === c ? 0 : -1;
        td.setAttribute("role", "button");
        td.setAttribute("aria-pressed", String(pressed));
        td.setAttribute("aria-label", plainText(tr("exerciseCell",
            { r, col: shownName(info.universe[c - 1]), value: symbol(value) })));
      }
      if (options.pickedWrong && options.pickedWrong.has(r + "," + c)) td.classList.add("picked-wrong");
      if (changed.has(r) && options.column === c) {
        td.classList.add("changed");
        td.textContent = symbol(options.before) + " → " + symbol(value);
        td.setAttribute("title", tr("changedMark"));
      }
      row.append(td);
    }
    body.append(row);
  }
  table.append(body);
  return table;
}
