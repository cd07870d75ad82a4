"""Scrambling of shipped data files, shared by the data tools.

The key is read from the C++ header so that the game and the tools can never disagree on it.
"""
import pathlib
import re

_HEADER = pathlib.Path(__file__).resolve().parents[2] / "src" / "core" / "words" / "WordsUtils.h"


def _read_key() -> int:
    match = re.search(r"SCRAMBLE_KEY\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*;", _HEADER.read_text(encoding="utf-8"))
    if not match:
        raise RuntimeError(f"SCRAMBLE_KEY not found in {_HEADER}")
    return int(match.group(1), 0)


KEY = _read_key()


def zip_text(text: str) -> bytes:
    """UTF-8 encode, then shift byte i by i + KEY (mod 256)."""
    return bytes((b + i + KEY) & 0xFF for i, b in enumerate(text.encode("utf-8")))


def unzip_bytes(data: bytes) -> str:
    """Inverse of zip_text."""
    return bytes((b - i - KEY) & 0xFF for i, b in enumerate(data)).decode("utf-8")


def write_scrambled(path: pathlib.Path, text: str) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(zip_text(text))
