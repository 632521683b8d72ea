// An input with multivalued dependencies ("->>") as the page tests it: the
// core's chase under both kinds (its part "multivalued") put in the shape of
// a functional run, so the stepper, the slider and the exercise walk it as
// they walk any run. No DOM.
//
// The matrix has a row for every row the chase ends with; a row not yet
// added holds ABSENT in every cell. A record of kind "added" puts the row
// in: its symbols as they were added lie in changedRows at changedBegin
// (changedCount of them), and the field "row" names it. Equates and pass
// ends are records as in a functional run.

export const ABSENT = -1;
// The record kind of an added row, beside the core's own kinds.
const ADDED = 2;

// The dependencies with their kind: a multivalued one loses the ">" the
// console's reading leaves at the start of its right side.
function withKinds(dependencies, kinds) {
  const out = [];
  for (let i = 0; i < dependencies.length; ++i) {
    const dep = dependencies.at(i);
    if (kinds[i] !== "mvd") {
      out.push(dep);
      continue;
    }
    const right = dep.right.slice();
    if (right.length && right[0].startsWith(">")) right[0] = right[0].slice(1);
    out.push({ ...dep, right, kind: "mvd" });
  }
  return out;
}

// The records, changed rows and pass ends of the chase's steps.
function records(mv, fields) {
  const out = [];
  const changed = [];
  const push = (values) => out.push(...fields.map((name) => values[name] || 0));
  const passEnd = (pass, passChanged) => push({ kind: 1, pass, passChanged: passChanged ? 1 : 0 });
  const positionOf = [];
  let pass = 1;
  for (const step of mv.steps) {
    for (; pass < step.pass; ++pass) passEnd(pass, true);
    const changedBegin = changed.length;
    if (step.added) {
      changed.push(...step.values);
      push({ ...step, kind: ADDED, changedBegin, changedCount: step.values.length });
    } else {
      changed.push(...step.changedRows);
      push({ ...step, kind: 0, changedBegin, changedCount: step.changedRows.length });
    }
    positionOf.push(out.length / fields.length);
  }
  // A lossless chase ends with the step that builds its first all-a row:
  // the verdict is decided there, and no pass ends after it.
  const stopped = mv.lossless && mv.firstAllA > 0;
  if (!stopped) {
    if (mv.steps.length) passEnd(pass++, true);
    passEnd(pass, false);
  }
  return { records: Int32Array.from(out), changedRows: Int32Array.from(changed), positionOf, passes: pass };
}

// The parts of a run (decodeRun's input) with the chase under both kinds in
// place of the functional one, when the core tested one: the info says the
// verdict, the first all-a row and its position of that chase, and names
// no derivation or repair, which the functional chase alone has.
export function withMultivalued(given) {
  const mv = given.multivalued;
  if (!mv || !given.info || !given.info.universe) return given;
  const parts = { ...given };
  const info = { ...parts.info, dependencies: withKinds(parts.info.dependencies, mv.kinds) };
  info.derivation = null;
  info.repair = null;
  // The rows added and equates that build the first all-a row, from the
  // core: the functional derivation's shape.
  if (mv.status !== "complete") {
    // Too large to chase: lossless when the rows' a's alone give an all-a
    // row, otherwise no verdict.
    Object.assign(info, { lossless: mv.provenLossless ? true : null, zeroRow: 0, firstAllA: null, firstAllARow: 0,
      steps: 0, chaseLimit: mv.limit });
    return { ...parts, info, records: new Int32Array(0), changedRows: new Int32Array(0) };
  }
  const n = info.universe.length;
  const fields = [...info.recordFields, "row"];
  const made = records(mv, fields);
  const start = new Int32Array(mv.rows * n).fill(ABSENT);
  mv.start.forEach((row, r) => start.set(row, r * n));
  Object.assign(info, {
    recordFields: fields,
    recordKinds: { ...info.recordKinds, added: ADDED },
    lossless: mv.lossless,
    zeroRow: mv.allARow,
    firstAllARow: mv.allARow,
    firstAllA: mv.firstAllA === null ? null : mv.firstAllA === 0 ? 0 : made.positionOf[mv.firstAllA - 1],
    steps: mv.steps.length,
    passes: made.passes,
    recordsCut: mv.cut,
  });
  if (mv.lossless && mv.derivation) {
    info.derivation = { status: "found", positions: mv.derivation.map((s) => made.positionOf[s - 1]) };
  }
  // Per row (from 1, at r - 1), the rows an added one combined.
  const addedFrom = [];
  for (const step of mv.steps) if (step.added) addedFrom[step.row - 1] = [step.row1, step.row2];
  const run = { ...parts, info, records: made.records, changedRows: made.changedRows, start, addedFrom };
  run.final = finalCells(run, mv, n);
  return run;
}

function finalCells(run, mv, n) {
  const cells = run.start.slice();
  for (const step of mv.steps) {
    if (step.added) cells.set(step.values, (step.row - 1) * n);
    else for (const r of step.changedRows) cells[(r - 1) * n + step.column - 1] = step.after;
  }
  return cells;
}

// Whether the page has the chase's steps to show: a functional run, or a
// chase under multivalued dependencies that was not too large.
export function hasSteps(run) {
  return !run.multivalued || run.multivalued.status === "complete";
}

// The text key of the chase's rule line: both rules under multivalued
// dependencies.
export function ruleKey(run) {
  return run.multivalued ? "ruleBothKinds" : "rule";
}

// The rows (from 1) record `rec` of kind "added" combined, for its label.
export function isAdded(run, rec) {
  return run.kinds.added !== undefined && rec.kind === run.kinds.added;
}
