#!/usr/bin/env bash
# Synthesises the game's sounds with sox into assets/sounds/ as mono OGG Vorbis, then checks every one
# (decoded back) for clipping and silence. Run by hand after changing a sound; the outputs are committed,
# so neither the build nor CI needs sox. Every sound is made here from sine tones and noise: no samples.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/assets/sounds"
RATE=44100
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# Frequency in Hz of a MIDI note number (60 = C4, 69 = A4 = 440 Hz).
hz() { awk -v m="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12) }'; }

# bell OUT MIDI LENGTH [DELAY] — a soft bell: the fundamental with two quiet overtones, dying away
# evenly in decibels to about -45 dB at LENGTH seconds, starting DELAY seconds into the file. (sox's
# logarithmic fade falls to the noise floor, about -90 dB, over its length: twice the length halves it.)
bell() {
    local out="$1" f; f="$(hz "$2")"
    local f2 f3; f2="$(awk -v f="$f" 'BEGIN { print f * 2 }')"; f3="$(awk -v f="$f" 'BEGIN { print f * 3.01 }')"
    local ring; ring="$(awk -v l="$3" 'BEGIN { print l * 2 }')"
    sox -r "$RATE" -c 3 -n -c 1 "$WORK/tmp.wav" synth "$ring" sine "$f" sine "$f2" sine "$f3" \
        remix 1v0.28,2v0.09,3v0.03 fade l 0.004 "$ring" "$(awk -v l="$ring" 'BEGIN { print l - 0.004 }')" \
        trim 0 "$3" fade t 0 "$3" 0.03 pad "${4:-0}"
    mv "$WORK/tmp.wav" "$out"
}

# soft OUT MIDI LENGTH [DELAY] — a rounder, darker tone (sine and triangle) for the low sounds.
soft() {
    local out="$1" f; f="$(hz "$2")"
    sox -r "$RATE" -c 2 -n -c 1 "$WORK/tmp.wav" synth "$3" sine "$f" triangle "$f" remix 1v0.24,2v0.16 \
        fade q 0.012 "$3" "$(awk -v l="$3" 'BEGIN { print l * 0.8 }')" lowpass 1400 pad "${4:-0}"
    mv "$WORK/tmp.wav" "$out"
}

# mix OUT IN... — sums the inputs at their own levels (sox -m would scale each down by the count).
mix() {
    local out="$1"; shift
    local args=()
    for input in "$@"; do args+=(-v 1 "$input"); done
    if [ "$#" -eq 1 ]; then cp "$1" "$out"; else sox -m "${args[@]}" "$out"; fi
}

# finish NAME IN PEAK_DB [QUALITY] — a short room tail (cut where it falls below -60 dB), the peak set to
# PEAK_DB dBFS, encoded as OGG.
finish() {
    sox "$2" "$WORK/$1.wav" pad 0 0.25 gain -6 reverb 25 60 40 \
        reverse silence 1 0.005 -60d reverse gain -n "$3"
    sox "$WORK/$1.wav" -C "${4:-4}" "$OUT/$1.ogg"
}

# click: a UI tap, a tiny falling blip with a breath of noise.
sox -n -r "$RATE" -c 1 "$WORK/tap.wav" synth 0.045 sine 1100-650 fade l 0.002 0.045 0.04 vol 0.4
sox -n -r "$RATE" -c 1 "$WORK/air.wav" synth 0.02 pinknoise lowpass 3000 fade l 0.001 0.02 0.018 gain -24
mix "$WORK/click_raw.wav" "$WORK/tap.wav" "$WORK/air.wav"
finish click "$WORK/click_raw.wav" -10

# select: a cell joins the trace; the shortest and softest of all.
sox -r "$RATE" -c 2 -n -c 1 "$WORK/select_raw.wav" synth 0.05 sine 1568 sine 3136 remix 1v0.34,2v0.06 \
    fade l 0.003 0.05 0.045
finish select "$WORK/select_raw.wav" -14

# found_word: a bright two-note rise, E5 then B5.
bell "$WORK/f1.wav" 76 0.35
bell "$WORK/f2.wav" 83 0.55 0.10
mix "$WORK/found_raw.wav" "$WORK/f1.wav" "$WORK/f2.wav"
finish found_word "$WORK/found_raw.wav" -6

# pack_word: a sparkle, a quick G major arpeggio up two octaves.
parts=()
i=0
for note in 79 83 86 91 95 98; do
    bell "$WORK/p$i.wav" "$note" 0.5 "$(awk -v i="$i" 'BEGIN { print i * 0.055 }')"
    parts+=("$WORK/p$i.wav"); i=$((i + 1))
done
mix "$WORK/pack_raw.wav" "${parts[@]}"
finish pack_word "$WORK/pack_raw.wav" -6

# extra_word: a coin, B5 flicking up to E6.
bell "$WORK/c1.wav" 83 0.08
bell "$WORK/c2.wav" 88 0.5 0.07
mix "$WORK/coin_raw.wav" "$WORK/c1.wav" "$WORK/c2.wav"
finish extra_word "$WORK/coin_raw.wav" -7

# try_again: a gentle low fall, G4 to E4.
soft "$WORK/t1.wav" 67 0.22
soft "$WORK/t2.wav" 64 0.4 0.16
mix "$WORK/try_raw.wav" "$WORK/t1.wav" "$WORK/t2.wav"
finish try_again "$WORK/try_raw.wav" -9

# title: a jingle, C major climbing to a two-note bell chord.
parts=()
i=0
for note in 72 76 79; do
    bell "$WORK/j$i.wav" "$note" 0.4 "$(awk -v i="$i" 'BEGIN { print i * 0.11 }')"
    parts+=("$WORK/j$i.wav"); i=$((i + 1))
done
bell "$WORK/j3.wav" 84 1.1 0.33
bell "$WORK/j4.wav" 88 1.1 0.33
mix "$WORK/title_raw.wav" "${parts[@]}" "$WORK/j3.wav" "$WORK/j4.wav"
finish title "$WORK/title_raw.wav" -6

# music: a calm 24-second loop, four chords of a slow pad under a sparse bell arpeggio. Notes that ring
# past the end are folded back onto the start, so the loop has no seam.
LOOP=24
CHORD=6
chords=("48 55 59 64" "45 52 55 60" "41 48 52 57" "43 50 55 59")  # Cmaj7, Am7, Fmaj7, G6 (low voicings)
arps=("60 64 67 71 72 71 67 64" "57 60 64 67 69 67 64 60" "53 57 60 64 65 64 60 57" "55 59 62 64 67 64 62 59")
parts=()
for c in 0 1 2 3; do
    start=$((c * CHORD))
    freqs=()
    for note in ${chords[$c]}; do freqs+=(sine "$(hz "$note")"); done
    sox -r "$RATE" -c 4 -n -c 1 "$WORK/pad$c.wav" synth 8 "${freqs[@]}" remix 1v0.12,2v0.1,3v0.1,4v0.08 \
        tremolo 0.2 15 fade q 1.8 8 2.5 lowpass 1200 pad "$start"
    parts+=("$WORK/pad$c.wav")
    n=0
    for note in ${arps[$c]}; do
        bell "$WORK/arp${c}_$n.wav" "$note" 1.6 "$(awk -v s="$start" -v n="$n" 'BEGIN { print s + n * 0.75 }')"
        parts+=("$WORK/arp${c}_$n.wav"); n=$((n + 1))
    done
done
# The arpeggio sits just above the pad: scale the bells down before the sum.
for part in "${parts[@]}"; do
    case "$part" in *arp*) sox "$part" "$WORK/scaled.wav" vol 0.3 && mv "$WORK/scaled.wav" "$part" ;; esac
done
mix "$WORK/music_long.wav" "${parts[@]}"
sox "$WORK/music_long.wav" "$WORK/music_body.wav" trim 0 "$LOOP"
sox "$WORK/music_long.wav" "$WORK/music_tail.wav" trim "$LOOP"
mix "$WORK/music_folded.wav" "$WORK/music_body.wav" "$WORK/music_tail.wav"
sox "$WORK/music_folded.wav" "$WORK/music.wav" trim 0 "$LOOP" gain -n -9
sox "$WORK/music.wav" -C 2 "$OUT/music.ogg"

# Check: decode every sound back and refuse clipping (peak 0.95 or more) and silence.
status=0
for file in "$OUT"/*.ogg; do
    sox "$file" "$WORK/check.wav"
    stats="$(sox "$WORK/check.wav" -n stat 2>&1)"
    peak="$(awk '/^Maximum amplitude/ { print $3 }' <<<"$stats")"
    low="$(awk '/^Minimum amplitude/ { print -$3 }' <<<"$stats")"
    rms="$(awk '/^RMS +amplitude/ { print $3 }' <<<"$stats")"
    length="$(awk '/^Length/ { print $3 }' <<<"$stats")"
    printf '%-16s %6.2f s  peak %.3f/%.3f  rms %.4f  %6d bytes\n' "$(basename "$file")" "$length" "$peak" "$low" \
        "$rms" "$(stat -c %s "$file")"
    if awk -v p="$peak" -v l="$low" -v r="$rms" 'BEGIN { exit !(p >= 0.95 || l >= 0.95 || r < 0.002) }'; then
        echo "error: $(basename "$file") is clipped or silent" >&2
        status=1
    fi
done
du -cb "$OUT"/*.ogg | tail -1
exit "$status"
