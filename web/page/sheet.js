// The rest of the exercise sheet, read off the core's "sheet" part:
// dependency preservation with its rounds, keys, each schema's projected
// dependencies and normal forms, the binary test for two schemas, and an
// attribute closure the student asks for. Every set arrives as universe
// columns (from 0); the names are the universe's. Pure: the sheet panel and
// the worked solution draw from it.
import { depText, shownName } from "./format.js";
import { isMultivalued } from "./run_view.js";

const MAX_LISTED = 500;

export function namesOf(run, columns) {
  return columns.map((c) => run.info.universe[c]);
}

// Whether every name of the universe is one character: then sets are
// written as textbooks write them, run together (AD), and typed so too.
export function oneLetterNames(run) {
  return run.info.universe.every((name) => [...name].length === 1);
}

// The relation's own names in its line's order, when the input begins with
// the relation's line ("R(A,B,C)"); null otherwise.
function relationLineNames(run) {
  const line = (run.info.warnings || []).find((w) => w.kind === "relation_line");
  if (!line) return null;
  const body = /[({]([^]*)[)}]\s*$/.exec(line.name);
  return body ? body[1].split(",").map((name) => name.trim()) : null;
}

const RANKS = new WeakMap();

// Where each column stands when a set is written: as the relation's line
// orders its names, when the input has one; alphabetically when every name
// is one letter, as textbooks write BD where the columns run D, B;
// otherwise in column order.
function columnRanks(run) {
  if (RANKS.has(run.info)) return RANKS.get(run.info);
  const universe = run.info.universe;
  const columns = universe.map((name, c) => c);
  const relation = relationLineNames(run);
  if (relation) {
    const place = new Map(relation.map((name, i) => [name, i]));
    const at = (c) => (place.has(universe[c]) ? place.get(universe[c]) : relation.length + c);
    columns.sort((a, b) => at(a) - at(b));
  } else if (oneLetterNames(run)) {
    columns.sort((a, b) => (universe[a] < universe[b] ? -1 : universe[a] > universe[b] ? 1 : a - b));
  }
  const ranks = new Array(universe.length);
  columns.forEach((c, i) => { ranks[c] = i; });
  RANKS.set(run.info, ranks);
  return ranks;
}

// The columns in the order the texts write a set's names.
export function textOrder(run, columns) {
  const ranks = columnRanks(run);
  return [...columns].sort((a, b) => ranks[a] - ranks[b]);
}

// A set in the textbook's notation: names in the texts' order (see
// columnRanks), run together when every name is one letter (AD), otherwise
// as {A1, A2}; ∅ when empty.
export function namesText(run, columns) {
  if (!columns.length) return "∅";
  const names = textOrder(run, columns).map((c) => shownName(run.info.universe[c]));
  return oneLetterNames(run) ? names.join("") : "{" + names.join(", ") + "}";
}

// Given dependency i (from 0) as the chase applies it: whether it applies,
// and its sides' columns. The sheet holds them flat (see the core's sheet
// document), so that two million of them arrive as three buffers.
export function resolvedAt(run, i) {
  const { applicable, starts, columns } = run.sheet.resolved;
  return { applicable: Boolean(applicable[i]), left: Array.from(columns.slice(starts[2 * i], starts[2 * i + 1])),
    right: Array.from(columns.slice(starts[2 * i + 1], starts[2 * i + 2])) };
}

// One entry per lost pair: a given dependency (from 1) and one of its
// right-side names, with what Z reached.
export function lostPairs(run) {
  const out = [];
  for (const position of run.sheet.preservation.lost) {
    const d = run.sheet.preservation.dependencies.at(position);
    for (const c of d.lost) {
      out.push({ dependency: d.position + 1, rhs: run.info.universe[c], reach: namesOf(run, d.reached) });
    }
  }
  return out;
}

// The functional dependencies every answer of the sheet is under, flat as
// the resolved ones: those the core found both kinds imply, on an input
// with "->>"; otherwise the given ones.
function functionalSet(run) {
  return run.sheet.implied || run.sheet.resolved;
}

// X+ under the functional dependencies of the sheet's answers, with the
// derivation: which dependency (from 0; of the implied ones on an input
// with "->>") added which columns, in the order they fired. Each
// dependency waits for its left side's count of missing columns to reach
// zero, so the work is linear in the dependencies' size.
export function closureOf(run, start) {
  const set = functionalSet(run);
  const { applicable, starts, columns } = set;
  const count = applicable.length;
  const users = usersOf(run, set);
  const missing = new Int32Array(count);
  for (let i = 0; i < count; ++i) missing[i] = starts[2 * i + 1] - starts[2 * i];
  const reached = new Set(start);
  const steps = [];
  const pending = [...reached];
  const fire = (i) => {
    const added = [];
    for (let at = starts[2 * i + 1]; at < starts[2 * i + 2]; ++at) {
      if (!reached.has(columns[at])) {
        reached.add(columns[at]);
        added.push(columns[at]);
      }
    }
    if (!added.length) return;
    pending.push(...added);
    steps.push({ dependency: i, added });
  };
  for (let i = 0; i < count; ++i) if (applicable[i] && !missing[i]) fire(i);
  for (let next = 0; next < pending.length; ++next) {
    const c = pending[next];
    for (let at = users.starts[c]; at < users.starts[c + 1]; ++at) {
      if (--missing[users.dependencies[at]] === 0) fire(users.dependencies[at]);
    }
  }
  return { closure: [...reached].sort((a, b) => a - b), steps };
}

// For each column, the applicable dependencies whose left side holds it, in
// input order: { starts, dependencies }, column c's being
// dependencies[starts[c], starts[c + 1]). Made once per set: the closure
// box asks again with every key typed.
const usersBySet = new WeakMap();
function usersOf(run, set) {
  if (usersBySet.has(set)) return usersBySet.get(set);
  const { applicable, starts, columns } = set;
  const width = run.info.universe.length;
  const counts = new Int32Array(width + 1);
  const each = (visit) => {
    for (let i = 0; i < applicable.length; ++i) {
      if (!applicable[i]) continue;
      for (let at = starts[2 * i]; at < starts[2 * i + 1]; ++at) visit(columns[at], i);
    }
  };
  each((c) => ++counts[c + 1]);
  for (let c = 0; c < width; ++c) counts[c + 1] += counts[c];
  const next = counts.slice(0, width);
  const dependencies = new Int32Array(counts[width]);
  each((c, i) => { dependencies[next[c]++] = i; });
  const users = { starts: counts, dependencies };
  usersBySet.set(set, users);
  return users;
}

// Names as a student types them, separated by commas: the closure box, the
// keys and the design answers read them alike. A name is a byte string that
// may hold blanks, so a piece is taken as typed when the universe has it,
// and without its edge blanks otherwise; where every name is one letter, a
// piece may run them together ("AB", or "{AB}"). { columns } sorted, and
// the pieces that are no names, in `unknown`.
export function parseNames(run, typed) {
  const columns = new Map(run.info.universe.map((name, c) => [name, c]));
  const oneLetter = oneLetterNames(run);
  const found = [];
  const unknown = [];
  const add = (c) => { if (!found.includes(c)) found.push(c); };
  for (const piece of typed.split(",")) {
    // "{Course}" and "(A)": the books' brackets are no part of a name.
    const c = columns.has(piece) ? columns.get(piece)
      : columns.get(piece.trim()) ?? columns.get(piece.replace(/[(){}]/g, "").trim());
    const letters = [...piece.replace(/[\s(){}]/g, "")];
    if (c !== undefined) {
      add(c);
    } else if (oneLetter && letters.length && letters.every((l) => columns.has(l))) {
      for (const letter of letters) add(columns.get(letter));
    } else if (piece.trim() !== "") {
      unknown.push(piece.trim());
    }
  }
  return { columns: found.sort((a, b) => a - b), unknown };
}

// The lost dependencies (from 0) whose left side and lost right-side names
// are exactly the repair's schema: adding that schema restores them.
export function repairRestoresLost(run) {
  const r = run.info.repair;
  if (!r || r.status !== "found") return [];
  const schema = new Set(r.schema);
  const out = [];
  for (const position of run.sheet.preservation.lost) {
    // Its left side and the right-side names it loses: of A -> B,C with
    // only C lost, the schema A,C restores what was lost.
    const dep = resolvedAt(run, position);
    const lost = run.sheet.preservation.dependencies.at(position).lost;
    const names = new Set(namesOf(run, [...dep.left, ...lost]));
    if (names.size === schema.size && [...names].every((n) => schema.has(n))) out.push(position);
  }
  return out;
}

function formText(run, form, key, t, bcnf = null) {
  if (!form) return t(key + "Unknown");
  // 3NF without BCNF: the reason is the BCNF witness's right side, prime.
  if (form.holds && key === "thirdNf" && bcnf && !bcnf.holds) {
    return t("thirdNfHoldsPrime", { lhs: namesText(run, bcnf.lhs), rhs: shownName(run.info.universe[bcnf.rhs]) });
  }
  if (form.holds) return t(key + "Holds");
  return t(key + "Fails", { lhs: namesText(run, form.lhs), rhs: shownName(run.info.universe[form.rhs]) });
}

function keysText(run, keys, t) {
  if (!keys) return t("keysTooLarge");
  return keys.map((k) => namesText(run, k)).join(", ");
}

function coverText(run, cover, t) {
  if (!cover) return t("coverTooLarge");
  if (!cover.length) return t("coverEmpty");
  return cover.map((f) => namesOf(run, f.left).map(shownName).join(",") + " → " +
    namesOf(run, f.right).map(shownName).join(",")).join("; ");
}

// 4NF in the normal-form table: under multivalued dependencies from the
// core's part "fourth"; under functional dependencies alone 4NF is BCNF.
function sideText(run, columns) {
  return columns.length ? namesOf(run, columns).map(shownName).join(",") : "∅";
}

// A witness { lhs, rhs, kind } in words: X ↠ Y or X → Y.
export function witnessText(run, w) {
  return sideText(run, w.lhs) + (isMultivalued(w) ? " ↠ " : " → ") + sideText(run, w.rhs);
}

// Relation i's 4NF (0 the whole relation, then each schema): { holds } or
// { holds: false, lhs, rhs, kind }, null when unknown.
export function fourthForm(run, i) {
  if (run.multivalued) return (run.fourth && run.fourth.fourthNf[i]) || null;
  const bcnf = relations(run)[i].bcnf;
  if (!bcnf) return null;
  return bcnf.holds ? { holds: true } : { holds: false, lhs: bcnf.lhs, rhs: [bcnf.rhs], kind: "fd" };
}

// Whether 4NF under both kinds is still being found: the sheet shows
// before it.
export function fourthPending(run) {
  return Boolean(run.multivalued) && !run.fourth;
}

export function fourthFormText(run, i, t) {
  if (fourthPending(run)) return t("fourthNfPending");
  const form = fourthForm(run, i);
  if (!form) return t("fourthNfUnknown");
  if (form.holds) return t("fourthNfHolds");
  return t("fourthNfFails", { dep: witnessText(run, form), lhs: sideText(run, form.lhs) });
}

// The relations the normal-form table lists: 0 is the whole universe, then
// each schema in input order.
export function relations(run) {
  return [run.sheet.whole, ...run.sheet.components];
}

// What one relation's row says, in words.
export function relationTexts(run, i, t) {
  const r = relations(run)[i];
  return {
    name: i === 0 ? t("wholeRelation", { names: namesText(run, r.names) })
      : t("componentName", { i, names: namesText(run, r.names) }),
    cover: i === 0 ? "" : coverText(run, r.cover, t),
    keys: keysText(run, r.keys, t),
    bcnf: formText(run, r.bcnf, "bcnf", t),
    third: formText(run, r.thirdNf, "thirdNf", t, r.bcnf),
    second: formText(run, r.secondNf, "secondNf", t),
  };
}

// A dependency's line in the preservation list.
export function preservationText(run, d, t) {
  const given = run.info.dependencies.at(d.position);
  const dep = depText(given);
  const n = d.position + 1;
  if (isMultivalued(given)) return t("depMultivalued", { n, dep });
  // A left side outside the universe never applies; a right side wholly
  // outside it says nothing of the schemas: neither is kept.
  if (!run.sheet.resolved.applicable[d.position]) return t("depNotApplicable", { n, dep });
  if (!resolvedAt(run, d.position).right.length) return t("depNotApplicableRight", { n, dep });
  if (!d.lost.length) return t("depKept", { n, dep });
  return t("depLost", { n, dep, lost: namesOf(run, d.lost).map(shownName).join(","),
    reach: namesText(run, d.reached) });
}

// Under multivalued dependencies, a lost member of the cover of the implied
// functional dependencies that no lost given one accounts for.
export function lostImpliedText(run, f, t) {
  const side = (columns) => namesOf(run, columns).map(shownName).join(",") || "∅";
  return t("depLostImplied", { dep: side(f.left) + " → " + side(f.right) });
}

// Those members of the preservation result, none without "->>".
export function lostImplied(run) {
  return run.sheet.preservation.lostImplied || [];
}

export function roundText(run, round, t) {
  return t("roundText", { round: round.round, i: round.schema + 1, added: namesText(run, round.added) });
}

export function binaryText(run, t) {
  const b = run.sheet.binary;
  if (!b) return "";
  // Under multivalued dependencies the functional test says too little:
  // the chase's verdict is the multivalued one's.
  if (run.multivalued) {
    if (run.info.lossless === null) return "";
    return t("binaryTestMultivalued", { common: namesText(run, b.common),
      verdict: t(run.info.lossless ? "lossless" : "lossy") });
  }
  return t("binaryTest", { common: namesText(run, b.common), closure: namesText(run, b.closure),
    verdict: t(b.first || b.second ? "lossless" : "lossy") });
}

function cutNote(count, t) {
  return { kind: "text", className: "hint", text: t("listCut", { n: count - MAX_LISTED }) };
}

// The section in the worked solution: text parts, each list cut after its
// first MAX_LISTED entries, as the page's lists are; `after(left, names)`
// gives the parts that follow a line that says X -> A is lost for each A of
// `names` (their instances).
export function sheetParts(run, t, showVerdict, after = () => []) {
  const sheet = run.sheet;
  const parts = [{ kind: "heading", text: t("sheetHeading") }];
  const p = sheet.preservation;
  parts.push({ kind: "text", text: t(!p.complete ? "preservationTooLarge"
    : p.preserving ? "preservingYes" : "preservingNo") });
  for (const d of p.dependencies.slice(0, MAX_LISTED)) {
    parts.push({ kind: "text", text: preservationText(run, d, t) });
    for (const round of d.rounds) parts.push({ kind: "text", className: "round", text: roundText(run, round, t) });
    if (d.lost.length) parts.push(...after(resolvedAt(run, d.position).left, d.lost));
  }
  if (p.dependencies.length > MAX_LISTED) parts.push(cutNote(p.dependencies.length, t));
  for (const f of lostImplied(run)) {
    parts.push({ kind: "text", text: lostImpliedText(run, f, t) }, ...after(f.left, f.right));
  }
  if (showVerdict && sheet.binary) parts.push({ kind: "text", text: binaryText(run, t) });
  parts.push({ kind: "heading", text: t("keysHeading") });
  const all = relations(run);
  for (let i = 0; i < Math.min(all.length, MAX_LISTED); ++i) {
    const x = relationTexts(run, i, t);
    parts.push({ kind: "text", text: x.name + ". " + (i ? t("coverLabel") + ": " + x.cover + ". " : "") +
      t("keysLabel") + ": " + x.keys + ". " + fourthFormText(run, i, t) + " " + x.bcnf + " " + x.third + " " +
      x.second });
  }
  if (all.length > MAX_LISTED) parts.push(cutNote(all.length, t));
  return parts;
}
