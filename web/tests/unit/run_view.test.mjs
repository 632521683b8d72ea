// The page's pure modules in Node, on the real WebAssembly module: every
// example and golden input gives the console program's transcript and
// output file byte for byte, each part of a request is found only once the
// one before it is taken, and what the page computes from the records
// (replay, the walk, the idle dependencies, the all-a row, the join) agrees
// with the core's own matrices and verdict.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";
import { env, inputs, nativeVerdict, runNative } from "../support/native.mjs";
import { requestParts, runModule } from "../../page/worker/run_module.js";
import {
  PART_NAMES, allARow, cellIndex, computeWalk, decodeRun, idleDependencies, isStep, joinOfProjections,
  moveCells, nextPosition, previousPosition, record, replayTo, someRowsAgree,
} from "../../page/run_view.js";
import { TEXTS, fill, warningText } from "../../page/texts.js";
import {
  MAX_BOX_BYTES, encodingOf, fromUtf16, inputOf, isUtf16, utf16Order,
} from "../../page/input_bytes.js";
import { MAX_HASH_CHARS, addressInsteadOf, readHash, readRefusal } from "../../page/address.js";
import zlib from "node:zlib";

let module;
before(async () => {
  const createFelbonto = createRequire(import.meta.url)(env.module);
  module = await createFelbonto();
});

function run(text) {
  return decodeRun(runModule(module, Buffer.from(text), "utf-8"));
}

describe("a run's parts", () => {
  test("every example and golden input: the console's transcript and output file, byte for byte", () => {
    for (const input of inputs()) {
      const bytes = fs.readFileSync(input.path);
      const expected = runNative(input.path);
      const parts = runModule(module, bytes, "utf-8");
      assert.deepEqual(Object.keys(parts).sort(), [...PART_NAMES].sort(), input.name);
      if (isUtf16(bytes)) continue;
      assert.ok(Buffer.from(parts.transcript).equals(expected.console), input.name + ": transcript");
      assert.ok(Buffer.from(parts.output).equals(expected.output), input.name + ": output file");
      const verdict = parts.info.lossless ? "lossless" : "lossy";
      assert.equal(verdict, nativeVerdict(expected.console), input.name + ": verdict");
    }
  });

  test("each part is found only once the one before it has been taken", () => {
    // The calls into the core, in order, seen through a stand-in for the
    // module that passes every call on.
    const calls = [];
    const watched = new Proxy(module, {
      get(target, key) {
        const value = target[key];
        if (typeof key !== "string" || !/^_felbonto_(start|run|explain|analyse|fourth|alternatives)$/.test(key)) return value;
        return (...args) => {
          calls.push(key.slice("_felbonto_".length));
          return value(...args);
        };
      },
    });
    for (const [text, explained] of [["A,B\nB,C\n\nB->C\n", true], ["A,B\nA,C\n\nA->>B\n", false]]) {
      calls.length = 0;
      const seen = [];
      const parts = {};
      for (const [name, value] of requestParts(watched, Buffer.from(text), "utf-8")) {
        seen.push([name, calls.join(" ")]);
        parts[name] = value;
      }
      assert.deepEqual(seen, [["verdict", "start"], ["steps", "start run"], ["explanation", "start run explain"],
        ["sheet", "start run explain analyse"], ["fourth", "start run explain analyse fourth"],
        ["alternatives", "start run explain analyse fourth alternatives"]], text);
      // Under both kinds the verdict is the chase's whose steps are shown,
      // and 4NF comes after the sheet; the functional chase is not
      // explained.
      assert.equal(parts.verdict.lossless, parts.steps.info.lossless, text);
      assert.equal(Boolean(parts.explanation), explained, text);
      assert.equal(Boolean(parts.steps.multivalued), !explained, text);
      assert.equal(Boolean(parts.fourth), !explained, text);
      if (parts.fourth) assert.equal(parts.fourth.fourthNf.length, 3, text);
    }
  });

  test("progress reaches the module's owner, not a message of the core's own", async () => {
    const seen = [];
    const createFelbonto = createRequire(import.meta.url)(env.module);
    const own = await createFelbonto({ onProgress: (records, pass) => seen.push([records, pass]),
      progressEvery: 1 });
    runModule(own, Buffer.from("A,B\nB,C\n\nB->C\n"), "utf-8");
    // Two steps and two pass ends: one report each.
    assert.deepEqual(seen, [[1, 1], [2, 1], [3, 2], [4, 2]]);
  });
});

describe("replay", () => {
  test("replaying every record gives the final matrix; stepping back gives the start", () => {
    for (const input of inputs()) {
      const r = decodeRun(runModule(module, fs.readFileSync(input.path), "utf-8"));
      if (!r.complete || r.info.recordsCut) continue;
      const cells = replayTo(r, r.recordCount);
      assert.deepEqual(cells, r.final, input.name);
      assert.equal(allARow(r, cells) > 0 || r.k === 0, r.info.lossless, input.name + ": all-a row");
      if (r.info.lossless && r.k) assert.equal(allARow(r, cells), r.info.zeroRow, input.name);
      moveCells(r, cells, r.recordCount, 0);
      assert.deepEqual(cells, r.start, input.name + ": back to the start");
    }
  });

  test("the first all-a position is where a row first holds only a", () => {
    const r = run(fs.readFileSync(env.project + "/examples/five_schemas.txt", "utf8"));
    const first = r.info.firstAllA;
    assert.ok(first > 0);
    assert.equal(allARow(r, replayTo(r, first - 1)), 0);
    assert.ok(allARow(r, replayTo(r, first)) > 0);
  });
});

describe("the walk", () => {
  test("changes only: the start, each step that changed a cell and each pass end", () => {
    const r = run(fs.readFileSync(env.project + "/examples/five_schemas.txt", "utf8"));
    assert.equal(computeWalk(r, false), null);
    const walk = computeWalk(r, true);
    assert.equal(walk[0], 0);
    for (const p of walk.slice(1)) {
      const rec = record(r, p - 1);
      assert.ok(!isStep(r, rec) || rec.changedCount > 0, "position " + p);
    }
    assert.ok(walk.length > 1 && walk.length < r.recordCount + 1);
    let p = 0;
    const visited = [0];
    while (p < r.recordCount) visited.push(p = nextPosition(r, walk, p));
    assert.deepEqual(visited, walk);
    assert.equal(previousPosition(walk, walk[2]), walk[1]);
    assert.equal(nextPosition(r, null, 3), 4);
    assert.equal(previousPosition(null, 0), 0);
  });

  test("a pass end names the dependencies that found no agreeing rows", () => {
    const r = run("A,B\nB,C\n\nA->C\nB->C\n");
    const end = r.recordCount;
    assert.deepEqual(idleDependencies(r, end, record(r, end - 1).pass), [0]);
  });
});

describe("the counterexample", () => {
  test("the join of the projections has the all-a tuple, which r lacks", () => {
    const r = run("A,B\nB,C\nA,D\n\nA->D\n");
    assert.equal(r.info.lossless, false);
    const join = joinOfProjections(r, r.final, 200);
    const allA = join.find((t) => t.values.every((v) => v === 0));
    assert.ok(allA && !allA.inRelation);
    for (let row = 1; row <= r.k; ++row) {
      const values = Array.from({ length: r.n }, (_, c) => r.final[cellIndex(r.n, row, c + 1)]);
      assert.ok(join.some((t) => t.inRelation && t.values.join() === values.join()), "row " + row);
    }
    assert.equal(joinOfProjections(r, r.final, 1), null);
  });

  test("r satisfies every dependency; one over an unknown name is left out", () => {
    const r = run("A,B\nB,C\nA,D\n\nA->D\nZ->A\n");
    assert.equal(someRowsAgree(r, r.final, r.info.dependencies[0]), true);
    assert.equal(someRowsAgree(r, r.final, r.info.dependencies[1]), null);
  });
});

describe("texts", () => {
  test("every warning kind the library names has a text in both languages", () => {
    const kinds = run("A\n").info.warningKinds;
    assert.ok(kinds.length >= 18);
    for (const lang of Object.keys(TEXTS)) {
      for (const kind of kinds) assert.ok(TEXTS[lang].warning[kind], lang + ": " + kind);
    }
  });

  test("both languages have the same keys", () => {
    assert.deepEqual(Object.keys(TEXTS.hu).sort(), Object.keys(TEXTS.en).sort());
  });

  test("no language writes a key twice (the later one would silently win)", () => {
    const source = fs.readFileSync(new URL("../../page/texts.js", import.meta.url), "utf8");
    for (const [, lang, body] of source.matchAll(/^ {2}(\w+): \{\n([\s\S]*?)^ {2}\},?$/gm)) {
      const keys = [...body.matchAll(/^ {4}(?:(\w+)|"([\w-]+)"):/gm)].map((m) => m[1] || m[2]);
      const twice = keys.filter((key, i) => keys.indexOf(key) !== i);
      assert.deepEqual(twice, [], lang);
      assert.equal(keys.length, Object.keys(TEXTS[lang]).length, lang + ": every key is read");
    }
  });

  test("placeholders are filled in one pass; a value is never read as a template", () => {
    assert.equal(fill("{a} and {b}", { a: "{b}", b: "x" }), "{b} and x");
    assert.equal(warningText("en", { kind: "no_such_kind" }), "no_such_kind");
  });
});

describe("the input's bytes", () => {
  test("UTF-8, windows-1250 and UTF-16 are told apart, and examples are recognised", () => {
    const examples = { two: "A,B\n" };
    assert.equal(inputOf(Buffer.from("A,B\n"), examples).example, "two");
    assert.equal(inputOf(Buffer.from("N\xe9v\n", "latin1"), {}).shown, "Név\n");
    const utf16 = inputOf(Buffer.from("\xff\xfeA\0", "latin1"), {});
    assert.equal(utf16.utf16, true);
    assert.equal(utf16.shown, "");
    // Without a mark, as iconv writes it: told apart too, and converted.
    for (const [bytes, order] of [[Buffer.from("A,B\n", "utf16le"), "utf-16le"],
      [Buffer.from("\0A\0,\0B", "latin1"), "utf-16be"], [Buffer.from("A,B\n"), null]]) {
      assert.equal(utf16Order(bytes), order, JSON.stringify([...bytes]));
    }
    assert.equal(Buffer.from(fromUtf16(Buffer.from("A,B\n", "utf16le"))).toString(), "A,B\n");
    const parts = runModule(module, Buffer.from("A,B\nB,C\n\nB->C\n", "utf16le"), "utf-8");
    assert.equal(parts.info.status, "utf16_input");
  });
});

describe("the encoding", () => {
  test("decided on the whole file: a letter cut by a block's edge, a Latin-2 letter late", () => {
    const cut = Buffer.concat([Buffer.alloc(MAX_BOX_BYTES + 3, "A"), Buffer.from("ő\n")]);
    assert.equal(encodingOf(cut), "utf-8");
    const late = Buffer.concat([Buffer.alloc(300000, "A"), Buffer.from("K\xf5d\n", "latin1")]);
    assert.equal(encodingOf(late), "windows-1250");
    assert.equal(inputOf(late, {}).encoding, "windows-1250");
  });

  test("a large file's preview ends where a letter begins", () => {
    const bytes = Buffer.concat([Buffer.alloc(32 * 1024 - 1, "A"), Buffer.from("ő"), Buffer.alloc(300000, "B")]);
    const input = inputOf(bytes, {});
    assert.ok(input.large);
    assert.ok(!input.shown.includes("\ufffd"));
  });
});

describe("the address", () => {
  const z = (bytes) => "#z=" + zlib.deflateRawSync(bytes).toString("base64url");

  test("a link of this page gives its bytes; other fragments are no link", async () => {
    assert.deepEqual(Buffer.from((await readHash(z(Buffer.from("A,B\n")), 100)).bytes), Buffer.from("A,B\n"));
    assert.deepEqual(Buffer.from((await readHash("#i=QSxC", 100)).bytes), Buffer.from("A,B"));
    assert.equal(await readHash("", 100), null);
    assert.equal(await readHash("#section", 100), null);
  });

  test("a link that cannot be read says what is wrong with it", async () => {
    const whole = z(Buffer.from("A,B\nB,C\n\nB->C\n".repeat(50)));
    for (const [hash, error] of [
      ["#i=", "empty"], ["#z=", "empty"], ["#i=QQ&z=QQ", "both"], ["#z=QQ#i=QQ", "both"],
      [whole.slice(0, whole.length - 8), "damaged"], ["#z=" + "A".repeat(41), "damaged"], ["#i=Q", "damaged"],
      [z(Buffer.alloc(2000, "A")), "tooLarge"], ["#i=" + Buffer.alloc(200, "A").toString("base64url"), "tooLarge"],
      ["#z=" + "A".repeat(MAX_HASH_CHARS), "tooLong"],
    ]) {
      assert.deepEqual(await readHash(hash, 100), { error }, hash.slice(0, 40));
    }
  });

  test("an address too long for any link of this page gives way to the page's own, which names the refusal", async () => {
    const long = "A".repeat(MAX_HASH_CHARS);
    for (const [hash, instead] of [
      ["#z=" + long.slice(3), ""],
      ["#z=" + long, "/p/index.html?refused=tooLong"],
      ["#i=QQ&z=" + long, "/p/index.html?refused=both"],
      ["#section" + long, "/p/index.html"],
    ]) {
      const away = addressInsteadOf(hash, "/p/index.html");
      assert.equal(away, instead, hash.slice(0, 12));
      // The fresh page says what the old one would have said.
      if (away.includes("?")) assert.deepEqual(readRefusal(away.slice(away.indexOf("?"))), await readHash(hash, 100));
    }
    for (const search of ["", "?refused=damaged", "?refused=tooLong&x", "?x=1"]) assert.equal(readRefusal(search), null);
  });
});
