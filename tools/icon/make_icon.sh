#!/usr/bin/env bash
# Draws the application icon: four rounded letter cells on a warm rounded square, a traced path through
# three of them. Run by hand (needs imagemagick and fonts-dejavu-core); the PNG is committed.
set -euo pipefail
out="$(dirname "$0")/../../packaging/glyphora.png"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 256x256 xc:none \
    -fill '#F4845F' -draw 'roundrectangle 8,8 248,248 48,48' \
    -fill '#FFF4E6' -draw 'roundrectangle 32,32 124,124 18,18' \
    -fill '#FFF4E6' -draw 'roundrectangle 132,32 224,124 18,18' \
    -fill '#7FC8A9' -draw 'roundrectangle 32,132 124,224 18,18' \
    -fill '#7FC8A9' -draw 'roundrectangle 132,132 224,224 18,18' \
    -fill '#7FC8A9' -draw 'rectangle 110,160 146,196' \
    -font "$font" -pointsize 64 -gravity NorthWest \
    -fill '#5B3A29' -annotate +56+38 'G' -annotate +155+38 'L' \
    -fill '#FFFFFF' -annotate +58+138 'Y' -annotate +155+138 'P' \
    "$out"
echo "wrote $out"
