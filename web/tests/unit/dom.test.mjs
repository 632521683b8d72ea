// The DOM helpers in Node, on a few lines of stand-in nodes: a symbol in a
// text is drawn apart from its words and nothing else is, an element is
// built from its attributes and the children given, a large block is laid
// out lazily at an estimated height, a download is made only when its link
// is about to be followed, and a panel redraws only on other values.
import assert from "node:assert/strict";
import { resolveObjectURL } from "node:buffer";
import { describe, test } from "node:test";
import {
  changeDetector, element, lazyTable, lazyWhenLarge, offerDownload, setText,
} from "../../page/dom.js";

// Just what dom.js asks of a node.
class StandInNode {
  constructor(tag) {
    this.tagName = tag.toUpperCase();
    this.childNodes = [];
    this.attributes = {};
    this.className = "";
    this.style = {};
    this.listeners = {};
    this.href = "";
    this.classList = { add: (name) => { this.className = (this.className + " " + name).trim(); } };
  }
  get textContent() {
    return this.childNodes.map((c) => (typeof c === "string" ? c : c.textContent)).join("");
  }
  set textContent(value) { this.childNodes = [String(value)]; }
  append(...nodes) { this.childNodes.push(...nodes); }
  replaceChildren() { this.childNodes = []; }
  setAttribute(name, value) { this.attributes[name] = String(value); }
  addEventListener(type, listener) { (this.listeners[type] ||= []).push(listener); }
  fire(type, event = {}) {
    for (const listener of this.listeners[type] || []) listener({ preventDefault() {}, ...event });
  }
  click() { this.fire("click"); }
}
globalThis.document = { createElement: (tag) => new StandInNode(tag) };

// The node's children as text, a symbol as [symbol].
const drawn = (node) => node.childNodes.map((c) => (typeof c === "string" ? c : "[" + c.textContent + "]")).join("");

describe("setText", () => {
  for (const [text, expected] of [
    ["no symbol", "no symbol"],
    ["⟦a⟧ and ⟦b2⟧", "[a] and [b2]"],
    ["⟦b⟧⟦b12⟧, then ⟦bx⟧.", "[b][b12], then [bx]."],
    // Not a symbol of the matrix: left as it is.
    ["⟦c⟧ ⟦b1x⟧ ⟦a", "⟦c⟧ ⟦b1x⟧ ⟦a"],
    [42, "42"],
  ]) {
    test(JSON.stringify(text), () => {
      const node = document.createElement("p");
      node.append("old");
      setText(node, text);
      assert.equal(drawn(node), expected);
      for (const child of node.childNodes.filter((c) => typeof c !== "string")) {
        assert.deepEqual([child.tagName, child.className], ["VAR", "symbol"]);
      }
    });
  }
});

test("element sets its attributes and text, skips absent children, and makes a scrolling block reachable", () => {
  const child = document.createElement("span");
  const node = element("div", { className: "box scroll", "data-kind": "x", text: "⟦a⟧" }, null, child, undefined);
  assert.equal(node.className, "box scroll");
  assert.equal(node.tabIndex, 0);
  assert.deepEqual(node.attributes, { "data-kind": "x" });
  assert.equal(drawn(node), "[a][]");
  assert.equal(element("p", { className: "scrolled" }).tabIndex, undefined);
});

describe("lazy blocks", () => {
  test("a small block is laid out as usual, a large one lazily at its estimated height", () => {
    const small = lazyWhenLarge(document.createElement("pre"), 400, 400, 1.5);
    assert.deepEqual([small.className, small.style], ["", {}]);
    const large = lazyWhenLarge(document.createElement("pre"), 401, 401, 1.5);
    assert.equal(large.className, "lazy");
    assert.equal(large.style.containIntrinsicBlockSize, "auto 602.5em");
  });

  test("a table of many narrow rows counts its rows, a wide one its cells", () => {
    const table = (rows, cells) => ({ rows: Array.from({ length: rows }, () => ({ cells: { length: cells } })) });
    assert.equal(lazyTable(document.createElement("div"), table(41, 2)).className, "lazy");
    assert.equal(lazyTable(document.createElement("div"), table(40, 10)).className, "");
    assert.equal(lazyTable(document.createElement("div"), table(10, 41)).className, "lazy");
    assert.equal(lazyTable(document.createElement("div"), table(0, 0)).className, "");
  });
});

test("a download is made when its link is about to be followed, once, and a new offer lets the old file go", () => {
  const link = document.createElement("a");
  let made = 0;
  offerDownload(link, "first.txt", "text/plain", () => { made += 1; return "text"; });
  assert.equal(made, 0, "nothing is made before the link is used");
  link.fire("pointerdown");
  link.fire("focus");
  link.fire("keydown", { key: "Enter" });
  assert.equal(made, 1);
  assert.ok(link.href.startsWith("blob:"));
  assert.equal(link.download, "first.txt");
  const first = link.href;
  assert.ok(resolveObjectURL(first) !== undefined);
  offerDownload(link, "second.txt", "text/plain", () => null);
  assert.equal(link.href, "#");
  link.click();
  assert.equal(link.href, "#", "nothing to offer yet");
  assert.ok(resolveObjectURL(first) === undefined, "the first file is let go");
});

test("the change detector is true only for other values, compared by identity", () => {
  const changed = changeDetector();
  const state = { a: 1 };
  assert.equal(changed(state, "en"), true);
  assert.equal(changed(state, "en"), false);
  assert.equal(changed({ a: 1 }, "en"), true, "an equal copy is another value");
  assert.equal(changed(state), true, "fewer values");
  assert.equal(changed(state), false);
});
