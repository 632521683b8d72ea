// The design half of the sheet, read off the core's "design" part: the
// minimal cover with its steps, the 3NF synthesis, the BCNF split tree, and
// a student's own answer read for the core to judge. Sets arrive as
// universe columns (from 0) in column order. Pure: the design panel and the
// worked solution draw from it.
import { shownName } from "./format.js";
import { isMultivalued } from "./run_view.js";
import { namesOf, oneLetterNames, parseNames, namesText, textOrder } from "./sheet.js";
import { dependencyPieces, nameGroups } from "./answer_reading.js";
import { multivaluedInput } from "./exercise_rules.js";
import { fourthDecomposition, fourthPending, fourthSplitText, witnessText } from "./fourth.js";
import { bcnfPicture, fourthPicture, picturePart, synthesisPicture } from "./pictures.js";

function sideText(run, columns) {
  return columns.length ? namesOf(run, textOrder(run, columns)).map(shownName).join(",") : "∅";
}

export function fdText(run, f) {
  return sideText(run, f.left) + " → " + sideText(run, f.right);
}

// A list of dependencies, and of schemas, in words.
export const fdsText = (run, fds) => fds.map((f) => fdText(run, f)).join("; ");
export const schemasText = (run, schemas) => schemas.map((s) => namesText(run, s)).join(", ");

// For a data attribute: {"lhs": [names], "rhs": [names]}.
export function fdNames(run, f) {
  return { lhs: namesOf(run, f.left), rhs: namesOf(run, f.right) };
}

export function coverStepText(run, step, n, t) {
  const values = { n, dep: fdText(run, step.before), i: step.before.position + 1 };
  if (step.kind === "extraneous") {
    const left = step.before.left.filter((c) => c !== step.name);
    return t("coverStepExtraneous", { ...values, name: shownName(run.info.universe[step.name]),
      reduced: fdText(run, { left, right: step.before.right }) });
  }
  return t(step.kind === "split" ? "coverStepSplit" : step.kind === "duplicate" ? "coverStepDuplicate"
    : "coverStepRedundant", values);
}

// A step of the synthesis: a schema from a member of the canonical cover,
// a key schema added, or a schema dropped as part of another one (by its
// place among the schemas kept).
export function synthesisStepText(run, step, t) {
  const design = run.sheet.design;
  const schema = namesText(run, step.schema);
  if (step.kind === "fromCover") {
    return t("synthesisFromCover", { schema, dep: fdText(run, design.cover.canonical[step.other]) });
  }
  if (step.kind === "keyAdded") return t("synthesisKeyAdded", { schema });
  return t("synthesisDropped", { schema, other: namesText(run, design.synthesis.schemas[step.other]) });
}

export function splitText(run, split, t) {
  return t("bcnfSplit", { schema: namesText(run, split.schema), lhs: sideText(run, split.left),
    rhs: shownName(run.info.universe[split.right]), first: namesText(run, run.sheet.design.bcnf.nodes[split.first]),
    second: namesText(run, run.sheet.design.bcnf.nodes[split.second]) });
}

// The box's input for a decomposition: its schemas, an empty line, and the
// dependencies as given.
export function designInput(run, schemas) {
  const lines = schemas.map((s) => namesOf(run, s).join(","));
  lines.push("");
  for (const dep of run.info.dependencies.slice()) {
    lines.push(dep.left.join(",") + (isMultivalued(dep) ? "->>" : "->") + dep.right.join(","));
  }
  return lines.join("\n") + "\n";
}

// A student's answer to `task` ("cover", "3nf", "bcnf" or "4nf", the names
// the core judges by) as the core takes it: a cover of dependencies, a
// decomposition of schemas, as textbooks write them (answer_reading.js);
// empty lines are skipped. { answer: Int32Array } or { error, line, name }
// naming the first line that cannot be read and why.
export function readDesignAnswer(run, task, typed) {
  const flat = [];
  const lines = typed.split(/\r\n|\r|\n/);
  const oneLetter = oneLetterNames(run);
  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    if (line.trim() === "") continue;
    const read = task === "cover" ? coverLine(run, line) : schemasLine(run, line, oneLetter);
    if (read.error) return { ...read, line: i + 1 };
    flat.push(...read.flat);
  }
  if (!flat.length) return { error: "empty", line: 0 };
  return { answer: Int32Array.from(flat) };
}

// Each side's names, counted, as the core takes them: { flat } or { error,
// name }.
function flatSides(run, sides, needNames) {
  const flat = [];
  for (const side of sides) {
    const read = parseNames(run, side);
    if (read.unknown.length) return { error: "name", name: read.unknown[0] };
    if (needNames && !read.columns.length) return { error: "emptySide" };
    flat.push(read.columns.length, ...read.columns);
  }
  return { flat };
}

function coverLine(run, line) {
  const read = dependencyPieces(line);
  if (read.error) return read;
  const flat = [];
  for (const d of read.dependencies) {
    if (d.multivalued) return { error: "multivalued" };
    const sides = flatSides(run, [d.left, d.right], false);
    if (sides.error) return sides;
    flat.push(...sides.flat);
  }
  return { flat };
}

function schemasLine(run, line, oneLetter) {
  const read = nameGroups(line, oneLetter);
  if (read.error) return read;
  return flatSides(run, read.groups, true);
}

// The box's input for a student's answer as the core took it (see
// readDesignAnswer): a decomposition's schemas with the input's
// dependencies, or the input's schemas with a cover.
export function answerInput(run, task, flat) {
  const groups = [];
  for (let at = 0; at < flat.length; at += flat[at] + 1) groups.push(Array.from(flat.subarray(at + 1, at + 1 + flat[at])));
  if (task !== "cover") return designInput(run, groups);
  const lines = run.info.schemas.map((schema) => schema.join(","));
  lines.push("");
  for (let i = 0; i + 1 < groups.length; i += 2) {
    lines.push(namesOf(run, groups[i]).join(",") + "->" + namesOf(run, groups[i + 1]).join(","));
  }
  return lines.join("\n") + "\n";
}

// What the judgement says, in words: the verdict and its witness.
export function judgementText(run, judgement, t) {
  if (judgement.status === "too_large") return t("designTooLarge");
  if (judgement.status !== "judged") return t("designUnreadable");
  const d = judgement.defect;
  if (d === "none") return t("designRight");
  const dep = judgement.dependency ? fdText(run, judgement.dependency) : "";
  const name = judgement.name !== undefined ? shownName(run.info.universe[judgement.name]) : "";
  if (d === "not-equivalent") return t(judgement.inAnswer ? "designNotImpliedByF" : "designNotImplied", { dep });
  // The member of the answer, from 1, as the student typed them.
  const n = judgement.dependency ? judgement.dependency.position + 1 : 0;
  if (d === "not-minimal") return t(judgement.name !== undefined ? "designExtraneous" : "designRedundant", { dep, name, n });
  if (d === "not-covering") return t("designNotCovering", { name });
  // The reason in the normal-form table's words.
  if (d === "not-3nf" || d === "not-bcnf") {
    return t(d === "not-3nf" ? "designNot3nf" : "designNotBcnf", { i: judgement.schema + 1, dep,
      lhs: namesText(run, judgement.dependency.left), rhs: namesText(run, judgement.dependency.right) });
  }
  if (d === "not-4nf") {
    return t("designNot4nf", { i: judgement.schema + 1, dep: witnessText(run, { lhs: judgement.dependency.left,
      rhs: judgement.dependency.right, kind: judgement.kind }) });
  }
  if (d === "lossy") return t("designLossy");
  return t("designNotPreserving", { dep });
}

// The section in the worked solution: text parts only, each list cut after
// its first MAX_LISTED entries.
const MAX_LISTED = 500;

export function designParts(run, t) {
  const design = run.sheet.design;
  const parts = [{ kind: "heading", text: t("designHeading") }, { kind: "text", text: t("designIntro") }];
  const text = (value, className) => parts.push({ kind: "text", text: value, ...(className ? { className } : {}) });
  const each = (items, show) => {
    items.slice(0, MAX_LISTED).forEach((item, i) => text(show(item, i), "round"));
    if (items.length > MAX_LISTED) text(t("listCut", { n: items.length - MAX_LISTED }), "hint");
  };
  const fds = (list) => fdsText(run, list);
  const schemas = (list) => schemasText(run, list);
  parts.push({ kind: "heading", text: t("coverHeading") });
  if (!design.cover) {
    text(t("coverTooLargeDesign"));
  } else {
    if (!design.cover.steps.length) text(t("coverNoSteps"));
    each(design.cover.steps, (step, i) => coverStepText(run, step, i + 1, t));
    text(t("coverMinimal", { cover: fds(design.cover.minimal) }));
    text(t("coverCanonical", { cover: fds(design.cover.canonical) }));
  }
  parts.push({ kind: "heading", text: t("synthesisHeading") });
  if (!design.synthesis) {
    text(t("coverTooLargeDesign"));
  } else {
    each(design.synthesis.steps, (step) => synthesisStepText(run, step, t));
    text(t("synthesisResult", { schemas: schemas(design.synthesis.schemas) }));
    parts.push(picturePart(synthesisPicture(run, t), t("synthesisTreeLabel"), t("treeTooLarge")));
  }
  parts.push({ kind: "heading", text: t("bcnfHeading") });
  if (!design.bcnf) {
    text(t("bcnfTooLarge"));
  } else {
    if (!design.bcnf.splits.length) text(t("bcnfNoSplit"));
    each(design.bcnf.splits, (split) => splitText(run, split, t));
    text(t("bcnfResult", { schemas: schemas(design.bcnf.schemas) }));
    text(design.bcnf.lost.length ? t("bcnfLost", { deps: fds(design.bcnf.lost) }) : t("bcnfLostNone"));
    parts.push(picturePart(bcnfPicture(run), t("bcnfTreeLabel"), t("treeTooLarge")));
  }
  parts.push({ kind: "heading", text: t("fourthNfHeading") });
  const fourth = fourthDecomposition(run);
  if (!fourth) {
    text(t(fourthPending(run) ? "fourthNfPending" : "fourthNfTooLarge"));
  } else {
    if (!multivaluedInput(run)) text(t("fourthNfIsBcnf"));
    if (!fourth.splits.length) text(t("fourthNfNoSplit"));
    each(fourth.splits, (split) => fourthSplitText(run, split, t));
    text(t("fourthNfResult", { schemas: schemas(fourth.schemas) }));
    parts.push(picturePart(fourthPicture(run), t("fourthNfTreeLabel"), t("treeTooLarge")));
  }
  return parts;
}
