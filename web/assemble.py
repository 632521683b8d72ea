#!/usr/bin/env python3
"""Puts the page together as one self-contained file, so that it works from
any static server and from the folder opened directly (file://): the
module's script with its WebAssembly inside and the worker's bundle, the
styles, the page's bundle and the examples all go into index.html. The
page's ES modules (web/page) are bundled by esbuild.

usage: assemble.py ESBUILD WEB_DIR MODULE_JS EXAMPLES_DIR OUTPUT_HTML
"""
import json
import os
import subprocess
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def bundle(esbuild, entry):
    """The bundle's text. Any warning fails the build, shown as esbuild
    wrote it: a duplicate key or an unreachable branch is a fault no test
    may be left to find."""
    result = subprocess.run(
        [esbuild, entry, "--bundle", "--format=iife", "--target=es2020",
         "--charset=utf8", "--log-level=warning", "--color=false"],
        capture_output=True, text=True)
    sys.stderr.write(result.stderr)
    if result.returncode != 0 or result.stderr.strip():
        sys.exit("esbuild reported the above for " + entry)
    return result.stdout


def main():
    esbuild, web, module, examples, output = sys.argv[1:6]
    page = read(os.path.join(web, "index.html"))
    worker = read(module) + "\n" + bundle(esbuild, os.path.join(web, "page", "worker", "worker.js"))
    names = sorted(n for n in os.listdir(examples) if n.endswith(".txt"))
    example_texts = {n[:-4]: read(os.path.join(examples, n)) for n in names}

    # Inside <script>, "</script" would end the element early; in the
    # strings where it can stand, "<\/" means the same.
    def safe(text):
        return text.replace("</script", "<\\/script")

    parts = {
        "/*STYLE*/": read(os.path.join(web, "style.css")),
        "/*WORKER*/": safe(worker),
        # JSON with every "<" escaped cannot end its element.
        "/*EXAMPLES*/": json.dumps(example_texts).replace("<", "\\u003c"),
        "/*BOOT*/": safe(bundle(esbuild, os.path.join(web, "page", "boot.js"))),
        "/*APP*/": safe(bundle(esbuild, os.path.join(web, "page", "main.js"))),
    }
    for marker, text in parts.items():
        page = page.replace(marker, text)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
