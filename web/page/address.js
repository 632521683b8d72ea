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

// The fragment for `bytes`, or "" when it would be longer than
// MAX_HASH_CHARS.
export async function hashFor(bytes) {
  let hash;
  try {
    hash = "#z=" + bytesToBase64Url(await through(bytes, new CompressionStream("deflate-raw")));
  } catch (e) {
    hash = "#i=" + bytesToBase64Url(bytes);
  }
  return hash.length <= MAX_HASH_CHARS ? hash : "";
}

// The bytes a fragment holds; null when it holds none or cannot be read.
export async function bytesFromHash(hash) {
  const match = /^#([iz])=([A-Za-z0-9_-]*)$/.exec(hash);
  if (!match) return null;
  try {
    const bytes = base64UrlToBytes(match[2]);
    return match[1] === "z" ? await through(bytes, new DecompressionStream("deflate-raw")) : bytes;
  } catch (e) {
    return null;
  }
}
