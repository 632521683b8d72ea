// A small relation as a table: a header of names and a row per tuple, for
// the instances that show a "no" and the Armstrong relation.
import { element } from "../dom.js";
import { shownName } from "../format.js";

// Larger tables are cut: the instances are for small universes, and the
// hooks hold every row.
const MAX_COLUMNS = 60;
const MAX_ROWS = 300;

// `rows` of values, one per column of `columns` (universe columns from 0;
// all of them when not given); `caption` a short text above it.
export function rowsTable(run, rows, caption, columns) {
  const shown = (columns || run.info.universe.map((_, c) => c)).slice(0, MAX_COLUMNS);
  const table = element("table", { className: "matrix instance" });
  if (caption) table.append(element("caption", { text: caption }));
  table.append(element("thead", {}, element("tr", {},
      ...shown.map((c) => element("th", { scope: "col", text: shownName(run.info.universe[c]) })))));
  const body = element("tbody");
  for (const row of rows.slice(0, MAX_ROWS)) {
    body.append(element("tr", {}, ...shown.map((c, i) => element("td", { text: String(row[columns ? i : c]) }))));
  }
  table.append(body);
  return element("div", { className: "scroll" }, table);
}
