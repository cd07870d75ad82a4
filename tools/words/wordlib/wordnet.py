"""Princeton WordNet 3.0 (Debian wordnet-base): how often each word was tagged in each part of speech."""
import pathlib

WORDNET = pathlib.Path("/usr/share/wordnet")


def tagsense_counts(pos: str) -> dict:
    """Lemma -> its tagsense count in WordNet's index of that part of speech (noun, verb, adj, adv)."""
    counts = {}
    for line in (WORDNET / f"index.{pos}").read_text(encoding="latin-1").splitlines():
        if line.startswith(" "):
            continue
        fields = line.split()
        pointers = int(fields[3])
        counts[fields[0]] = int(fields[5 + pointers])
    return counts


def mostly_nouns() -> set:
    """Lowercase English words that WordNet has as nouns, tagged as nouns at least as often as in any
    other part of speech."""
    nouns = tagsense_counts("noun")
    others = [tagsense_counts(pos) for pos in ("verb", "adj", "adv")]
    return {w for w, n in nouns.items() if w.islower() and all(n >= other.get(w, 0) for other in others)}
