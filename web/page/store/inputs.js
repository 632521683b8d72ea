// The store's actions for the editor's input and the ways an input
// arrives: typed, an example, a file, a link.
//
// Every choice of an input takes a ticket; an input read in the background
// (a file, a link) lands only if no other was chosen meanwhile.
import { request, sameBytes } from "./run.js";

export function inputActions(state, changed) {
  const choose = () => {
    state.choice = { ...state.choice, ticket: state.choice.ticket + 1 };
    return state.choice.ticket;
  };
  const latest = (ticket) => ticket === state.choice.ticket;
  return {
    // A new choice of input: its ticket. Nothing drawn changes.
    choose,
    // Whether the input read for `ticket` may land.
    latest,
    // `input`: { bytes, encoding, utf16, large, shown }; `generated`: what
    // made it ({ seed, level, target }), for a made exercise only.
    setInput(input, generated = null) {
      state.input = input;
      state.generated = generated;
      state.stale = Boolean(state.result) && !sameBytes(state.result.bytes, input.bytes);
      state.linkError = null;
      changed();
    },
    // A file is chosen and being read: the shown result is another input's
    // from now. Returns the choice's ticket.
    fileReading() {
      const ticket = choose();
      if (state.result) state.stale = true;
      state.choice = { ...state.choice, reading: state.choice.reading + 1 };
      state.request = { ...state.request, status: { key: "readingFile" } };
      changed();
      return ticket;
    },
    // The file of `ticket` is read: whether its bytes may land.
    fileRead(ticket) {
      state.choice = { ...state.choice, reading: state.choice.reading - 1 };
      changed();
      return latest(ticket);
    },
    // The file of `ticket` could not be read (changed, moved or removed
    // meanwhile): said only while it is still the latest choice.
    fileReadFailed(ticket) {
      state.choice = { ...state.choice, reading: state.choice.reading - 1 };
      if (latest(ticket)) state.request = { ...state.request, status: { key: "fileReadFailed" } };
      changed();
    },
    linkUnreadable(reason) {
      state.linkError = reason;
      changed();
    },
    // The editor's input is more than the page can run: no run, no result.
    inputTooLarge(values) {
      state.request = request(state.request.id, { status: { key: "tooLargeForPage", values } });
      state.result = null;
      changed();
    },
    setAddressTooLong(value) {
      if (state.addressTooLong === value) return;
      state.addressTooLong = value;
      changed();
    },
  };
}
