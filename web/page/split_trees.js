// The decompositions as pictures: the BCNF and the 4NF decomposition each a
// tree whose nodes are schemas, a split node labelled with the dependency
// it breaks on, the leaves the result; the 3NF synthesis its schemas side
// by side, each with the cover member it comes from. Each is a list of
// nodes for tree_layout.js. Pure: the panels, the print and the LaTeX draw
// from it.
import { namesText, witnessText } from "./sheet.js";

const key = (columns) => [...columns].sort((a, b) => a - b).join(",");

// Splits in the order they were made (depth first, the first part before
// the second) rebuilt into a tree from the schema that was split first.
// Both decompositions split a schema the same way wherever it occurs, so a
// schema that is split is the next split's schema when the walk reaches
// it. Nodes: [{ parent, schema, witness or null }], parents first; null
// when the splits do not make a tree whose leaves are `schemas`.
export function splitTree(splits, schemas) {
  if (!splits.length && schemas.length !== 1) return null;
  const nodes = [];
  let next = 0;
  const walk = (schema, parent) => {
    const index = nodes.length;
    const split = next < splits.length && key(splits[next].schema) === key(schema) ? splits[next++] : null;
    nodes.push({ parent, schema, witness: split ? split.witness : null });
    if (split) {
      walk(split.first, index);
      walk(split.second, index);
    }
  };
  walk(splits.length ? splits[0].schema : schemas[0], -1);
  const parents = new Set(nodes.map((n) => n.parent));
  const leaves = nodes.filter((_, i) => !parents.has(i)).map((n) => key(n.schema));
  if (next !== splits.length || leaves.join(";") !== schemas.map(key).join(";")) return null;
  return nodes;
}

// The BCNF splits as the 4NF ones are written: { schema, witness, first,
// second } with the parts' columns.
export function bcnfSplits(bcnf) {
  return bcnf.splits.map((s) => ({ schema: s.schema, witness: { lhs: s.left, rhs: [s.right], kind: "fd" },
    first: bcnf.nodes[s.first], second: bcnf.nodes[s.second] }));
}

// A tree's nodes with the lines each box shows: its schema, and under a
// split node the dependency it breaks on.
export function labelledTree(run, nodes) {
  return nodes.map((node) => ({ ...node, lines: [namesText(run, node.schema),
    ...(node.witness ? [witnessText(run, node.witness)] : [])] }));
}

// The 3NF synthesis's schemas, each with the member of the canonical cover
// it comes from, or "key" for the schema added for a key.
export function synthesisNodes(run, t) {
  const design = run.sheet.design;
  return design.synthesis.schemas.map((schema) => {
    const step = design.synthesis.steps.find((s) => s.kind !== "dropped" && key(s.schema) === key(schema));
    const from = step && step.kind === "fromCover" ? design.cover.canonical[step.other] : null;
    return { parent: -1, schema, witness: null, from,
      lines: [namesText(run, schema), from ? witnessText(run, { lhs: from.left, rhs: from.right, kind: "fd" })
        : t("synthesisKeyNode")] };
  });
}
