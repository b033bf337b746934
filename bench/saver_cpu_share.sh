#!/bin/sh
# The runtime's cost as a user meets it: a 30-photo slideshow and the sample
# project played with /s for a while on virtual screens of 1920 x 1080 and
# 3840 x 2160. Prints, per run, the CPU time of the saver and of the X server
# over the wall time, and the saver's peak memory.
#
#   bench/saver_cpu_share.sh [BUILD_DIR] [SECONDS] [DISPLAY_NUMBER]
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
display=${3:-99}
tool="$build/bin/tavrin-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Photos at camera size (4032 x 3024): two smooth, textured scenes, each
# turned into fifteen of different colour.
mkdir -p "$work/photos"
convert -seed 1 -size 1008x756 plasma:fractal -resize 4032x3024! "$work/plasma.mpc"
convert -size 4032x3024 gradient:navy-orange -swirl 160 "$work/swirl.mpc"
i=0
while [ $i -lt 30 ]; do
  base=$work/plasma.mpc
  [ $((i % 2)) -eq 0 ] || base=$work/swirl.mpc
  convert "$base" -modulate 100,100,$((i * 13 % 200)) -quality 90 \
    "$(printf '%s/photos/photo%02d.jpg' "$work" $i)"
  i=$((i + 1))
done
"$tool" slideshow "$work/photos" --out "$work/slideshow.scr" > /dev/null
"$tool" sample "$work/sample.nap" > /dev/null
"$tool" export "$work/sample.nap" --out "$work/sample.scr" > /dev/null
chmod +x "$work/slideshow.scr" "$work/sample.scr"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

printf '| screen | saver | saver CPU | X server CPU | saver peak memory |\n|---|---|---|---|---|\n'
for screen in 1920x1080 3840x2160; do
  Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  sleep 2
  for saver in slideshow sample; do
    mkdir -p "$work/config"
    DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
      "$work/$saver.scr" /s &
    pid=$!
    sleep 3  # past loading and the first frame
    saver0=$(ticks $pid)
    x0=$(ticks $xvfb)
    start=$(date +%s.%N)
    sleep "$seconds"
    saver1=$(ticks $pid)
    x1=$(ticks $xvfb)
    end=$(date +%s.%N)
    peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    kill -TERM $pid
    wait $pid || true
    awk -v s0="$saver0" -v s1="$saver1" -v x0="$x0" -v x1="$x1" -v a="$start" -v b="$end" \
      -v hz="$hz" -v screen="$screen" -v saver="$saver" -v peak="$peak" 'BEGIN {
        wall = b - a
        printf "| %s | %s | %.1f %% | %.1f %% | %.0f MB |\n", screen, saver,
          100 * (s1 - s0) / hz / wall, 100 * (x1 - x0) / hz / wall, peak / 1024 }'
  done
  kill -TERM $xvfb
  wait $xvfb || true
done
