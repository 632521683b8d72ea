// The worker protocol's rules on the page's side, with a stand-in worker:
// only the latest request's messages reach the page, a busy worker is
// replaced rather than waited for, Stop ends a run for good, requests sent
// before the module is ready wait for it, and long arrays sent in pieces
// are put back whole.
import assert from "node:assert/strict";
import { beforeEach, describe, test } from "node:test";
import { createRunClient } from "../../page/run_client.js";

// Every worker made, in order; each keeps what was posted to it.
let workers = [];
class FakeWorker {
  constructor() {
    this.posted = [];
    this.terminated = false;
    workers.push(this);
  }
  postMessage(message) { this.posted.push(message); }
  terminate() { this.terminated = true; }
  // A message from the worker's side.
  send(data) { this.onmessage({ data }); }
}

// The handlers record every call as [name, ...arguments].
function recording() {
  const calls = [];
  const handler = (name) => (...args) => calls.push([name, ...args]);
  const handlers = {};
  for (const name of ["ready", "loadFailed", "verdict", "progress", "result", "explanation", "sheet", "alternatives",
    "failed"]) {
    handlers[name] = handler(name);
  }
  return { calls, handlers };
}

beforeEach(() => {
  workers = [];
  globalThis.Worker = FakeWorker;
});

const bytes = (text) => new TextEncoder().encode(text);

describe("the run client", () => {
  test("a request sent before the module is ready waits for it", () => {
    const { calls, handlers } = recording();
    const client = createRunClient("", handlers);
    const id = client.run(bytes("A\n"), "utf-8");
    assert.equal(workers[0].posted.length, 0);
    workers[0].send({ type: "ready", milliseconds: 5 });
    assert.deepEqual(workers[0].posted.map((m) => m.id), [id]);
    assert.deepEqual(calls, [["ready", 5]]);
  });

  test("a second request replaces a busy worker, and the first one's replies are dropped", () => {
    const { calls, handlers } = recording();
    const client = createRunClient("", handlers);
    workers[0].send({ type: "ready", milliseconds: 1 });
    const first = client.run(bytes("long\n"), "utf-8");
    const second = client.run(bytes("short\n"), "utf-8");
    assert.ok(workers[0].terminated, "the busy worker is ended, not waited for");
    workers[1].send({ type: "ready", milliseconds: 1 });
    assert.deepEqual(workers[1].posted.map((m) => m.id), [second]);
    // Whatever the ended worker still had queued, and a stale id on the new one.
    workers[0].send({ type: "result", id: first, parts: {} });
    workers[1].send({ type: "result", id: first, parts: {} });
    workers[1].send({ type: "result", id: second, parts: { info: 1 }, key: "k" });
    workers[1].send({ type: "sheet", id: second, sheet: null });
    assert.deepEqual(calls.filter(([name]) => name === "result" || name === "sheet"),
      [["result", second, { info: 1 }, { key: "k", cells: undefined }], ["sheet", second, null]]);
  });

  test("after Stop nothing more arrives for the stopped run", () => {
    const { calls, handlers } = recording();
    const client = createRunClient("", handlers);
    workers[0].send({ type: "ready", milliseconds: 1 });
    const id = client.run(bytes("A\n"), "utf-8");
    client.stop();
    assert.ok(workers[0].terminated);
    for (const w of workers) {
      w.send({ type: "verdict", id, verdict: {} });
      w.send({ type: "result", id, parts: {} });
    }
    assert.deepEqual(calls.map(([name]) => name), ["ready"]);
  });

  test("a worker that finished takes the next request", () => {
    const { handlers } = recording();
    const client = createRunClient("", handlers);
    workers[0].send({ type: "ready", milliseconds: 1 });
    const id = client.run(bytes("A\n"), "utf-8");
    workers[0].send({ type: "sheet", id, sheet: null });
    workers[0].send({ type: "alternatives", id, alternatives: null });
    client.run(bytes("B\n"), "utf-8");
    assert.equal(workers.length, 1);
    assert.equal(workers[0].posted.length, 2);
  });

  test("long arrays sent ahead in pieces are put back in order", () => {
    const { calls, handlers } = recording();
    const client = createRunClient("", handlers);
    workers[0].send({ type: "ready", milliseconds: 1 });
    const id = client.run(bytes("A\n"), "utf-8");
    workers[0].send({ type: "piece", id, path: ["sheet", "resolved"], items: [1, 2] });
    workers[0].send({ type: "piece", id, path: ["sheet", "resolved"], items: [3] });
    workers[0].send({ type: "sheet", id, sheet: { resolved: [], other: true }, pieces: [["sheet", "resolved"]] });
    assert.deepEqual(calls.at(-1), ["sheet", id, { resolved: [1, 2, 3], other: true }]);
  });
});
