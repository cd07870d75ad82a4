"""What every language's generator shares: the sources folder, rank lists, block lists, ordering and
the checked, scrambled output."""
import collections
import json
import pathlib
import re
import sys
import unicodedata

TOOL = pathlib.Path(__file__).resolve().parents[1]
REPO = TOOL.parents[1]
BUILD = TOOL / "build"
NPM = BUILD / "npm"
DEB = BUILD / "deb" / "root"
HUNSPELL = pathlib.Path("/usr/share/hunspell")
MYTHES = pathlib.Path("/usr/share/mythes")

sys.path.insert(0, str(REPO / "tools" / "common"))
import scramble  # noqa: E402  (tools/common/scramble.py, shared with the other data tools)

MIN_LENGTH, MAX_LENGTH = 3, 12
# Enough for every language's ranked words and lemmas; more slows the start-up load.
MAX_ACCEPTED = 200_000
# A length with fewer ranked nouns than this takes frequent words of other parts of speech.
MIN_RANKED_SHORT = 250


def npm_file(package: str, path: str) -> pathlib.Path:
    matches = sorted(NPM.glob(f"{package}-*/package/{path}"))
    if not matches:
        raise SystemExit(f"{package}/{path} missing: run tools/words/fetch.sh first")
    return matches[-1]


def nfc(word: str) -> str:
    return unicodedata.normalize("NFC", word)


def read_json(path: pathlib.Path):
    return json.loads(path.read_text(encoding="utf-8"))


def ranks(words) -> dict:
    """Word -> 1-based rank of its first occurrence."""
    result = {}
    for word in words:
        result.setdefault(word, len(result) + 1)
    return result


def merge_ranks(*rank_maps) -> dict:
    """The best rank a word has in any of the lists."""
    merged = {}
    for rank_map in rank_maps:
        for word, rank in rank_map.items():
            merged[word] = min(rank, merged.get(word, rank))
    return merged


def frequency_of_rank(rank: int) -> int:
    """Zipf estimate per hundred million words; 1 for words no list ranks."""
    return max(1, 100_000_000 // rank) if rank else 1


def read_list(path: pathlib.Path) -> list:
    """Entries separated by blanks or lines; '#' starts a comment."""
    if not path.exists():
        return []
    lines = (line.split("#", 1)[0] for line in path.read_text(encoding="utf-8").splitlines())
    return [nfc(word) for line in lines for word in line.split()]


def lemma_scores(lemma_forms: dict, rank_map: dict, discounted=frozenset(), discount: float = 1.0) -> dict:
    """A lemma's score: the Zipf estimates of its forms summed, a form shared by lemmas split evenly, a
    form in `discounted` (a homograph of another part of speech) weighted by `discount`."""
    owners = collections.Counter(form for forms in lemma_forms.values() for form in set(forms))
    scores = {}
    for lemma, forms in lemma_forms.items():
        scores[lemma] = sum(100_000_000 / rank_map[form] / owners[form] * (discount if form in discounted else 1.0)
                            for form in set(forms) if form in rank_map)
    return scores


class Language:
    """Checks and writes one language's files. `letters` is the language's alphabet in lowercase."""

    def __init__(self, code: str, letters: str):
        self.code = code
        self.letters = frozenset(letters)
        self.folder = TOOL / code
        self.block = set(read_list(self.folder / "block.txt"))
        # Accepted words that are no game words: their most frequent use is not as a noun.
        self.not_game = set(read_list(self.folder / "not_game.txt"))
        # Nouns the sources miss (each with its reason in the file).
        self.allow = set(read_list(self.folder / "allow.txt"))

    def letters_only(self, word: str) -> bool:
        return bool(word) and all(c in self.letters for c in word)

    def game_candidate(self, word: str) -> bool:
        return (MIN_LENGTH <= len(word) <= MAX_LENGTH and self.letters_only(word) and word not in self.block
                and word not in self.not_game and unicodedata.is_normalized("NFC", word))

    def order(self, nouns: dict, fallback_rank: dict) -> list:
        """Nouns (word -> score) easy to hard: ranked first by score, then unranked by the fallback rank
        (missing ranks last), then alphabetically."""
        big = 10 ** 9
        return sorted(nouns, key=lambda w: (-nouns[w], fallback_rank.get(w, big), w))

    def fill_short(self, game: list, frequent: list, length: int, ranked_count: int) -> list:
        """Frequent words of any part of speech for a length that has too few ranked nouns, placed after
        the ranked nouns of that length."""
        if ranked_count >= MIN_RANKED_SHORT:
            return game
        have = set(game)
        extra = [w for w in frequent if len(w) == length and w not in have and self.game_candidate(w)]
        extra = extra[: MIN_RANKED_SHORT - ranked_count]
        of_length = [w for w in game if len(w) == length]
        others = [w for w in game if len(w) != length]
        return others + of_length[:ranked_count] + extra + of_length[ranked_count:]

    def write(self, frequencies: dict, game_words: list) -> None:
        accepted = {w: f for w, f in frequencies.items() if w and w not in self.block}
        for word in game_words:
            accepted.setdefault(word, 1)
        if len(accepted) > MAX_ACCEPTED:
            # Game words stay; then the most frequent, and of equally rare words the shorter ones, which
            # a player is likelier to trace.
            keep = set(game_words)
            ordered = sorted(accepted, key=lambda w: (w not in keep, -accepted[w], len(w), w))
            accepted = {w: accepted[w] for w in ordered[:MAX_ACCEPTED]}
        seen = set()
        game = [w for w in game_words if not (w in seen or seen.add(w))]
        problems = [w for w in game if not self.game_candidate(w) or w != w.lower()]
        problems += [w for w in accepted if not unicodedata.is_normalized("NFC", w) or "\t" in w or "\n" in w]
        if problems:
            raise SystemExit(f"{self.code}: bad words {problems[:20]}")
        lines = sorted(accepted.items(), key=lambda item: (-item[1], item[0]))
        out = REPO / "assets" / self.code
        scramble.write_scrambled(out / "frequencies.txt", "".join(f"{w}\t{f}\n" for w, f in lines))
        scramble.write_scrambled(out / "game_words.txt", "".join(f"{w}\n" for w in game))
        self.write_review(game)
        counts = collections.Counter(len(w) for w in game)
        print(f"{self.code}: {len(accepted)} accepted, game words by length "
              + " ".join(f"{n}:{counts[n]}" for n in range(MIN_LENGTH, MAX_LENGTH + 1)))

    def write_review(self, game: list) -> None:
        """Plain copies of the easy end of every length for reading (build/review/, not committed)."""
        review = BUILD / "review" / self.code
        review.mkdir(parents=True, exist_ok=True)
        for length in range(MIN_LENGTH, MAX_LENGTH + 1):
            words = [w for w in game if len(w) == length]
            (review / f"{length:02}.txt").write_text("\n".join(words) + "\n", encoding="utf-8")


def stop_words(module: str) -> set:
    """A Snowball stop list (used only to filter; never shipped)."""
    text = (DEB / "usr/share/perl5/Lingua/StopWords" / f"{module}.pm").read_text(encoding="utf-8")
    body = re.search(r"qw\((.*?)\)", text.split("sub _stopwords", 1)[1], re.S).group(1)
    return {nfc(w) for w in body.split()}
