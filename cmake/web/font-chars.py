"""Writes every character the game can show: printable ASCII, every text of the tables (both
languages) and the non-ASCII characters of the sources (date and month words, symbols such as
the volume buttons' minus), written out or as \\u escapes. The page's font
is cut down to these, so it downloads in a fraction of the full face's size.

usage: font-chars.py OUT TABLE.json... -- SOURCE...
"""
import json
import re
import sys

# A character named by its code in a C++ string ("\u2212", "\U0001F600").
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from texts(item)


def main(argv):
    out, rest = argv[1], argv[2:]
    split = rest.index("--") if "--" in rest else len(rest)
    tables, sources = rest[:split], rest[split + 1:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in tables:
        with open(path, encoding="utf-8") as f:
            for text in texts(json.load(f)):
                chars.update(text)
    for path in sources:
        with open(path, encoding="utf-8") as f:
            code = f.read()
        chars.update(c for c in code if ord(c) > 0x7E)
        chars.update(chr(int(m.group(1) or m.group(2), 16)) for m in ESCAPE.finditer(code))
    chars = sorted(c for c in chars if c.isprintable())
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(chars))


if __name__ == "__main__":
    main(sys.argv)
