#!/usr/bin/env python3
"""Writes the hand-made seeds of the archive fuzz targets: project states and item lists spelled
out byte by byte in the project file's encodings (run from anywhere; rewrites the seed files)."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def i32(v):
    return struct.pack('<i', v)


def u32(v):
    return struct.pack('<I', v)


def count(n):
    return struct.pack('<H', n) if n < 0xFFFF else b'\xff\xff' + u32(n)


def wide(text):
    units = text.encode('utf-16-le')
    n = len(units) // 2
    if n < 0xFF:
        head = bytes([n])
    elif n < 0xFFFE:
        head = b'\xff' + struct.pack('<H', n)
    else:
        head = b'\xff\xff\xff' + u32(n)
    return b'\xff\xfe\xff' + head + units


def narrow(raw):
    return (bytes([len(raw)]) if len(raw) < 0xFF else b'\xff' + struct.pack('<H', len(raw))) + raw


def item(text, icon='', url='', children=(), color=0xC0C0C0, bar=False, strings=wide):
    out = strings(text) + strings(url) + strings('_blank' if url else '') + strings(icon) + strings('')
    if not bar:
        out += u32(color)
    return out + count(len(children)) + b''.join(children)


def items(*elements):
    return count(len(elements)) + b''.join(elements)


def project(item_list, breakpoints=(), font='Arial', icon_font='Font Awesome', schema=100, inline=0):
    out = i32(schema) + i32(7) + item_list + wide(font)
    out += i32(12) + i32(0) + i32(1) + i32(0) + wide('4.8')
    out += u32(0xFFFFFF) + u32(0xC8C8C8) + u32(0) + i32(200) + i32(5) + i32(200) + wide('999')
    out += count(len(breakpoints)) + b''.join(wide(k) + wide(v) for k, v in breakpoints)
    return out + wide(icon_font) + i32(inline)


DEFAULTS = items(*(item(t, i, color=c) for t, i, c in [
    ('Email', 'envelope', 0xC0C0C0), ('Facebook', 'facebook', 0x949494), ('Instagram', 'instagram', 0x808080),
    ('Twitter', 'twitter', 0x606060), ('YouTube', 'youtube', 0x383838)]))
TREE = items(item('Docs', 'book', 'file:///srv/docs/Report 2.pdf', children=[
    item('Child', url='https://example.com/a', children=[item('Grandchild', 'star', 'mailto:a@b.c')]),
    item('Second child')]), item('Home', 'home', 'index.html'))

SEEDS = {
    'project_fuzzer': {
        'new-object': project(DEFAULTS),
        'tree-and-breakpoints': project(TREE, breakpoints=[('768', 'hidden'), ('1024', 'x')], inline=1),
        'eight-bit-strings': project(items(item('Caf\xe9', strings=lambda t: narrow(t.encode('cp1252')))),
                                     font='Verdana'),
        'long-string-forms': project(items(item('x' * 300, url='y' * 1000)), schema=0),
        'empty-list': project(items(), icon_font='Material Icons'),
    },
    'itemlist_fuzzer': {
        'items-defaults': b'\x00' + DEFAULTS,
        'items-tree': b'\x00' + TREE,
        'records-clipboard': b'\x01' + items(*(item(t, i, bar=True) for t, i in [('Email', 'envelope'), ('Home', 'home')])),
        'records-with-children': b'\x01' + items(item('a', bar=True, children=[item('b', bar=True)])),
        'items-32-bit-count': b'\x00' + b'\xff\xff' + u32(1) + item('one'),
    },
}

for target, seeds in SEEDS.items():
    folder = HERE / 'corpus' / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
