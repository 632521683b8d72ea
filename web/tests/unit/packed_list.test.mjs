// The packed lists the worker sends: what goes in comes out, item by item,
// whatever the names hold, and the buffers found are the ones to hand over.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { PackedList, packList, packedBuffers, unpackLists } from "../../page/packed_list.js";

describe("packed lists", () => {
  test("items come back as they went in, past the first buffer's size", () => {
    const items = [
      { left: ["Név", "Ár"], right: ["\u{1F600}"] },
      { left: [], right: ["x".repeat(5000)] },
      ...Array.from({ length: 3000 }, (_, i) => ({ position: i, lost: [i % 7], rounds: [] })),
    ];
    const list = new PackedList(packList(items));
    assert.equal(list.length, items.length);
    assert.deepEqual(list.at(0), items[0]);
    assert.deepEqual(list.at(1), items[1]);
    assert.deepEqual(list.at(-1), items[items.length - 1]);
    assert.equal(list.at(items.length), undefined);
    assert.deepEqual(list.slice(), items);
    assert.deepEqual(list.slice(2, 4), items.slice(2, 4));
    assert.deepEqual(list.slice(items.length - 1, items.length + 5), items.slice(-1));
    assert.deepEqual(new PackedList(packList([])).slice(), []);
  });

  test("a message's packed lists are found for handing over and read back in place", () => {
    const message = { type: "sheet", sheet: { preservation: { dependencies: packList([{ a: 1 }]) }, names: ["A"] } };
    assert.equal(packedBuffers(message).length, 2);
    unpackLists(message);
    assert.ok(message.sheet.preservation.dependencies instanceof PackedList);
    assert.deepEqual(message.sheet.preservation.dependencies.at(0), { a: 1 });
    assert.deepEqual(message.sheet.names, ["A"]);
  });
});
