#!/usr/bin/env python3
"""Puts the page together as one self-contained file, so that it works from
any static server and from the folder opened directly (file://): the
module's script with its WebAssembly inside, the worker, the styles, the
texts and the examples all go into index.html.

usage: assemble.py WEB_DIR MODULE_JS EXAMPLES_DIR OUTPUT_HTML
"""
import json
import os
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    web, module, examples, output = sys.argv[1:5]
    page = read(os.path.join(web, "index.html"))
    worker = read(module) + "\n" + read(os.path.join(web, "worker.js"))
    names = sorted(n for n in os.listdir(examples) if n.endswith(".txt"))
    example_texts = {n[:-4]: read(os.path.join(examples, n)) for n in names}
    # Inside <script>, "</script" would end the element early; in the
    # strings where it can stand, "<\/" means the same.
    def safe(text):
        return text.replace("</script", "<\\/script")

    parts = {
        "/*STYLE*/": read(os.path.join(web, "style.css")),
        "/*WORKER*/": safe(worker),
        "/*TEXTS*/": read(os.path.join(web, "texts.js")),
        "/*EXAMPLES*/": "const EXAMPLES = " +
                        safe(json.dumps(example_texts)) + ";",
        "/*APP*/": safe(read(os.path.join(web, "solution.js")) + "\n" +
                        read(os.path.join(web, "app.js"))),
    }
    for marker, text in parts.items():
        page = page.replace(marker, text)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
