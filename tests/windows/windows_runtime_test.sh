#!/bin/bash
# The Windows runtime under Wine, on an X server of our own: still pictures
# placed centred, stretched and fitted equal the tool's render and the Linux
# runtime; keys and the mouse end it; the configuration dialog writes the
# settings store on OK only; a damaged block says so and leaves a black
# screen that a key ends.
# Usage: windows_runtime_test.sh BIN_DIR WORK_DIR
set -u
bin=$1
work=$2
failures=0
passes=0

for program in wine Xvfb xdotool import compare convert; do
  command -v "$program" >/dev/null || { echo "FAIL: $program is missing (scripts/setup.sh installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$work/config"
unset SDL_VIDEODRIVER
display_pid=

check() {
  if [ "$2" = ok ]; then
    passes=$((passes + 1))
    echo "ok: $1"
  else
    failures=$((failures + 1))
    echo "FAIL: $1: $2"
  fi
}

stop_display() {
  wineserver -k 2>/dev/null
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null && wait "$display_pid" 2>/dev/null
  display_pid=
}
trap stop_display EXIT

# A new X server with the given Xvfb arguments.
start_display() {
  stop_display
  rm -f display.txt
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>display.txt 2>/dev/null &
  display_pid=$!
  for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 display.txt)"
}

setting() { wine reg add 'HKCU\Software\Tavrin\Screen Saver' /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1; }
clear_settings() { wine reg delete 'HKCU\Software\Tavrin\Screen Saver' /f >/dev/null 2>&1; }

# Waits until the root window equals the expected picture; the differing
# pixel count of the last try is in $difference.
wait_for_screen() {
  difference=unknown
  for _ in $(seq 40); do
    sleep 1
    import -window root -depth 8 screen.png 2>/dev/null || continue
    difference=$(compare -metric AE "$1" screen.png null: 2>&1)
    [ "$difference" = 0 ] && return 0
  done
  return 1
}

# Waits up to $2 seconds for process $1 to end.
wait_for_exit() {
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

window_named() { xdotool search --name "$1" 2>/dev/null | head -1; }

ends_by_key() {
  local window
  window=$(window_named タヴリン)
  [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key a
  wait_for_exit "$1" 15
}

# The fixtures: a still JPEG show at 320 x 240 and at 512 x 384, as projects
# and as screen savers for both systems.
convert -size 160x240 gradient:'#e04010-#1040e0' -size 160x240 gradient:'#20c060-#f0e020' +append \
  -swirl 120 -quality 88 photo.jpg
"$bin/tavrin-tool" slideshow photo.jpg --size 320x240 --seconds 600 --change-seconds 0 --out still.nap >/dev/null
"$bin/tavrin-tool" slideshow photo.jpg --size 512x384 --seconds 600 --change-seconds 0 --out still512.nap >/dev/null
"$bin/tavrin-tool" export still.nap --out still.scr --for windows
"$bin/tavrin-tool" export still.nap --out still_linux.scr --for linux
"$bin/tavrin-tool" export still512.nap --out still512.scr --for windows
"$bin/tavrin-tool" render still.nap --frame 0 --out still.png >/dev/null
"$bin/tavrin-tool" render still512.nap --frame 0 --out still512.png >/dev/null

start_display -screen 0 1024x768x24
wineboot -i >/dev/null 2>&1
# A fresh prefix has no Japanese system faces; the dialog's face and the
# message boxes' take an installed Japanese font, so screenshots are legible.
for face in "MS UI Gothic" Tahoma; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1
done

# Centred: the stage at its own size in the middle, black around it.
setting fullscreen 0
convert -size 1024x768 xc:black still.png -geometry +352+264 -composite -depth 8 expected.png
wine still.scr /s &
saver=$!
if wait_for_screen expected.png; then check "centred equals the render" ok; else
  check "centred equals the render" "$difference pixels differ"; cp screen.png centred-seen.png; fi
if ends_by_key $saver; then check "a key ends it" ok; else check "a key ends it" "still running"; kill $saver; fi

# Stretched over the whole screen: twice the stage, every pixel doubled.
setting fullscreen 1
convert still512.png -sample 200% -depth 8 expected.png
wine still512.scr /s &
saver=$!
if wait_for_screen expected.png; then check "stretched equals the render" ok; else
  check "stretched equals the render" "$difference pixels differ"; cp screen.png stretched-seen.png; fi
ends_by_key $saver
wait $saver 2>/dev/null

# Fitted (the default): the same smooth scaling as the Linux runtime's.
clear_settings
"./still_linux.scr" /s &
linux=$!
sleep 3
for _ in $(seq 20); do
  import -window root -depth 8 expected.png 2>/dev/null
  [ "$(convert expected.png -format '%[fx:mean>0.01]' info:)" = 1 ] && break
  sleep 1
done
sleep 1
import -window root -depth 8 expected.png
kill $linux; wait $linux 2>/dev/null
wine still.scr /s &
saver=$!
if wait_for_screen expected.png; then check "fitted equals the Linux runtime" ok; else
  check "fitted equals the Linux runtime" "$difference pixels differ"; cp screen.png fitted-seen.png; fi

# With the mouse setting, the first move is only recorded.
kill $saver 2>/dev/null; wineserver -w 2>/dev/null
setting mouse 1
wine still.scr /s &
saver=$!
wait_for_screen expected.png
xdotool mousemove 10 10
sleep 2
if kill -0 $saver 2>/dev/null; then
  xdotool mousemove 300 300
  if wait_for_exit $saver 15; then check "the second move ends it" ok; else
    check "the second move ends it" "still running"; kill $saver; fi
else
  check "the second move ends it" "the first move ended it"
fi
setting mouse 0

# The configuration dialog: Esc writes nothing, Return (OK) writes the choice.
clear_settings
wine still.scr /c &
dialog=$!
for _ in $(seq 30); do [ -n "$(window_named 設定ダイアログ)" ] && break; sleep 1; done
window=$(window_named 設定ダイアログ)
sleep 1
import -window root -depth 8 dialog.png
xdotool windowfocus --sync "$window" 2>/dev/null; xdotool key Escape
wait_for_exit $dialog 15
if [ -n "$window" ] && ! wine reg query 'HKCU\Software\Tavrin\Screen Saver' >/dev/null 2>&1; then
  check "Esc closes the dialog without writing" ok
else
  check "Esc closes the dialog without writing" "window '$window' or values written"
fi
wine still.scr /c &
dialog=$!
for _ in $(seq 30); do [ -n "$(window_named 設定ダイアログ)" ] && break; sleep 1; done
window=$(window_named 設定ダイアログ)
xdotool windowfocus --sync "$window" 2>/dev/null; xdotool key Return
wait_for_exit $dialog 15
values=$(wine reg query 'HKCU\Software\Tavrin\Screen Saver' 2>/dev/null | tr -d '\r')
if echo "$values" | grep -q 'fullscreen *REG_DWORD *0x2' && echo "$values" | grep -q 'mouse *REG_DWORD *0x0' &&
  echo "$values" | grep -q 'primaryOnly *REG_DWORD *0x0'; then
  check "OK writes the settings store" ok
else
  check "OK writes the settings store" "read back: $values"
fi

# The music is handed to the system's wave output once, looping, and a
# machine without a sound device plays on silently.
printf 'RIFF\x24\x1f\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00data\x00\x1f\x00\x00' >tone.wav
head -c 7936 /dev/zero | tr '\0' '\200' >>tone.wav
"$bin/tavrin-tool" slideshow photo.jpg --size 320x240 --seconds 600 --change-seconds 0 --music tone.wav \
  --out music.scr --for windows >/dev/null
clear_settings
setting fullscreen 0
convert -size 1024x768 xc:black still.png -geometry +352+264 -composite -depth 8 expected.png
WINEDEBUG=trace+winmm wine music.scr /s 2>music.log &
saver=$!
wait_for_screen expected.png
sleep 3
ends_by_key $saver
wait $saver
status=$?
# fdwSound 0xF: from memory, asynchronous, looping, nothing in its place.
started=$(grep -c "MULTIMEDIA_PlaySound pszSound='0*[1-9A-F][0-9A-F]*' hmod=0*0 fdwSound=0000000F" music.log)
if [ "$started" = 1 ] && [ "$status" = 0 ]; then check "the music is handed to the wave output once" ok; else
  check "the music is handed to the wave output once" "$started starts, exit status $status"; fi

# A damaged block: the message box first, then a black screen a key ends.
cp still.scr damaged.scr
block=$(stat -c %s "$bin/../saver/tavrin_screensaver_windows.image")
printf 'XXXXXXXX' | dd of=damaged.scr bs=1 seek="$block" conv=notrunc 2>/dev/null
wine damaged.scr /s &
saver=$!
box=
for _ in $(seq 30); do
  box=$(window_named タヴリン)
  [ -n "$box" ] && break
  sleep 1
done
sleep 1
import -window root -depth 8 damaged.png
box_width=$(xdotool getwindowgeometry "$box" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
if [ -n "$box" ] && [ "${box_width:-0}" -gt 0 ] && [ "${box_width:-0}" -lt 1024 ]; then
  check "a damaged block says so" ok
else
  check "a damaged block says so" "no message box (window '$box', width '$box_width')"
fi
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
convert -size 1024x768 xc:black -depth 8 black.png
if wait_for_screen black.png && ends_by_key $saver; then
  check "then a black screen a key ends" ok
else
  check "then a black screen a key ends" "$difference pixels not black"
  kill $saver 2>/dev/null
fi

echo "windows runtime: $passes passed, $failures failed"
[ $failures = 0 ]
