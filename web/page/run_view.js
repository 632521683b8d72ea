// A run as the page reads it, with no DOM and no globals: the result's parts
// decoded by name, records as objects named by the core, one way to apply a
// record to the cells, replay to any position, the walk the stepper takes,
// and what the page's panels compute from the matrices.
//
// Cells are a flat Int32Array, row-major, k rows of n; rows and columns
// count from 1 as the console numbers them, and cellIndex is the only
// place that turns them into an index.
//
// For an input with multivalued dependencies ("->>") the core's records are
// those of the chase under both kinds, which adds rows: the matrix has a
// row for every row that chase ends with, and a row not added yet holds the
// core's absentCell in every cell until a record of kind "added" puts it in
// (its symbols lie in changedRows, and its field "row" names it).

// The parts a run has, by the names the core gives them.
export const PART_NAMES = [
  "info", "transcript", "output", "records", "changedRows", "start", "final", "sheet", "multivalued", "fourth",
  "alternatives",
];

export function cellIndex(n, row, column) {
  return (row - 1) * n + (column - 1);
}

// Wraps a run's parts ({ info, transcript, output, records, changedRows,
// start, final, multivalued }) for reading; the parts are kept as they are.
export function decodeRun(parts) {
  const info = parts.info;
  const fields = info.recordFields || [];
  const complete = info.status === "complete";
  const n = (info.universe || []).length;
  const run = {
    ...parts,
    info,
    complete,
    n,
    // Under multivalued dependencies the rows the chase ends with.
    k: parts.multivalued && n && parts.start ? parts.start.length / n : (info.schemas || []).length,
    recordCount: fields.length ? parts.records.length / fields.length : 0,
    fields,
    // Where each field sits in a record, for reading records without
    // making objects of them (a walk over a million records).
    offsets: Object.fromEntries(fields.map((name, i) => [name, i])),
    kinds: info.recordKinds || {},
    absent: info.absentCell,
  };
  run.addedFrom = addedPairs(run);
  return run;
}

// Per row (from 1, at r - 1), the two rows an added one combined; empty
// when no record adds a row.
function addedPairs(run) {
  const out = [];
  if (run.kinds.added === undefined || !run.multivalued) return out;
  const { kind, row, row1, row2 } = run.offsets;
  const width = run.fields.length;
  for (let at = 0; at < run.records.length; at += width) {
    if (run.records[at + kind] !== run.kinds.added) continue;
    out[run.records[at + row] - 1] = [run.records[at + row1], run.records[at + row2]];
  }
  return out;
}

// Record i (from 0) as an object whose fields are named as the core names
// them.
export function record(run, i) {
  const at = i * run.fields.length;
  const out = {};
  run.fields.forEach((name, offset) => { out[name] = run.records[at + offset]; });
  return out;
}

export function isStep(run, rec) {
  return rec.kind === run.kinds.step;
}

// A row a multivalued dependency added.
export function isAdded(run, rec) {
  return rec.kind === run.kinds.added;
}

// Whether row r of `cells` is there: a row a multivalued dependency has not
// added yet is not. Such rows are the last ones, so the rows there keep
// their numbers.
export function rowPresent(run, cells, r) {
  return !run.n || cells[cellIndex(run.n, r, 1)] !== run.absent;
}

// Whether the page has the chase's steps to show: a functional run, or a
// chase under multivalued dependencies that was not too large.
export function hasSteps(run) {
  return !run.multivalued || run.multivalued.status === "complete";
}

// A dependency's kind, as the core spells it: the one place that reads it.
export function isMultivalued(dep) {
  return dep.kind === "mvd";
}

export function changedRowsOf(run, rec) {
  return Array.from(run.changedRows.subarray(rec.changedBegin, rec.changedBegin + rec.changedCount));
}

// Sets in `cells` what record i changed (forward) or puts back what it was
// before (backward).
export function applyRecord(run, cells, i, direction = 1) {
  const at = i * run.fields.length;
  const field = (name) => run.records[at + run.offsets[name]];
  if (field("kind") === run.kinds.added) {
    const begin = field("changedBegin");
    const row = run.changedRows.subarray(begin, begin + field("changedCount"));
    if (direction > 0) cells.set(row, cellIndex(run.n, field("row"), 1));
    else cells.fill(run.absent, cellIndex(run.n, field("row"), 1), cellIndex(run.n, field("row") + 1, 1));
    return;
  }
  const column = field("column");
  if (field("kind") !== run.kinds.step || !column) return;
  const value = field(direction > 0 ? "after" : "before");
  const begin = field("changedBegin");
  const count = field("changedCount");
  for (let j = 0; j < count; ++j) cells[cellIndex(run.n, run.changedRows[begin + j], column)] = value;
}

// Moves `cells`, which show position `from`, to position `to`, touching only
// the changed cells. Position p is the matrix after the first p records.
export function moveCells(run, cells, from, to) {
  let p = from;
  while (p < to) applyRecord(run, cells, p++, 1);
  while (p > to) applyRecord(run, cells, --p, -1);
  return cells;
}

export function replayTo(run, position) {
  return moveCells(run, run.start.slice(), 0, clampPosition(run, position));
}

export function clampPosition(run, p) {
  return Math.max(0, Math.min(run.recordCount, p));
}

// The positions the stepper visits: every one, or with changesOnly the
// start, every step that changed a cell and every pass end.
export function computeWalk(run, changesOnly) {
  if (!changesOnly) return null;
  const walk = [0];
  for (let p = 1; p <= run.recordCount; ++p) {
    const rec = record(run, p - 1);
    if (!isStep(run, rec) || rec.changedCount > 0) walk.push(p);
  }
  return walk;
}

// The position after p on the walk (null: every position).
export function nextPosition(run, walk, p) {
  if (walk) return walk.find((q) => q > p) ?? run.recordCount;
  return Math.min(p + 1, run.recordCount);
}

export function previousPosition(walk, p) {
  if (!walk) return Math.max(0, p - 1);
  for (let i = walk.length - 1; i >= 0; --i) if (walk[i] < p) return walk[i];
  return 0;
}

// The dependencies (from 0) with no step in the pass that ends at
// `position`: no two rows agreed on their left side.
export function idleDependencies(run, position, pass) {
  const active = new Set();
  const { pass: passAt, kind, dependency } = run.offsets;
  const width = run.fields.length;
  for (let i = position - 2; i >= 0; --i) {
    const at = i * width;
    const k = run.records[at + kind];
    if (run.records[at + passAt] !== pass || (k !== run.kinds.step && k !== run.kinds.added)) break;
    active.add(run.records[at + dependency]);
  }
  const idle = [];
  for (let i = 0; i < run.info.dependencies.length; ++i) if (!active.has(i)) idle.push(i);
  return idle;
}

// Of the idle dependencies at a pass end of the chase under both kinds,
// those whose left side some two rows present agree on. That chase records
// only the steps that change something, so these found agreeing rows: a
// multivalued one would add only rows already there, a functional one
// equate values already equal, which is not "no agreeing rows". The
// functional chase records every agreeing pair: none there. A dependency
// over a name outside the universe never applies.
export function idleAgreeing(run, position, idle) {
  if (!run.multivalued || !idle.length) return [];
  const column = columnsByName(run);
  const deps = idle.filter((i) => run.info.dependencies.at(i).left.every((name) => column.has(name)));
  if (!deps.length) return [];
  const cells = replayTo(run, position);
  return deps.filter((i) => {
    const left = [...leftColumns(run, run.info.dependencies.at(i))];
    const seen = new Set();
    for (let r = 1; r <= run.k; ++r) {
      if (!rowPresent(run, cells, r)) continue;
      const key = left.map((c) => cells[cellIndex(run.n, r, c)]).join(" ");
      if (seen.has(key)) return true;
      seen.add(key);
    }
    return false;
  });
}

// The row (from 1) the page names as the all-a row: the first to become all
// a, which the verdict, the stepper and the derivation all name. Once all a
// a row stays so, since a becomes nothing else.
export function firstAllARow(run) {
  return run.info.firstAllARow || run.info.zeroRow || 0;
}

// The first row (from 1) of `cells` that holds only a, or 0.
export function allARow(run, cells) {
  for (let r = 1; r <= run.k; ++r) {
    let all = true;
    for (let c = 1; c <= run.n && all; ++c) all = cells[cellIndex(run.n, r, c)] === 0;
    if (all) return r;
  }
  return 0;
}

// The columns (from 1) of the dependency's left side that the universe has.
export function leftColumns(run, dep) {
  const out = new Set();
  for (const name of dep.left) {
    const c = run.info.universe.indexOf(name);
    if (c >= 0) out.add(c + 1);
  }
  return out;
}

// Column (from 1) of each name of the universe.
export function columnsByName(run) {
  return new Map(run.info.universe.map((name, c) => [name, c + 1]));
}

// The distinct tuples of `cells` on `columns` (from 1), in row order.
export function projection(run, cells, columns) {
  const out = new Map();
  for (let r = 1; r <= run.k; ++r) {
    const tuple = columns.map((c) => cells[cellIndex(run.n, r, c)]);
    const key = tuple.join(" ");
    if (!out.has(key)) out.set(key, { tuple, rows: [] });
    out.get(key).rows.push(r);
  }
  return [...out.values()];
}

// Rows × schemas the join may scan before it gives up: beyond it the page
// would freeze for seconds.
const MAX_JOIN_WORK = 4000000;

// The natural join of the projections of `cells` onto the schemas, each
// tuple an array of n values, with whether `cells` holds it as a row; null
// when it would pass `max` tuples on the way, or take too long to find.
// Schemas over the same names share one projection.
export function joinOfProjections(run, cells, max) {
  const column = columnsByName(run);
  const projections = new Map();
  let tuples = [new Array(run.n).fill(null)];
  for (const schema of run.info.schemas) {
    const columns = [...new Set(schema)].map((name) => column.get(name));
    const key = columns.join(",");
    if (!projections.has(key)) {
      if ((projections.size + 1) * run.k > MAX_JOIN_WORK) return null;
      projections.set(key, projection(run, cells, columns));
    }
    const projected = projections.get(key);
    const next = [];
    for (const partial of tuples) {
      for (const { tuple } of projected) {
        if (!columns.every((c, i) => partial[c - 1] === null || partial[c - 1] === tuple[i])) continue;
        const joined = partial.slice();
        columns.forEach((c, i) => { joined[c - 1] = tuple[i]; });
        next.push(joined);
        if (next.length > max) return null;
      }
    }
    tuples = next;
  }
  const rows = new Set();
  for (let r = 1; r <= run.k; ++r) {
    rows.add(Array.from(cells.subarray(cellIndex(run.n, r, 1), cellIndex(run.n, r, 1) + run.n)).join(" "));
  }
  return tuples.map((values) => ({ values, inRelation: rows.has(values.join(" ")) }));
}

// Whether two rows of `cells` agree on the dependency's left side, for some
// pair: a dependency over names outside the universe is left out (null).
// `column` is columnsByName(run), made once by a caller that asks often.
export function someRowsAgree(run, cells, dep, column = columnsByName(run)) {
  if (![...dep.left, ...dep.right].every((name) => column.has(name))) return null;
  const left = dep.left.map((name) => column.get(name));
  const seen = new Set();
  for (let r = 1; r <= run.k; ++r) {
    const key = left.map((c) => cells[cellIndex(run.n, r, c)]).join(" ");
    if (seen.has(key)) return true;
    seen.add(key);
  }
  return false;
}
