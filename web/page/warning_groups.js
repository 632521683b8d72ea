// A long input's warnings of one kind, one on each of thousands of lines,
// drawn as one warning with how many lines are like it. Pure.

// Of this many warnings of one kind or more, one is drawn, with the lines
// of the next few and how many more there are.
const GROUP_FROM = 5;
const GROUP_LINES_SHOWN = 3;

// The warnings as drawn: { groups: [{ first, lines, more }] } in order, a
// kind reported GROUP_FROM times or more (counting those past the ones
// the run kept) drawn once at its first; and `hidden`, the warnings of
// other kinds the run did not keep.
export function warningGroups(warnings, kindCounts, warningCount) {
  const total = (kind) => kindCounts[kind] || warnings.filter((w) => w.kind === kind).length;
  const groups = [];
  const grouped = new Map();
  for (const [i, w] of warnings.entries()) {
    const count = total(w.kind);
    if (count < GROUP_FROM || !w.line) {
      groups.push({ first: i, lines: [w.line], more: 0 });
      continue;
    }
    if (!grouped.has(w.kind)) {
      const group = { first: i, lines: [], more: count };
      grouped.set(w.kind, group);
      groups.push(group);
    }
    const group = grouped.get(w.kind);
    if (group.lines.length <= GROUP_LINES_SHOWN) {
      group.lines.push(w.line);
      --group.more;
    }
  }
  if (!Object.keys(kindCounts).length) return { groups, hidden: Math.max(0, warningCount - warnings.length) };
  const kept = new Map();
  for (const w of warnings) kept.set(w.kind, (kept.get(w.kind) || 0) + 1);
  let hidden = 0;
  for (const [kind, count] of Object.entries(kindCounts)) {
    if (!grouped.has(kind)) hidden += count - (kept.get(kind) || 0);
  }
  return { groups, hidden };
}
