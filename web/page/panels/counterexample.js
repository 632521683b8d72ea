// The counterexample of a lossy decomposition: the final matrix read as a
// relation r, that r satisfies every dependency, its projections onto the
// schemas and, when small, their whole natural join with the tuples r lacks
// marked.
import { $, element, changeDetector, lazyTable } from "../dom.js";
import { text } from "../texts.js";
import { verdictHidden } from "../exercise_rules.js";
import { cellIndex, columnsByName, isMultivalued, joinOfProjections, projection, someRowsAgree } from "../run_view.js";
import { depText, schemaLabel, shownName, symbol } from "../format.js";

// Cells the counterexample's tables may take together before the page
// stops drawing more of them (and says so).
const COUNTEREXAMPLE_CELLS = 8000;
// The join is drawn while it has at most this many tuples.
const MAX_JOIN = 200;
// Dependencies listed as satisfied, as many as the lists show; the rest
// are counted.
const MAX_DEPENDENCIES = 500;

const fresh = changeDetector();

function headerRow(run, columns, keyCount = 0) {
  const head = element("tr");
  columns.forEach((c, i) => {
    const th = element("th", { scope: "col", text: shownName(run.info.universe[c - 1]) });
    if (i < keyCount) th.classList.add("left-column");
    head.append(th);
  });
  return head;
}

// The columns the counterexample's tables draw: thousands would take the
// page seconds to lay out.
const MAX_COLUMNS = 300;

function allColumns(run) {
  return Array.from({ length: Math.min(run.n, MAX_COLUMNS) }, (_, i) => i + 1);
}

function relationTable(run, cells) {
  const table = element("table", { id: "counterexample", className: "matrix" });
  table.append(element("thead", {}, headerRow(run, allColumns(run))));
  const body = element("tbody");
  const rows = Math.min(run.k, Math.max(1, Math.floor(COUNTEREXAMPLE_CELLS / Math.max(run.n, 1))));
  for (let r = 1; r <= rows; ++r) {
    const tr = element("tr");
    for (const c of allColumns(run)) tr.append(element("td", { text: symbol(cells[cellIndex(run.n, r, c)]) }));
    body.append(tr);
  }
  table.append(body);
  return { table, cut: rows < run.k || run.n > MAX_COLUMNS };
}

// The distinct tuples of r on `columns`, sorted; the first `keyCount`
// columns are the key. `ownRow` (from 1) marks the tuple that schema's own
// row gives.
function projectionTable(run, cells, columns, keyCount, ownRow) {
  const table = element("table", { className: "matrix projection" });
  table.append(element("thead", {}, headerRow(run, columns, keyCount)));
  const tuples = projection(run, cells, columns).map(({ tuple, rows }) =>
    ({ shown: tuple.map(symbol), own: rows.includes(ownRow) }));
  tuples.sort((a, b) => a.shown.join(" ").localeCompare(b.shown.join(" ")));
  const body = element("tbody");
  for (const { shown, own } of tuples) {
    const tr = element("tr");
    for (const s of shown) tr.append(element("td", { text: s }));
    if (own) {
      tr.classList.add("zero-row");
      tr.lastChild.append(element("span", { className: "mark", text: " ✓" }));
    }
    body.append(tr);
  }
  table.append(body);
  return table;
}

function joinTable(run, tuples, t) {
  const table = element("table", { className: "matrix join", id: "join" });
  const head = headerRow(run, allColumns(run));
  head.append(element("th", { scope: "col", text: t("inR") }));
  table.append(element("thead", {}, head));
  const body = element("tbody");
  for (const { values, inRelation } of tuples) {
    const tr = element("tr");
    for (const v of values.slice(0, MAX_COLUMNS)) tr.append(element("td", { text: symbol(v) }));
    tr.append(element("td", { text: inRelation ? "✓ " + t("present") : "✗ " + t("joinMissing") }));
    if (!inRelation) {
      tr.classList.add("missing-tuple");
      tr.dataset.missing = "true";
    }
    body.append(tr);
  }
  table.append(body);
  return table;
}

// The one tuple every counterexample's join has and r lacks.
function allATable(run, t) {
  const table = element("table", { className: "matrix join" });
  const head = headerRow(run, allColumns(run));
  head.append(element("th", { scope: "col", text: t("inJoin") }), element("th", { scope: "col", text: t("inR") }));
  const row = element("tr");
  for (let c = 1; c <= Math.min(run.n, MAX_COLUMNS); ++c) row.append(element("td", { text: "a" }));
  row.append(element("td", { text: "✓ " + t("present") }), element("td", { text: "✗ " + t("absent") }));
  table.append(element("thead", {}, head), element("tbody", {}, row));
  return table;
}

function scroll(child) {
  return lazyTable(element("div", { className: "scroll" }, child), child);
}

function drawBody(run, box, t) {
  const cells = run.final;
  const info = run.info;
  const note = () => box.append(element("p", { className: "hint", text: t("counterCut") }));
  box.append(element("p", { text: t("counterIntro") }));
  const relation = relationTable(run, cells);
  if (relation.cut) note();
  box.append(scroll(relation.table));

  box.append(element("h3", { text: t("satisfies") }));
  const column = columnsByName(run);
  let budget = COUNTEREXAMPLE_CELLS;
  // Hundreds of small tables: each dependency's is laid out only near the
  // view (the style sheet's .lazy-items), not all in one frame.
  const each = element("div", { className: "lazy-items" });
  for (const dep of info.dependencies.slice(0, MAX_DEPENDENCIES)) {
    const item = element("div");
    each.append(item);
    if (isMultivalued(dep)) {
      item.append(element("p", { text: "✓ " + t("mvdHolds", { dep: depText(dep) }) }));
      continue;
    }
    const agree = someRowsAgree(run, cells, dep, column);
    if (agree === null) {
      item.append(element("p", { className: "left-out", text: t("fdLeftOut", { dep: depText(dep) }) }));
      continue;
    }
    item.append(element("p", { text: "✓ " + t(agree ? "fdHolds" : "fdNoAgree", { dep: depText(dep) }) }));
    const columns = [...new Set([...dep.left, ...dep.right])].map((name) => column.get(name));
    budget -= columns.length * run.k;
    if (budget < 0) continue;
    item.append(scroll(projectionTable(run, cells, columns, dep.left.length, 0)));
  }
  box.append(each);
  if (budget < 0) note();
  if (info.dependencies.length > MAX_DEPENDENCIES) {
    box.append(element("p", { className: "hint", text: t("listCut", { n: info.dependencies.length - MAX_DEPENDENCIES }) }));
  }

  box.append(element("h3", { text: t("projections") }));
  budget = COUNTEREXAMPLE_CELLS;
  info.schemas.forEach((schema, i) => {
    const columns = [...new Set(schema)].map((name) => column.get(name));
    budget -= columns.length * run.k;
    if (budget < 0) return;
    box.append(element("p", { className: "projection-name", text: "π[" + schemaLabel(schema) + "](r)" }));
    box.append(scroll(projectionTable(run, cells, columns, 0, i + 1)));
  });
  if (budget < 0) note();
  const tuples = joinOfProjections(run, cells, MAX_JOIN);
  if (tuples) {
    box.append(element("h3", { text: t("joinHeading") }));
    box.append(scroll(joinTable(run, tuples, t)));
  }
  box.append(element("p", { text: t("joinTuple") }));
  box.append(scroll(allATable(run, t)));
}

export function draw(state) {
  if (!state.result || !fresh(state.result, state.lang, verdictHidden(state))) return;
  const run = state.result.run;
  const box = $("counterexample-body");
  box.replaceChildren();
  // No verdict (a chase under multivalued dependencies too large) shows
  // no counterexample either.
  const lossy = run.complete && run.info.lossless === false;
  $("counterexample-section").hidden = !lossy || verdictHidden(state);
  if (lossy && !verdictHidden(state)) drawBody(run, box, (key, values) => text(state.lang, key, values));
}

export function bind() {}
