// A picture (pictures.js) as an SVG element, for the page and its print:
// colours come from the style sheet's classes, so the picture follows the
// scheme in force, and the whole is one image named by `label`.
import { FONT_SIZE, lineBaseline, textWidth } from "./tree_layout.js";

const SVG = "http://www.w3.org/2000/svg";
const HEAD_WIDTH = 4;
const HEAD_LENGTH = 7;
const DOUBLE_STEP = 5;

function svgElement(tag, attributes) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  return node;
}

function headPoints({ x, y }, back) {
  const tip = y - back;
  return [[x, tip], [x - HEAD_WIDTH, tip - HEAD_LENGTH], [x + HEAD_WIDTH, tip - HEAD_LENGTH]]
    .map((p) => p.join(",")).join(" ");
}

function itemGroup(item) {
  const g = svgElement("g", {});
  for (const [name, value] of Object.entries(item.data)) g.setAttribute("data-" + name, value);
  for (const box of item.boxes) {
    g.append(svgElement("rect", { x: box.x, y: box.y, width: box.width, height: box.height, rx: 3,
      class: "picture-box" }));
    box.lines.forEach((line, i) => {
      const text = svgElement("text", { x: box.x + box.width / 2, y: lineBaseline(box, i),
        class: i ? "picture-label" : "picture-text" });
      text.textContent = line;
      g.append(text);
    });
  }
  for (const s of item.segments) g.append(svgElement("line", { ...s, class: "picture-line" }));
  for (const head of item.heads) {
    g.append(svgElement("polygon", { points: headPoints(head, 0), class: "picture-head" }));
    if (head.double) g.append(svgElement("polygon", { points: headPoints(head, DOUBLE_STEP), class: "picture-head" }));
  }
  return g;
}

// A line's width as the browser sets it in the pictures' font, for a
// layout: never less than the estimate, which the print and the LaTeX use;
// more for characters wider than a monospaced cell (a CJK name, say).
let context = null;
export function measureLine(line) {
  if (!context) {
    context = document.createElement("canvas").getContext("2d");
    if (context) context.font = FONT_SIZE + 'px ui-monospace, "DejaVu Sans Mono", monospace';
  }
  const measured = context ? context.measureText(line).width + 2 : 0;
  return Math.max(textWidth(line), measured);
}

export function pictureSvg(picture, label) {
  const svg = svgElement("svg", { width: Math.ceil(picture.width), height: Math.ceil(picture.height),
    viewBox: "0 0 " + Math.ceil(picture.width) + " " + Math.ceil(picture.height), role: "img",
    "aria-label": label, "font-size": FONT_SIZE, class: "picture" });
  for (const item of picture.items) svg.append(itemGroup(item));
  return svg;
}
