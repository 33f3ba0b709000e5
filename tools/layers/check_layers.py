#!/usr/bin/env python3
"""Fails when a file includes one of a higher folder.

The folders, lowest first, are LAYERS below. A file of a folder may include its own folder, the
folders below it and platform/; platform/ includes only itself. A test under tests/<folder> follows
the rule of <folder> (tests/platform includes only platform), except that every test may use the
shared fixtures of tests/support. app/, bench/, tools/ and the thread stress tests of tests/tsan sit
on top and are not checked.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

LAYERS = ["platform", "framework", "data", "board", "play", "screens", "shell", "meta", "shop", "ads"]
# The executable sits above every layer: no layer includes it.
RANK = {name: rank for rank, name in enumerate(LAYERS + ["app"])}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
# Shared by the tests of every folder.
SHARED_TEST_FOLDERS = {"support"}


def folder_of(include):
    """The folder an include path names ("tests/board/X.h" is board's), or None for a system or
    third-party header."""
    parts = include.split("/")
    if parts[0] == "tests" and len(parts) > 2:
        parts = parts[1:]
    if len(parts) < 2:
        return None
    return parts[0] if parts[0] in RANK or parts[0] in SHARED_TEST_FOLDERS else None


def check_file(path, shown, own_rank, in_tests):
    problems = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target is None:
                continue
            if target in SHARED_TEST_FOLDERS:
                if not in_tests:
                    problems.append(f"{shown}:{number}: includes the test fixture {match.group(1)}")
                continue
            if RANK[target] > own_rank:
                problems.append(f"{shown}:{number}: includes {match.group(1)}, which lies above "
                                f"{LAYERS[own_rank]}/")
    return problems


def walk(root, top, rank, in_tests):
    problems = []
    base = os.path.join(root, *top)
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                problems += check_file(path, os.path.relpath(path, root), rank, in_tests)
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    problems = []
    for name in LAYERS:  # app/ is not walked: it may include everything
        problems += walk(root, [name], RANK[name], False)
        problems += walk(root, ["tests", name], RANK[name], True)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) reach a higher folder")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
