// The rest of the exercise sheet, read off the core's "sheet" part:
// dependency preservation with its rounds, keys, each schema's projected
// dependencies and normal forms, the binary test for two schemas, and an
// attribute closure the student asks for. Every set arrives as universe
// columns (from 0); the names are the universe's. Pure: the sheet panel and
// the worked solution draw from it.
import { depText, shownName } from "./format.js";

export function namesOf(run, columns) {
  return columns.map((c) => run.info.universe[c]);
}

export function setText(run, columns) {
  return "{" + namesOf(run, columns).map(shownName).join(", ") + "}";
}

// One entry per lost pair: a given dependency (from 1) and one of its
// right-side names, with what Z reached.
export function lostPairs(run) {
  const out = [];
  for (const d of run.sheet.preservation.dependencies) {
    for (const c of d.lost) {
      out.push({ dependency: d.position + 1, rhs: run.info.universe[c], reach: namesOf(run, d.reached) });
    }
  }
  return out;
}

// X+ under the dependencies the chase applies, with the derivation: which
// dependency (from 0) added which columns, in the order they fired. Each
// dependency waits for its left side's count of missing columns to reach
// zero, so the work is linear in the dependencies' size.
export function closureOf(run, start) {
  const resolved = run.sheet.resolved;
  const reached = new Set(start);
  const users = new Map();
  const missing = resolved.map((d) => d.left.length);
  resolved.forEach((d, i) => {
    if (!d.applicable) return;
    for (const c of d.left) {
      if (!users.has(c)) users.set(c, []);
      users.get(c).push(i);
    }
  });
  const steps = [];
  const pending = [...reached];
  const fire = (i) => {
    const added = resolved[i].right.filter((c) => !reached.has(c));
    if (!added.length) return;
    for (const c of added) reached.add(c);
    pending.push(...added);
    steps.push({ dependency: i, added });
  };
  resolved.forEach((d, i) => { if (d.applicable && !d.left.length) fire(i); });
  for (let next = 0; next < pending.length; ++next) {
    for (const i of users.get(pending[next]) || []) if (--missing[i] === 0) fire(i);
  }
  return { closure: [...reached].sort((a, b) => a - b), steps };
}

// Names typed for the closure, separated by commas. A name is a byte string
// that may hold blanks, so a piece is taken as typed when the universe has
// it, and without its edge blanks otherwise.
export function parseNames(run, typed) {
  const columns = new Map(run.info.universe.map((name, c) => [name, c]));
  const found = [];
  const unknown = [];
  for (const piece of typed.split(",")) {
    const c = columns.has(piece) ? columns.get(piece) : columns.get(piece.trim());
    if (c !== undefined) {
      if (!found.includes(c)) found.push(c);
    } else if (piece.trim() !== "") {
      unknown.push(piece.trim());
    }
  }
  return { columns: found.sort((a, b) => a - b), unknown };
}

// The lost dependencies (from 0) whose names, left and right side, are
// exactly the repair's schema: adding that schema restores the dependency.
export function repairRestoresLost(run) {
  const r = run.info.repair;
  if (!r || r.status !== "found") return [];
  const schema = new Set(r.schema);
  const out = [];
  for (const d of run.sheet.preservation.dependencies) {
    if (!d.lost.length) continue;
    const dep = run.sheet.resolved[d.position];
    const names = new Set(namesOf(run, [...dep.left, ...dep.right]));
    if (names.size === schema.size && [...names].every((n) => schema.has(n))) out.push(d.position);
  }
  return out;
}

function formText(run, form, key, t) {
  if (!form) return t(key + "Unknown");
  if (form.holds) return t(key + "Holds");
  return t(key + "Fails", { lhs: setText(run, form.lhs), rhs: shownName(run.info.universe[form.rhs]) });
}

function keysText(run, keys, t) {
  if (!keys) return t("keysTooLarge");
  return keys.map((k) => setText(run, k)).join(", ");
}

function coverText(run, cover, t) {
  if (!cover) return t("coverTooLarge");
  if (!cover.length) return t("coverEmpty");
  return cover.map((f) => namesOf(run, f.left).map(shownName).join(",") + " → " +
    namesOf(run, f.right).map(shownName).join(",")).join("; ");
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
    name: i === 0 ? t("wholeRelation", { names: setText(run, r.names) })
      : t("componentName", { i, names: setText(run, r.names) }),
    cover: i === 0 ? "" : coverText(run, r.cover, t),
    keys: keysText(run, r.keys, t),
    bcnf: formText(run, r.bcnf, "bcnf", t),
    third: formText(run, r.thirdNf, "thirdNf", t),
  };
}

// A dependency's line in the preservation list.
export function preservationText(run, d, t) {
  const dep = depText(run.info.dependencies[d.position]);
  const n = d.position + 1;
  if (!run.sheet.resolved[d.position].applicable) return t("depNotApplicable", { n, dep });
  if (!d.lost.length) return t("depKept", { n, dep });
  return t("depLost", { n, dep, lost: namesOf(run, d.lost).map(shownName).join(","),
    reach: setText(run, d.reached) });
}

export function roundText(run, round, t) {
  return t("roundText", { round: round.round, i: round.schema + 1, added: setText(run, round.added) });
}

export function binaryText(run, t) {
  const b = run.sheet.binary;
  if (!b) return "";
  return t("binaryTest", { common: setText(run, b.common), closure: setText(run, b.closure),
    verdict: t(b.first || b.second ? "lossless" : "lossy") });
}

// The section in the worked solution: text parts only.
export function sheetParts(run, t, showVerdict) {
  const sheet = run.sheet;
  const parts = [{ kind: "heading", text: t("sheetHeading") }];
  const p = sheet.preservation;
  parts.push({ kind: "text", text: t(!p.complete ? "preservationTooLarge"
    : p.preserving ? "preservingYes" : "preservingNo") });
  for (const d of p.dependencies) {
    parts.push({ kind: "text", text: preservationText(run, d, t) });
    for (const round of d.rounds) parts.push({ kind: "text", className: "round", text: roundText(run, round, t) });
  }
  if (showVerdict && sheet.binary) parts.push({ kind: "text", text: binaryText(run, t) });
  parts.push({ kind: "heading", text: t("keysHeading") });
  relations(run).forEach((r, i) => {
    const x = relationTexts(run, i, t);
    parts.push({ kind: "text", text: x.name + ". " + (i ? t("coverLabel") + ": " + x.cover + ". " : "") +
      t("keysLabel") + ": " + x.keys + ". " + x.bcnf + " " + x.third });
  });
  return parts;
}
