// Where the parts of a dependency diagram go, drawn as textbooks draw it:
// the names in a row of boxes, and above them each dependency a line from
// the top of each of its left side's boxes up to a lane of its own, along
// the lane, and down into each of its right side's boxes. Every line runs
// above the boxes, so none crosses a box; each dependency meets a box at a
// slot of its own, so no two lines of different dependencies share a
// vertical. Dependencies whose spans do not overlap share a lane. Pure:
// the diagram panel, the print and the LaTeX draw from it.
import { CHAR_WIDTH, LINE_HEIGHT, textWidth } from "./tree_layout.js";
import { isMultivalued } from "./run_view.js";

// Past these the diagram is not drawn: it would not be read.
export const MAX_DIAGRAM_NAMES = 24;
export const MAX_DIAGRAM_DEPENDENCIES = 40;

const PAD_X = 8;
const SLOT = 16;
const BOX_GAP = 14;
const LANE_GAP = 16;
const BOX_HEIGHT = LINE_HEIGHT + 12;
const MARGIN = 4;

// `names`: the boxes' texts; `dependencies`: [{ left: [box index], right:
// [box index] }]; `measure`: a text's width. { boxes: [{ x, y, width,
// height }], arrows: [{ lane, segments: [{ x1, y1, x2, y2 }], heads: [{ x,
// y }] }], width, height } or null when too large. Each head is an arrow's
// tip, at a box's top.
export function layoutDiagram(names, dependencies, measure = textWidth) {
  if (names.length > MAX_DIAGRAM_NAMES || dependencies.length > MAX_DIAGRAM_DEPENDENCIES) return null;
  // The slots of each box, one per dependency that meets it, in order.
  const slots = names.map(() => []);
  dependencies.forEach((d, i) => {
    for (const b of new Set([...d.left, ...d.right])) slots[b].push(i);
  });
  const boxes = [];
  let x = MARGIN;
  names.forEach((name, b) => {
    const width = Math.max(measure(name) + 2 * PAD_X, (slots[b].length + 1) * SLOT, 3 * CHAR_WIDTH + 2 * PAD_X);
    boxes.push({ x, y: 0, width, height: BOX_HEIGHT });
    x += width + BOX_GAP;
  });
  const slotX = (b, i) => boxes[b].x + ((slots[b].indexOf(i) + 1) * boxes[b].width) / (slots[b].length + 1);
  const spans = dependencies.map((d, i) => {
    const xs = [...d.left, ...d.right].map((b) => slotX(b, i));
    return xs.length ? [Math.min(...xs), Math.max(...xs)] : null;
  });
  const lanes = assignLanes(spans);
  const laneCount = Math.max(0, ...lanes) + 1;
  const top = MARGIN + laneCount * LANE_GAP;
  for (const box of boxes) box.y = top;
  const arrows = dependencies.map((d, i) => {
    if (!spans[i]) return { lane: -1, segments: [], heads: [] };
    const y = top - (lanes[i] + 1) * LANE_GAP;
    const segments = [];
    if (spans[i][1] > spans[i][0]) segments.push({ x1: spans[i][0], y1: y, x2: spans[i][1], y2: y });
    const heads = [];
    const rightSide = new Set(d.right);
    for (const b of new Set([...d.left, ...d.right])) {
      const sx = slotX(b, i);
      segments.push({ x1: sx, y1: rightSide.has(b) ? y : top, x2: sx, y2: rightSide.has(b) ? top : y });
      if (rightSide.has(b)) heads.push({ x: sx, y: top });
    }
    return { lane: lanes[i], segments, heads };
  });
  return { boxes, arrows, width: x - BOX_GAP + MARGIN, height: top + BOX_HEIGHT + MARGIN };
}

// Lanes from the boxes up, the first free one for each span in the order
// of their left ends: an interval colouring with as few lanes as the most
// spans over one point.
function assignLanes(spans) {
  const lanes = spans.map(() => 0);
  const ends = [];
  const order = spans.map((_, i) => i).filter((i) => spans[i]).sort((a, b) => spans[a][0] - spans[b][0] || a - b);
  for (const i of order) {
    let lane = ends.findIndex((end) => end + SLOT / 2 < spans[i][0]);
    if (lane < 0) lane = ends.push(0) - 1;
    ends[lane] = spans[i][1];
    lanes[i] = lane;
  }
  return lanes;
}

// The diagram of a run's given dependencies: the universe's names, then
// any name a dependency uses that no schema has. { names, dependencies }
// with sides as box indices, for layoutDiagram.
export function diagramOf(info) {
  const names = [...(info.universe || [])];
  const at = new Map(names.map((n, i) => [n, i]));
  const index = (name) => {
    if (!at.has(name)) at.set(name, names.push(name) - 1);
    return at.get(name);
  };
  const dependencies = [];
  const given = info.dependencies || [];
  for (let i = 0; i < given.length && i <= MAX_DIAGRAM_DEPENDENCIES; ++i) {
    const d = given.at(i);
    dependencies.push({ left: d.left.map(index), right: d.right.map(index), multivalued: isMultivalued(d) });
  }
  return { names, dependencies };
}
