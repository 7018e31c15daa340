#!/usr/bin/env python3
"""Compares two builds of the module on random menus: markup, style sheet and saved project bytes.

Each random configuration (every member and option that `NEW_HOST settings` lists, among them corners,
colours, fonts and font styles, icon fonts, inline icons, item trees with icons, links and targets) is given
to both hosts with --project-json; their html, css and save outputs must be byte for byte the same. A refactoring that keeps every output runs it before landing:

    compare_hosts.py OLD_HOST NEW_HOST [--count N] [--seed S] [--in-range] [--font-library DIR] [--font-awesome DIR]

--in-range keeps the index fields, sizes and durations inside the ranges a host that checks its menu
description accepts; without it they also take values outside them, as damaged projects hold.

Exit status 0 when every output matched, 1 on a mismatch (the first ones are listed), 2 on bad use.
"""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

FONT_NAMES = ["Arial", "Times New Roman", "Verdana", "", "Comic Sans MS", "Ünïcode Sans", "a\"b"]
ICON_FONTS = ["Font Awesome", "FontAwesome", "Material Icons", "Material icons", "Material Design Icons",
              "Glyphicons Halflings", "No Such Font", ""]
FA_ICONS = ["envelope", "facebook", "instagram", "twitter", "youtube", "glass", "home", "arrow-right",
            "GLASS", "no-such-icon", "500px", "arrow right"]
MATERIAL_ICONS = ["home", "access alarm", "3d rotation", "arrow forward", "ac unit", "unknown icon",
                  "HOME", "a.b c"]
MAP_ICONS = ["3d rotation", "3d Rotation", "Ac Unit", "Access Alarm", "q", "|", "alarm", "3D ROTATION"]
WIDTHS = ["4.8", "3.25", "", "abc", " 4,8", "1e1", "0.005", "-2", "10", "0x1p2", "7.2000003"]
Z_INDEXES = ["999", "", "-5", "12abc", " 42", "2147483648", "x"]
URLS = ["", "./index.html", "https://example.com/?a=1&b=2", "mailto:me@example.com",
        "file:///srv/pics/logo.png", "file://C:\\docs\\a b\\report.pdf", "file://readme",
        "file:///tmp/notes.TXT", "./a.html?q=\"x\"", "smartlink://1"]
TARGETS = ["", "_blank", "_self", "\"top\"", "frame1"]
TEXTS = ["Email", "Home", "", "<b>A & B</b>", "Say \"hi\"", "Größe", "with space", "Ω"]


def colour(rng):
    value = rng.choice([0, 0xFFFFFF, 0xC8C8C8, rng.randrange(0x1000000), rng.randrange(0x100000000)])
    if value > 0xFFFFFF or rng.random() < 0.3:
        return value
    return "#%02X%02X%02X" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def items(rng, depth, icons):
    result = []
    for _ in range(rng.choice([0, 1, 2, 3, 5, 5, 8]) if depth == 0 else rng.choice([0, 0, 1, 2])):
        item = {
            "text": rng.choice(TEXTS),
            "url": rng.choice(URLS),
            "target": rng.choice(TARGETS),
            "icon": rng.choice(icons + [""]),
            "textCopy": rng.choice(["", "copy"]),
            "color": colour(rng),
        }
        if depth < 2 and rng.random() < 0.3:
            item["children"] = items(rng, depth + 1, icons)
        result.append(item)
    return result


# Values that have found faults before, by member; a member without a pool (a new option, say) takes values
# made from its row's encoding, range and fallback.
POOLS = {
    "objectId": lambda rng, in_range: rng.randrange(-5, 100),
    "fontName": lambda rng, in_range: rng.choice(FONT_NAMES),
    "fontSize": lambda rng, in_range: rng.choice([1, 6, 7, 8, 10, 12, 14, 17, 24, 33, 72, 96] +
                                                 ([] if in_range else [-3, 0, 97, 200])),
    "widthBasis": lambda rng, in_range: rng.choice(WIDTHS),
    "duration": lambda rng, in_range: rng.choice([0, 1, 199, 200, 201, 1000] + ([] if in_range else [-10])),
    "hoverTransition": lambda rng, in_range: rng.choice([0, 150, 200, 999]),
    "zIndex": lambda rng, in_range: rng.choice(Z_INDEXES),
    "inlineSvgIcons": lambda rng, in_range: rng.choice([0, 1, 1, True, False]),
    "toggleLabel": lambda rng, in_range: rng.choice(["", "Menu", "Site menu", "<b>\"A & B\"</b>"]),
}
# How often a member without a pool is given at all: options and the breakpoint data are mostly left out,
# as most menus have none.
SOMETIMES = {"string map": 0.2}
OPTION_SHARE = 0.4


def from_row(rng, row, in_range):
    encoding = row.get("encoding") or ("integer" if row["kind"] == "flag" else "string")
    limits = row.get("range")
    if encoding == "integer" and limits and (row.get("yesNo") or row.get("kind") == "flag"):
        return rng.choice([limits[0], limits[1], limits[1], True, False])
    if encoding == "integer" and limits:
        low, high = limits
        return rng.randrange(low, high + 1) if in_range else rng.randrange(low - 1, high + 2)
    if encoding == "integer":
        return rng.choice([0, 1, 7, 100, 200] + ([] if in_range else [-1, 2147483647]))
    if encoding == "color":
        return colour(rng)
    if encoding == "string map":
        return {"1": "x"}
    return rng.choice(["", row.get("fallback") or "x", "Größe", "<b>\"A & B\"</b>"])


def configuration(rng, in_range, settings):
    icon_font = rng.choice(ICON_FONTS)
    if icon_font == "Material Design Icons":
        icons = MAP_ICONS + MATERIAL_ICONS
    elif "aterial" in icon_font:
        icons = MATERIAL_ICONS
    elif icon_font.startswith(("No", "Gly")) or not icon_font:
        icons = MAP_ICONS
    else:
        icons = FA_ICONS
    if rng.random() < 0.2:
        icons = FA_ICONS + MATERIAL_ICONS
    description = {}
    for row in settings["values"]:
        name = row["name"]
        if name == "items":
            description[name] = items(rng, 0, icons)
        elif name == "iconFontName":
            description[name] = icon_font
        elif name in POOLS:
            description[name] = POOLS[name](rng, in_range)
        elif rng.random() < SOMETIMES.get(row["encoding"], 1):
            description[name] = from_row(rng, row, in_range)
    # The options kept in the breakpoint data, each by its own member.
    for option in settings["options"]:
        if rng.random() < OPTION_SHARE:
            name = option["name"]
            description[name] = POOLS[name](rng, in_range) if name in POOLS else from_row(rng, option, in_range)
    # A member left out keeps the new object's value.
    for name in list(description):
        if rng.random() < 0.1:
            del description[name]
    return description


def settings_of(host):
    """The rows `host settings` lists, or None for a host without the command."""
    completed = subprocess.run([host, "settings"], capture_output=True, text=True, timeout=60)
    return json.loads(completed.stdout) if completed.returncode == 0 else None


def run(host, arguments):
    completed = subprocess.run([host] + arguments, capture_output=True, timeout=120)
    return completed.returncode, completed.stdout, completed.stderr


def compare(index, description, options, folder):
    config = os.path.join(folder, f"menu{index}.json")
    with open(config, "w", encoding="utf-8") as file:
        json.dump(description, file, ensure_ascii=False)
    common = ["--project-json", config, "--font-library", options.font_library,
              "--font-awesome", options.font_awesome]
    mismatches = []
    for command in ("html", "css", "save"):
        outputs = []
        for which, host in (("old", options.old_host), ("new", options.new_host)):
            if command == "save":
                target = os.path.join(folder, f"menu{index}.{which}.prj")
                status, _, error = run(host, common + ["save", target])
                data = open(target, "rb").read() if status == 0 else b""
            else:
                status, data, error = run(host, common + [command])
            outputs.append((status, data, error))
        if outputs[0][:2] != outputs[1][:2]:
            if outputs[1][0] != 0:
                mismatches.append(f"configuration {index}: new host refused it: {outputs[1][2].decode(errors='replace').strip()}")
                continue
            mismatches.append(f"configuration {index}: {command} differs ({config})")
    return mismatches


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old_host")
    parser.add_argument("new_host")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=13)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--in-range", action="store_true", help="only values a checking host accepts")
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--font-library", default=os.path.join(source, ".deps", "fontlibrary") + "/")
    parser.add_argument("--font-awesome", default="/usr/share/fonts-font-awesome/fonts/")
    options = parser.parse_args()
    for host in (options.old_host, options.new_host):
        if not os.access(host, os.X_OK):
            print(f"compare_hosts: {host} is not a program", file=sys.stderr)
            return 2

    # The members come from the settings rows: the new host's, less those the old host's rows lack (a
    # host from before the settings command is taken to know the same members).
    settings = settings_of(options.new_host)
    if settings is None:
        print(f"compare_hosts: {options.new_host} lists no settings", file=sys.stderr)
        return 2
    old_settings = settings_of(options.old_host)
    if old_settings is not None:
        for part in ("values", "options"):
            known = {row["name"] for row in old_settings[part]}
            settings[part] = [row for row in settings[part] if row["name"] in known]

    rng = random.Random(options.seed)
    descriptions = [configuration(rng, options.in_range, settings) for _ in range(options.count)]
    folder = tempfile.mkdtemp(prefix="corvane-compare-")
    mismatches = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for found in pool.map(lambda pair: compare(pair[0], pair[1], options, folder), enumerate(descriptions)):
            mismatches.extend(found)
    for line in mismatches[:20]:
        print(line)
    print(f"{options.count} configurations, {3 * options.count} outputs compared, {len(mismatches)} mismatches"
          f" (inputs in {folder})")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
