// The result's frame and its first lines: whether a result shows and is out
// of date, the verdict with its one-line reason, and the warnings beside
// the input, each quoting its line of the input that was run, with a
// one-click fix where the slip has one likely meaning.
import { $, element, changeDetector, setText } from "../dom.js";
import { text, warningText } from "../texts.js";
import { verdictHidden } from "../exercise_rules.js";
import { firstAllARow, hasSteps } from "../run_view.js";
import { fixFor, qualifies } from "../fixes.js";
import { mixedTooLargeKey, shownName } from "../format.js";
import { warningGroups } from "../warning_groups.js";

const freshFrame = changeDetector();
const freshVerdict = changeDetector();
const freshWarnings = changeDetector();

function drawVerdict(state, t) {
  const info = state.result.run.info;
  const verdict = $("verdict");
  const explanation = $("verdict-explanation");
  const complete = info.status === "complete";
  verdict.hidden = !complete || verdictHidden(state);
  explanation.hidden = verdict.hidden;
  verdict.removeAttribute("data-qualified");
  $("verdict-qualified").hidden = true;
  // Hidden is not enough in the exercise: the page's text and attributes
  // would give the answer to anyone who looks.
  if (verdict.hidden) {
    verdict.removeAttribute("data-verdict");
    verdict.removeAttribute("data-cover-missing");
    verdict.textContent = "";
    explanation.textContent = "";
    return;
  }
  if (info.lossless === null) {
    // The chase under multivalued dependencies grew past what the page
    // can show: no verdict rather than a guess.
    verdict.removeAttribute("data-verdict");
    verdict.removeAttribute("data-empty");
    verdict.removeAttribute("data-cover-missing");
    verdict.textContent = "⚠ " + t(mixedTooLargeKey(info.chaseLimit));
    setText(explanation, t("explainMixedTooLarge"));
    return;
  }
  verdict.dataset.verdict = info.lossless ? "lossless" : "lossy";
  if (info.schemas.length === 0) {
    // A test of nothing: no green heading for it.
    verdict.dataset.empty = "true";
    verdict.textContent = "⚠ " + t("nothingRead");
    setText(explanation, t("explainNothingRead"));
    return;
  }
  verdict.removeAttribute("data-empty");
  verdict.removeAttribute("data-cover-missing");
  drawQualified(state, t);
  // The relation's own line above schemas that do not cover it: the run
  // tested a schema of every name, not the exercise's decomposition.
  const relation = (info.warnings || []).find((w) => w.kind === "relation_line" && w.hint);
  if (relation) {
    const missing = relation.hint.split(",");
    verdict.dataset.coverMissing = JSON.stringify(missing);
    verdict.textContent = "⚠ " + t("coverMissing", { names: missing.map(shownName).join(", ") });
    setText(explanation, t("explainCoverMissing"));
    return;
  }
  verdict.textContent = (info.lossless ? "✓ " : "✗ ") + t(info.lossless ? "lossless" : "lossy");
  if (!hasSteps(state.result.run)) {
    setText(explanation, t("explainPatterns"));
    return;
  }
  const row = firstAllARow(state.result.run);
  // A schema of every name answers the question before any step: say so,
  // since it is often the relation's own line typed as a schema.
  const whole = info.lossless ? info.schemas.findIndex((s) => new Set(s).size === info.universe.length) : -1;
  setText(explanation, whole >= 0 ? t("explainWholeSchema", { i: whole + 1 })
    : info.lossless ? (row ? t("explainLossless", { r: row }) : t("explainNoRows"))
      : t("explainLossy"));
}

// A verdict on an input that reads otherwise than it looks says so: it
// holds for the input as read, and the first such warning is one click
// away.
function drawQualified(state, t) {
  const info = state.result.run.info;
  const first = (info.warnings || []).findIndex(qualifies);
  if (first < 0) return;
  $("verdict").dataset.qualified = "true";
  const note = $("verdict-qualified");
  note.hidden = false;
  note.replaceChildren(t("qualified", { k: info.schemas.length, m: info.dependencies.length }), " ",
      element("a", { href: "#warning-" + first, text: t("qualifiedLink") }));
}

// Where the last line looked up starts, per run: the warnings ask in line
// order, so each look-up walks on from the last one. Splitting a text of
// two million lines to show a few took a tenth of a second and as much
// again to collect.
const cursors = new WeakMap();

function lineAt(result, n) {
  const text = result.text;
  let cursor = cursors.get(result);
  if (!cursor || cursor.line > n) cursor = { line: 1, at: 0 };
  while (cursor.line < n && cursor.at !== -1) {
    const end = text.indexOf("\n", cursor.at);
    cursor = { line: cursor.line + 1, at: end === -1 ? -1 : end + 1 };
  }
  cursors.set(result, cursor);
  if (cursor.at === -1) return "";
  const end = text.indexOf("\n", cursor.at);
  // A CR before the line's end is cut with the rest past 120 characters.
  const shown = Math.min(end === -1 ? text.length : end, cursor.at + 121);
  return text.slice(cursor.at, shown).replace(/\r$/, "").slice(0, 120);
}

function drawWarnings(state, t) {
  const result = state.result;
  const info = result ? result.run.info : null;
  const list = $("warnings");
  list.replaceChildren();
  const warnings = (info && info.warnings) || [];
  $("warnings-section").hidden = warnings.length === 0;
  // A fix edits the box, so it is offered only while the box holds the
  // input that was run.
  const fixable = !state.stale && !state.input.large;
  const { groups, hidden } = warningGroups(warnings, (info && info.warningKindCounts) || {},
      info ? info.warningCount : 0);
  for (const group of groups) {
    const i = group.first;
    const w = warnings[i];
    const item = element("li", { id: "warning-" + i },
        element("span", { className: "line-number", text: w.line ? t("line", { n: w.line }) : t("wholeInput") }),
        w.line ? element("code", { text: lineAt(result, w.line) }) : null,
        element("span", { className: "warning-text", text: "⚠ " + warningText(state.lang, w) }));
    item.dataset.line = String(w.line);
    item.dataset.kind = w.kind;
    if (group.more > 0) {
      item.dataset.count = String(group.lines.length + group.more);
      const values = { lines: group.lines.slice(1).join(", "), n: group.more.toLocaleString(state.lang) };
      item.append(" ", element("span", { className: "warning-more",
        text: t(group.lines.length > 1 ? "moreLinesLikeIt" : "moreLinesOnly", values) }));
    }
    if (fixable && fixFor(result.text, w, warnings)) {
      const button = element("button", { type: "button", text: t("fix") });
      button.dataset.fix = String(i);
      item.append(" ", button);
    }
    list.append(item);
  }
  if (hidden > 0) list.append(element("li", { text: t("moreWarnings", { n: hidden }) }));
}


export function draw(state) {
  const t = (key, values) => text(state.lang, key, values);
  if (freshFrame(state.result, state.stale)) {
    $("result").hidden = !state.result;
    if (state.stale) $("result").dataset.stale = "true";
    else $("result").removeAttribute("data-stale");
    $("stale-note").hidden = !state.stale;
  }
  if (freshWarnings(state.result, state.lang, state.stale)) drawWarnings(state, t);
  if (state.result && freshVerdict(state.result, state.lang, verdictHidden(state))) drawVerdict(state, t);
}

export function bind(actions) {
  $("warnings").addEventListener("click", (event) => {
    const button = event.target.closest("button[data-fix]");
    if (button) actions.applyFix(Number(button.dataset.fix));
  });
}
