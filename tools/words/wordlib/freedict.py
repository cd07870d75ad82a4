"""FreeDict bilingual dictionaries in the dictd format (index + dictzip data)."""
import gzip
import pathlib
import re

_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def _number(text: str) -> int:
    value = 0
    for digit in text:
        value = value * 64 + _DIGITS.index(digit)
    return value


def entries(index: pathlib.Path, data: pathlib.Path) -> list:
    """(headword, tags, translations) for every entry: tags are the part-of-speech marks of the head line
    ("s", "vt", "adj"), translations the comma-separated terms of the lines after it."""
    body = gzip.open(data).read()
    result = []
    for line in index.read_text(encoding="utf-8").splitlines():
        head, offset, length = line.split("\t")
        if head.startswith("00database"):
            continue
        start = _number(offset)
        first, *rest = body[start:start + _number(length)].decode("utf-8").strip("\n").split("\n")
        terms = [term.strip() for text in rest for term in re.sub(r"^\d+\.\s*", "", text).split(",")]
        result.append((head, set(re.findall(r"<(\w+)>", first)), [t for t in terms if t]))
    return result
