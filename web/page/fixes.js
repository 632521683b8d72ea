// One-click fixes: for a warning with one likely meaning, the edit of the
// input's text that makes it read as meant. Pure: an edit is
// { start, end, insert } over the text the warning was given for, which the
// input panel makes in the box (so the browser can undo it) before the
// page runs again.

import { CR_MARK, boxedWarning } from "./format.js";

// The kinds that say the input reads otherwise than it looks. A blank at a
// name's edge, used the same way everywhere, and a repeated schema change
// nothing the verdict rests on.
// The page reads "->>" as the multivalued dependency it is.
const HARMLESS = new Set(["blank_at_name_edge", "repeated_schema", "multivalued_dependency"]);

export function qualifies(warning) {
  return !HARMLESS.has(warning.kind);
}

// Line n (from 1) of the text: where it starts and ends, without its line
// end (a CR before the LF stays outside it).
export function lineSpan(text, n) {
  let start = 0;
  for (let i = 1; i < n; ++i) {
    const next = text.indexOf("\n", start);
    if (next < 0) return null;
    start = next + 1;
  }
  let end = text.indexOf("\n", start);
  if (end < 0) end = text.length;
  if (end > start && text[end - 1] === "\r") --end;
  return { start, end };
}

const replaceLine = (span, insert) => ({ start: span.start, end: span.end, insert });

// The whole line, with the line end after it.
function deleteLine(text, span) {
  const end = text.indexOf("\n", span.end);
  return { start: span.start, end: end < 0 ? text.length : end + 1, insert: "" };
}

// Where `name` stands in the line as a whole name: between the line's
// edges, commas and the arrow (a minus and the character after it), as the
// reader splits it; -1 when it stands only inside other names.
function wholeNameAt(line, name) {
  if (name === "") return -1;
  const arrow = line.indexOf("-");
  // After "->>" the right side begins a character later.
  const right = arrow >= 0 && line.startsWith("->>", arrow) ? arrow + 3 : arrow + 2;
  for (let at = line.indexOf(name); at >= 0; at = line.indexOf(name, at + 1)) {
    const end = at + name.length;
    const before = at === 0 || line[at - 1] === "," || (arrow >= 0 && at === right);
    const after = end === line.length || line[end] === "," || end === arrow;
    if (before && after) return at;
  }
  return -1;
}

// The name the warning quotes, where it stands as a whole name; only
// where it does not, its first occurrence.
function replaceName(span, line, name, to) {
  const at = wholeNameAt(line, name);
  if (at < 0) return replaceFirst(span, line, name, to);
  return { start: span.start + at, end: span.start + at + name.length, insert: to };
}

function replaceFirst(span, line, from, to) {
  const at = line.indexOf(from);
  if (at < 0 || from === "") return null;
  return { start: span.start + at, end: span.start + at + from.length, insert: to };
}

// "A B C" -> "A,B,C": the blanks between names become commas.
function commasForBlanks(line) {
  return line.replace(/^[ \t]+|[ \t]+$/g, "").replace(/[ \t]+/g, ",");
}

function blanksFix(text, w, span, line) {
  // The name itself holds the blanks: "A B->C".
  if (/[ \t]/.test(w.name)) return replaceName(span, line, w.name, w.hint);
  // The name is one part of a schema name written with blanks: that line.
  for (let n = 1; ; ++n) {
    const other = lineSpan(text, n);
    if (!other) return null;
    const l = text.slice(other.start, other.end);
    if (/[^ \t][ \t]+[^ \t]/.test(l) && !l.includes("->") && commasForBlanks(l).split(",").includes(w.name)) {
      return replaceLine(other, commasForBlanks(l));
    }
  }
}

function semicolonFix(span, line) {
  const parts = line.split(";");
  if (parts.every((p) => p.includes("->"))) return replaceLine(span, parts.join("\n"));
  if (parts.every((p) => !p.includes("->"))) return replaceLine(span, parts.join(","));
  return null;
}

// A line as the textbook writes it, in the input's form: the relation's
// or a schema's name before it ("R1(", "R1 = {", "R1 ="), brackets and
// braces go.
function textbookFix(span, line) {
  // Several dependencies on the line, where the library could not tell
  // where each ends: no edit is sure to mean them.
  if (line.split("->").length > 2) return null;
  const named = /^[ \t]*[^(){},=\->]+?[ \t]*(=[ \t]*)?[({]|^[ \t]*[^(){},=\->]+?[ \t]*=[ \t]*/;
  const fixed = line.replace(named, "").replace(/[)}][ \t]*$/, "").replace(/[{}()]/g, "");
  return fixed === line ? null : replaceLine(span, fixed);
}

// Each line's names without the blanks at their edges, around commas and
// the arrow; a line end's CR stays.
function withoutEdgeBlanks(text) {
  return text.split("\n").map((line) => {
    const cr = line.endsWith("\r") ? "\r" : "";
    const body = cr ? line.slice(0, -1) : line;
    const trim = (side) => side.split(",").map((name) => name.replace(/^[ \t]+|[ \t]+$/g, "")).join(",");
    return body.split(/(->>?)/).map((part, i) => (i % 2 ? part : trim(part))).join("") + cr;
  }).join("\n");
}

// Whether blanks at names' edges make two names of the text differ ("C"
// and " C"): then they were not meant, and one fix removes them all.
function edgeBlanksSplitNames(text) {
  const forms = new Map();
  for (const line of text.split("\n")) {
    for (const name of line.replace(/\r$/, "").split(/,|->>?/)) {
      const trimmed = name.replace(/^[ \t]+|[ \t]+$/g, "");
      if (!trimmed) continue;
      if (!forms.has(trimmed)) forms.set(trimmed, new Set());
      forms.get(trimmed).add(name);
      if (forms.get(trimmed).size > 1) return true;
    }
  }
  return false;
}

// The schema `hint` typed as letters without commas ("AB"), split where
// it stands on the first schema line that holds it as a whole name. One
// walk over the schema lines: the fix is looked for on every drawing.
function lettersFix(text, w) {
  for (let start = 0; start < text.length;) {
    const next = text.indexOf("\n", start);
    const end = next < 0 ? text.length : next;
    const line = text.slice(start, end).replace(/\r$/, "");
    if (line === "") return null;
    const at = wholeNameAt(line, w.hint);
    if (at >= 0) return { start: start + at, end: start + at + w.hint.length, insert: [...w.hint].join(",") };
    start = end + 1;
  }
  return null;
}

// The arrows the library takes for look-alikes of "->" and "->>", each
// with the arrow meant; the longer first, since shorter ones are parts of
// them.
const LOOKALIKE_ARROWS = [
  ["→→", "->>"], ["⇉", "->>"], ["→", "->"], ["⇒", "->"], ["⟶", "->"], ["↠", "->>"],
  ["–>", "->"], ["—>", "->"], ["−>", "->"], ["=>", "->"], [">", "->"],
];
const LOOKALIKE = new RegExp("[ \t]*(" + LOOKALIKE_ARROWS.map(([a]) => a).join("|") + ")[ \t]*", "g");
const MEANT_ARROW = new Map(LOOKALIKE_ARROWS);

// Every arrow of the line at once, and the blanks around each (which would
// be the names' own): "F = {A→B, B→C}" is split only once all are arrows.
function arrowsFix(span, line, pattern, meant) {
  return replaceLine(span, line.replace(pattern, (all, arrow) => meant(arrow)));
}

const FIXES = {
  // Used the same way everywhere, a blank at a name's edge changes
  // nothing; where it makes names differ, every such blank goes at once.
  blank_at_name_edge: (text) => (edgeBlanksSplitNames(text)
    ? { start: 0, end: text.length, insert: withoutEdgeBlanks(text) } : null),
  // The carriage returns of the line were meant as line ends.
  carriage_return: (text, w, span, line) => replaceLine(span, line.replaceAll(CR_MARK, "\n")),
  schema_ends_in_comma: (text, w, span, line) => replaceLine(span, line.replace(/,[ \t]*$/, "")),
  right_side_ends_in_comma: (text, w, span, line) => replaceLine(span, line.replace(/,[ \t]*$/, "")),
  blank_separator_line: (text, w, span) => replaceLine(span, ""),
  two_empty_lines: (text, w, span) => deleteLine(text, span),
  starts_with_empty_line: (text, w, span) => deleteLine(text, span),
  arrow_in_schema: (text, w, span) => ({ start: span.start, end: span.start, insert: "\n" }),
  long_arrow: (text, w, span, line) => replaceFirst(span, line, "-->", "->"),
  minus_as_arrow: (text, w, span, line) => replaceFirst(span, line, w.name, "->" + w.name.slice(1)),
  lookalike_arrow: (text, w, span, line) => arrowsFix(span, line, LOOKALIKE, (a) => MEANT_ARROW.get(a)),
  double_arrow: (text, w, span, line) => arrowsFix(span, line, /[ \t]*(-->>|->->)[ \t]*/g, () => "->>"),
  comma_before_arrow: (text, w, span, line) => replaceFirst(span, line, ",->", "->"),
  no_break_space: (text, w, span, line) => replaceName(span, line, w.name, w.hint),
  names_separated_by_blanks: blanksFix,
  names_run_together: (text, w, span, line) => replaceName(span, line, w.name, w.hint),
  letter_case: (text, w, span, line) => replaceName(span, line, w.name, w.hint),
  schema_letter_case: (text, w, span, line) => replaceName(span, line, w.name, w.hint),
  schema_letters_run_together: (text, w, span, line) => replaceName(span, line, w.name, w.hint),
  letters_without_commas: lettersFix,
  // The library found the dependencies meant, one to a line.
  dependency_set_line: (text, w, span) => replaceLine(span, w.hint),
  decomposition_line: (text, w, span) => replaceLine(span, w.hint),
  // Only with a hint: the name without its edge blanks is a schema name.
  name_outside_schemas: (text, w, span, line) => (w.hint ? replaceName(span, line, w.name, w.hint) : null),
  empty_name_on_left: (text, w, span, line) =>
    replaceLine(span, line.replace(/^,+/, "").replace(/,{2,}/g, ",").replace(/,->/, "->")),
  semicolon_in_name: (text, w, span, line) => semicolonFix(span, line),
  // On the relation's own line, the fix is the relation line's own.
  textbook_notation: (text, w, span, line, all) =>
    (all.some((o) => o.kind === "relation_line" && o.line === w.line) ? null : textbookFix(span, line)),
  // The relation's line goes when the schemas cover it; when they do not,
  // no edit makes the schemas a decomposition of it.
  // The schemas are put in the input's form first: with the relation's
  // line gone, AB below it could no longer be told from a name.
  relation_line: (text, w, span, line, all) => (w.hint || all.some((o) => o.line !== w.line &&
    (o.kind === "schema_letters_run_together" || o.kind === "textbook_notation")) ? null : deleteLine(text, span)),
};

// The edit that fixes `w` in `text`, or null when the warning has no one
// likely meaning (or the text no longer has what it quotes). `all`: every
// warning of the run, since one line's warnings can decide together.
export function fixFor(text, w, all = []) {
  const fix = FIXES[w.kind];
  if (!fix || !w.line || w.cut) return null;
  // The text is the box's, where a carriage return inside a line is ␍. A
  // long name is quoted cut, and edited whole.
  w = boxedWarning({ ...w, name: w.fullName ?? w.name, hint: w.fullHint ?? w.hint });
  const span = lineSpan(text, w.line);
  if (!span) return null;
  const edit = fix(text, w, span, text.slice(span.start, span.end), all);
  if (!edit) return null;
  return text.slice(edit.start, edit.end) === edit.insert ? null : edit;
}

export function applyEdit(text, edit) {
  return text.slice(0, edit.start) + edit.insert + text.slice(edit.end);
}
