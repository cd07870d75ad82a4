"""Readings of words by Apertium's morphological analysers (GPL). They only tell which parts of speech a
word can have; nothing of them is copied into the shipped lists."""
import re
import subprocess


def readings(analysers, words) -> dict:
    """Word -> the set of its readings ("casa<n><f><sg>", "casar<vblex><pri><p3><sg>") over all the
    analysers; words that none of them knows are left out."""
    # A sentence mark between the words keeps the analysers from joining them into multi-word units.
    text = "".join(f"{word}\n.\n" for word in words)
    result = {}
    for analyser in analysers:
        output = subprocess.run(["lt-proc", str(analyser)], input=text, capture_output=True, text=True,
                                check=True).stdout
        for unit in re.findall(r"\^(.*?)\$", output):
            surface, *found = unit.split("/")
            if found and not found[0].startswith("*") and "<sent>" not in found[0]:
                result.setdefault(surface, set()).update(found)
    return result


def tags(reading: str) -> list:
    return re.findall(r"<(\w+)>", reading)
