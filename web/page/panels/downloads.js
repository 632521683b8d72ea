// The console's transcript, byte for byte, with a copy button, and the
// downloads of the transcript and of the output file.
import { $, element, changeDetector, offerDownload } from "../dom.js";
import { text } from "../texts.js";
import { verdictHidden } from "../exercise_rules.js";

// More text than this in one element stalls the page for seconds; the rest
// is in the download.
const SHOWN_TRANSCRIPT_BYTES = 1 << 20;
// The core's cap on the transcript it keeps for the page.
const TRANSCRIPT_CAP_MB = 64;

const freshResult = changeDetector();
const freshNotes = changeDetector();

export function draw(state) {
  if (!state.result) return;
  const t = (key, values) => text(state.lang, key, values);
  const result = state.result;
  const run = result.run;
  const hidden = verdictHidden(state);
  if (freshResult(result, hidden)) {
    // The transcript ends with the verdict: in the exercise it waits for
    // the prediction, downloads included.
    $("transcript-block").hidden = hidden;
    $("download-transcript").hidden = hidden;
    if (hidden) {
      $("transcript").textContent = "";
      $("download-output").hidden = true;
      return;
    }
    const shown = run.transcript.subarray(0, SHOWN_TRANSCRIPT_BYTES);
    $("transcript").textContent = new TextDecoder(result.encoding || "utf-8").decode(shown);
    const bytes = "application/octet-stream";
    offerDownload($("download-transcript"), "transcript.txt", bytes, () => run.transcript);
    offerDownload($("download-output"), "output.txt", bytes, () => run.output);
    $("download-output").hidden = run.output.length === 0 && !run.complete;
  }
  if (freshNotes(result, state.lang, state.copied)) {
    const notes = [];
    if (run.transcript.length > SHOWN_TRANSCRIPT_BYTES) {
      notes.push(t("transcriptShown", { mb: SHOWN_TRANSCRIPT_BYTES >> 20 }));
    }
    if (run.info.transcriptCut) notes.push(t("transcriptCut", { mb: TRANSCRIPT_CAP_MB }));
    $("transcript-note").textContent = notes.join(" ");
    $("copy-status").textContent = state.copied ? t("copied") : "";
  }
}

function copyText(value, done) {
  if (navigator.clipboard && window.isSecureContext) {
    navigator.clipboard.writeText(value).then(done, () => {});
    return;
  }
  const area = element("textarea");
  area.value = value;
  document.body.append(area);
  area.select();
  document.execCommand("copy");
  area.remove();
  done();
}

export function bind(actions) {
  offerDownload($("download-transcript"), "transcript.txt", "application/octet-stream", () => null);
  offerDownload($("download-output"), "output.txt", "application/octet-stream", () => null);
  $("copy").addEventListener("click", () => copyText($("transcript").textContent, () => actions.copied()));
}
