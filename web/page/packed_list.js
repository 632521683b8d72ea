// A long list of small objects sent from the worker as one buffer of JSON
// texts and their ends, handed over without a copy, and read an item at a
// time. Receiving two million dependencies as objects held the page's
// thread for seconds taking them apart and as long again collecting them;
// the page reads only the few hundred it shows.
//
// A packed list and a plain array answer the same three questions, so the
// panels take either: `length`, `at(i)` and `slice(begin, end)`.

// { packedList: true, length, bytes, ends }: item i is the UTF-8 JSON text
// bytes[ends[i - 1], ends[i]) (from 0 for the first).
export function packList(items) {
  const encoder = new TextEncoder();
  const ends = new Float64Array(items.length);
  let bytes = new Uint8Array(Math.max(1024, items.length * 16));
  let used = 0;
  items.forEach((item, i) => {
    const text = JSON.stringify(item);
    // A UTF-16 unit takes at most three bytes in UTF-8.
    if (bytes.length - used < text.length * 3) {
      const grown = new Uint8Array(Math.max(bytes.length * 2, used + text.length * 3));
      grown.set(bytes.subarray(0, used));
      bytes = grown;
    }
    used += encoder.encodeInto(text, bytes.subarray(used)).written;
    ends[i] = used;
  });
  return { packedList: true, length: items.length, bytes: bytes.slice(0, used), ends };
}

// The info part's dependencies, packed in place.
export function packInfo(info) {
  if (info && info.dependencies) info.dependencies = packList(info.dependencies);
}

// The sheet's per-dependency lists, in place: the resolved dependencies'
// flat arrays as typed arrays, the preservation list packed. Returns the
// typed arrays' buffers, to hand over with the message.
export function packSheet(sheet) {
  if (!sheet) return [];
  const r = sheet.resolved;
  sheet.resolved = { applicable: Uint8Array.from(r.applicable), starts: Float64Array.from(r.starts),
    columns: Int32Array.from(r.columns) };
  sheet.preservation.dependencies = packList(sheet.preservation.dependencies);
  return Object.values(sheet.resolved).map((a) => a.buffer);
}

export class PackedList {
  constructor(packed) {
    this.length = packed.length;
    this.bytes = packed.bytes;
    this.ends = packed.ends;
    this.decoder = new TextDecoder();
  }

  at(i) {
    if (i < 0) i += this.length;
    if (!(i >= 0 && i < this.length)) return undefined;
    return JSON.parse(this.decoder.decode(this.bytes.subarray(i ? this.ends[i - 1] : 0, this.ends[i])));
  }

  slice(begin = 0, end = this.length) {
    const out = [];
    for (let i = Math.max(0, begin); i < Math.min(end, this.length); ++i) out.push(this.at(i));
    return out;
  }
}

// The buffers of the packed lists in `value` (objects only, not inside
// arrays), to hand over with the message.
export function packedBuffers(value, out = []) {
  if (!value || typeof value !== "object" || Array.isArray(value) || ArrayBuffer.isView(value)) return out;
  if (value.packedList) {
    out.push(value.bytes.buffer, value.ends.buffer);
    return out;
  }
  for (const child of Object.values(value)) packedBuffers(child, out);
  return out;
}

// Turns the packed lists in a received `value` into PackedLists, in place.
export function unpackLists(value) {
  if (!value || typeof value !== "object" || Array.isArray(value) || ArrayBuffer.isView(value)) return;
  for (const [key, child] of Object.entries(value)) {
    if (child && child.packedList) value[key] = new PackedList(child);
    else unpackLists(child);
  }
}
