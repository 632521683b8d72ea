// How names, dependencies and symbols read on the page and in the worked
// solution.
import { idleAgreeing, idleDependencies, isAdded, isMultivalued, record } from "./run_view.js";

// Names are shown up to this many characters; the rest is counted.
export const MAX_NAME_CHARS = 80;

// A carriage return that ends no line is part of a name for the core, but
// a text box shows it as a line break (and makes it one when edited): the
// box, the lists and the warnings show it as this mark.
export const CR_MARK = "\u240D";

export function markedCr(text) {
  return text.replace(/\r(?!\n)/g, CR_MARK);
}

// A warning with the names it quotes as the box shows them.
export function boxedWarning(w) {
  const boxed = (value) => (typeof value === "string" ? markedCr(value) : value);
  return { ...w, name: boxed(w.name), hint: boxed(w.hint) };
}

// A name as the lists show it: blanks at its edges made visible, since they
// are part of the name, a carriage return as ␍, and the empty name as ∅.
export function shownName(name) {
  if (name === "") return "∅";
  if (name.length > MAX_NAME_CHARS) return markedCr(cutText(name, MAX_NAME_CHARS));
  return markedCr(name).replace(/^[ \t]+|[ \t]+$/g, (blanks) => "␣".repeat(blanks.length));
}

// The first lines of a long text, as a box shows them: whole lines, at
// most maxLines of them and maxChars characters, or when even the first
// line is longer, its start and "…". `more` counts the lines not shown whole.
export function headOf(text, maxLines, maxChars) {
  if (text.length <= maxChars && countLines(text, 0) <= maxLines) return { shown: text, more: 0 };
  let end = 0;
  for (let lines = 0; lines < maxLines; ++lines) {
    const next = text.indexOf("\n", end);
    if (next < 0 || next >= maxChars) break;
    end = next + 1;
  }
  const shown = end ? text.slice(0, end) : text.slice(0, maxChars) + "…";
  return { shown, more: countLines(text, end) };
}

// The lines of text from `from` on, the last one counted though it lacks
// its line end.
function countLines(text, from) {
  let lines = 0;
  for (let i = from; i < text.length; i = text.indexOf("\n", i) + 1 || text.length) ++lines;
  return lines;
}

// A text the page shows in one line or cell, cut after `max` characters
// with the rest counted, as a long name is: a paragraph of 150,000
// characters takes the page a third of a second to lay out.
export const MAX_SHOWN_CHARS = 3000;

export function cutText(text, max = MAX_SHOWN_CHARS) {
  return text.length > max ? text.slice(0, max) + "…(+" + (text.length - max) + ")" : text;
}

// Names for a script to read in a data attribute, as JSON; "" when they
// are longer than MAX_DATA_CHARS together (a name of megabytes, which the
// page shows cut anyway): such attributes would hold the page up.
export const MAX_DATA_CHARS = 100000;

export function dataJson(value) {
  let chars = 0;
  const count = (v) => {
    if (chars > MAX_DATA_CHARS) return;
    if (typeof v === "string") chars += v.length;
    else if (Array.isArray(v)) v.forEach(count);
    else if (v && typeof v === "object") Object.values(v).forEach(count);
  };
  count(value);
  return chars > MAX_DATA_CHARS ? "" : JSON.stringify(value);
}

// A schema's names joined by commas, cut after about `max` characters.
export function joinedNames(names, max) {
  let out = "";
  for (const name of names) {
    const comma = out ? "," : "";
    out += comma + name.slice(0, Math.max(0, max - out.length - comma.length));
    if (out.length >= max) break;
  }
  return out;
}

export function depText(dep) {
  const arrow = isMultivalued(dep) ? " ↠ " : " → ";
  return dep.left.map(shownName).join(",") + arrow + dep.right.map(shownName).join(",");
}

export function symbol(value) {
  return value === 0 ? "a" : "b" + value;
}

// A symbol in running text, marked so that it is set apart from the words.
export function symbolText(value) {
  return "⟦" + symbol(value) + "⟧";
}

export function schemaLabel(schema) {
  const shown = schema.slice(0, 20).map(shownName).join(",");
  return schema.length > 20 ? shown + ",…" : shown;
}

export function columnName(run, c) {
  return shownName(run.info.universe[c - 1]);
}

// What a pass end says of its dependencies with no step (see
// idleAgreeing), as { key, text }: those with no agreeing rows
// ("idleDeps"), multivalued ones that would add only rows already there
// ("idleRowsThere"), functional ones whose values are equal already
// ("idleEqualThere"). The stepper and the worked solution say it alike.
export function idleTexts(run, position, pass, t) {
  const idle = idleDependencies(run, position, pass);
  const agreeing = new Set(idleAgreeing(run, position, idle));
  const multivalued = (i) => isMultivalued(run.info.dependencies.at(i));
  const out = [];
  const say = (list, key) => {
    if (list.length) out.push({ key, text: t(key, { deps: idleDependencyList(run, list, t) }) });
  };
  say(idle.filter((i) => !agreeing.has(i)), "idleDeps");
  say([...agreeing].filter(multivalued), "idleRowsThere");
  say([...agreeing].filter((i) => !multivalued(i)), "idleEqualThere");
  return out;
}

// The idle dependencies a pass end names; the rest are counted.
const MAX_IDLE_NAMED = 50;

// Dependencies (from 0) a pass end names, numbered as the input lists them:
// what the stepper and the worked solution say alike.
function idleDependencyList(run, list, t) {
  const named = list.slice(0, MAX_IDLE_NAMED).map((i) => (i + 1) + ". " + depText(run.info.dependencies.at(i)));
  if (list.length > MAX_IDLE_NAMED) named.push(t("listCut", { n: list.length - MAX_IDLE_NAMED }));
  return named.join("; ");
}

// A row a multivalued dependency X ->> Y added (X and Y from row1, the rest
// from row2), in words: which rows agree, and what is added. The stepper
// and the worked solution say it alike.
export function addedStepTexts(run, rec, t) {
  const dep = run.info.dependencies.at(rec.dependency);
  const names = (list) => list.map(shownName).join(",") || "∅";
  const values = { p: rec.pass, d: rec.dependency + 1, dep: depText(dep), r1: rec.row1, r2: rec.row2,
    cols: names(dep.left), left: names(dep.left), right: names(dep.right), r: rec.row };
  return [t("addedStep", values), t("addedRow", values)];
}

// A step of the derivation, with its position: what the page lists and the
// worked solution repeats.
export function derivationStepText(run, p, t) {
  const rec = record(run, p - 1);
  if (isAdded(run, rec)) {
    return t("derivationStepAdded", { p, dep: depText(run.info.dependencies.at(rec.dependency)),
      r1: rec.row1, r2: rec.row2, r: rec.row });
  }
  return t("derivationStep", { p, dep: depText(run.info.dependencies.at(rec.dependency)),
    r1: rec.row1, r2: rec.row2, col: columnName(run, rec.column) });
}

// The text key of the chase's rule line: both rules under multivalued
// dependencies.
export function ruleKey(run) {
  return run.multivalued ? "ruleBothKinds" : "rule";
}

// The words for a chase under both kinds that stopped short of its
// fixpoint without a verdict, by the limit it reached: "rows", "cells" or
// "work" (the page's room for rows, for cells, or a second's work).
export function mixedTooLargeKey(limit) {
  if (limit === "cells") return "mixedTooLargeCells";
  if (limit === "work") return "mixedTooLargeWork";
  return "mixedTooLarge";
}
