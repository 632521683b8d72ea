#!/usr/bin/env python3
"""The page's build fails on any esbuild warning: a module with a key
written twice in one object does not bundle, a clean one does.

usage: assemble_test.py ESBUILD WEB_DIR
"""
import os
import sys
import tempfile

esbuild, web = sys.argv[1:3]
# Importing the build script must leave nothing in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, web)
import assemble  # noqa: E402


def bundles(source):
    with tempfile.TemporaryDirectory() as folder:
        entry = os.path.join(folder, "main.js")
        with open(entry, "w", encoding="utf-8") as f:
            f.write(source)
        try:
            assemble.bundle(esbuild, entry)
            return True
        except SystemExit:
            return False


clean = 'export const TEXTS = { hu: { yes: "Igen", present: "van" } };\n'
planted = 'export const TEXTS = { hu: { yes: "van", no: "nincs", yes: "Igen" } };\n'
if not bundles(clean):
    sys.exit("a clean module did not bundle")
if bundles(planted):
    sys.exit("a duplicate key bundled without failing the build")
print("ok")
