// The page's side of the worker that runs the core.
//
// Messages from the page to the worker:
//   { id, bytes, encoding }   run the input `bytes` (a Uint8Array, handed
//                             over); names in the result are decoded with
//                             `encoding`, as the box shows them. `id` grows
//                             with every request.
// Messages from the worker to the page:
//   { type: "ready", milliseconds }          the module is instantiated,
//                                            in `milliseconds` from the
//                                            worker's start; requests sent
//                                            before wait.
//   { type: "load-failed", message }         the module could not load.
//   { type: "verdict", id, verdict, milliseconds }
//                                            the verdict alone, by the fast
//                                            chase, before the steps:
//                                            { status, lossless, zeroRow,
//                                            schemas, dependencies }.
//   { type: "progress", id, records, pass }  records seen so far in a run.
//   { type: "result", id, parts, key, cells, milliseconds }
//                                            the run's parts by name (see
//                                            run_view.js), buffers handed
//                                            over; the info part has no
//                                            derivation or repair yet, and
//                                            the sheet part is null. `key`
//                                            names the input for the
//                                            scores kept (keep.js); `cells`
//                                            is a copy of the start part
//                                            for the stepper to change.
//   { type: "explanation", id, explanation } then why the verdict holds:
//                                            fields of the info part
//                                            (derivation, repair), or null.
//   { type: "sheet", id, sheet }             the sheet part (or null).
//   { type: "alternatives", id, alternatives }
//                                            last, the instances and
//                                            alternatives (or null): the
//                                            request is done.
//   { type: "piece", id, path, items }       part of a long array of the
//                                            next message, at `path` (keys
//                                            from the message down); that
//                                            message lists the paths of its
//                                            arrays sent so in `pieces`,
//                                            and holds [] there.
//   { type: "judgement", id, ticket, judgement }
//                                            a student's answer judged
//                                            (the page's { type: "judge",
//                                            id, ticket, task, answer }).
//   { type: "implication", id, ticket, implication }
//                                            whether a dependency follows
//                                            (the page's { type: "implies",
//                                            id, ticket, dependency }).
//   { type: "equivalence", id, ticket, equivalence }
//                                            typed dependencies compared
//                                            with the input's (the page's
//                                            { type: "equivalence", id,
//                                            ticket, typed }).
//   { type: "closure", id, ticket, closure } X+ under both kinds and the
//                                            dependency basis of X (the
//                                            page's { type: "closure", id,
//                                            ticket, columns }).
//   { type: "made", ticket, text }           what the generator made (the
//                                            page's { type: "make", ticket,
//                                            job, options }): job
//                                            "exercise" (options { seed,
//                                            level, target }) or "set"
//                                            (options { seed, level,
//                                            target, count, format,
//                                            language }); "" when it could
//                                            not be made.
//   { type: "failed", id, message }          the run aborted (memory
//                                            exhausted); the worker loads
//                                            a fresh module.
// The per-dependency lists (the info part's dependencies, the sheet's
// preservation list) arrive packed and reach the handlers as PackedLists
// (packed_list.js); the sheet's resolved dependencies arrive as typed
// arrays.
// A worker script that does not start at all shows as an "error" event on
// the worker: reported like load-failed.
//
// One worker runs one request at a time and cannot be interrupted: a run
// that is no longer wanted (stopped, or followed by another request) ends
// with its worker, and a fresh one takes the next request. Only the latest
// request's messages reach the page.
//
// The generator's work is about no run's input, so it carries no request
// id: its reply is matched by its ticket alone and reaches the page
// whatever runs meanwhile. A worker ended for a newer request takes the
// jobs not yet answered with it: they are sent again to the fresh one.

import { unpackLists } from "./packed_list.js";

// The pieces of the next message's long arrays, gathered by path until
// the message itself arrives.
function createPieces() {
  let byPath = new Map();
  return {
    add({ path, items }) {
      const key = path.join("\u0000");
      if (!byPath.has(key)) byPath.set(key, []);
      byPath.get(key).push(items);
    },
    // Puts the pieces back where they belong in `message`.
    assemble(message) {
      for (const path of message.pieces) {
        const parent = path.slice(0, -1).reduce((at, key) => at[key], message);
        parent[path[path.length - 1]] = [].concat(...(byPath.get(path.join("\u0000")) || []));
      }
      byPath = new Map();
    },
    clear() { byPath = new Map(); },
  };
}

// The generator's jobs not yet answered, by ticket: each sent to the
// worker when it is ready, and again to a fresh one.
function createJobs(handlers) {
  const waiting = new Map();
  return {
    // Sends the job now when `worker` is given (a ready one), otherwise
    // once one is ready.
    add(ticket, job, options, worker) {
      const message = { type: "make", ticket, job, options };
      waiting.set(ticket, message);
      if (worker) worker.postMessage(message);
      return ticket;
    },
    sendAll(worker) { for (const message of waiting.values()) worker.postMessage(message); },
    // Hands a reply to the page once, if it is still awaited.
    answer({ ticket, text }) {
      if (waiting.delete(ticket)) handlers.made(ticket, text);
    },
  };
}

// Hands a reply of the latest request, whole, to its handler.
function deliver(handlers, message) {
  if (message.type === "verdict") {
    if (handlers.verdict) handlers.verdict(message.id, message.verdict);
  } else if (message.type === "progress") {
    handlers.progress(message.id, message.records, message.pass);
  } else if (message.type === "result") {
    handlers.result(message.id, message.parts, { key: message.key, cells: message.cells });
  } else if (message.type === "explanation") {
    handlers.explanation(message.id, message.explanation);
  } else if (message.type === "sheet") {
    handlers.sheet(message.id, message.sheet);
  } else if (message.type === "alternatives") {
    handlers.alternatives(message.id, message.alternatives);
  } else if (message.type === "equivalence") {
    handlers.equivalence(message.id, message.ticket, message.equivalence);
  } else if (message.type === "judgement") {
    handlers.judgement(message.id, message.ticket, message.judgement);
  } else if (message.type === "implication") {
    handlers.implication(message.id, message.ticket, message.implication);
  } else if (message.type === "closure") {
    handlers.closure(message.id, message.ticket, message.closure);
  } else if (message.type === "failed") {
    handlers.failed(message.id, message.message);
  }
}

// `handlers`: ready(milliseconds), loadFailed(message), verdict(id, verdict),
// progress(id, records, pass), result(id, parts, { key, cells }),
// explanation(id, explanation), sheet(id, sheet), alternatives(id,
// alternatives), equivalence(id, ticket, equivalence), failed(id, message),
// judgement(id, ticket, judgement), implication(id, ticket, implication),
// closure(id, ticket, closure), made(ticket, text).
export function createRunClient(workerSource, handlers) {
  const url = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
  let worker = null;
  let ready = false;
  let busy = false;
  let latest = 0;
  let queued = null;
  let ticket = 0;
  const jobs = createJobs(handlers);
  const pieces = createPieces();

  function post(request) {
    busy = true;
    worker.postMessage(request, [request.bytes.buffer]);
  }

  // A question about the latest run's input, answered by ticket.
  function ask(question) {
    ticket += 1;
    worker.postMessage({ ...question, id: latest, ticket });
    return ticket;
  }

  function onMessage(message) {
    if (message.type === "ready") {
      ready = true;
      handlers.ready(message.milliseconds);
      if (queued) post(queued);
      queued = null;
      jobs.sendAll(worker);
      return;
    }
    if (message.type === "made") return jobs.answer(message);
    if (message.type === "load-failed") return handlers.loadFailed(message.message);
    // The reply to an earlier request: its input is no longer the one run.
    if (message.id !== latest) return;
    if (message.type === "piece") {
      pieces.add(message);
      return;
    }
    if (message.pieces) pieces.assemble(message);
    unpackLists(message);
    // The request is done with its last reply, or its failure.
    if (message.type === "alternatives" || message.type === "failed") busy = false;
    deliver(handlers, message);
  }

  function start() {
    worker = new Worker(url);
    ready = false;
    busy = false;
    pieces.clear();
    worker.onmessage = (event) => onMessage(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      handlers.loadFailed(event.message || "worker error");
    };
  }

  function restart() {
    worker.terminate();
    start();
  }

  start();
  return {
    // Runs a copy of `bytes`; returns the request's id.
    run(bytes, encoding) {
      latest += 1;
      const request = { id: latest, bytes: bytes.slice(), encoding };
      if (busy) restart();
      if (ready) post(request);
      else queued = request;
      return latest;
    },
    // Questions about the latest run's input, each returning its ticket: a
    // student's answer judged (design.js), whether a dependency follows
    // (fourth.js's readDependency), whether typed dependencies (a cover
    // answer) are equivalent to its own, and X+ under both kinds with the
    // dependency basis of X (columns, an Int32Array). The answers arrive as
    // judgement, implication, equivalence and closure(id, ticket, answer).
    judge(task, answer) { return ask({ type: "judge", task, answer }); },
    implies(dependency) { return ask({ type: "implies", dependency }); },
    compare(typed) { return ask({ type: "equivalence", typed }); },
    closure(columns) { return ask({ type: "closure", columns }); },
    // The generator makes `job` ("exercise" or "set") with `options`: the
    // text arrives as made(ticket, text), after a newer run too. A ticket.
    make(job, options) { return jobs.add(++ticket, job, options, ready ? worker : null); },
    // Ends the latest run at once; nothing more arrives for it. Returns
    // the id that now stands for "no run".
    stop() {
      latest += 1;
      queued = null;
      restart();
      return latest;
    },
  };
}
