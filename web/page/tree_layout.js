// Where the boxes of a split tree go: each node a box of one or more lines
// of text, children side by side under their parent, in order. Every
// subtree owns an interval of the width that no other subtree of its depth
// shares, so no two boxes overlap however wide a name is; a forest (nodes
// with no parent) is laid out as trees side by side. Pure: the tree
// panels, the print and the LaTeX draw from it.

// Sizes in pixels for text set at FONT_SIZE in a monospaced face, whose
// characters are at most CHAR_WIDTH wide.
export const FONT_SIZE = 14;
export const CHAR_WIDTH = 8.8;
export const LINE_HEIGHT = 18;
const PAD_X = 8;
const PAD_Y = 5;
const GAP_X = 16;
const GAP_Y = 34;
const MARGIN = 2;

// Beyond this many nodes a tree is not drawn: its splits are listed.
export const MAX_TREE_NODES = 300;

// A line's width as estimated from its characters; the page, which can
// measure its fonts, passes its own measure for characters wider than
// that (see pictures.js).
export const textWidth = (line) => [...line].length * CHAR_WIDTH;

// `nodes`: [{ parent: index of an earlier node or -1, lines: [text] }].
// { boxes: [{ x, y, width, height }], width, height }, the boxes in the
// nodes' order; null past MAX_TREE_NODES.
export function layoutTree(nodes, measure = textWidth) {
  if (nodes.length > MAX_TREE_NODES) return null;
  const children = nodes.map(() => []);
  const roots = [];
  nodes.forEach((node, i) => (node.parent >= 0 ? children[node.parent].push(i) : roots.push(i)));
  const boxes = nodes.map((node) => ({
    x: 0, y: 0,
    width: Math.max(...node.lines.map(measure), CHAR_WIDTH) + 2 * PAD_X,
    height: node.lines.length * LINE_HEIGHT + 2 * PAD_Y,
  }));
  const depth = new Array(nodes.length).fill(0);
  // Parents come before their children, so one pass in order sets depths.
  nodes.forEach((node, i) => { if (node.parent >= 0) depth[i] = depth[node.parent] + 1; });
  const span = new Array(nodes.length).fill(0);
  for (let i = nodes.length - 1; i >= 0; --i) span[i] = Math.max(boxes[i].width, rowWidth(children[i], span));
  const rowHeights = [];
  nodes.forEach((_, i) => { rowHeights[depth[i]] = Math.max(rowHeights[depth[i]] || 0, boxes[i].height); });
  const rowTops = [];
  rowHeights.reduce((top, h, d) => { rowTops[d] = top; return top + h + GAP_Y; }, MARGIN);
  // Each node is centred in its interval, its children's row centred under it.
  const place = (i, left) => {
    boxes[i].x = left + (span[i] - boxes[i].width) / 2;
    boxes[i].y = rowTops[depth[i]];
    let x = left + (span[i] - rowWidth(children[i], span)) / 2;
    for (const c of children[i]) {
      place(c, x);
      x += span[c] + GAP_X;
    }
  };
  let x = MARGIN;
  for (const root of roots) {
    place(root, x);
    x += span[root] + GAP_X;
  }
  const width = Math.max(MARGIN, x - GAP_X) + MARGIN;
  const height = rowHeights.reduce((sum, h) => sum + h + GAP_Y, MARGIN) - GAP_Y + MARGIN;
  return { boxes, width: roots.length ? width : 0, height: roots.length ? height : 0 };
}

function rowWidth(row, span) {
  return row.reduce((sum, c) => sum + span[c], 0) + GAP_X * Math.max(0, row.length - 1);
}

// The lines from each parent down to its children, square as a textbook
// draws them: down from the parent's bottom to halfway across the gap
// above its children's row, along it, and down to each child's top. Only
// upright and level lines, so that LaTeX's picture draws them too; the
// level one runs in the gap between two rows, where no box is.
export function treeEdges(nodes, boxes) {
  const segments = [];
  nodes.forEach((_, p) => {
    const children = [];
    nodes.forEach((node, c) => { if (node.parent === p) children.push(c); });
    if (!children.length) return;
    const centre = (b) => b.x + b.width / 2;
    const middle = boxes[children[0]].y - GAP_Y / 2;
    const xs = [centre(boxes[p]), ...children.map((c) => centre(boxes[c]))];
    segments.push({ x1: xs[0], y1: boxes[p].y + boxes[p].height, x2: xs[0], y2: middle });
    if (Math.max(...xs) > Math.min(...xs)) segments.push({ x1: Math.min(...xs), y1: middle, x2: Math.max(...xs), y2: middle });
    for (const c of children) segments.push({ x1: centre(boxes[c]), y1: middle, x2: centre(boxes[c]), y2: boxes[c].y });
  });
  return segments;
}

// The first line of a box starts PAD_Y below its top; a line's baseline
// sits a quarter of a line above the line's bottom.
export function lineBaseline(box, line) {
  return box.y + PAD_Y + (line + 1) * LINE_HEIGHT - LINE_HEIGHT / 4;
}
