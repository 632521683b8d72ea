// Relations that show a "no", and the alternatives to the page's answers,
// read off the core's "alternatives" part and its implication and
// equivalence answers. A core row is an array of small numbers, one per
// universe column; equal numbers in a column are equal values. Pure: the
// panels and the worked solution draw from it.
import { fdNames } from "./design.js";
import { shownName } from "./format.js";
import { namesText } from "./sheet.js";

// A row as the page hands it to a script: { name: "value" }.
export function rowObject(run, row) {
  const out = {};
  row.forEach((value, c) => { out[run.info.universe[c]] = String(value); });
  return out;
}

export const rowObjects = (run, rows) => rows.map((row) => rowObject(run, row));

// The instance of a lost X -> A (X its left side's columns, A a column),
// which depends on X and A alone, or null when it has not arrived.
export function lostInstance(run, left, right) {
  const a = run.alternatives;
  if (!a) return null;
  const key = [...left].sort((x, y) => x - y).join(",");
  return a.lost.find((e) => e.right === right && e.left.join(",") === key) || null;
}

// The page's cover as the alternatives list it (single-name right sides,
// fewest left-side names first, then in column order): for comparing a
// student's accepted answer with the one shown.
function memberKey(f) {
  return f.left.join(",") + ">" + f.right.join(",");
}

export function coverKey(cover) {
  const single = [];
  for (const f of cover) {
    for (const r of f.right) if (!f.left.includes(r)) single.push({ left: [...f.left].sort((x, y) => x - y), right: [r] });
  }
  return [...new Set(single.map(memberKey))].sort().join(";");
}

// Whether a cover (members { left, right } of columns) is the one shown,
// up to the order of its members and the splitting of right sides.
export function sameCover(a, b) {
  return coverKey(a) === coverKey(b);
}

// The minimal covers for the hook: [[{ lhs, rhs }]].
export function coverAlternatives(run) {
  const a = run.alternatives;
  return a ? a.covers.list.map((cover) => cover.map((f) => fdNames(run, f))) : [];
}

// The equivalence witnesses for the hook: [{ from, dependency, rows }].
export function witnessObjects(run, equivalence) {
  return equivalence.witnesses.map((w) => ({ from: w.from, dependency: fdNames(run, w.dependency),
    rows: rowObjects(run, w.rows) }));
}

// A cover answer as the core takes it ([left count, left..., right count,
// right...] per dependency) back as members { left, right }.
export function coverOfAnswer(flat) {
  const out = [];
  for (let at = 0; at < flat.length;) {
    const left = Array.from(flat.subarray(at + 1, at + 1 + flat[at]));
    at += 1 + flat[at];
    const right = Array.from(flat.subarray(at + 1, at + 1 + flat[at]));
    at += 1 + flat[at];
    out.push({ left, right });
  }
  return out;
}

// Lost dependencies whose instance the worked solution shows; the rest are
// counted.
const MAX_SOLUTION_INSTANCES = 20;

function tablePart(head, rows) {
  return { kind: "table", head, labels: null, rows: rows.map((row) => row.map(String)), marked: new Set(),
    zeroRow: -1 };
}

// The worked solution's parts for the lost dependencies (only X -> A for
// each A of `names`, when `left` is given): for each, the relation, its
// table in each schema and their join.
export function lostInstanceParts(run, t, left, names) {
  const a = run.alternatives;
  if (!a) return [];
  const lost = left === undefined ? a.lost
    : Array.from(names, (c) => lostInstance(run, left, c)).filter((e) => e !== null);
  if (!lost.length) return [];
  const shown = run.info.universe.map(shownName);
  const parts = [];
  for (const e of lost.slice(0, MAX_SOLUTION_INSTANCES)) {
    const dep = namesText(run, e.left) + " → " + shown[e.right];
    parts.push({ kind: "text", text: t("lostInstanceSummary", { dep }) + ":" });
    parts.push({ kind: "text", className: "reason", text: t("lostInstanceRelation") });
    parts.push(tablePart(shown, e.rows));
    run.sheet.components.forEach((schema, i) => {
      parts.push({ kind: "text", className: "reason", text: "R" + (i + 1) });
      parts.push(tablePart(schema.names.map((c) => shown[c]), e.projections[i]));
    });
    if (e.join) {
      parts.push({ kind: "text", className: "reason", text: t("lostInstanceJoin") });
      parts.push(tablePart(shown, e.join));
    }
  }
  if (lost.length > MAX_SOLUTION_INSTANCES) {
    parts.push({ kind: "text", text: t("listCut", { n: lost.length - MAX_SOLUTION_INSTANCES }) });
  }
  return parts;
}
