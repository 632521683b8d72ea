// 4NF on the page: each relation's form with its witness, the 4NF
// decomposition with its splits, and a dependency typed for the implication
// box. For an input with multivalued dependencies they come from the core's
// part "multivalued"; under functional dependencies alone 4NF is BCNF, and
// they are the sheet's BCNF answers. Pure: the panels and the worked
// solution draw from it.
import { shownName } from "./format.js";
import { namesOf, parseNames, relations, namesText } from "./sheet.js";

function sideText(run, columns) {
  return columns.length ? namesOf(run, columns).map(shownName).join(",") : "∅";
}

// A witness { lhs, rhs, kind } in words: X ↠ Y or X → Y.
export function witnessText(run, w) {
  return sideText(run, w.lhs) + (w.kind === "mvd" ? " ↠ " : " → ") + sideText(run, w.rhs);
}

// Relation i's 4NF (0 the whole relation, then each schema): { holds } or
// { holds: false, lhs, rhs, kind }, null when unknown.
export function fourthForm(run, i) {
  if (run.multivalued) return run.multivalued.fourthNf[i] || null;
  const bcnf = relations(run)[i].bcnf;
  if (!bcnf) return null;
  return bcnf.holds ? { holds: true } : { holds: false, lhs: bcnf.lhs, rhs: [bcnf.rhs], kind: "fd" };
}

// For a data attribute: {"lhs": [names], "rhs": [names], "kind"}.
export function witnessNames(run, w) {
  return { lhs: namesOf(run, w.lhs), rhs: namesOf(run, w.rhs), kind: w.kind };
}

export function fourthFormText(run, i, t) {
  const form = fourthForm(run, i);
  if (!form) return t("fourthNfUnknown");
  if (form.holds) return t("fourthNfHolds");
  return t("fourthNfFails", { dep: witnessText(run, form), lhs: sideText(run, form.lhs) });
}

// The 4NF decomposition: { schemas, splits: [{ schema, witness, first,
// second }] }, null when unknown.
export function fourthDecomposition(run) {
  if (run.multivalued) return run.multivalued.decomposition;
  const bcnf = run.sheet && run.sheet.design && run.sheet.design.bcnf;
  if (!bcnf) return null;
  return {
    schemas: bcnf.schemas,
    splits: bcnf.splits.map((s) => ({ schema: s.schema, witness: { lhs: s.left, rhs: [s.right], kind: "fd" },
      first: bcnf.nodes[s.first], second: bcnf.nodes[s.second] })),
  };
}

export function fourthSplitText(run, split, t) {
  return t("fourthNfSplit", { schema: namesText(run, split.schema), dep: witnessText(run, split.witness),
    first: namesText(run, split.first), second: namesText(run, split.second) });
}

// One dependency typed as "X->Y" or "X->>Y" (names as the closure box takes
// them): { dependency, read } or { error, name }; `dependency` an
// Int32Array as the core takes it, [multivalued, left count, left...,
// right count, right...], and `read` the same as { lhs, rhs, kind }.
export function readDependency(run, typed) {
  const at = typed.indexOf("->");
  if (at < 0 || typed.indexOf("->", at + 2) >= 0) return { error: "form" };
  const multivalued = typed[at + 2] === ">";
  const left = parseNames(run, typed.slice(0, at));
  const right = parseNames(run, typed.slice(at + (multivalued ? 3 : 2)));
  const unknown = [...left.unknown, ...right.unknown];
  if (unknown.length) return { error: "name", name: unknown[0] };
  if (!right.columns.length) return { error: "form" };
  return {
    dependency: Int32Array.from([multivalued ? 1 : 0, left.columns.length, ...left.columns,
      right.columns.length, ...right.columns]),
    read: { lhs: left.columns, rhs: right.columns, kind: multivalued ? "mvd" : "fd" },
  };
}
