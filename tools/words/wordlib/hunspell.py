"""A small reader of hunspell .aff/.dic pairs that lists the stems and the forms their affix flags make.

It knows what the five dictionaries of the game use: single-character, long and numeric flags, AF flag
aliases, cross-product of prefixes and suffixes, continuation flags one level deep (a suffix carrying
further suffix or prefix flags), NEEDAFFIX, CIRCUMFIX, NOSUGGEST, FORBIDDENWORD and ONLYINCOMPOUND.
Compounding is not generated.
"""
import dataclasses
import pathlib
import re


@dataclasses.dataclass
class Affix:
    flag: str
    cross: bool
    strip: str
    add: str
    cont: frozenset
    condition: re.Pattern
    is_prefix: bool

    def applies(self, word: str) -> bool:
        if self.strip and not (word.startswith(self.strip) if self.is_prefix else word.endswith(self.strip)):
            return False
        return self.condition.search(word) is not None

    def apply(self, word: str) -> str:
        if self.is_prefix:
            return self.add + word[len(self.strip):]
        return word[: len(word) - len(self.strip)] + self.add


def _condition(text: str, is_prefix: bool) -> re.Pattern:
    if text == ".":
        return re.compile("")
    parts = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "[":
            end = text.index("]", i)
            body = text[i + 1:end]
            negate = body.startswith("^")
            body = body[1:] if negate else body
            parts.append("[" + ("^" if negate else "") + re.escape(body) + "]")
            i = end + 1
        else:
            parts.append("." if c == "." else re.escape(c))
            i += 1
    pattern = "".join(parts)
    return re.compile("^" + pattern if is_prefix else pattern + "$")


class Hunspell:
    def __init__(self, aff_path: pathlib.Path, dic_path: pathlib.Path):
        raw = aff_path.read_bytes()
        match = re.search(rb"^SET\s+(\S+)", raw, re.M)
        # Without SET the files are UTF-8 in practice (pt_BR), whatever hunspell's own default says.
        self.encoding = {"ISO8859-1": "latin-1", "UTF-8": "utf-8"}[match.group(1).decode() if match else "UTF-8"]
        self.flag_type = "char"
        self.aliases = []
        self.affixes = {}
        self.specials = {}
        self._read_aff(raw.decode(self.encoding))
        self.entries = self._read_dic(dic_path.read_bytes().decode(self.encoding))

    def split_flags(self, text: str) -> frozenset:
        if not text:
            return frozenset()
        if self.aliases and text.isdigit():
            return self.aliases[int(text) - 1]
        if self.flag_type == "long":
            return frozenset(text[i:i + 2] for i in range(0, len(text) - 1, 2))
        if self.flag_type == "num":
            return frozenset(text.split(","))
        return frozenset(text)

    def _read_aff(self, text: str) -> None:
        header_seen = set()
        for line in text.splitlines():
            line = line.split("#", 1)[0] if not line.startswith("#") else ""
            fields = line.split()
            if not fields:
                continue
            key = fields[0]
            if key == "FLAG":
                self.flag_type = {"long": "long", "num": "num"}.get(fields[1], "char")
            elif key == "AF" and len(fields) >= 2 and not fields[1].isdigit():
                self.aliases.append(self.split_flags(fields[1]))
            elif key in ("NEEDAFFIX", "CIRCUMFIX", "NOSUGGEST", "FORBIDDENWORD", "ONLYINCOMPOUND", "KEEPCASE",
                         "COMPOUNDBEGIN", "COMPOUNDMIDDLE", "COMPOUNDEND"):
                self.specials[key] = fields[1]
            elif key in ("PFX", "SFX") and len(fields) >= 4:
                flag = fields[1]
                if (key, flag) not in header_seen:  # header: PFX flag cross count
                    header_seen.add((key, flag))
                    self._cross = getattr(self, "_cross", {})
                    self._cross[(key, flag)] = fields[2] == "Y"
                    continue
                strip = "" if fields[2] == "0" else fields[2]
                add, _, cont = fields[3].partition("/")
                add = "" if add == "0" else add
                condition = fields[4] if len(fields) > 4 else "."
                is_prefix = key == "PFX"
                self.affixes.setdefault(flag, []).append(Affix(
                    flag, self._cross[(key, flag)], strip, add, self.split_flags(cont),
                    _condition(condition, is_prefix), is_prefix))

    def _read_dic(self, text: str) -> list:
        entries = []
        for line in text.splitlines()[1:]:
            line = line.split("\t", 1)[0].strip()
            if not line:
                continue
            word, flags = line, ""
            slash = re.search(r"(?<!\\)/", line)
            if slash:
                word, flags = line[: slash.start()], line[slash.end():]
            word = word.replace("\\/", "/")
            entries.append((word, self.split_flags(flags.split()[0] if flags.split() else "")))
        return entries

    def compound_part(self, flags: frozenset) -> bool:
        """Whether the entry may stand inside a compound (German writes such parts in lowercase: haus)."""
        return any(self.has(flags, k) for k in ("COMPOUNDBEGIN", "COMPOUNDMIDDLE", "COMPOUNDEND"))

    def has(self, flags: frozenset, special: str) -> bool:
        return special in self.specials and self.specials[special] in flags

    def _affixes(self, flags, prefix: bool):
        for flag in flags:
            for affix in self.affixes.get(flag, ()):
                if affix.is_prefix == prefix:
                    yield affix

    def forms(self, stem: str, flags: frozenset) -> set:
        """Every form the stem and its flags give (the stem itself unless it needs an affix)."""
        if self.has(flags, "FORBIDDENWORD") or self.has(flags, "ONLYINCOMPOUND"):
            return set()
        result = set()
        if not self.has(flags, "NEEDAFFIX"):
            result.add(stem)
        suffixed = []  # (form, affix, complete on its own)
        for sfx in self._affixes(flags, prefix=False):
            if not sfx.applies(stem):
                continue
            word = sfx.apply(stem)
            alone = not (self.has(sfx.cont, "NEEDAFFIX") or self.has(sfx.cont, "CIRCUMFIX"))
            suffixed.append((word, sfx))
            if alone:
                result.add(word)
            for sfx2 in self._affixes(sfx.cont, prefix=False):
                if sfx2.applies(word):
                    result.add(sfx2.apply(word))
            for pfx in self._affixes(sfx.cont, prefix=True):
                if pfx.applies(word):
                    result.add(pfx.apply(word))
        for pfx in self._affixes(flags, prefix=True):
            if not pfx.applies(stem):
                continue
            if not (self.has(pfx.cont, "NEEDAFFIX") or self.has(pfx.cont, "CIRCUMFIX")):
                result.add(pfx.apply(stem))
            if pfx.cross:
                for word, sfx in suffixed:
                    if sfx.cross and pfx.applies(word):
                        result.add(pfx.apply(word))
            for sfx in self._affixes(pfx.cont, prefix=False):
                if sfx.applies(stem):
                    result.add(pfx.apply(sfx.apply(stem)))
        return result
