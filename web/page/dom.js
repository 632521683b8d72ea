// The page's few DOM helpers. Nodes are built with createElement and
// textContent, never from HTML strings.

export const $ = (id) => document.getElementById(id);

// Sets a node's text, with each symbol marked ⟦a⟧ in it drawn as a <var>,
// so that the symbol a stands apart from the words around it.
export function setText(node, value) {
  const parts = String(value).split(/⟦(a|b(?:\d+|[a-z])?)⟧/);
  if (parts.length === 1) {
    node.textContent = parts[0];
    return;
  }
  node.replaceChildren();
  parts.forEach((part, i) => {
    if (i % 2 === 0) {
      if (part) node.append(part);
    } else {
      const v = document.createElement("var");
      v.className = "symbol";
      v.textContent = part;
      node.append(v);
    }
  });
}

export function element(tag, attributes, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (name === "text") setText(node, value);
    else if (name === "className") {
      node.className = value;
      // A region that scrolls must be reachable from the keyboard.
      if (value.split(" ").includes("scroll")) node.tabIndex = 0;
    } else node.setAttribute(name, value);
  }
  for (const child of children) {
    if (child !== null && child !== undefined) node.append(child);
  }
  return node;
}

// Links that download what their maker returns, made only when the link is
// about to be followed (pressed, focused, clicked): made for every run, the
// Blob of a 64 MB transcript would hold the page up each time.
const makers = new WeakMap();

function prepareDownload(link) {
  if (link.href.startsWith("blob:")) return;
  const maker = makers.get(link);
  const made = maker && maker.make();
  if (made === null || made === undefined) return;
  link.href = URL.createObjectURL(made instanceof Blob ? made : new Blob([made], { type: maker.type }));
}

function bindDownload(link) {
  link.addEventListener("pointerdown", () => prepareDownload(link));
  link.addEventListener("focus", () => prepareDownload(link));
  link.addEventListener("keydown", (event) => {
    if (event.key === "Enter") prepareDownload(link);
  });
  link.addEventListener("click", (event) => {
    if (link.href.startsWith("blob:")) return;
    event.preventDefault();
    prepareDownload(link);
    if (link.href.startsWith("blob:")) link.click();
  });
}

// Offers what `make()` returns (a Blob, or bytes or text of `type`; null:
// nothing yet) as the file `name`; the previous offer's file is let go.
export function offerDownload(link, name, type, make) {
  if (!makers.has(link)) bindDownload(link);
  if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
  link.href = "#";
  link.download = name;
  makers.set(link, { type, make });
}

// Saves `text` as the file `name` at once, for what is made only when
// asked for (a download that waits for the worker).
export function saveFile(name, type, text) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = element("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  // The browser has begun the download by the time a later task runs.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// A large block (a table of many cells, a list or a text of many lines) is
// laid out only when it comes near the view (the style sheet's .lazy);
// until then its height is estimated from its lines, so that the page
// moves little when it is. Small blocks are laid out as usual.
const LAZY_ITEMS = 400;

// `items`: what laying the block out costs (cells, or lines); `lines` and
// `lineEm`: its lines and their height, for the estimate.
export function lazyWhenLarge(block, items, lines, lineEm) {
  if (items <= LAZY_ITEMS) return block;
  block.classList.add("lazy");
  block.style.containIntrinsicBlockSize = "auto " + (lines * lineEm + 1).toFixed(1) + "em";
  return block;
}

// A table's rows and cells, for lazyWhenLarge. A row costs about as much
// as ten cells: a counterexample's many narrow tables of 100 rows each add
// up to a second.
export function lazyTable(block, table) {
  const rows = table.rows.length;
  const cells = rows ? rows * table.rows[rows - 1].cells.length : 0;
  return lazyWhenLarge(block, Math.max(cells, rows * 10), rows, TABLE_ROW_EM);
}
const TABLE_ROW_EM = 1.9;

// Runs `callback` once the next frame is drawn: what it measures is then
// laid out already, and measuring costs nothing more.
export function afterNextFrame(callback) {
  requestAnimationFrame(() => setTimeout(callback, 0));
}

// Returns a function that is true when called with other values than the
// last time (compared by identity): a panel redraws only then.
export function changeDetector() {
  let last = null;
  return (...values) => {
    if (last && values.length === last.length && values.every((v, i) => v === last[i])) return false;
    last = values;
    return true;
  };
}
