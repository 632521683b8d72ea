// What the page keeps in the browser between visits: who hands the worked
// solution in, and the exercise's score on each input. Storage may be
// switched off or full; the page then simply forgets.
const STUDENT_KEY = "felbonto.student";
const SCORES_KEY = "felbonto.scores";
// Scores of this many inputs are kept; the oldest go first.
const MAX_SCORES = 100;

function read(key, fallback) {
  try {
    const value = JSON.parse(localStorage.getItem(key));
    return value && typeof value === "object" ? value : fallback;
  } catch {
    return fallback;
  }
}

function write(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Not kept: storage is off or full.
  }
}

export function loadStudent() {
  const s = read(STUDENT_KEY, {});
  return { name: typeof s.name === "string" ? s.name : "", id: typeof s.id === "string" ? s.id : "" };
}

export function saveStudent(student) {
  write(STUDENT_KEY, { name: student.name, id: student.id });
}

// An input's key: its length and a 32-bit FNV-1a hash of its bytes.
export function inputKey(bytes) {
  let h = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
  return bytes.length + ":" + h.toString(16);
}

export function loadScore(key) {
  const score = read(SCORES_KEY, {})[key];
  return score && Number.isInteger(score.right) && Number.isInteger(score.asked) ? score : null;
}

export function saveScore(key, score) {
  const scores = read(SCORES_KEY, {});
  delete scores[key];
  scores[key] = { right: score.right, asked: score.asked };
  const keys = Object.keys(scores);
  for (const old of keys.slice(0, Math.max(0, keys.length - MAX_SCORES))) delete scores[old];
  write(SCORES_KEY, scores);
}
