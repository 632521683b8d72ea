// 4NF on the page: each relation's form with its witness, the 4NF
// decomposition with its splits, and a dependency typed for the implication
// box. For an input with multivalued dependencies they come from the core's
// part "fourth", which arrives after the sheet; under functional
// dependencies alone 4NF is BCNF, and they are the sheet's BCNF answers.
// Pure: the panels and the worked solution draw from it.
import { namesOf, parseNames, namesText, witnessText } from "./sheet.js";
import { withPageArrows } from "./answer_reading.js";

// The forms with their witnesses are the normal-form table's, in sheet.js:
// this module reads that one and not the other way round.
export { fourthForm, fourthFormText, fourthPending, witnessText } from "./sheet.js";

// For a data attribute: {"lhs": [names], "rhs": [names], "kind"}.
export function witnessNames(run, w) {
  return { lhs: namesOf(run, w.lhs), rhs: namesOf(run, w.rhs), kind: w.kind };
}

// The 4NF decomposition: { schemas, splits: [{ schema, witness, first,
// second }] }, null when unknown.
export function fourthDecomposition(run) {
  if (run.multivalued) return run.fourth ? run.fourth.decomposition : null;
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
  // The books' arrows and braces: "{A,B} → {C}", "A ↠ B".
  typed = withPageArrows(typed).replace(/[{}]/g, "");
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
