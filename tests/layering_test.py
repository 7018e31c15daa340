#!/usr/bin/env python3
"""Fails when an include or a library link points upward through the layers.

The source folders are layers, lowest first; a file may include files of its own layer and of the layers
below it, and a layer's library (its CMakeLists.txt's target_link_libraries) may link the libraries of the
layers below it only. host/ sees sdk/ only. A test folder tests/<layer>/ is held to its layer's rule, the
core (every layer below ui/) includes no Qt, and nothing below extension/ names the extension object.
The host's rooms are layers of their own, over the common floor: a room includes its own files and the
rooms below it, never a room beside or above it, so that the rooms have no include loop.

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

# The host's rooms by rank; a room may include the rooms of a lower rank.
HOST_ROOMS = {"common": 0, "menu": 1, "publish": 2, "drawing": 2, "check": 3, "serve": 3, "cli": 4}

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


def room_violations(root):
    found = []
    for base in (root / "host", root / "tests" / "host"):
        if not base.is_dir():
            continue
        for path in sorted(p for pattern in SOURCES for p in base.rglob(pattern)):
            where = path.relative_to(root)
            room = path.relative_to(base).parts[0]
            if room not in HOST_ROOMS:
                if base.name == "host" and base.parent == root and path.suffix in (".h", ".cpp"):
                    found.append(f"{where}: stands in no room of host/")
                continue
            for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                parts = header.split("/")
                if len(parts) < 3 or parts[0] != "host":
                    continue
                if parts[1] not in HOST_ROOMS:
                    found.append(f"{where}: includes {header}, which stands in no room of host/")
                elif parts[1] != room and HOST_ROOMS[parts[1]] >= HOST_ROOMS[room]:
                    found.append(f"{where}: includes {header}, beside or above host/{room}/")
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
    found = violations(root) + room_violations(root) + link_violations(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
