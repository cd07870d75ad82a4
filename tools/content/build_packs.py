#!/usr/bin/env python3
"""Builds the shipped pack catalogues and checks the localization tables.

Sources: tools/content/packs/<lang>.json (readable pack catalogues) and
assets/localization/<lang>.json (translation tables, shipped as they are).
Output: assets/<lang>/packs.json, scrambled like every shipped word file.

    python3 tools/content/build_packs.py          check, then write the catalogues
    python3 tools/content/build_packs.py --check  check only, including that the
                                                  written catalogues are up to date

Exits with status 1 and one line per problem when any rule is broken.
"""
import argparse
import json
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "common"))
import scramble  # noqa: E402  (the path is set just above)

SOURCES = ROOT / "tools" / "content" / "packs"
ASSETS = ROOT / "assets"
LOCALIZATION = ASSETS / "localization"
TERMS_DOC = ROOT / "tools" / "content" / "terms.md"

REFERENCE_LANG = "en"
LANGS = ["en", "ru", "de", "id", "pt-BR"]

_LATIN = "abcdefghijklmnopqrstuvwxyz"
# Lower-case letters a pack word may use. Russian boards write е for ё, like the word lists.
# German leaves out ß: upper-casing it gives two letters, which one board cell cannot show.
ALPHABETS = {
    "en": _LATIN,
    "ru": "абвгдежзийклмнопрстуфхцчшщъыьэюя",
    "de": _LATIN + "äöü",
    "id": _LATIN,
    "pt-BR": _LATIN + "áàâãçéêíóôõú",
}

PACK_MEMBERS = ["id", "type", "words", "fact", "description", "levelsamount"]
PACK_TYPES = ("Regular", "TimeChallenge")
TIME_CHALLENGE_PACKS = 2
MIN_PACKS = 24
FIRST_PACK_LEVELS = (6, 8)
LATER_PACK_LEVELS = (10, 30)
# The first two packs are played on boards that start at 3 x 3.
SMALL_BOARD_PACKS = 2
SMALL_BOARD_WORD_LENGTH = (3, 5)
WORD_LENGTH = (3, 8)
MIN_PACK_WORDS = 2
DESCRIPTION_LENGTH = (250, 700)
MAX_FACT_LENGTH = 130

MIN_COMPLIMENTS = 12
TUTORIAL_WORDS = ["Tutorial word 1", "Tutorial word 2", "Tutorial word 3"]
TUTORIAL_WORD_LENGTH = 3
# The loading screen lays the text of "Loading circle" on this many letter objects.
LOADING_CIRCLE_LETTERS = 10
PLACEHOLDER = re.compile(r"\{(\d+)\}")


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, text):
        self.lines.append(f"{where}: {text}")


def read_json(path, problems):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except FileNotFoundError:
        problems.add(path.relative_to(ROOT), "missing")
    except (json.JSONDecodeError, UnicodeDecodeError) as error:
        problems.add(path.relative_to(ROOT), f"not valid JSON: {error}")
    return None


def split_words(words):
    """The pack's words as the game reads them: quotes removed, split at commas, trimmed."""
    return [piece.strip() for piece in words.replace('"', "").split(",") if piece.strip()]


def check_word(word, lang, length_range, where, problems):
    if unicodedata.normalize("NFC", word) != word:
        problems.add(where, f"word {word!r} is not in composed (NFC) form")
    if any(letter not in ALPHABETS[lang] for letter in word):
        problems.add(where, f"word {word!r} has letters outside the {lang} alphabet")
    low, high = length_range
    if not low <= len(word) <= high:
        problems.add(where, f"word {word!r} has {len(word)} letters, expected {low} to {high}")


def check_pack(pack, index, lang, problems):
    """Checks one pack; False when it is too malformed for the checks that read its members."""
    where = f"packs/{lang}.json pack {index} ({pack.get('id', '?') if isinstance(pack, dict) else '?'})"
    if not isinstance(pack, dict) or list(pack) != PACK_MEMBERS:
        problems.add(where, f"members must be exactly {PACK_MEMBERS} in this order")
        return False
    for member in ("id", "type", "words", "fact", "description"):
        if not isinstance(pack[member], str) or not pack[member].strip():
            problems.add(where, f'"{member}" must be a non-empty string')
            return False
    levels = pack["levelsamount"]
    if not isinstance(levels, int) or isinstance(levels, bool):
        problems.add(where, '"levelsamount" must be an integer')
        return False
    if pack["type"] not in PACK_TYPES:
        problems.add(where, f'"type" must be one of {PACK_TYPES}')
    if index == 0 and pack["type"] != "Regular":
        problems.add(where, "the first pack must be Regular")

    low, high = FIRST_PACK_LEVELS if index == 0 else LATER_PACK_LEVELS
    if not low <= levels <= high:
        problems.add(where, f"{levels} levels, expected {low} to {high}")

    words = split_words(pack["words"])
    if not MIN_PACK_WORDS <= len(words) <= levels:
        problems.add(where, f"{len(words)} words, expected {MIN_PACK_WORDS} to {levels} (its levels)")
    if len(set(words)) != len(words):
        problems.add(where, "a word is repeated")
    length_range = SMALL_BOARD_WORD_LENGTH if index < SMALL_BOARD_PACKS else WORD_LENGTH
    for word in words:
        check_word(word, lang, length_range, where, problems)

    fact = pack["fact"]
    if len(fact) > MAX_FACT_LENGTH:
        problems.add(where, f"fact has {len(fact)} characters, at most {MAX_FACT_LENGTH}")
    if not fact.endswith((".", "!", "?")) or re.search(r"[.!?]\s+\S", fact):
        problems.add(where, "fact must be one sentence ending with . ! or ?")
    low, high = DESCRIPTION_LENGTH
    if not low <= len(pack["description"]) <= high:
        problems.add(where, f"description has {len(pack['description'])} characters, expected {low} to {high}")
    return True


def check_catalogue(catalogue, lang, problems):
    where = f"packs/{lang}.json"
    if not isinstance(catalogue, dict) or list(catalogue) != ["packs"] or not isinstance(catalogue["packs"], list):
        problems.add(where, 'must be an object with the single member "packs", an array')
        return False
    packs = catalogue["packs"]
    if len(packs) < MIN_PACKS:
        problems.add(where, f"{len(packs)} packs, at least {MIN_PACKS}")
    well_formed = all([check_pack(pack, index, lang, problems) for index, pack in enumerate(packs)])
    if not well_formed:
        return False
    ids = [pack["id"] for pack in packs]
    if len(set(ids)) != len(ids):
        problems.add(where, "pack ids are not unique")
    time_challenges = sum(1 for pack in packs if pack["type"] == "TimeChallenge")
    if time_challenges != TIME_CHALLENGE_PACKS:
        problems.add(where, f"{time_challenges} TimeChallenge packs, expected {TIME_CHALLENGE_PACKS}")
    return True


def shape(catalogue):
    """What must be equal in every language: id, type and levels of each pack, in order."""
    return [(pack["id"], pack["type"], pack["levelsamount"]) for pack in catalogue["packs"]]


def check_same_packs(catalogues, problems):
    reference = shape(catalogues[REFERENCE_LANG])
    for lang, catalogue in catalogues.items():
        if lang != REFERENCE_LANG and shape(catalogue) != reference:
            problems.add(f"packs/{lang}.json", f"ids, types or levels differ from packs/{REFERENCE_LANG}.json")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def check_table(table, lang, reference, problems):
    where = f"localization/{lang}.json"
    if not isinstance(table, dict) or list(table) != ["language", "displayName", "terms"]:
        problems.add(where, 'members must be exactly "language", "displayName", "terms"')
        return
    if table["language"] != lang:
        problems.add(where, f'"language" is {table["language"]!r}, expected {lang!r}')
    if not isinstance(table["displayName"], str) or not table["displayName"].strip():
        problems.add(where, '"displayName" must be a non-empty string')
    terms = table["terms"]
    if not isinstance(terms, dict) or not all(isinstance(value, str) for value in terms.values()):
        problems.add(where, '"terms" must map every term to a string')
        return
    for key, value in terms.items():
        if not value.strip():
            problems.add(where, f"term {key!r} has an empty translation")
    if reference is not None:
        missing = sorted(set(reference) - set(terms))
        extra = sorted(set(terms) - set(reference))
        if missing:
            problems.add(where, f"terms missing from this table: {missing}")
        if extra:
            problems.add(where, f"terms not in the {REFERENCE_LANG} table: {extra}")
        for key in sorted(set(reference) & set(terms)):
            if placeholders(terms[key]) != placeholders(reference[key]):
                problems.add(where, f"term {key!r} has placeholders {placeholders(terms[key])}, "
                                    f"the {REFERENCE_LANG} table {placeholders(reference[key])}")

    compliments = [key for key in terms if key.startswith("Compliments/")]
    if len(compliments) < MIN_COMPLIMENTS:
        problems.add(where, f"{len(compliments)} compliments, at least {MIN_COMPLIMENTS}")
    for code in LANGS:
        if f"Language name/{code}" not in terms:
            problems.add(where, f"term 'Language name/{code}' is missing")
    tutorial = [terms.get(key, "") for key in TUTORIAL_WORDS]
    for key, word in zip(TUTORIAL_WORDS, tutorial):
        check_word(word, lang, (TUTORIAL_WORD_LENGTH, TUTORIAL_WORD_LENGTH), f"{where} {key!r}", problems)
    if len(set(tutorial)) != len(tutorial):
        problems.add(where, "the tutorial words must differ")
    if len(terms.get("Loading circle", "")) > LOADING_CIRCLE_LETTERS:
        problems.add(where, f"'Loading circle' is longer than {LOADING_CIRCLE_LETTERS} characters")


def documented_terms():
    """Term keys that tools/content/terms.md describes: one line each, starting with - `key`."""
    if not TERMS_DOC.exists():
        return None
    return {match.group(1) for match in re.finditer(r"^- `([^`]+)`", TERMS_DOC.read_text(encoding="utf-8"), re.M)}


def check_terms_doc(reference, problems):
    documented = documented_terms()
    if documented is None:
        problems.add("tools/content/terms.md", "missing")
        return
    for key in sorted(set(reference) - documented):
        problems.add("tools/content/terms.md", f"term {key!r} is not described")
    for key in sorted(documented - set(reference)):
        problems.add("tools/content/terms.md", f"describes {key!r}, which no table has")


def read_game_words(lang):
    """The game words of a language (first token of each line), or None while no list is shipped."""
    path = ASSETS / lang / "game_words.txt"
    if not path.exists():
        return None
    text = read_scrambled(path) or ""
    return {line.split(" ")[0] for line in re.split(r"[\r\n]+", text) if line}


def check_against_word_list(lang, catalogue, table, problems, notes):
    game_words = read_game_words(lang)
    if game_words is None:
        notes.append(f"{lang}: no assets/{lang}/game_words.txt yet, pack words not checked against it")
        return
    words = [(pack["id"], word) for pack in catalogue["packs"] for word in split_words(pack["words"])]
    if table is not None:
        words += [(key, table["terms"].get(key, "")) for key in TUTORIAL_WORDS]
    for owner, word in words:
        if word not in game_words:
            problems.add(f"{lang} {owner}", f"word {word!r} is not in assets/{lang}/game_words.txt")


def read_scrambled(path):
    """The text of a scrambled file, or None when it does not decode."""
    try:
        return scramble.unzip_bytes(path.read_bytes())
    except UnicodeDecodeError:
        return None


def catalogue_text(catalogue):
    return json.dumps(catalogue, ensure_ascii=False, separators=(",", ":")) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only check; also that the written catalogues are current")
    args = parser.parse_args()

    problems = Problems()
    notes = []
    catalogues = {}
    for lang in LANGS:
        catalogue = read_json(SOURCES / f"{lang}.json", problems)
        if catalogue is not None and check_catalogue(catalogue, lang, problems):
            catalogues[lang] = catalogue
    if len(catalogues) == len(LANGS):
        check_same_packs(catalogues, problems)

    tables = {lang: read_json(LOCALIZATION / f"{lang}.json", problems) for lang in LANGS}
    reference_table = tables[REFERENCE_LANG]
    reference = reference_table.get("terms") if isinstance(reference_table, dict) else None
    for lang, table in tables.items():
        if table is not None:
            check_table(table, lang, reference if lang != REFERENCE_LANG else None, problems)
    if isinstance(reference, dict):
        check_terms_doc(reference, problems)

    for lang, catalogue in catalogues.items():
        table = tables[lang] if isinstance(tables[lang], dict) and isinstance(tables[lang].get("terms"), dict) else None
        check_against_word_list(lang, catalogue, table, problems, notes)

    if args.check:
        for lang, catalogue in catalogues.items():
            output = ASSETS / lang / "packs.json"
            if not output.exists() or read_scrambled(output) != catalogue_text(catalogue):
                problems.add(output.relative_to(ROOT), "out of date: run tools/content/build_packs.py")
    elif not problems.lines:
        for lang, catalogue in catalogues.items():
            scramble.write_scrambled(ASSETS / lang / "packs.json", catalogue_text(catalogue))

    for note in notes:
        print(f"note: {note}")
    for line in problems.lines:
        print(f"error: {line}", file=sys.stderr)
    if problems.lines:
        return 1
    print("content: checked" if args.check else "content: catalogues written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
