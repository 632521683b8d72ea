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

async function through(bytes, transform) {
  const stream = new Blob([bytes]).stream().pipeThrough(transform);
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Inflates at most `cap` bytes; null beyond it, without holding more.
async function inflate(bytes, cap) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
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

// Decoding and inflating a "#z=" link in a worker of its own: a link of a
// megabyte can inflate to the cap, seconds of work that would hold the
// page up (the stream's chunks arrive as microtasks, all in one task).
// The worker is made from these very functions' source; where there are
// no workers (Node), the work is done here.
function inflateLink(text, cap) {
  if (typeof Worker !== "function") return inflate(base64UrlToBytes(text), cap);
  const source = "const base64UrlToBytes = " + base64UrlToBytes.toString() + ";\n" +
    "const inflate = " + inflate.toString() + ";\n" +
    "onmessage = async (event) => {\n" +
    "  try {\n" +
    "    const out = await inflate(base64UrlToBytes(event.data.text), event.data.cap);\n" +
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
      reject(new Error(event.message || "inflating failed"));
    };
    worker.postMessage({ text, cap });
  });
}

// The fragment for `bytes`, or "" when it would be longer than
// MAX_HASH_CHARS.
export async function hashFor(bytes) {
  let hash;
  try {
    hash = "#z=" + bytesToBase64Url(await through(bytes, new CompressionStream("deflate-raw")));
  } catch {
    hash = "#i=" + bytesToBase64Url(bytes);
  }
  return hash.length <= MAX_HASH_CHARS ? hash : "";
}

// What a fragment holds: { bytes }, { error } naming what is wrong with a
// link of this page ("empty", "both", "damaged", "tooLong", "tooLarge"), or
// null when it holds no link of this page. `cap` is the most bytes it may
// give. A link longer than any this page makes is refused before it is
// decoded: a megabyte of it can inflate to a gigabyte.
export async function readHash(hash, cap) {
  // "#i=…" or "#z=…", also where a link was pasted after another one.
  const ours = ["i", "z"].filter((key) => new RegExp("(^|[#&;?])" + key + "=").test(hash));
  if (ours.length === 0) return null;
  if (ours.length > 1) return { error: "both" };
  const match = /^#([iz])=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!match) return { error: "damaged" };
  if (match[2] === "") return { error: "empty" };
  if (hash.length > MAX_HASH_CHARS) return { error: "tooLong" };
  let bytes;
  try {
    bytes = match[1] === "z" ? await inflateLink(match[2], cap) : base64UrlToBytes(match[2]);
  } catch {
    return { error: "damaged" };
  }
  if (!bytes || bytes.length > cap) return { error: "tooLarge" };
  return { bytes };
}
