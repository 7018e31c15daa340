#!/usr/bin/env python3
"""Writes the synthetic benchmark inputs into one folder, byte for byte the same on every run.

  make_inputs.py OUTDIR

site.xml        a site structure of about 10 MB: folders and pages up to five levels deep, with bookmarks
iconmap.json    an icon map of about 5 MB in the shape of an .ijmap file
iconlist2000.ijmap the map file of a library font with 2,000 icons, each with one name, as the icon
                list of the menu item dialog shows them
menu1000.prj    the project bytes of one menu object holding 1,000 top-level items
project10000.prj the project bytes of one menu object holding 10,000 items, sub-items included

The random numbers come from a fixed-seed xorshift generator of our own, so that a change of Python
version cannot change the inputs.
"""

import os
import struct
import sys


class Random:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


WORDS = (
    "about arrivals archive blog board catalogue contact courses dates events faq gallery guide help "
    "history home index journal library links maps members news notes offers orders press prices "
    "products projects recipes reviews rooms schedule services shop sitemap stories support team "
    "tickets tours travel updates videos visits weather workshops"
).split()

# Real Font Awesome 4.7 names, so that the style sheet and the inline icons find their glyphs.
ICONS = (
    "envelope facebook instagram twitter youtube home user cog search heart star camera music film "
    "phone globe map-marker calendar comment bell book briefcase car coffee cloud download upload "
    "gift leaf lock paper-plane shopping-cart tag trophy truck video-camera wrench"
).split()

TARGETS = ("", "", "", "_blank", "_self", "_top")


# --- Site structure ---------------------------------------------------------------------------

def make_site(random, target_bytes):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<site name="Benchmark site">\n']
    size = [len(out[0])]
    counter = [0]
    current = [False]

    def emit(text):
        out.append(text)
        size[0] += len(text)

    def page(depth, path):
        counter[0] += 1
        word = random.pick(WORDS)
        name = f"{word.title()} {counter[0]}"
        if random.below(20) == 0:
            name += " &amp; more"
        url = f"./{path}{word}-{counter[0]}.html"
        flag = "false"
        if not current[0] and counter[0] > 5000:
            flag, current[0] = "true", True
        indent = "  " * depth
        emit(f'{indent}<page name="{name}" url="{url}" current_page="{flag}">\n')
        for b in range(random.below(4)):
            emit(f'{indent}  <bookmark name="{random.pick(WORDS)}-{b}"/>\n')
        if depth < 5 and random.below(4) == 0:
            for _ in range(1 + random.below(3)):
                page(depth + 1, path)
        emit(f"{indent}</page>\n")

    def folder(depth, path):
        counter[0] += 1
        word = random.pick(WORDS)
        name = f"{word}{counter[0]}"
        indent = "  " * depth
        emit(f'{indent}<folder name="{name}">\n')
        sub = f"{path}{name}/"
        for _ in range(2 + random.below(10)):
            if depth + 1 < 5 and random.below(5) == 0:
                folder(depth + 1, sub)
            else:
                page(depth + 1, sub)
        emit(f"{indent}</folder>\n")

    while size[0] < target_bytes:
        if random.below(3) == 0:
            page(1, "")
        else:
            folder(1, "")
    emit("</site>\n")
    return "".join(out).encode("ascii")


# --- Icon map ---------------------------------------------------------------------------------

def make_icon_map(random, target_bytes):
    parts = ['{"icons":{']
    size = len(parts[0])
    code = 0xE000
    first = True
    while size < target_bytes:
        words = [random.pick(WORDS) for _ in range(1 + random.below(3))]
        name = " ".join(w.title() for w in words)
        fields = [f'"name":"{name}"']
        roll = random.below(10)
        if roll == 0:
            fields.append(f'"alias":"{words[0]} \\"{code:x}\\""')
        elif roll == 1:
            fields.append(f'"tags":["{words[0]}","caf\\u00e9",{code % 97}]')
        elif roll == 2:
            fields.append(f'"legacy":"{words[-1]}-{code:x}"')
        member = ("" if first else ",") + f'"{code:x}":{{' + ",".join(fields) + "}"
        if random.below(8) == 0:
            member += "\n"
        parts.append(member)
        size += len(member)
        code += 1
        first = False
    parts.append("}}\n")
    return "".join(parts).encode("ascii")


def make_icon_list_map(random, count):
    """count icons from U+E000 on, each with one name field; the names are distinct in any case."""
    members = []
    for n in range(count):
        words = [random.pick(WORDS) for _ in range(1 + random.below(2))]
        name = " ".join(w.title() for w in words) + f" {n}"
        members.append(f'"{0xE000 + n:x}":{{"name":"{name}"}}')
    return ('{"icons":{' + ",".join(members) + "}}").encode("ascii")


# --- Project bytes ----------------------------------------------------------------------------

class Archive:
    """The project file's encodings: little-endian integers, Unicode strings, 16/32-bit counts."""

    def __init__(self):
        self.parts = []

    def int32(self, value):
        self.parts.append(struct.pack("<i", value))

    def uint32(self, value):
        self.parts.append(struct.pack("<I", value))

    def count(self, value):
        if value < 0xFFFF:
            self.parts.append(struct.pack("<H", value))
        else:
            self.parts.append(struct.pack("<HI", 0xFFFF, value))

    def string(self, text):
        units = text.encode("utf-16-le")
        length = len(units) // 2
        if length < 0xFF:
            head = struct.pack("<BHB", 0xFF, 0xFFFE, length)
        elif length < 0xFFFE:
            head = struct.pack("<BHBH", 0xFF, 0xFFFE, 0xFF, length)
        else:
            head = struct.pack("<BHBHI", 0xFF, 0xFFFE, 0xFF, 0xFFFF, length)
        self.parts.append(head + units)

    def bytes(self):
        return b"".join(self.parts)


def make_item(random, number):
    word = random.pick(WORDS)
    roll = random.below(10)
    if roll < 5:
        url = f"./{word}/{word}-{number}.html"
    elif roll < 7:
        url = f"https://www.example.com/{word}?item={number}"
    elif roll < 8:
        url = f"mailto:{word}{number}@example.com"
    elif roll < 9:
        url = f"file:///srv/site/media/{word}-{number}.png"
    else:
        url = f'./{word}.html#"{word}"'  # a quote the markup must escape
    text = f"{word.title()} {number}"
    if random.below(10) == 0:
        text += " \u00e9t\u00e9 \u2013 <b>new</b>"
    return {
        "text": text,
        "url": url,
        "target": random.pick(TARGETS),
        "icon": random.pick(ICONS) if random.below(10) else "",
        "textCopy": text if random.below(4) == 0 else "",
        "color": random.next() & 0xFFFFFF,
        "children": [],
    }


def write_items(archive, items):
    archive.count(len(items))
    for item in items:
        for field in ("text", "url", "target", "icon", "textCopy"):
            archive.string(item[field])
        archive.uint32(item["color"])
        write_items(archive, item["children"])


def make_project(random, top_level, total):
    """top_level items; the rest of total as sub-items up to three levels below them."""
    items = [make_item(random, n) for n in range(top_level)]
    made = top_level
    while made < total:
        parent = random.pick(items)
        for _ in range(random.below(3)):
            if parent["children"] and random.below(2):
                parent = random.pick(parent["children"])
        parent["children"].append(make_item(random, made))
        made += 1

    archive = Archive()
    archive.int32(100)  # schema number
    archive.int32(7)  # object identifier
    write_items(archive, items)
    archive.string("Arial")
    for value in (12, 0, 1, 0):  # font size, style, alignment, corner
        archive.int32(value)
    archive.string("4.8")
    for value in (0xFFFFFF, 0xC8C8C8, 0x000000, 200, 5, 200):
        archive.uint32(value)
    archive.string("999")
    archive.count(0)  # breakpoint data
    archive.string("Font Awesome")
    archive.int32(0)
    return archive.bytes()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "site.xml": make_site(Random(0x5173), 10 * 1000 * 1000),
        "iconmap.json": make_icon_map(Random(0x1c0), 5 * 1000 * 1000),
        "iconlist2000.ijmap": make_icon_list_map(Random(0x7d0), 2000),
        "menu1000.prj": make_project(Random(0x3e5), 1000, 1000),
        "project10000.prj": make_project(Random(0x2710), 1000, 10000),
    }
    for name, data in files.items():
        # Written beside and renamed, so that an interrupted run leaves no half file behind.
        path = os.path.join(out, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
