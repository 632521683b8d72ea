// The pictures beside the words: the given dependencies as a diagram over
// the names, the 3NF synthesis's schemas, and the BCNF and 4NF
// decompositions as split trees. A tree waits, as its list does, while the
// exercise asks for the decomposition it shows; a picture too large to
// draw says so, and its list still holds everything.
import { $, element, changeDetector } from "../dom.js";
import { text } from "../texts.js";
import { formsHidden } from "../exercise_rules.js";
import { measureLine, pictureSvg } from "../svg_picture.js";
import { bcnfPicture, diagramPicture, fourthPicture, synthesisPicture } from "../pictures.js";
import { fourthDecomposition } from "../fourth.js";

const freshDiagram = changeDetector();
const freshTrees = changeDetector();

// `picture` null with `known` true: too large to draw; `known` false:
// nothing to draw.
function show(box, picture, known, label, tooLarge) {
  box.replaceChildren();
  box.hidden = !known;
  for (const name of ["tabindex", "role", "aria-label"]) box.removeAttribute(name);
  if (!known) return;
  if (!picture) {
    box.append(element("p", { className: "hint", text: tooLarge }));
    return;
  }
  // A picture wider than the column scrolls, at its own size, readable.
  box.tabIndex = 0;
  box.setAttribute("role", "group");
  box.setAttribute("aria-label", label);
  box.append(pictureSvg(picture, label));
}

function drawDiagram(state, t) {
  const info = state.result.run.info;
  const given = info.dependencies || [];
  $("diagram-section").hidden = !given.length;
  if (!given.length) return;
  show($("fd-diagram"), diagramPicture(info, measureLine), true, t("diagramLabel"), t("diagramTooLarge"));
}

function drawTrees(state, t) {
  const run = state.result.run;
  const design = run.complete && run.sheet && run.sheet.design;
  const answered = state.design.answered.of === state.result ? state.design.answered : {};
  const shown = (task) => Boolean(design) && !formsHidden(state) && !(state.exerciseOn && !answered[task]);
  show($("synthesis-tree"), shown("3nf") ? synthesisPicture(run, t, measureLine) : null,
      shown("3nf") && Boolean(design.synthesis), t("synthesisTreeLabel"), t("treeTooLarge"));
  show($("bcnf-tree"), shown("bcnf") ? bcnfPicture(run, measureLine) : null, shown("bcnf") && Boolean(design.bcnf),
      t("bcnfTreeLabel"), t("treeTooLarge"));
  show($("fourth-nf-tree"), shown("4nf") ? fourthPicture(run, measureLine) : null,
      shown("4nf") && Boolean(fourthDecomposition(run)), t("fourthNfTreeLabel"), t("treeTooLarge"));
}

export function draw(state) {
  if (!state.result) return;
  const t = (key, values) => text(state.lang, key, values);
  if (freshDiagram(state.result, state.lang)) drawDiagram(state, t);
  const answered = state.design.answered.of === state.result ? state.design.answered : null;
  if (freshTrees(state.result, state.lang, state.analysis.sheet, state.analysis.fourth, formsHidden(state),
      state.exerciseOn, answered)) {
    drawTrees(state, t);
  }
}

export function bind() {}
