// The pictures of a run, in one shape that the page, the print and the
// LaTeX all draw: { width, height, items }, each item { data, boxes,
// segments, heads } in pixels from the top left. `data` are the item's
// data attributes (names without "data-"), boxes are framed with lines of
// text centred in them, segments are upright or level lines, and heads
// arrow tips pointing down (double for a multivalued dependency). Pure.
import { shownName } from "./format.js";
import { namesOf } from "./sheet.js";
import { fourthDecomposition, witnessNames } from "./fourth.js";
import { layoutTree, textWidth, treeEdges } from "./tree_layout.js";
import { diagramOf, layoutDiagram } from "./diagram_layout.js";
import { bcnfSplits, labelledTree, splitTree, synthesisNodes } from "./split_trees.js";

const json = (value) => JSON.stringify(value);

function treePicture(run, nodes, measure) {
  const layout = layoutTree(nodes, measure);
  if (!layout) return null;
  const items = nodes.map((node, i) => {
    const data = { node: String(i), schema: json(namesOf(run, node.schema)) };
    if (node.parent >= 0) data.parent = String(node.parent);
    if (node.witness) data.witness = json(witnessNames(run, node.witness));
    return { data, boxes: [{ ...layout.boxes[i], lines: node.lines }], segments: [], heads: [] };
  });
  const edges = treeEdges(nodes, layout.boxes);
  if (edges.length) items.push({ data: {}, boxes: [], segments: edges, heads: [] });
  return { width: layout.width, height: layout.height, items };
}

// The BCNF decomposition's split tree; null when it is unknown or too
// large to draw. `measure` is a line's width (tree_layout.js's textWidth by
// default, an estimate; the page measures its font).
export function bcnfPicture(run, measure = textWidth) {
  const bcnf = run.sheet && run.sheet.design && run.sheet.design.bcnf;
  const nodes = bcnf && splitTree(bcnfSplits(bcnf), bcnf.schemas);
  return nodes ? treePicture(run, labelledTree(run, nodes), measure) : null;
}

export function fourthPicture(run, measure = textWidth) {
  const fourth = fourthDecomposition(run);
  const nodes = fourth && splitTree(fourth.splits, fourth.schemas);
  return nodes ? treePicture(run, labelledTree(run, nodes), measure) : null;
}

export function synthesisPicture(run, t, measure = textWidth) {
  const design = run.sheet && run.sheet.design;
  if (!design || !design.synthesis || !design.cover) return null;
  return treePicture(run, synthesisNodes(run, t), measure);
}

// The given dependencies over a row of the names; null when too large.
export function diagramPicture(info, measure = textWidth) {
  const { names, dependencies } = diagramOf(info);
  const layout = layoutDiagram(names.map(shownName), dependencies, measure);
  if (!layout) return null;
  const items = names.map((name, i) => ({ data: { name }, boxes: [{ ...layout.boxes[i], lines: [shownName(name)] }],
    segments: [], heads: [] }));
  layout.arrows.forEach((arrow, i) => items.push({ data: { dependency: String(i + 1) }, boxes: [],
    segments: arrow.segments, heads: arrow.heads.map((h) => ({ ...h, double: dependencies[i].multivalued })) }));
  return { width: layout.width, height: layout.height, items };
}

// Points per pixel for a picture on an A4 page at 20 mm margins (the
// LaTeX's; the print's are wider): its own size where it fits, shrunk to
// fit down to where its text would be too small to read, null beyond.
const PAGE_WIDTH_PT = 480;
const PAGE_HEIGHT_PT = 680;
const FULL_SIZE = 0.75;
const SMALLEST = 0.45;

export function printScale(picture) {
  const scale = Math.min(FULL_SIZE, PAGE_WIDTH_PT / picture.width, PAGE_HEIGHT_PT / picture.height);
  return scale >= SMALLEST ? scale : null;
}

// The worked solution's part for a picture: the picture, or when it does
// not fit a page, `tooLarge` in words.
export function picturePart(picture, label, tooLarge) {
  if (!picture || !printScale(picture)) return { kind: "text", text: tooLarge };
  return { kind: "picture", picture, label };
}
