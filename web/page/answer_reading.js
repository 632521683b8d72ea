// Answers as textbooks write them, taken apart before their names are
// looked up: several schemas or keys on one line ("AB, BC", "{A,B}, {B,C}",
// "R1(A,B)", "ρ = {AB, BC}"), dependencies with the books' arrows and
// braces ("{A,B} → {C}", "F = {A→B, B→C}"). Pure: it knows no run; the
// callers read the names of each piece.

// The books' arrows, each with the page's; the longer first, since the
// shorter ones are parts of them.
const ARROWS = [
  ["-->>", "->>"], ["->->", "->>"], ["→→", "->>"], ["⇉", "->>"], ["↠", "->>"],
  ["-->", "->"], ["⟶", "->"], ["→", "->"], ["⇒", "->"], ["=>", "->"],
];
const ARROW = new RegExp(ARROWS.map(([a]) => a).join("|"), "g");
const MEANT = new Map(ARROWS);

export function withPageArrows(text) {
  return text.replace(ARROW, (a) => MEANT.get(a));
}

const CLOSING = { "(": ")", "{": "}" };

// `text` cut at the separators that stand outside brackets, each piece
// without its edge blanks; null when a bracket is not closed.
function outsideBrackets(text, separators) {
  const pieces = [];
  const open = [];
  let start = 0;
  for (let at = 0; at <= text.length; ++at) {
    const c = text[at];
    if (c === "(" || c === "{") open.push(CLOSING[c]);
    else if (c === ")" || c === "}") {
      if (open.pop() !== c) return null;
    } else if (at === text.length || (!open.length && separators.includes(c))) {
      pieces.push(text.slice(start, at).trim());
      start = at + 1;
    }
  }
  return open.length ? null : pieces;
}

// "ρ = {…}", "F = (…)" or "{…}" around the whole line: its body, when the
// brackets close there; the line otherwise.
function withoutSetName(line) {
  const named = /^[^(){}=,]*=\s*([({])([^]*)([)}])$/.exec(line);
  if (named && CLOSING[named[1]] === named[3] && outsideBrackets(named[2], ",") !== null) return named[2].trim();
  return line;
}

// One set as written: "{A,B}", "(A,B)", "R1(A,B)", "R1 = {A,B}": the text
// between its brackets; null when it is not one.
function setBody(piece) {
  const set = /^[^(){}]*?[ \t]*=?[ \t]*([({])([^(){}]*)([)}])$/.exec(piece);
  return set && CLOSING[set[1]] === set[3] ? set[2] : null;
}

// The groups of names one line holds, each as comma-separated text:
// { groups } or { error } with "brackets" (a bracket not closed), "form"
// (sets and bare names mixed) or "groups" (letters run together beside
// single letters, as "AB, C": one group or two?). `oneLetter`: every name
// of the run is one letter, so "AB" is A and B.
export function nameGroups(line, oneLetter) {
  let text = withoutSetName(line.trim());
  // "{{A,B}, {B,C}}": a set of sets without a name.
  if (/^\{.*\}$/.test(text)) {
    const inner = text.slice(1, -1);
    const pieces = outsideBrackets(inner, ",;");
    if (pieces && pieces.length > 1 && pieces.every((p) => setBody(p) !== null)) text = inner;
  }
  const pieces = outsideBrackets(text, ",;");
  if (pieces === null) return { error: "brackets" };
  const sets = pieces.filter((p) => /[(){}]/.test(p));
  if (sets.length) {
    if (sets.length !== pieces.length) return { error: "form" };
    const groups = pieces.map(setBody);
    return groups.includes(null) ? { error: "form" } : { groups };
  }
  // Semicolons separate groups of names; commas, names or letter runs.
  if (text.includes(";")) return { groups: text.split(";").filter((p) => p.trim() !== "") };
  const runs = pieces.filter((p) => p !== "").map((p) => p.replace(/[ \t]+/g, ""));
  if (!oneLetter || runs.length < 2 || runs.every((r) => [...r].length === 1)) return { groups: [text] };
  if (runs.every((r) => [...r].length > 1)) return { groups: runs };
  return { error: "groups" };
}

// The dependencies one line holds ("A,B->C", "{A,B} → {C}",
// "F = {A→B, B→C}"), each as { left, right, multivalued } with the sides'
// text, braces taken off; or { error } with "arrow" (a piece with no
// arrow), "ambiguous" (a name between two dependencies belongs to
// either), "brackets" or "emptySide" (a right side without names).
export function dependencyPieces(line) {
  const text = withoutSetName(withPageArrows(line.trim()));
  const tokens = outsideBrackets(text, ",");
  if (tokens === null) return { error: "brackets" };
  const pieces = [];
  let current = null;
  let pending = [];
  for (const token of tokens) {
    if (!token.includes("->")) {
      pending.push(token);
      continue;
    }
    if (current !== null) {
      if (pending.length) return { error: "ambiguous" };
      pieces.push(current);
    }
    current = [...pending, token].join(",");
    pending = [];
  }
  if (current === null) return { error: "arrow" };
  pieces.push([current, ...pending].join(","));
  const out = [];
  for (const piece of pieces) {
    const at = piece.indexOf("->");
    const multivalued = piece[at + 2] === ">";
    const left = piece.slice(0, at).replace(/[(){}]/g, "");
    const right = piece.slice(at + (multivalued ? 3 : 2)).replace(/[(){}]/g, "");
    if (right.includes("->")) return { error: "ambiguous" };
    if (right.trim() === "") return { error: "emptySide" };
    out.push({ left, right, multivalued });
  }
  return { dependencies: out };
}
