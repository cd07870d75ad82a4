"""The eleven fixed input sets of the game's self-check and the recommendations they must round to.

Each row: language code, reset flag, word count, mistakes, max mistakes, accepted words, filled
accepted words, global level, time since start, average length, input time, accepted input time,
level time, dimension history (newest first), expected recommendation.
"""
import numpy as np

from player_model import INPUT_NAMES

_LANGUAGES = {"ru": 1, "pt-br": 2, "en": 3, "id": 4, "de": 5}

ROWS = [
    ("ru", 0, 9, 0, 0, 11, 0, 17, 1369, 5.4444447, 62, 106, 106, [6, 5, 6, 7], 8),
    ("ru", 0, 4, 2, 2, 5, 1, 8, 542, 4, 18, 19, 41, [6, 4, 6, 3], 6),
    ("ru", 0, 8, 4, 3, 18, 6, 66, 1304, 6.125, 125, 290, 567, [8, 6, 8, 9], 7),
    ("ru", 0, 14, 0, 0, 18, 1, 93, 990, 5.785714, 94, 125, 131, [9, 8, 6, 6], 9),
    ("ru", 0, 6, 5, 2, 10, 0, 16, 9, 6, 51, 74, 118, [5, 8, 7, 8], 5),
    ("ru", 0, 6, 0, 0, 7, 0, 15, 1461, 6, 64, 76, 76, [5, 7, 6, 4], 6),
    ("ru", 0, 15, 8, 2, 19, 0, 137, 3811, 5.4, 181, 204, 395, [9, 6, 9, 7], 8),
    ("ru", 0, 6, 4, 1, 16, 4, 15, 3879, 6, 41, 215, 370, [6, 8, 5, 6], 5),
    ("ru", 0, 6, 0, 0, 6, 0, 5, 381, 4.1666665, 49, 49, 49, [4, 3, 4, 5], 4),
    ("ru", 0, 8, 2, 1, 9, 1, 109, 10706, 4.5, 79, 85, 103, [8, 9, 8, 9], 8),
    ("frk", 1, 25, 100, 100, 30, 15, 5000, 10000, 15, 50, 200, 1500, [10, 7, 6, 2], 8),
]


def inputs() -> dict:
    """Input name -> float64 array of the eleven sets (values as float32 would hold them)."""
    columns = {name: [] for name in INPUT_NAMES}
    for (lang, reset, words, mistakes, max_mistakes, accepted, filled, level, since_start, avg_length,
         input_time, accepted_time, level_time, history, _) in ROWS:
        row = {
            "global_lvl": level, "lang": _LANGUAGES.get(lang, -1), "is_reset": reset,
            "time_since_start": since_start, "input_time": input_time,
            "accepted_input_time": accepted_time, "level_time": level_time, "word_count": words,
            "avg_length": avg_length, "mistakes": mistakes, "max_mistakes": max_mistakes,
            "accepted_words": accepted, "filled_accepted_words": filled,
            "previous_first": history[0], "previous_second": history[1],
            "previous_third": history[2], "previous_fourth": history[3],
        }
        for name, value in row.items():
            columns[name].append(value)
    return {name: np.array(values, dtype=np.float32).astype(np.float64) for name, values in columns.items()}


def expected() -> np.ndarray:
    return np.array([row[-1] for row in ROWS], dtype=np.float64)
