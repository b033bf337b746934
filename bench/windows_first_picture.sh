#!/bin/bash
# Size of the Windows runtime and the time from start to the first picture on
# the screen, under Wine and for the Linux runtime on the same X server, for
# the sample project and a slideshow of 13 photos. Wine's own start is
# counted too; its server is kept running between starts, as on a desktop.
# Usage: windows_first_picture.sh BUILD_DIR [RUNS]
set -u
build=$(cd "$1" && pwd)
runs=${2:-3}
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; kill $display 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" XDG_CONFIG_HOME="$work"
unset SDL_VIDEODRIVER
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null &
display=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 display.txt)"
wineboot -i >/dev/null 2>&1
wineserver -p

tool="$build/bin/tavrin-tool"
"$tool" sample sample.nap >/dev/null
mkdir photos
for i in $(seq 13); do
  convert -size 1600x1200 plasma:fractal -seed "$i" -quality 90 "photos/photo$i.jpg" 2>/dev/null
done
"$tool" slideshow photos --out photos.nap >/dev/null
for project in sample photos; do
  "$tool" export $project.nap --out ${project}_win.scr --for windows
  "$tool" export $project.nap --out ${project}_linux.scr --for linux
done

# Seconds from start until the screen is no longer black.
first_picture() {
  local start end
  start=$(date +%s.%N)
  "$@" &
  local saver=$!
  for _ in $(seq 600); do
    import -window root -depth 8 shot.png 2>/dev/null &&
      [ "$(convert shot.png -format '%[fx:mean>0.02]' info:)" = 1 ] && break
    sleep 0.05
  done
  end=$(date +%s.%N)
  kill $saver 2>/dev/null
  wait $saver 2>/dev/null
  sleep 1
  awk "BEGIN { print $end - $start }"
}

echo "Windows runtime: $(stat -c %s "$build/saver/tavrin_screensaver_windows.image") bytes;" \
  "Linux runtime: $(stat -c %s "$build/saver/tavrin_screensaver.image") bytes"
wine_start() {
  local start end
  start=$(date +%s.%N)
  wine cmd /c exit
  end=$(date +%s.%N)
  awk "BEGIN { print $end - $start }"
}
echo "Wine's own start (cmd /c exit): $(wine_start) s"
for project in sample photos; do
  for run in $(seq "$runs"); do
    echo "$project run $run: Linux $(first_picture ./${project}_linux.scr /s) s," \
      "Wine $(first_picture wine ${project}_win.scr /s) s"
  done
done
