#!/usr/bin/env python3
"""Fails when an include or a library link points upward through the layers.

The source folders are layers, lowest first; a file may include files of its own layer and of the layers
below it, and a layer's library (its CMakeLists.txt's target_link_libraries) may link the libraries of the
layers below it only. host/ sees sdk/ only. A test folder tests/<layer>/ is held to its layer's rule, the
core (every layer below ui/) includes no Qt, and nothing below extension/ names the extension object.

    layering_test.py <source folder>
"""
import pathlib
import re
import sys

LAYERS = ["sdk", "model", "text", "readers", "iconfont", "codegen", "extension", "ui", "module"]
RANK = {name: rank for rank, name in enumerate(LAYERS)}
ALLOWED = {name: set(LAYERS[: rank + 1]) for name, rank in RANK.items()}
ALLOWED["host"] = {"sdk", "host"}
# Test folders may also use the shared test support.
TEST_SUPPORT = {"support"}

LINK = re.compile(r"target_link_libraries\s*\(([^)]*)\)", re.DOTALL)
LIBRARY = re.compile(r"\bcorvane::(\w+)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)
SOURCES = ("*.h", "*.cpp")


def violations(root):
    found = []
    for folder, allowed in ALLOWED.items():
        for base, extra in ((root / folder, set()), (root / "tests" / folder, TEST_SUPPORT)):
            if not base.is_dir():
                continue
            for path in sorted(p for pattern in SOURCES for p in base.rglob(pattern)):
                text = path.read_text(encoding="utf-8", errors="replace")
                where = path.relative_to(root)
                for header in INCLUDE.findall(text):
                    top = header.split("/")[0] if "/" in header else None
                    if top in ALLOWED and top not in allowed | extra:
                        found.append(f"{where}: includes {header}, above {folder}/")
                    if folder in RANK and RANK[folder] < RANK["ui"] and re.match(r"Q[A-Za-z]*$|Qt", header):
                        found.append(f"{where}: includes {header}; the core has no Qt")
                if folder in RANK and RANK[folder] < RANK["extension"] and "CVantrelExtension" in text:
                    found.append(f"{where}: names CVantrelExtension, above {folder}/")
                if folder == "ui" and not extra and re.search(r"\bCVantrelExtension\s+\w+\s*[;({]|<[\w:]*CVantrelExtension>", text):
                    found.append(f"{where}: a widget constructs the extension object")
    return found


def link_violations(root):
    found = []
    for folder, allowed in ALLOWED.items():
        # A layer's own library, linked by its programs and its tests, counts as the layer.
        for base in (root / folder, root / "tests" / folder):
            lists = base / "CMakeLists.txt"
            if not lists.is_file():
                continue
            text = re.sub(r"#[^\n]*", "", lists.read_text(encoding="utf-8"))
            where = lists.relative_to(root)
            for arguments in LINK.findall(text):
                for library in LIBRARY.findall(arguments):
                    if library not in allowed:
                        found.append(f"{where}: links corvane::{library}, not below {folder}/")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    if not (root / "sdk").is_dir():
        print(f"{root} is not the source folder", file=sys.stderr)
        return 2
    found = violations(root) + link_violations(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
