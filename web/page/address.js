// The input in the page's address, so that a copied link or a reload opens
// the same case: "#z=" and the deflate-compressed bytes, or "#i=" and the
// bytes as they are, in base64url.

// The longest address fragment the page writes; a longer input is left out
// of the address, which then says so rather than hold another input.
export const MAX_HASH_CHARS = 100000;

export function bytesToBase64Url(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export function base64UrlToBytes(text) {
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// The stream's output, at most `cap` bytes; null beyond it, without holding
// more.
async function through(bytes, transform, cap) {
  const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > cap) {
      reader.cancel();
      return null;
    }
    chunks.push(value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

// The jobs a worker of their own does: a stream's chunks are worked on in
// microtasks, all in one task, so inflating a megabyte's link to the cap,
// or deflating a few megabytes of input, would hold the page up for
// seconds.
const jobs = {
  inflate: ({ text, cap }) => through(base64UrlToBytes(text), new DecompressionStream("deflate-raw"), cap),
  deflate: ({ bytes, cap }) => through(bytes, new CompressionStream("deflate-raw"), cap),
};

// Runs jobs[job](data) in a worker made from these very functions' source;
// where there are no workers (Node), here.
function offThread(job, data) {
  if (typeof Worker !== "function") return jobs[job](data);
  // The declarations' own text, so that they keep whatever names the
  // bundler gave them, as the jobs' bodies do.
  const source = base64UrlToBytes.toString() + "\n" + through.toString() + "\n" +
    "const jobs = { inflate: " + jobs.inflate.toString() + ", deflate: " + jobs.deflate.toString() + " };\n" +
    "onmessage = async (event) => {\n" +
    "  try {\n" +
    "    const out = await jobs[event.data.job](event.data.data);\n" +
    "    postMessage({ out }, out ? [out.buffer] : []);\n" +
    "  } catch (error) {\n" +
    "    postMessage({ error: String(error) });\n" +
    "  }\n" +
    "};\n";
  const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
  const worker = new Worker(url);
  const end = () => {
    worker.terminate();
    URL.revokeObjectURL(url);
  };
  return new Promise((resolve, reject) => {
    worker.onmessage = (event) => {
      end();
      if (event.data.error) reject(new Error(event.data.error));
      else resolve(event.data.out);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      end();
      reject(new Error(event.message || job + " failed"));
    };
    worker.postMessage({ job, data });
  });
}

// Inputs up to this size are compressed on the page's thread, in a few
// milliseconds: typing makes a new address with every key.
const SMALL_INPUT_BYTES = 64 * 1024;

// The fragment for `bytes`, or "" when it would be longer than
// MAX_HASH_CHARS. Compressing stops as soon as its output is too long.
export async function hashFor(bytes) {
  const cap = Math.floor((MAX_HASH_CHARS - 3) * 3 / 4);
  let packed;
  try {
    packed = bytes.length <= SMALL_INPUT_BYTES ? await jobs.deflate({ bytes, cap })
      : await offThread("deflate", { bytes, cap });
    if (!packed) return "";
    packed = "#z=" + bytesToBase64Url(packed);
  } catch {
    // No compression here: the bytes as they are, when they fit.
    if (Math.ceil(bytes.length / 3) * 4 + 3 > MAX_HASH_CHARS) return "";
    packed = "#i=" + bytesToBase64Url(bytes);
  }
  return packed.length <= MAX_HASH_CHARS ? packed : "";
}

// The kinds of link of this page ("i", "z") a fragment holds. Of a
// fragment longer than any this page makes, only as much is looked at as
// the page would write: the rest could be a gigabyte's worth.
function linksIn(hash) {
  const head = hash.length > MAX_HASH_CHARS ? hash.slice(0, MAX_HASH_CHARS) : hash;
  return ["i", "z"].filter((key) => new RegExp("(^|[#&;?])" + key + "=").test(head));
}

// Where the page goes instead of an address whose fragment is longer than
// any it makes, or "" when the fragment is not that long. While such an
// address is current, the browser takes seconds over the page's first use
// of its storage (the remembered theme, language and input), so the page
// opens afresh on its own short address; when the fragment was a link of
// this page, that address names why it was refused.
export function addressInsteadOf(hash, pathname) {
  if (hash.length <= MAX_HASH_CHARS) return "";
  const ours = linksIn(hash);
  if (ours.length === 0) return pathname;
  return pathname + "?refused=" + (ours.length > 1 ? "both" : "tooLong");
}

// The refusal an address made by addressInsteadOf names, as readHash would
// have given it ({ error }), or null.
export function readRefusal(search) {
  const match = /^\?refused=(tooLong|both)$/.exec(search);
  return match ? { error: match[1] } : null;
}

// What a fragment holds: { bytes }, { error } naming what is wrong with a
// link of this page ("empty", "both", "damaged", "tooLong", "tooLarge"), or
// null when it holds no link of this page. `cap` is the most bytes it may
// give. A link longer than any this page makes is refused before it is
// decoded: a megabyte of it can inflate to a gigabyte.
export async function readHash(hash, cap) {
  // "#i=…" or "#z=…", also where a link was pasted after another one.
  const ours = linksIn(hash);
  if (ours.length === 0) return null;
  if (ours.length > 1) return { error: "both" };
  if (hash.length > MAX_HASH_CHARS) return { error: "tooLong" };
  const match = /^#([iz])=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!match) return { error: "damaged" };
  if (match[2] === "") return { error: "empty" };
  let bytes;
  try {
    bytes = match[1] === "z" ? await offThread("inflate", { text: match[2], cap }) : base64UrlToBytes(match[2]);
  } catch {
    return { error: "damaged" };
  }
  if (!bytes || bytes.length > cap) return { error: "tooLarge" };
  return { bytes };
}

// A made exercise travels as what makes it, not as its text:
// "#gen=SEED-LEVEL-TARGET", the generator giving the same bytes for the same
// three everywhere.
export const GENERATE_LEVELS = ["1", "2", "3"];
export const GENERATE_TARGETS = ["lossless", "lossy", "lossless-two-passes", "lossy-unique-repair",
  "lost-dependency", "3nf-not-bcnf", "not-2nf", "two-keys", "mvd-not-4nf", "any"];
const MAX_SEED = 0xFFFFFFFF;

// The fragment of a made exercise: `seed` 0 to 2^32 - 1, `level` and
// `target` among the above.
export function generatedHash({ seed, level, target }) {
  return "#gen=" + seed + "-" + level + "-" + target;
}

// What a "#gen=" fragment asks for: { seed, level, target } (numbers for
// seed and level), { error: "damaged" } for one that cannot be made, or
// null for a fragment of another kind.
export function readGeneratedHash(hash) {
  if (!/^#gen=/.test(hash)) return null;
  const match = /^#gen=(0|[1-9][0-9]{0,9})-([0-9])-([a-z0-9-]+)$/.exec(hash);
  if (!match) return { error: "damaged" };
  const seed = Number(match[1]);
  if (seed > MAX_SEED || !GENERATE_LEVELS.includes(match[2]) || !GENERATE_TARGETS.includes(match[3])) {
    return { error: "damaged" };
  }
  return { seed, level: Number(match[2]), target: match[3] };
}
