// The input's bytes as the box shows them. Pure: no DOM.
import { CR_MARK, markedCr } from "./format.js";

// A text box takes the page about 3 ms per kilobyte to lay out, whole, each
// time its text is set: a file larger than a box of about 100 ms shows its
// beginning, read-only, and runs as it was opened.
export const MAX_BOX_BYTES = 32 * 1024;
export const BOX_PREVIEW_BYTES = 16 * 1024;
// The largest input the page runs. The worker's module has 2 GB, and the
// densest inputs take about 25 bytes of it per input byte for the fast
// verdict alone (one-letter names on lines of their own, or thousands of
// commas: a name each), so up to this size every input gets at least the
// fast verdict; the whole run of such an input may still run out of
// memory, which the page says. The console program takes any size.
export const MAX_PAGE_INPUT_BYTES = 32 * 1024 * 1024;

// "utf-16le", "utf-16be" or null. As the core tells it: by a byte-order
// mark, or without one when every other one of the first four bytes is NUL
// and some other one is not (as iconv -t UTF-16LE writes it).
export function utf16Order(bytes) {
  if (bytes.length >= 2 && bytes[0] === 0xFF && bytes[1] === 0xFE) return "utf-16le";
  if (bytes.length >= 2 && bytes[0] === 0xFE && bytes[1] === 0xFF) return "utf-16be";
  const n = Math.floor(Math.min(bytes.length, 4) / 2) * 2;
  for (const [parity, order] of [[1, "utf-16le"], [0, "utf-16be"]]) {
    let nulThere = n > 0;
    let textBeside = false;
    for (let i = 0; i < n; ++i) {
      if (i % 2 === parity) nulThere = nulThere && bytes[i] === 0;
      else textBeside = textBeside || bytes[i] !== 0;
    }
    if (nulThere && textBeside) return order;
  }
  return null;
}

export function isUtf16(bytes) {
  return utf16Order(bytes) !== null;
}

// UTF-8 when all the bytes are, otherwise the Central European code page
// most such files are saved in. Decided on the whole file: a part could
// cut a letter in two, or end before the first letter that is not UTF-8.
export function encodingOf(bytes) {
  return decodeInput(bytes).encoding;
}

// The input's encoding and its whole text, decoded once: a file of ten
// megabytes takes a tenth of a second to decode.
function decodeInput(bytes) {
  try {
    return { encoding: "utf-8", text: new TextDecoder("utf-8", { fatal: true }).decode(bytes) };
  } catch {
    return { encoding: "windows-1250", text: new TextDecoder("windows-1250").decode(bytes) };
  }
}

// What the editor holds for `bytes`: { bytes, encoding, text (the whole
// input's, as the box shows it), utf16, large, shown (the box's text),
// shownBytes, example (the example it is, or "") }. A carriage return that
// ends no line shows as ␍ (format.js), so the box has the lines the core
// reads.
// A UTF-16 file is not put in the box (it would hold hidden NUL characters);
// it is run as it is, refused as the console program refuses it.
export function inputOf(bytes, examples) {
  const utf16 = isUtf16(bytes);
  const decoded = utf16 ? { encoding: "utf-8", text: "" } : decodeInput(bytes);
  const encoding = decoded.encoding;
  const text = markedCr(decoded.text);
  const large = bytes.length > MAX_BOX_BYTES;
  let shownBytes = large ? BOX_PREVIEW_BYTES : bytes.length;
  // The preview ends where a letter begins, not inside one.
  while (encoding === "utf-8" && shownBytes < bytes.length && shownBytes > 0 &&
         (bytes[shownBytes] & 0xC0) === 0x80) --shownBytes;
  const shown = utf16 ? "" : large ? markedCr(new TextDecoder(encoding).decode(bytes.subarray(0, shownBytes))) : text;
  const example = Object.keys(examples).find((name) => examples[name] === shown) || "";
  return { bytes, encoding, text, utf16, large, shown, shownBytes, example };
}

// What the editor holds after typing: the box is the input, each ␍ a
// carriage return again.
export function typedInput(value) {
  return { bytes: new TextEncoder().encode(value.replaceAll(CR_MARK, "\r")), encoding: "utf-8", text: value,
    utf16: false, large: false, shown: null, shownBytes: 0, example: "" };
}

export function fromUtf16(bytes) {
  return new TextEncoder().encode(new TextDecoder(utf16Order(bytes)).decode(bytes));
}
