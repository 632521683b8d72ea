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
      if (value === "scroll") node.tabIndex = 0;
    } else node.setAttribute(name, value);
  }
  for (const child of children) {
    if (child !== null && child !== undefined) node.append(child);
  }
  return node;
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
