#!/usr/bin/env python3
"""Runs the benchmarks and writes docs/performance.md.

  run_benchmarks.py [--bench PATH] [--out FILE] [--repetitions N] [--reuse]

Every benchmark runs N times, the repetitions of all benchmarks interleaved in random order, so that a
reader and its peer see the same machine; each row shows medians. The whole suite runs twice, under two
fixed memory conditions (see CONDITIONS): otherwise whether a call finds its pages already mapped
depends on which benchmarks ran before, and the readers' times swing by a factor of two or three from
one order to the next. With --reuse the JSON output of the last runs is turned into the document
again without measuring.
"""

import argparse
import datetime
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MS = 1e-3
KEPT = "kept"

# Each row: the area, what is measured, our benchmark, the peer measured beside it (or None), and the
# targets. A target is (kind, value[, other benchmark]):
#   ("faster", r)      peer median / our median >= r
#   ("time", s)        our median <= s seconds
#   ("throughput", b)  our bytes per second >= b
#   ("scale", f, name) our median / median of name <= f (ten times the input costs at most f times)
#   ("share", n)       at least 1/n of the speed of the row's peer, the machine's memcpy of the same bytes
#   ("within", f)      our median / the peer's median <= f (the peer is a floor that we cannot go below)
# A target whose last element is KEPT is judged on the run with the pages kept, otherwise on fresh pages.
# A row whose benchmark is absent shows "not measured yet" with its reason.
ROWS = [
    # XML reader: Parse of UTF-16 text, tree built and destroyed.
    ("XML reader", "Parse, Font Awesome SVG font (444 KB)", "BM_XmlParse/0",
     ("BM_XmlPugixmlUtf16/0", "pugixml, UTF-16"), [("faster", 0.5)]),
    ("XML reader", "Parse, Font Awesome SVG font (444 KB)", "BM_XmlParse/0",
     ("BM_XmlTinyxml2Utf8/0", "tinyxml2, UTF-8"), [("faster", 1.0)]),
    ("XML reader", "Parse, Font Awesome SVG font (444 KB)", "BM_XmlParse/0",
     ("BM_XmlExpatTreeUtf16/0", "expat building a tree, UTF-16"), [("faster", 1.0)]),
    ("XML reader", "Parse, site structure (10 MB)", "BM_XmlParse/1",
     ("BM_XmlPugixmlUtf16/1", "pugixml, UTF-16"), [("faster", 0.5), ("faster", 2.0, KEPT)]),
    ("XML reader", "Parse, site structure (10 MB)", "BM_XmlParse/1",
     ("BM_XmlTinyxml2Utf8/1", "tinyxml2, UTF-8"), [("faster", 1.0)]),
    ("XML reader", "Parse, site structure (10 MB)", "BM_XmlParse/1",
     ("BM_XmlExpatTreeUtf16/1", "expat building a tree, UTF-16"), [("faster", 1.0)]),
    # JSON reader: tokens and tree.
    ("JSON reader", "ParseJson, Material Icons map (57 KB as UTF-16)", "BM_ParseJson/0",
     ("BM_JsonRapidjsonDomUtf16/0", "RapidJSON DOM, UTF-16"), [("faster", 1.0), ("faster", 1.0, KEPT)]),
    ("JSON reader", "ParseJson, synthetic icon map (5 MB)", "BM_ParseJson/1",
     ("BM_JsonRapidjsonDomUtf16/1", "RapidJSON DOM, UTF-16"), [("faster", 0.5)]),
    ("JSON reader", "ParseJson, synthetic icon map (5 MB)", "BM_ParseJson/1",
     ("BM_JsonRapidjsonDomUtf8/1", "RapidJSON DOM, UTF-8"), []),
    ("JSON reader", "ParseJson, synthetic icon map (5 MB)", "BM_ParseJson/1",
     ("BM_JsonJsmnParentLinksUtf8/1", "jsmn with parent links, tokens only, UTF-8"), []),
    ("JSON reader", "ParseJson, synthetic icon map (5 MB)", "BM_ParseJson/1",
     ("BM_JsonSimdjsonDomUtf8/1", "simdjson DOM, UTF-8"), []),
    # Icon maps.
    ("Icon maps", "GetIconFontMap, library font with the Material Icons ijmap, first call", "BM_IconMapFromMapFile/0",
     ("BM_IconMapRapidjsonIjmap", "RapidJSON: read, parse and list the same file"), [("time", 1 * MS)]),
    ("Icon maps", "GetIconFontMap, the same again, folder and file unchanged", "BM_IconMapFromMapFile/1",
     ("BM_IconMapRapidjsonIjmap", "RapidJSON: read, parse and list the same file"), [("time", 1 * MS)]),
    # Inline SVG icons.
    ("Inline SVG", "GetIconSVG, Font Awesome \"envelope\"", "BM_GetIconSVG/0",
     ("BM_FreeTypeOpenLoadDecomposeClose/0", "bare FreeType open, load, decompose, close"),
     [("faster", 0.5), ("faster", 0.85, KEPT)]),
    ("Inline SVG", "GetIconSVG, Material Icons \"settings\"", "BM_GetIconSVG/1",
     ("BM_FreeTypeOpenLoadDecomposeClose/1", "bare FreeType open, load, decompose, close"),
     [("faster", 0.5), ("faster", 0.85, KEPT)]),
    ("Inline SVG", "GetHtml, 20 items with inline icons", "BM_GetHtmlWith20InlineIcons", None,
     [("time", 2 * MS)]),
    # Page code.
    ("Page code", "GetCSS + GetHtml, 10 items", "BM_GetCssAndHtml/10", None, []),
    ("Page code", "GetCSS + GetHtml, 100 items", "BM_GetCssAndHtml/100", None,
     [("scale", 12, "BM_GetCssAndHtml/10")]),
    ("Page code", "GetCSS + GetHtml, 1,000 items", "BM_GetCssAndHtml/1000",
     ("BM_GeneratedTextMemcpy", "the machine: memcpy of the same text"),
     [("scale", 12, "BM_GetCssAndHtml/100"), ("share", 20, KEPT)]),
    # Publishing through the host.
    ("Publishing", "corvane-host publish, 1,000 items", "BM_PublishPage/1000", None, []),
    ("Publishing", "corvane-host publish, 10,000 items", "BM_PublishPage/10000", None,
     [("scale", 12, "BM_PublishPage/1000")]),
    ("Publishing", "corvane-host serve, a 10,000-item description saved until the new page is served",
     "BM_ServeRepublish/10000/manual_time", None, [("time", 500 * MS)]),
    ("Publishing", "corvane-host serve, a one-item description saved until the new page is served",
     "BM_ServeRepublish/1/manual_time", None, [("time", 100 * MS)]),
    ("Publishing", "corvane-host serve, 500 clients asking for the page at once among 100 event streams and "
     "100 slow clients: the 99th percentile of a reply", "BM_ServeConcurrentClients/500/manual_time", None,
     [("time", 100 * MS)]),
    ("Publishing", "--project-json, reading 1,000 items", "BM_ReadMenuDescription/1000", None, []),
    ("Publishing", "--project-json, reading 10,000 items", "BM_ReadMenuDescription/10000", None,
     [("scale", 12, "BM_ReadMenuDescription/1000")]),
    # Project files.
    ("Project files", "Serialize, writing 10,000 items", "BM_ProjectWrite",
     ("BM_ProjectMemcpy", "the machine: memcpy of the same bytes"), [("share", 35), ("share", 25, KEPT)]),
    ("Project files", "Serialize, reading 10,000 items", "BM_ProjectRead",
     ("BM_ProjectMemcpy", "the machine: memcpy of the same bytes"), [("share", 35), ("share", 25, KEPT)]),
    ("Project files", "Serialize, reading 10,000 items", "BM_ProjectRead",
     ("BM_ProjectReadAllocations", "the floor: the same blocks from the C library, each written once"),
     [("within", 1.5), ("within", 1.5, KEPT)]),
    # check through the host, from the program's start to its exit.
    ("Checking", "corvane-host check, 1,000 items", "BM_CheckMenu/1000", None, []),
    ("Checking", "corvane-host check, 10,000 items", "BM_CheckMenu/10000", None,
     [("time", 100 * MS), ("scale", 12, "BM_CheckMenu/1000")]),
    ("Checking", "corvane-host check, 1,000 items, icons of a library font", "BM_CheckMenuLibraryFont/1000", None,
     []),
    ("Checking", "corvane-host check, 10,000 items, icons of a library font", "BM_CheckMenuLibraryFont/10000",
     None, [("time", 100 * MS), ("scale", 12, "BM_CheckMenuLibraryFont/1000")]),
    # Hostile inputs: ten times the input may cost at most twelve times as long.
    ("Hostile input", "ParseJson, 100,000 empty arrays [[],[],...]", "BM_HostileJsonArrays/100000", None,
     [("scale", 12, "BM_HostileJsonArrays/10000")]),
    ("Hostile input", "ParseJson, nesting 1,000 deep, repeated to 1 MB", "BM_HostileJsonNesting/1000000", None,
     [("scale", 12, "BM_HostileJsonNesting/100000")]),
    ("Hostile input", "Parse, one element with 100,000 attributes", "BM_HostileXmlAttributes/100000", None,
     [("scale", 12, "BM_HostileXmlAttributes/10000")]),
    ("Hostile input", "Parse, one unclosed tag of 1,000,000 characters", "BM_HostileXmlUnclosedTag/1000000",
     None, [("scale", 12, "BM_HostileXmlUnclosedTag/100000")]),
    ("Hostile input", "Parse, 100,000 nested elements (tree cut at the depth limit)",
     "BM_HostileXmlNesting/100000", None, [("scale", 12, "BM_HostileXmlNesting/10000")]),
    ("Hostile input", "--project-json, items nested 200,000 deep (refused at 1,000)",
     "BM_HostileDescriptionNesting/200000", None, [("scale", 12, "BM_HostileDescriptionNesting/20000")]),
    ("Hostile input", "--project-json, one object of 100,000 members", "BM_HostileDescriptionMembers/100000",
     None, [("scale", 12, "BM_HostileDescriptionMembers/10000")]),
    # Dialogs.
    ("Dialogs", "Menu item dialog opened with the 932 Material Icons names (offscreen)",
     "BM_MenuItemDialogMaterialIcons", None, [("time", 100 * MS)]),
    ("Dialogs", "Icon list of a library font with a map file of 2,000 icons, first draw of every row (offscreen)",
     "BM_IconListLibraryFont2000", None, [("time", 50 * MS, KEPT)]),
    ("Dialogs", "Icon list of a library font with a map file of 2,000 icons, first paint of the open list, "
     "the rows on screen (offscreen)", "BM_IconListLibraryFont2000FirstPaint", None, [("time", 16 * MS, KEPT)]),
]

# Per target row: where its time went and what removed it.
NOTES = [
    ("XML, site structure (pages kept)",
     "the reader took its large blocks (the copy of the text, the node chunks) straight from the kernel, so "
     "even with the pages kept every parse paid for zeroing some 40 MB of fresh pages while the peer reused "
     "its heap; the rest went to per-tag helpers that were called rather than inlined, a vector push_back "
     "per attribute and each attribute copied onto itself, which stalls on the halves just stored. Large "
     "blocks now come from the C library, aligned and advised to huge pages (fresh pages still fault 2 MB "
     "at a time); the text is copied a block at a time just ahead of the scan; the helpers are inlined and "
     "attributes are appended with a store and a count."),
    ("JSON, Material Icons map (fresh pages)",
     "page faults: the tree and the kept copy of the text touch more fresh pages than RapidJSON's smaller "
     "values. A chunk of the tree of three pages or more, and the copy of the text, are now faulted in "
     "with one call when their last page is not in memory yet, which costs about half of a fault per page; "
     "memory the process already holds is left alone, so the pages-kept time stays."),
    ("GetCSS + GetHtml, 1,000 items (pages kept)",
     "each part of a line grew the text on its own (a resize that zeroed the room, then the copy), and "
     "fragments under 16 characters were widened one character at a time. A line is now measured first and "
     "grown once, short fragments are widened with two overlapping copies, and CR LF is stored directly. "
     "What is left is the rules' own work: numbers, colours and the small strings they build."),
    ("Serialize, writing",
     "on fresh pages the buffer grew by doubling, and every growth faulted new pages and copied what was "
     "written; the object now sums what it will store, and the archive reserves exactly that and faults it "
     "in with one call. Then every text still grew the buffer twice (its head, then its code units), some "
     "120,000 vector insertions for 10,000 items, and on memory the C library hands out again the kernel "
     "walked the reserved pages that were already in memory (about 80 µs a write). An item now sizes its "
     "texts, colour and number of sub-items, extends the buffer once and puts them in place (about 40 % "
     "fewer instructions), and the room is faulted in only when its last page is not in memory yet. What "
     "is left on fresh pages is that one call: some 320 pages at about 2 µs each, which the kernel spends "
     "whatever the writer does; the buffer is the caller's vector, so it cannot be placed for huge pages."),
    ("Serialize, reading",
     "the C library: a read takes 28,169 blocks from it, the 3,345 item lists that hold items (1.9 MB) and "
     "the 24,824 texts longer than the seven code units a string holds inline. `BM_ProjectReadAllocations` "
     "makes the same blocks in the same order and writes each once, nothing else; alone it takes 42 to "
     "47 % of the read with the pages kept and 57 to 83 % of it on fresh pages (two runs on machines of "
     "this kind; some 750 pages faulted one by one in the C library's heap). On fresh pages that floor "
     "alone lies beyond the 1/35 of memcpy; with the pages kept it takes two thirds or more of the 1/25, "
     "and the rest of the read (the decoding and the items' lists, about 1 ms) would have to fit in the "
     "third that is left. The targets are out of reach while every item list and every longer text is a "
     "block of its own "
     "from the C library (a text is a `std::u16string` with the standard allocator, which callers "
     "throughout rely on). Tried and not kept: decoding through a two-byte iterator (a scalar loop, slower "
     "than the copy), building strings straight from the bytes where they are aligned (more instructions "
     "than zeroing then copying), and a pool for the item lists (about 5 % with the pages kept, and it "
     "kept its memory from the process and from the fresh-page measure). Tried again on 2027-01-04 and not "
     "kept: each text read straight into its member (copied into the string's own room where it fits, "
     "else into a string allocated to its length from the aligned units, no zeroing, no temporary): "
     "13.7 million instructions a read instead of 13.8 (callgrind), no change in time beyond the noise. "
     "Of those instructions about 5 million are the C library's allocations, which the floor makes too; "
     "the 8 million left are the decoding, the strings' own code and the lists, some 750 an item. On "
     "fresh pages the read is within 1.5× of the floor (1.37×); with the pages kept it is about 2×."),
    ("check, 10,000 items",
     "a pass over the whole style sheet for each item's rules (the sheet has about six rules an item), so "
     "the time grew with the square of the items: 25 s for 10,000. Rules are now found by their selectors "
     "in a hash table that keeps the sheet's order; the sheet is read in one pass a block, sixteen "
     "characters at a time between the characters that matter; ToUtf8 narrows ASCII sixteen code units "
     "at a time; a colour's channels are weighed from a table instead of the power function, the "
     "suggested colour of each item colour is looked for once, and the items of low contrast are found "
     "in a set. What is left (about 0.95 billion instructions for 10,000 items) is a third the reading "
     "of the JSON description and the module's page code, a quarter reading the 10 MB style sheet into "
     "rules, and the findings' own texts; the time over 100 ms on a loaded machine is mostly waiting for "
     "a core and some 25,000 page faults."),
    ("Icon list, library font of 2,000 icons",
     "the open list asked every one of its 2,001 rows for its size, each name measured as text, before it "
     "drew the rows it shows; its rows now have one height, so it asks once (first paint 16.8 ms before, "
     "5.2 ms now). Each glyph was laid out as a paragraph and shaped like text; an icon is one character "
     "that the font maps to a glyph of its own, so it is now looked up in the font's character map and "
     "drawn as a glyph run from the raster engine's cache of rendered glyphs, and the name is drawn from "
     "its baseline without the paragraph layout (every row 28.0 ms before, 26.9 ms now, both measured here "
     "in the same runs; the 57.8 ms of the last full run came from a busier moment). What is left of "
     "drawing every row: FreeType rendering each of the 2,000 glyphs once, HarfBuzz shaping the names, and "
     "the library's glyph look-up, about a fifth, which checks the map file's folder and file with two "
     "`stat` calls a name. Tried and not kept: a QPixmapCache of the drawn glyphs by font, size, colour "
     "and pixel ratio, which made a first draw of every row slower (32 ms: each glyph rendered into a "
     "picture of its own before being drawn) and repeats what the raster engine keeps already. Measured "
     "apart from the full run on a machine with a load average of about 70 on 15 cores: the medians of "
     "three runs of 7 repetitions each."),
]

# Why a row has no result yet, by the start of its benchmark's name.
NOT_YET = {}

# The memory conditions, by name: the environment of the run and what it stands for. Targets are judged
# on the first.
CONDITIONS = [
    ("fresh", {"CORVANE_BENCH_FRESH_PAGES": "1"},
     "before every call all freed memory goes back to the kernel (`malloc_trim`, outside the timed part), "
     "so the call pays the page faults for every page it writes, as the first call in a process does"),
    ("kept", {"GLIBC_TUNABLES": "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=4294967295"},
     "freed memory stays with the process and the next call reuses its pages, as in a long-running process "
     "whose allocator has raised its thresholds"),
]

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def run(bench, repetitions, out_json, environment):
    command = [
        bench,
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true",
        f"--benchmark_out={out_json}",
        "--benchmark_out_format=json",
    ]
    settings = " ".join(f"{k}={v}" for k, v in environment.items())
    print(f"{settings} " + " ".join(command), file=sys.stderr)
    clean = {k: v for k, v in os.environ.items() if k not in ("GLIBC_TUNABLES", "CORVANE_BENCH_FRESH_PAGES")}
    subprocess.run(command, check=True, stdout=sys.stderr, env=dict(clean, **environment))


def medians(data):
    result = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        name = b["run_name"]
        seconds = b["real_time"] * UNIT_SECONDS[b["time_unit"]]
        result[name] = {"seconds": seconds, "bytes_per_second": b.get("bytes_per_second")}
    return result


def format_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}" if seconds / scale < 100 else f"{seconds / scale:.0f} {unit}"
    return f"{seconds * 1e9:.3g} ns"


def format_throughput(value):
    if not value:
        return ""
    return f"{value / 1e9:.2f} GB/s" if value >= 1e9 else f"{value / 1e6:.0f} MB/s"


def format_ratio(peer, ours, peer_spec):
    """The peer's median over ours; against memcpy, as the share of memcpy's speed (1/n)."""
    if not peer:
        return ""
    ratio = peer["seconds"] / ours["seconds"]
    if peer_spec is not None and "memcpy" in peer_spec[1]:
        return f"1/{1 / ratio:.0f}"
    return f"{ratio:.2f}×"


def check(target, ours, peer, results):
    kind = target[0]
    if kind == "faster":
        if peer is None:
            return None, ""
        return peer["seconds"] / ours["seconds"] >= target[1], describe(target)
    if kind == "time":
        return ours["seconds"] <= target[1], describe(target)
    if kind == "throughput":
        bps = ours["bytes_per_second"] or 0
        return bps >= target[1], describe(target)
    if kind == "share":
        if peer is None:
            return None, ""
        return peer["seconds"] / ours["seconds"] >= 1 / target[1], describe(target)
    if kind == "within":
        if peer is None:
            return None, ""
        return ours["seconds"] / peer["seconds"] <= target[1], describe(target)
    if kind == "scale":
        small = results.get(target[2])
        if small is None:
            return None, ""
        factor = ours["seconds"] / small["seconds"]
        return factor <= target[1], f"10× input ≤ {target[1]}× time (here {factor:.1f}×)"
    raise ValueError(kind)


def reason_not_measured(name):
    for prefix, reason in NOT_YET.items():
        if name.startswith(prefix):
            return reason
    return "no result in this run"


def document(data, results, kept):
    context = data["context"]
    date = context["date"][:10]
    cores = context["num_cpus"]
    load = ", ".join(f"{x:.1f}" for x in context.get("load_avg", []))
    reps = next((b["repetitions"] for b in data["benchmarks"] if "repetitions" in b), 1)
    lines = [
        "# Performance",
        "",
        f"Measured on {date} on a machine with {cores} cores (load average {load} at the start), "
        f"by `bench/run_benchmarks.py`: the medians of {reps} repetitions, the repetitions of all "
        "benchmarks interleaved in random order so that each row and its peer were measured side by side "
        "in the same run. The host calls the module on its user-interface thread, so every time below is "
        "time the host's window stands still.",
        "",
        "Throughput counts the bytes each function is handed or hands back: our readers and the UTF-16 "
        "peers read UTF-16 text (two bytes a character), the UTF-8 peers the same text as UTF-8; the page "
        "code counts the UTF-16 text it returns, the project files the archive's bytes. *Peer ratio* is "
        "the peer's median divided by ours: above 1 we are faster. Against the machine's memcpy of the same "
        "bytes it is written as a share of memcpy's speed (1/25: a twenty-fifth), which holds from one "
        "machine to the next where absolute rates do not.",
        "",
        "The suite runs twice, under two fixed memory conditions, because what a call costs depends on "
        "whether the pages it writes are fresh from the kernel:",
        "",
    ]
    for name, _, meaning in CONDITIONS:
        lines.append(f"- *{name} pages*: {meaning}.")
    lines += [
        "",
        "Targets are judged on fresh pages, the dearer case, unless they say \"(pages kept)\"; the last "
        "columns but two show the same row with the pages kept.",
        "",
        "Regenerate with `./dev bench` (or `bench/run_benchmarks.py` after a build).",
        "",
        "| Area | Measured | Median | Throughput | Peer, same run | Peer median | Peer ratio | Target | Met "
        "| Pages kept: median, peer ratio | Date | Cores |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    missed = []
    for area, what, name, peer_spec, targets in ROWS:
        ours = results.get(name)
        peer_label, peer, peer_kept = ("", None, None)
        if peer_spec is not None:
            peer_label = peer_spec[1]
            peer = results.get(peer_spec[0])
            peer_kept = kept.get(peer_spec[0])
        if ours is None:
            reason = reason_not_measured(name)
            target_text = "; ".join(describe(t) for t in targets) or "—"
            lines.append(f"| {area} | {what} | not measured yet | | {peer_label} | "
                         f"{format_time(peer['seconds']) if peer else ''} | | {target_text} | "
                         f"not measured yet: {reason} | | {date} | {cores} |")
            continue
        verdicts = []
        texts = []
        for target in targets:
            if target[-1] == KEPT:
                if name not in kept:
                    continue
                ok, text = check(target, kept[name], kept.get(peer_spec[0]) if peer_spec else None, kept)
            else:
                ok, text = check(target, ours, peer, results)
            if ok is None:
                continue
            verdicts.append(ok)
            texts.append(text)
        ratio = format_ratio(peer, ours, peer_spec)
        met = "—" if not verdicts else ("yes" if all(verdicts) else "**no**")
        if verdicts and not all(verdicts):
            missed.append(f"{area}: {what}")
        ours_kept = kept.get(name)
        kept_text = ""
        if ours_kept:
            kept_text = format_time(ours_kept["seconds"])
            if peer_kept:
                kept_text += f", {format_ratio(peer_kept, ours_kept, peer_spec)}"
        lines.append(
            f"| {area} | {what} | {format_time(ours['seconds'])} | {format_throughput(ours['bytes_per_second'])} "
            f"| {peer_label} | {format_time(peer['seconds']) if peer else ''} | {ratio} | "
            f"{'; '.join(texts) or '—'} | {met} | {kept_text} | {date} | {cores} |")

    lines += ["", "## Where the time goes", ""]
    for what, note in NOTES:
        lines.append(f"- *{what}*: {note}")
    lines += ["", "## Every benchmark of the run", "",
              "| Benchmark | Median, fresh pages | Throughput | Median, pages kept | Throughput |",
              "|---|---|---|---|---|"]
    for name, r in sorted(results.items()):
        k = kept.get(name)
        lines.append(f"| `{name}` | {format_time(r['seconds'])} | {format_throughput(r['bytes_per_second'])} | "
                     f"{format_time(k['seconds']) if k else ''} | {format_throughput(k['bytes_per_second']) if k else ''} |")
    lines.append("")
    return "\n".join(lines), missed


def describe(target):
    kind = target[0]
    kept = " (pages kept)" if target[-1] == KEPT else ""
    if kind == "faster":
        return f"≥ {target[1]:g}× the peer's speed{kept}"
    if kind == "time":
        return f"≤ {format_time(target[1])}{kept}"
    if kind == "share":
        return f"≥ 1/{target[1]:g} of memcpy{kept}"
    if kind == "within":
        return f"≤ {target[1]:g}× the peer's time{kept}"
    if kind == "throughput":
        bps = target[1]
        return (f"≥ {bps / 1e9:g} GB/s" if bps >= 1e9 else f"≥ {bps / 1e6:.0f} MB/s") + kept
    return f"10× input ≤ {target[1]}× time"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "bench", "corvane_bench"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "performance.md"))
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--reuse", action="store_true", help="write the document from the last runs' output")
    args = parser.parse_args()

    runs = {}
    for name, environment, _ in CONDITIONS:
        json_file = os.path.join(os.path.dirname(os.path.abspath(args.bench)), f"benchmarks-{name}.json")
        if not args.reuse:
            run(args.bench, args.repetitions, json_file, environment)
        with open(json_file, encoding="utf-8") as f:
            runs[name] = json.load(f)
    fresh = runs[CONDITIONS[0][0]]
    text, missed = document(fresh, medians(fresh), medians(runs[CONDITIONS[1][0]]))
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {args.out}", file=sys.stderr)
    for row in missed:
        print(f"target missed: {row}", file=sys.stderr)


if __name__ == "__main__":
    main()
