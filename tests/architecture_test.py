#!/usr/bin/env python3
"""doc/architecture.md is where a newcomer finds each file: every path it
names in backticks exists, and every source file of the library and the page
is named there. Run from anywhere: python3 tests/architecture_test.py ROOT"""
import os
import re
import sys

# The source files a newcomer looks for: the library and the page.
SOURCE_DIRS = ["src", "web/page"]
SOURCE_SUFFIXES = (".h", ".cpp", ".js", ".json")
WEB_FILES = ["web/CMakeLists.txt", "web/bindings.cpp", "web/assemble.py", "web/index.html", "web/style.css"]


def named_paths(text):
    # A path is a backticked word with a slash and no blank.
    return {m for m in re.findall(r"`([^`\s]+)`", text) if "/" in m and not m.startswith("-")}


def source_files(root):
    found = list(WEB_FILES)
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith(SOURCE_SUFFIXES):
                    found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    with open(os.path.join(root, "doc", "architecture.md"), encoding="utf-8") as f:
        named = named_paths(f.read())
    problems = [f"named but missing: {p}" for p in sorted(named) if not os.path.exists(os.path.join(root, p))]
    problems += [f"not named: {p}" for p in source_files(root) if p not in named]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
