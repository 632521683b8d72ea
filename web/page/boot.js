// The first script of the page, in its head: it runs before the rest of the
// page is even parsed. An address whose fragment is longer than any the page
// makes stops this document here, before the page's own script is reached,
// and opens the page afresh on its short address (see addressInsteadOf).
import { addressInsteadOf } from "./address.js";

const away = addressInsteadOf(location.hash, location.pathname);
if (away) {
  window.stop();
  // The history entry is made short before the page goes: leaving an entry
  // of megabytes took the browser several seconds more.
  history.replaceState(null, "", away);
  location.reload();
}
