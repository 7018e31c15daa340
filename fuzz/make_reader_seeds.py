#!/usr/bin/env python3
"""Writes the seeds of the text and font reader fuzz targets: hand-made texts, and excerpts of the
installed icon fonts (Debian's fonts-font-awesome, the Material Icons font library of ./dev setup).
Text seeds start with the fuzz targets' form byte: 0x00 for Windows-1252 bytes, 0x01 for UTF-16LE."""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
FONT_AWESOME = pathlib.Path('/usr/share/fonts-font-awesome/fonts')
MATERIAL = ROOT / '.deps' / 'fontlibrary' / 'Material Design Icons'


def narrow(text):
    return b'\x00' + text.encode('cp1252')


def wide(text):
    return b'\x01' + text.encode('utf-16-le')


def svg_excerpt(path, glyphs):
    """The file's head up to its first glyphs, and the closing tags."""
    text = path.read_text(encoding='latin-1')
    ends = [m.end() for m in re.finditer(r'<glyph[^>]*>', text)]
    return text[:ends[glyphs - 1]] + '\n</font>\n</defs></svg>\n'


SITE = ('<site><folder name="Docs"><page name="index" url="./index.html" current_page="true">'
        '<bookmark name="top"/><bookmark name="Team"/></page>'
        '<page name="about" url="./docs/about.html"><page name="sub" url="./docs/sub.html"/></page>'
        '<other><page name="hidden" url="./x.html"/></other></folder>'
        '<PAGE name="Contact" url="./contact.html"/></site>')

SEEDS = {
    'xml_fuzzer': {
        'declaration-and-empty': narrow('<?xml version="1.0"?><svg><defs/></svg>'),
        'attributes': narrow('<a x="1" y = "two words" z=3><b x=\'1\'/>one<c/>two</a>'),
        'comments-and-stray-tags': narrow('<a><!-- a > b -->text</b></c><d/>></a>trailing'),
        'entities': narrow('<a t="&amp;&#65;">a&AMP;b&#65;&#x41;c&copy;&nbsp;&#99999999999;x&</a>'),
        'site-structure': narrow(SITE),
        'utf16-site-structure': wide(SITE.replace('about', '\u00e9t\u00e9 \u20ac\U0001F600')),
        'font-awesome-svg-excerpt': narrow(svg_excerpt(FONT_AWESOME / 'fontawesome-webfont.svg', 12)),
    },
    'sitestructure_fuzzer': {
        'site-structure': narrow(SITE),
        'nested-folders': narrow('<s>' + '<folder name="f">' * 40 + '<page name="index" url="./i.html"/>'
                                 + '</folder>' * 40 + '</s>'),
        'utf16-site-structure': wide(SITE),
    },
    'json_fuzzer': {
        'icon-map': narrow('{"icons":{"e84d":{"name":"3d Rotation"},"f101":{"a":"arrow","b":"Q&amp;A"}}}'),
        'arrays': narrow('{"a":[1,2],"b":[[1]],"c":[{"d":"x\\"y"}]}'),
        'comments-and-primitives': narrow('// a comment\n{"a" : tr ue, "b":1/2, "c":"\\u00e9\\n"}\n'),
        'unclosed': narrow('{"a":{"b":[1,'),
        'utf16-icon-map': wide('{"icons":{"e001":{"name":"\u00e9t\u00e9"}}}'),
        'material-icons-ijmap': narrow((MATERIAL / 'MaterialIcons-Regular.ijmap').read_text(encoding='latin-1')),
    },
    # The first byte picks the Font Awesome name (low three bits) and the Material Icons name (next three).
    'svgfont_fuzzer': {
        'font-awesome-excerpt': b'\x00' + svg_excerpt(FONT_AWESOME / 'fontawesome-webfont.svg', 20).encode('latin-1'),
        'material-icons-excerpt': b'\x08' + svg_excerpt(MATERIAL / 'MaterialIcons-Regular.svg', 8).encode('latin-1'),
        'glyph-before-font-face': narrow('<svg><defs><font horiz-adv-x="7"><glyph unicode="&#xf000;" d="M1 2"/>'
                                         '<font-face units-per-em="9"/></font></defs></svg>'),
        'second-defs-has-the-font': b'\x00' + b'<svg><defs/><defs><font><glyph unicode="&#xf000;" d="x"/></font></defs></svg>',
    },
    # First byte: icon font (low two bits: Font Awesome, Material Icons, a library font) and icon (the
    # rest); second byte: font size; then the font file.
    'iconsvg_fuzzer': {
        'font-awesome-glass': b'\x00\x00' + (FONT_AWESOME / 'fontawesome-webfont.ttf').read_bytes(),
        'material-icons-home': b'\x05\x01' + (MATERIAL / 'MaterialIcons-Regular.ttf').read_bytes(),
        'library-font-woff': b'\x02\x00' + (FONT_AWESOME / 'fontawesome-webfont.woff').read_bytes(),
    },
}

for target, seeds in SEEDS.items():
    if len(sys.argv) > 1 and target not in sys.argv[1:]:
        continue
    folder = HERE / 'corpus' / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
