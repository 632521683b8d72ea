// The console program and the inputs the page is compared on, for the
// tests in Node and in Chromium. Paths come from the environment, as CTest
// sets them: FELBONTO_NATIVE (the console program), FELBONTO_PROJECT (the
// project's folder), FELBONTO_MODULE (the WebAssembly module's script) and
// FELBONTO_SITE (the assembled page).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const env = {
  native: process.env.FELBONTO_NATIVE,
  project: process.env.FELBONTO_PROJECT,
  module: process.env.FELBONTO_MODULE,
  site: process.env.FELBONTO_SITE,
};

export function writeTemp(content) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-page-"));
  const file = path.join(dir, "input.txt");
  fs.writeFileSync(file, content);
  return file;
}

// The console program's transcript, warnings and output file for an input.
export function runNative(inputPath) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-"));
  const out = path.join(work, "out");
  let result;
  try {
    result = { console: execFileSync(env.native, [inputPath, out], { stdio: ["ignore", "pipe", "pipe"] }) };
  } catch (error) {
    result = { console: error.stdout, stderr: error.stderr };
  }
  result.output = fs.existsSync(out) ? fs.readFileSync(out) : Buffer.alloc(0);
  fs.rmSync(work, { recursive: true });
  return result;
}

// The console's warning lines for an input: the line each names, 0 for the
// whole input.
export function nativeWarningLines(bytes) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "felbonto-"));
  const input = path.join(work, "in");
  fs.writeFileSync(input, bytes);
  const stderr = execFileSync("sh", ["-c", '"$0" "$1" "$2" 2>&1 >/dev/null </dev/null || true', env.native,
    input, path.join(work, "out")]).toString("latin1");
  fs.rmSync(work, { recursive: true });
  return stderr.split("\n").filter((l) => l.startsWith("Figyelem: ") && !l.includes("tovabbi"))
    .map((l) => { const m = /^Figyelem: (\d+)\. sor: /.exec(l); return m ? Number(m[1]) : 0; });
}

export function nativeVerdict(consoleBytes) {
  const text = consoleBytes.toString("latin1");
  if (text.endsWith("\nnem vesztesegmentes\n\n")) return "lossy";
  if (text.endsWith("\nvesztesegmentes\n\n")) return "lossless";
  return null;
}

// Every example and golden input, by name.
export function inputs() {
  const out = [];
  const examples = path.join(env.project, "examples");
  for (const name of fs.readdirSync(examples).sort()) {
    if (name.endsWith(".txt")) out.push({ name, path: path.join(examples, name) });
  }
  const golden = path.join(env.project, "tests", "golden");
  for (const name of fs.readdirSync(golden).sort()) {
    const file = path.join(golden, name, "input");
    if (fs.existsSync(file)) out.push({ name: "golden/" + name, path: file });
  }
  return out;
}

export function example(name) {
  return fs.readFileSync(path.join(env.project, "examples", name));
}
