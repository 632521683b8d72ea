// Run and Stop, the progress of the latest request, the verdict that comes
// before the steps, and the status line.
import { $, changeDetector } from "../dom.js";
import { text } from "../texts.js";

const fresh = changeDetector();

function statusText(state) {
  const t = (key, values) => text(state.lang, key, values);
  if (state.client.loadError) return t("loadFailed", { m: state.client.loadError });
  if (state.request.status) return t(state.request.status.key, state.request.status.values);
  if (!state.client.ready && !state.result) return t("loading");
  return "";
}

export function draw(state) {
  if (!fresh(state.lang, state.client, state.request, state.result, state.exerciseOn)) return;
  const request = state.request;
  $("run").disabled = !state.client.ready;
  $("stop").hidden = !request.pending;
  $("progress").hidden = !(request.pending && request.showProgress);
  $("progress").textContent = request.progress
    ? text(state.lang, "progress", { n: request.progress.records, p: request.progress.pass })
    : text(state.lang, "computing");
  // In the exercise the verdict waits for the student's prediction.
  const early = $("verdict-early");
  const v = request.pending && !state.exerciseOn ? request.early : null;
  early.hidden = !(v && v.status === "complete");
  if (early.hidden) {
    early.removeAttribute("data-verdict");
    early.textContent = "";
  } else {
    early.dataset.verdict = v.lossless ? "lossless" : "lossy";
    early.textContent = text(state.lang, "earlyVerdict", {
      verdict: text(state.lang, v.lossless ? "lossless" : "lossy"), k: v.schemas, m: v.dependencies });
  }
  const status = $("status");
  status.textContent = statusText(state);
  if (state.client.loadError) status.dataset.error = "load";
  else status.removeAttribute("data-error");
  // The runtime's own words, for whoever looks for them.
  const detail = state.request.status && state.request.status.detail;
  if (detail) status.title = detail;
  else status.removeAttribute("title");
}

export function bind(actions) {
  $("run").addEventListener("click", () => actions.run());
  $("stop").addEventListener("click", () => actions.stop());
}
