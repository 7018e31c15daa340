#!/usr/bin/env python3
"""Writes the documents' tables of the menu's settings from the rows the host lists.

`corvane-host settings` lists every stored value, item field and option as its row in
sdk/persistedvalues.h declares it; `corvane-host --project-json - dump` given `{}` shows a new menu's
values. From these the tables between the marker lines

    <!-- settings table: NAME -->
    ...
    <!-- end of settings table -->

in docs/menu-description.md (members, item-members) and docs/project-file.md (layout, options) are made.

    settings_tables.py HOST [--write] [--docs DIR]

Without --write it only compares, and exits with 1 naming each table that differs from the rows (a row
changed without running it with --write); with --write it rewrites the tables. Exit status 2 on bad use.
"""
import argparse
import difflib
import json
import os
import re
import subprocess
import sys

MARKER = re.compile(r"(<!-- settings table: ([\w-]+) -->\n)(.*?)(<!-- end of settings table -->)", re.DOTALL)

# The number words a short list of default items is counted in.
NUMBERS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"]


def host_output(host, arguments, given=None):
    completed = subprocess.run([host] + arguments, input=given, capture_output=True, text=True, timeout=60)
    if completed.returncode != 0:
        raise SystemExit(f"settings_tables: {' '.join(arguments)} failed: {completed.stderr.strip()}")
    return json.loads(completed.stdout)


def json_text(value):
    return json.dumps(value, ensure_ascii=False)


def json_type(row):
    if row.get("names"):
        return "integer or name"
    return {
        "integer": "integer or `true`/`false`" if row.get("yesNo") else "integer",
        "color": "color",
        "string": "string",
        "item list": "array of items",
        "string map": "object of strings",
    }[row["encoding"]]


def json_range(row, settings):
    if row["encoding"] == "item list":
        return f"up to {settings['maxItemDepth']:,} levels deep"
    if row["encoding"] == "color":
        return "see below"
    limits = row.get("range")
    if row.get("names"):
        return ", ".join(f"{number} or \"{name}\"" for number, name in enumerate(row["names"]))
    if not limits:
        return "any"
    if row.get("yesNo"):
        return f"{limits[0]} or {limits[1]}"
    return f"{limits[0]} to {limits[1]}"


def default_text(row, value):
    if row["encoding"] == "item list":
        texts = [item.get("text", "") for item in value]
        if not texts:
            return "`[]`"
        count = NUMBERS[len(texts)] if len(texts) < len(NUMBERS) else str(len(texts))
        return f"{count} items: " + ", ".join(texts)
    if row["encoding"] == "string map":
        return f"`{json_text(value)}`"
    return json_text(value)


def cell(text):
    return text.replace("|", "\\|")


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(cell(c) for c in row) + " |" for row in rows]
    return "\n".join(lines) + "\n"


def option_meaning(option):
    key = f"`{option['key']}`"
    if option["kind"] == "flag":
        return (f"{option['about']}: 1 (or `true`) sets the entry {key} to \"1\", 0 removes it. `dump` writes "
                f"the member when the entry is \"1\"")
    return (f"{option['about']}: the entry {key}; empty removes the entry. `dump` writes the member when "
            f"the entry holds a text")


def members(settings, new_menu):
    rows = []
    for row in settings["values"]:
        meaning = row["about"]
        if row.get("arrows"):
            meaning += f"; the Style page's arrows offer {row['arrows'][0]} to {row['arrows'][1]}"
        rows.append([f"`{row['name']}`", json_type(row), json_range(row, settings),
                     default_text(row, new_menu[row["name"]]), meaning])
    for option in settings["options"]:
        if option["kind"] == "flag":
            rows.append([f"`{option['name']}`", "integer or `true`/`false`", "0 or 1", "0", option_meaning(option)])
        else:
            default = f"\"\" (the name {json_text(option['fallback'])})"
            rows.append([f"`{option['name']}`", "string", "any", default, option_meaning(option)])
    return table(["Member", "Type", "Range", "Default", "Meaning"], rows)


def item_members(settings, _):
    rows = []
    for field in settings["itemFields"]:
        rows.append([f"`{field['name']}`", json_type(field), default_text(field, field["default"]), field["about"]])
    return table(["Member", "Type", "Default", "Meaning"], rows)


def archive_encoding(row):
    return {"color": "integer, 0x00BBGGRR"}.get(row["encoding"], row["encoding"])


def layout(settings, _):
    rows = [[str(order), f"`{row['name']}`", row["help"], archive_encoding(row)]
            for order, row in enumerate(settings["values"], start=1)]
    fields = ", ".join(f"`{field['name']}` ({archive_encoding(field)})" for field in settings["itemFields"])
    return (table(["Order", "Member", "Value", "Encoding"], rows) +
            f"\nAn item list is a count, then each item as its fields in this order: {fields}; the sub-items "
            "are an item list of their own, at every depth.\n")


def options(settings, _):
    rows = []
    for option in settings["options"]:
        if option["kind"] == "flag":
            value = "\"1\"; any other value, or no entry, leaves it off"
        else:
            value = f"text; missing or empty means {json_text(option['fallback'])}"
        rows.append([f"`{option['key']}`", f"`{option['name']}`", value, option["about"]])
    return table(["Key", "Member", "Value", "Meaning"], rows)


TABLES = {"members": members, "item-members": item_members, "layout": layout, "options": options}
DOCUMENTS = ["menu-description.md", "project-file.md"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("host")
    parser.add_argument("--write", action="store_true", help="rewrite the tables instead of comparing")
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--docs", default=os.path.join(source, "docs"))
    arguments = parser.parse_args()
    if not os.access(arguments.host, os.X_OK):
        print(f"settings_tables: {arguments.host} is not a program", file=sys.stderr)
        return 2

    settings = host_output(arguments.host, ["settings"])
    new_menu = host_output(arguments.host, ["--project-json", "-", "dump"], "{}")
    stale = []
    found = []
    for name in DOCUMENTS:
        path = os.path.join(arguments.docs, name)
        with open(path, encoding="utf-8") as file:
            text = file.read()

        def replace(match):
            found.append(match.group(2))
            made = TABLES[match.group(2)](settings, new_menu)
            if made != match.group(3):
                stale.append((name, match.group(2), match.group(3), made))
            return match.group(1) + made + match.group(4)

        written = MARKER.sub(replace, text)
        if arguments.write and written != text:
            with open(path, "w", encoding="utf-8") as file:
                file.write(written)
    if sorted(found) != sorted(TABLES):
        print(f"settings_tables: the documents hold the tables {sorted(found)}, not {sorted(TABLES)} once each")
        return 1
    if arguments.write:
        return 0
    for name, table_name, old, new in stale:
        print(f"{name}: the {table_name} table differs from the settings rows "
              f"(run tests/tools/settings_tables.py HOST --write):")
        sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True), "document", "rows"))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
