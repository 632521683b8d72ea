// What the page keeps in the browser between visits: who hands the worked
// solution in, and the exercise's score on each input. Storage may be
// switched off or full; the page then simply forgets.
const STUDENT_KEY = "felbonto.student";
const SCORES_KEY = "felbonto.scores";
// Scores of this many inputs are kept; the oldest go first.
const MAX_SCORES = 100;
// A name or a code longer than this is cut: a name of megabytes, kept,
// would hold up every later visit. What was stored under a key longer than
// MAX_STORED_CHARS is not read at all (nothing this page writes is).
export const MAX_FIELD_CHARS = 200;
const MAX_STORED_CHARS = 64 * 1024;

function read(key, fallback) {
  try {
    const text = localStorage.getItem(key);
    if (text === null || text.length > MAX_STORED_CHARS) return fallback;
    const value = JSON.parse(text);
    return value && typeof value === "object" ? value : fallback;
  } catch {
    return fallback;
  }
}

const field = (value) => (typeof value === "string" ? value.slice(0, MAX_FIELD_CHARS) : "");

function write(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Not kept: storage is off or full.
  }
}

export function loadStudent() {
  const s = read(STUDENT_KEY, {});
  return { name: field(s.name), id: field(s.id) };
}

export function saveStudent(student) {
  write(STUDENT_KEY, { name: field(student.name), id: field(student.id) });
}

// An input's key: its length and a 32-bit FNV-1a hash of its bytes.
export function inputKey(bytes) {
  let h = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
  return bytes.length + ":" + h.toString(16);
}

export function loadScore(key) {
  const score = read(SCORES_KEY, {})[key];
  const count = (n) => Number.isInteger(n) && n >= 0;
  return score && count(score.right) && count(score.asked) && score.right <= score.asked
    ? { right: score.right, asked: score.asked } : null;
}

export function saveScore(key, score) {
  const scores = read(SCORES_KEY, {});
  delete scores[key];
  scores[key] = { right: score.right, asked: score.asked };
  const keys = Object.keys(scores);
  for (const old of keys.slice(0, Math.max(0, keys.length - MAX_SCORES))) delete scores[old];
  write(SCORES_KEY, scores);
}
