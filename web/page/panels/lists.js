// The lists read: the schemas and the dependencies, the first MAX_LISTED of
// each.
import { $, element, changeDetector, lazyWhenLarge } from "../dom.js";
import { text } from "../texts.js";
import { cutText, depText, shownName } from "../format.js";

const MAX_LISTED = 500;
const fresh = changeDetector();

function list(items, show, t) {
  const out = [];
  if (!items.length) return [element("p", { text: t("none") })];
  const ol = element("ol");
  const shown = items.slice(0, MAX_LISTED);
  for (const item of shown) ol.append(element("li", { text: cutText(show(item)) }));
  out.push(lazyWhenLarge(ol, shown.length, shown.length, 1.5));
  if (items.length > MAX_LISTED) {
    out.push(element("p", { className: "hint", text: t("listCut", { n: items.length - MAX_LISTED }) }));
  }
  return out;
}

export function draw(state) {
  if (!state.result || !fresh(state.result, state.lang)) return;
  const t = (key, values) => text(state.lang, key, values);
  const info = state.result.run.info;
  $("lists").replaceChildren(
      element("h3", { text: t("schemas") }),
      ...list(info.schemas || [], (s) => s.map(shownName).join(","), t),
      element("h3", { text: t("dependencies") }),
      ...list(info.dependencies || [], depText, t));
}

export function bind() {}
