"""The model of players that the level-size network is trained on (README.md explains it in words).

One sample is one level just played by one simulated player: the seventeen raw inputs the game hands
the network, and the board dimension that a designer would give that player next. Everything is drawn
from a numpy Generator, so a seed fixes the data set.
"""
import numpy as np

# Input names in the order the network reads them; the game passes them by name.
INPUT_NAMES = [
    "global_lvl", "lang", "is_reset", "time_since_start", "input_time", "accepted_input_time",
    "level_time", "word_count", "avg_length", "mistakes", "max_mistakes", "accepted_words",
    "filled_accepted_words", "previous_first", "previous_second", "previous_third", "previous_fourth",
]

# Codes of the language input: ru 1, pt-br 2, en 3, id 4, de 5, anything else -1.
LANGUAGE_CODES = np.array([1, 2, 3, 4, 5, -1], dtype=np.float64)
LANGUAGE_SHARES = np.array([0.35, 0.10, 0.25, 0.10, 0.10, 0.10])
# Mild per-language offsets of the recommended dimension, in the order of LANGUAGE_CODES: languages
# with long words (ru, de) play a little smaller, id a little larger.
LANGUAGE_OFFSETS = np.array([-0.10, 0.00, 0.10, 0.15, -0.10, 0.00])

HISTORY_WEIGHTS = np.array([0.4, 0.3, 0.2, 0.1])  # newest first
MIN_DIMENSION, MAX_DIMENSION = 3, 10


def _clip(x, lo, hi):
    return np.minimum(np.maximum(x, lo), hi)


def recommended_dimension(x: dict) -> np.ndarray:
    """The designer's rule: the smoothed history moved by how the last level went.

    x maps input names to arrays with one value per sample. Returns float dimensions in [3, 10].
    """
    history = np.stack([x["previous_first"], x["previous_second"], x["previous_third"],
                        x["previous_fourth"]], axis=1)
    present = history > 0
    weights = HISTORY_WEIGHTS[None, :] * present
    weight_sum = weights.sum(axis=1)
    letters = x["word_count"] * x["avg_length"]
    played_dimension = _clip(np.sqrt(letters), MIN_DIMENSION, MAX_DIMENSION)
    smoothed = (weights * history).sum(axis=1) / np.maximum(weight_sum, 1e-9)
    # The board just played counts beside the history (a player can come from another pack); with no
    # history it is the only hint of the player's size.
    base = np.where(weight_sum > 0, 0.25 * played_dimension + 0.75 * smoothed, played_dimension)

    words = np.maximum(x["word_count"], 1.0)
    seconds_per_letter = np.maximum(x["level_time"], 1.0) / np.maximum(letters, 1.0)
    # Faster than 3.2 s a letter grows the board, slower shrinks it.
    speed = _clip(2.5 * np.log2(3.2 / seconds_per_letter), -1.2, 1.4)
    # Steady players spend most of their play time on level words and make few mistakes in a row.
    focus = _clip(x["input_time"] / np.maximum(x["level_time"], 1.0), 0.0, 1.0)
    steadiness = 0.2 * (focus - 0.6) - _clip(0.15 * (x["max_mistakes"] - 1.0), 0.0, 0.5)
    mistakes = -_clip(0.9 * x["mistakes"] / words, 0.0, 1.4)
    repeats = -0.3 * _clip(x["filled_accepted_words"] / words, 0.0, 1.0)
    reset = -0.5 * x["is_reset"]
    level = 0.35 * _clip(np.log10(np.maximum(x["global_lvl"], 1.0) / 40.0), -1.0, 1.5)
    language = _language_offset(x["lang"])

    # One level moves the board by about one step at most; the history does the rest.
    change = _clip(speed + steadiness + mistakes + repeats + reset, -1.0, 1.0)
    return _clip(base + change + level + language, MIN_DIMENSION, MAX_DIMENSION)


def _language_offset(lang: np.ndarray) -> np.ndarray:
    offset = np.zeros_like(lang)
    for code, value in zip(LANGUAGE_CODES, LANGUAGE_OFFSETS):
        offset = np.where(lang == code, value, offset)
    return offset


def sample_players(rng: np.random.Generator, count: int) -> dict:
    """Simulates count players each finishing one level; returns input name -> float64 array."""
    n = count
    # Context: the level number (log-uniform, a few far beyond the catalogue), the language.
    global_lvl = np.floor(np.exp(rng.uniform(np.log(5), np.log(3000), n)))
    far = rng.random(n) < 0.02
    global_lvl = np.where(far, rng.integers(3000, 10001, n), global_lvl)
    lang = LANGUAGE_CODES[rng.choice(len(LANGUAGE_CODES), n, p=LANGUAGE_SHARES)]

    # Dimension history: a random walk around a size that grows slowly with the level; newest first.
    anchor = np.rint(rng.normal(4.6 + 0.9 * np.log10(global_lvl), 1.3))
    walk = np.cumsum(rng.integers(-2, 3, (n, 4)), axis=1)
    history = _clip(anchor[:, None] + walk, MIN_DIMENSION, MAX_DIMENSION)
    kept = np.where(rng.random(n) < 0.85, 4, rng.integers(0, 4, n))
    history = np.where(np.arange(4)[None, :] < kept[:, None], history, 0.0)
    # Mostly the newest entry is the board just played; a level of another pack in between leaves
    # an older size, one step off.
    played = np.where(kept > 0, history[:, 0], _clip(anchor, MIN_DIMENSION, MAX_DIMENSION))
    elsewhere = (rng.random(n) < 0.3) & (kept > 0)
    other = history[np.arange(n), rng.integers(0, np.maximum(kept, 1))] + rng.integers(-1, 2, n)
    played = np.where(elsewhere, _clip(other, MIN_DIMENSION, MAX_DIMENSION), played)

    # The board just played: its letters are exactly its cells.
    cells = played * played
    mean_length = _clip(rng.normal(2.6 + 0.5 * played, 0.5), 3.0, np.maximum(played, 3.0) + 1.0)
    word_count = np.maximum(1.0, np.rint(cells / mean_length))
    avg_length = (cells / word_count).astype(np.float32).astype(np.float64)

    # The player: pace in seconds a letter, mistakes a word, extra words a word, repeats a word.
    pace = np.exp(rng.normal(np.log(2.4), 0.55, n)) * (1.0 + 0.06 * (played - 5.0))
    mistake_rate = np.exp(rng.normal(np.log(0.25), 1.0, n))
    extra_rate = np.exp(rng.normal(np.log(0.2), 0.8, n))
    repeat_rate = np.exp(rng.normal(np.log(0.08), 1.0, n))
    distracted = rng.random(n) < 0.08

    # One level of play; every action's seconds are truncated, as the game counts them.
    input_time = np.floor(cells * pace * np.exp(rng.normal(0.0, 0.2, n)))
    extras = rng.poisson(extra_rate * word_count)
    wrong_cells = rng.poisson(0.05 * word_count)
    accepted_words = word_count + extras + wrong_cells
    accepted_input_time = input_time + np.floor((extras + wrong_cells) * 4.0 * pace
                                                * np.exp(rng.normal(0.0, 0.3, n)))
    mistakes = rng.poisson(mistake_rate * word_count)
    filled = rng.poisson(repeat_rate * word_count)
    level_time = (accepted_input_time + np.floor(mistakes * 3.0 * pace) + 2.0 * filled
                  + np.where(distracted, 30.0, 0.0))
    max_mistakes = _longest_streaks(rng, mistakes, accepted_words)

    # Seconds since the scene was loaded: this level plus whatever came before in the session.
    time_since_start = level_time + np.floor(rng.random(n) * np.exp(rng.uniform(np.log(10), np.log(12000), n)))

    return {
        "global_lvl": global_lvl, "lang": lang, "is_reset": distracted.astype(np.float64),
        "time_since_start": time_since_start, "input_time": input_time,
        "accepted_input_time": accepted_input_time, "level_time": level_time, "word_count": word_count,
        "avg_length": avg_length, "mistakes": mistakes.astype(np.float64),
        "max_mistakes": max_mistakes, "accepted_words": accepted_words.astype(np.float64),
        "filled_accepted_words": filled.astype(np.float64),
        "previous_first": history[:, 0], "previous_second": history[:, 1],
        "previous_third": history[:, 2], "previous_fourth": history[:, 3],
    }


def _longest_streaks(rng: np.random.Generator, mistakes: np.ndarray, accepted: np.ndarray) -> np.ndarray:
    """Spreads each player's mistakes over the gaps around the accepted words; returns the largest gap."""
    longest = np.zeros(len(mistakes))
    for i, (m, a) in enumerate(zip(mistakes, accepted)):
        if m > 0:
            longest[i] = rng.multinomial(int(m), np.full(int(a) + 1, 1.0 / (a + 1))).max()
    return longest
