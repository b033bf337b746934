#!/bin/bash
# GIF export beside two peer encoders, all in one run: ten seconds of a photo
# slideshow (13 camera-sized pictures with skies, gradients and grain, made
# here with ImageMagick) and ten seconds of the sample project.
#
# ours:   tavrin-tool video, composing included.
# gifski: the npm package's Linux binary at quality 90, from the same frames
#         rendered to PNG (installed into WORK/peers, never into the project).
# ffmpeg: palettegen then paletteuse (two passes), from the same PNG frames.
#
# PSNR is the mean over ticks of each decoded picture against the frame
# `tavrin-tool render` composes for that tick.
#
# Usage: bench/gif_peers.sh [BUILD_DIR] [WORK_DIR] [QUALITY]
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=${2:-$(mktemp -d)}
quality=${3:-}
tool="$build/bin/tavrin-tool"
mkdir -p "$work"
cd "$work"

seconds() { /usr/bin/time -f %e -o "$work/time.txt" "$@" >/dev/null 2>&1 && cat "$work/time.txt"; }
megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.2f", b / 1e6 }'; }

if [ ! -x peers/node_modules/gifski/bin/debian/gifski ]; then
  npm install --prefix peers --no-audit --no-fund gifski@1.7 >/dev/null
fi
gifski=$work/peers/node_modules/gifski/bin/debian/gifski

# Sky gradient, a glowing sun, land of fractal texture, grain.
make_photos() {
  mkdir -p photos
  local i=0 scene size top bottom land1 land2 w h
  for scene in 4000x3000:#0b3d91:#9cc8ef:#3f6b2a:#a08a5a 4032x3024:#1b2a6b:#f2a65a:#2a2a2a:#6b4a3a \
    3000x4000:#2e6fb7:#e8f1f8:#5a7d3a:#c2b280 4000x3000:#4a2c6b:#ff9e6b:#1f3320:#4f6b3a \
    4032x3024:#5d8fc9:#f7f7f2:#7a6a55:#d9cbb0 3024x4032:#062a5c:#7fb2e5:#23402a:#8fa76a \
    4000x3000:#8a3b2f:#ffd28a:#3a2a1f:#8a6a4a 4032x3024:#3a6ea5:#cfe3f3:#1e4d6b:#6fa3c2 \
    4000x3000:#14213d:#fca311:#000000:#3b3b3b 3000x4000:#5b84b1:#fc766a:#2f3e46:#84a98c \
    4032x3024:#1d3557:#a8dadc:#457b9d:#e63946 4000x3000:#2b59c3:#d1e8ff:#556b2f:#bdb76b \
    4032x3024:#0f4c81:#f5e6cc:#4b3832:#be9b7b; do
    IFS=: read -r size top bottom land1 land2 <<<"$scene"
    w=${size%x*}
    h=${size#*x}
    i=$((i + 1))
    convert -size "${w}x${h}" gradient:"$top"-"$bottom" \
      \( -size "${w}x$((h / 3))" -seed "$i" plasma:"$land1"-"$land2" -blur 0x3 \) \
      -gravity south -composite \
      \( -size "$((w / 4))x$((h / 4))" radial-gradient:"#fff7d0"-none \) -gravity northeast \
      -geometry "+$((w / 8))+$((h / 10))" -composite \
      -seed "$i" -attenuate 0.6 +noise Gaussian -quality 92 "photos/photo$(printf %02d $i).jpg"
  done
}
[ -f photos/photo13.jpg ] || make_photos

rm -f show.nap sample.nap
"$tool" slideshow photos --size 640x480 --out show.nap >/dev/null
"$tool" sample sample.nap >/dev/null

# Mean per-frame PSNR of GIF $1 against the tick pictures in $2 at rate $3.
mean_psnr() {
  ffmpeg -v error -i "$1" -framerate "$3" -i "$2/%04d.png" -lavfi \
    "[0:v]fps=$3:round=near,format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr=stats_file=psnr.log:shortest=1" \
    -f null - &&
    awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^psnr_avg:/) { v = substr($i, 10); if (v == "inf") v = 100; s += v; n++ } }
      END { printf "%.2f dB over %d ticks", s / n, n }' psnr.log
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| project | encoder | time | size | mean PSNR per tick |"
echo "|---|---|---|---|---|"
for project in show sample; do
  speed=$("$tool" info "$project.nap" | sed -n 's/.*"speed": \([0-9]*\).*/\1/p')
  ticks=$((300 / speed))
  # The engine's tick lasts 33 ms per step of speed, not a thirtieth of a
  # second: a reference at 30 frames a second drifts a tick off in ten.
  period=$((33 * speed))
  rate="1000/$period"
  fps=$(awk -v p=$period 'BEGIN { printf "%.4f", 1000 / p }')
  rm -rf "$project" && mkdir -p "$project/rendered" "$project/ticks"
  qualityOption=()
  [ -n "$quality" ] && qualityOption=(--gif-quality "$quality")
  ours=$(seconds "$tool" video "$project.nap" --out "$project/ours.gif" --seconds 10 --seed 1 \
    "${qualityOption[@]}")

  "$tool" playback "$project.nap" --seed 1 --ticks "$ticks" >"$project/frames.txt"
  first=$(sort -n "$project/frames.txt" | head -1)
  last=$(sort -n "$project/frames.txt" | tail -1)
  "$tool" render "$project.nap" --frames "$first:$last" --out "$project/rendered/" >/dev/null
  tick=0
  while read -r frame; do
    ln -s "../rendered/$(printf frame-%06d.png "$frame")" "$project/ticks/$(printf %04d.png $tick)"
    tick=$((tick + 1))
  done <"$project/frames.txt"

  peer=$(seconds "$gifski" --quality 90 --fps "$fps" -o "$project/gifski.gif" \
    "$project"/ticks/*.png)
  two=$(seconds sh -c "ffmpeg -v error -framerate $rate -i $project/ticks/%04d.png \
      -vf palettegen -y $project/palette.png &&
    ffmpeg -v error -framerate $rate -i $project/ticks/%04d.png -i $project/palette.png \
      -lavfi paletteuse -y $project/ffmpeg.gif")

  echo "| $project | ours${quality:+ (quality $quality)} | $ours s (rendering included) | $(megabytes "$project/ours.gif") MB | $(mean_psnr "$project/ours.gif" "$project/ticks" "$rate") |"
  echo "| $project | gifski 1.7, quality 90 | $peer s from ready frames | $(megabytes "$project/gifski.gif") MB | $(mean_psnr "$project/gifski.gif" "$project/ticks" "$rate") |"
  echo "| $project | ffmpeg palettegen + paletteuse | $two s from ready frames | $(megabytes "$project/ffmpeg.gif") MB | $(mean_psnr "$project/ffmpeg.gif" "$project/ticks" "$rate") |"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
