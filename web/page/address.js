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
// link of this page ("empty", "both", "damaged", "tooLarge"), or null when
// it holds no link of this page. `cap` is the most bytes it may give.
export async function readHash(hash, cap) {
  // "#i=…" or "#z=…", also where a link was pasted after another one.
  const ours = ["i", "z"].filter((key) => new RegExp("(^|[#&;?])" + key + "=").test(hash));
  if (ours.length === 0) return null;
  if (ours.length > 1) return { error: "both" };
  const match = /^#([iz])=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!match) return { error: "damaged" };
  if (match[2] === "") return { error: "empty" };
  let bytes;
  try {
    bytes = base64UrlToBytes(match[2]);
    if (match[1] === "z") bytes = await inflate(bytes, cap);
  } catch {
    return { error: "damaged" };
  }
  if (!bytes || bytes.length > cap) return { error: "tooLarge" };
  return { bytes };
}
