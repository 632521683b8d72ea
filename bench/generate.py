#!/usr/bin/env python3
"""Writes the benchmark's input files, deterministically.

usage: generate.py DIR

  print_heavy.txt    30 schemas {K, X_i} with K->X_i: every row pair agrees,
                     about 50 MB of transcript
  compute_heavy.txt  1,500 two-name schemas over 90 attributes, 40
                     dependencies with two-name left sides that almost no row
                     pair agrees on
  compute_base.txt   the same schemas without dependencies, to subtract
  wide.txt           a chain of 12 schemas over 1,200 attributes whose links
                     close one pass at a time
  scale_K.txt        K two-name schemas (K = 250, 500, 1000, 2000) with the
                     40 dependencies of compute_heavy, to show the growth
  rare_5000.txt      5,000 two-name schemas over 200 attributes and 40
                     dependencies: thousands of rows that rarely agree
  agree_60.txt       60 schemas {K, X_i, Y_i} with K->Z and K->X_1: almost
                     every row pair agrees, every pass
"""
import os
import random
import sys


def write(path, schemas, dependencies):
    with open(path, "w", newline="\n") as f:
        for s in schemas:
            f.write(",".join(s) + "\n")
        f.write("\n")
        for left, right in dependencies:
            f.write(",".join(left) + "->" + ",".join(right) + "\n")


def print_heavy():
    schemas = [["K", "X%d" % i] for i in range(1, 31)]
    return schemas, [(["K"], ["X%d" % i]) for i in range(1, 31)]


def two_name_schemas(count, rng, duplicates, attributes=90):
    names = ["A%02d" % i for i in range(attributes)]
    pairs = [(a, b) for i, a in enumerate(names) for b in names[i + 1:]]
    rng.shuffle(pairs)
    schemas = [list(p) for p in pairs[:count - duplicates]]
    # A few repeated schemas give the rare row pairs that agree.
    schemas += [list(schemas[i]) for i in range(duplicates)]
    return schemas, names


def compute_dependencies(rng, names):
    deps = []
    for _ in range(40):
        left = rng.sample(names, 2)
        right = rng.sample([n for n in names if n not in left], 1)
        deps.append((left, right))
    return deps


def agree():
    schemas = [["K", "X%d" % i, "Y%d" % i] for i in range(1, 61)]
    schemas[0].append("Z")
    return schemas, [(["K"], ["Z"]), (["K"], ["X1"])]


def wide():
    names = ["X%04d" % i for i in range(1200)]
    schemas = []
    for i in range(12):
        schemas.append(names[100 * i:100 * i + 101])
    # Each link determines the next one; in reverse order one link closes
    # per pass, so the chase takes many passes.
    deps = [([names[100 * i]], [names[100 * i + 100]]) for i in range(10, -1, -1)]
    return schemas, deps


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "print_heavy.txt"), *print_heavy())
    rng = random.Random(1)
    schemas, names = two_name_schemas(1500, rng, 3)
    deps = compute_dependencies(random.Random(2), names)
    write(os.path.join(out, "compute_heavy.txt"), schemas, deps)
    write(os.path.join(out, "compute_base.txt"), schemas, [])
    write(os.path.join(out, "wide.txt"), *wide())
    for k in (250, 500, 1000, 2000):
        schemas, names = two_name_schemas(k, random.Random(k), 3)
        write(os.path.join(out, "scale_%d.txt" % k), schemas,
              compute_dependencies(random.Random(2), names))
    schemas, names = two_name_schemas(5000, random.Random(5000), 3, 200)
    write(os.path.join(out, "rare_5000.txt"), schemas,
          compute_dependencies(random.Random(2), names))
    write(os.path.join(out, "agree_60.txt"), *agree())


if __name__ == "__main__":
    main()
