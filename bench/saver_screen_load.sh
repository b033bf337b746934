#!/bin/bash
# saver_screen_load.sh BUILD_DIR [SECONDS]
# The exported screen saver's size, and the CPU share and peak memory of /s
# on an Xvfb screen of 1920 x 1080 and 3840 x 2160, for the sample and a
# slideshow of 30 photo-like pictures of 1600 x 1200. Needs Xvfb, ImageMagick
# and GNU time.
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-10}
tool="$build/bin/tavrin-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$tool" sample sample.nap >/dev/null
"$tool" export sample.nap --out sample.scr >/dev/null
mkdir photos
for i in $(seq -w 1 30); do convert -size 1600x1200 -seed "$i" plasma:fractal "photos/p$i.jpg"; done
"$tool" slideshow photos --out slideshow.scr >/dev/null
echo "runtime image: $(stat -c %s "$build/saver/tavrin_screensaver.image") bytes"

display=:$((200 + $$ % 500))
mkdir config
for size in 1920x1080 3840x2160; do
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  server=$!
  sleep 1
  for saver in sample.scr slideshow.scr; do
    DISPLAY=$display XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy \
      /usr/bin/time -f "%U %S %M" -o usage.txt timeout -s TERM "$seconds" "./$saver" /s || true
    read -r user system peak < <(tail -1 usage.txt)
    echo "$size $saver: $(echo "scale=1; ($user + $system) * 100 / $seconds" | bc)% of one core," \
      "peak $((peak / 1024)) MiB"
  done
  kill "$server"
  wait "$server" 2>/dev/null || true
done
