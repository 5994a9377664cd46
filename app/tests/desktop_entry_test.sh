#!/usr/bin/env bash
# The window started as the Linux desktop starts it: the Exec line of the desktop
# entry, its %f given a bitmap with a space and Chinese in its name, on a virtual X
# display. The window must open with the bitmap as its source, which its preview
# window's title shows ("Preview: NAME"). With --screenshot FILE before the bitmap,
# FILE is the option's, not a source: the picture is written and the program ends.
#   desktop_entry_test.sh CUTIMAGE DESKTOP_FILE SAMPLES_DIR
set -euo pipefail
program=$(realpath "$1")
desktop_file=$2
samples=$3

work=$(mktemp -d)
xvfb="" running=""
cleanup() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
[ "$(grep -o '%f' <<<"$exec_line" | wc -l)" -eq 1 ] || fail "the Exec line '$exec_line' has no single %f"
# The window reads its configuration from the folder it starts in.
cp "$samples/CutImage.ini" "$samples/usb_cam770.ini" "$work/"
sheet="$work/字模 sheet.bmp"
cp "$samples/glyphs.bmp" "$sheet"

# The Exec line's words, the program's name replaced by the build's, %f by the file (one word).
read -r -a words <<<"$exec_line"
arguments=()
for word in "${words[@]:1}"; do
  [ "$word" = "%f" ] && arguments+=("$sheet") || arguments+=("$word")
done

# A virtual display of its own: Xvfb picks a free number and writes it to fd 3.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

(cd "$work" && exec "$program" "${arguments[@]}") >"$work/out" 2>&1 &
running=$!
title="Preview: 字模 sheet.bmp"
found=""
for _ in $(seq 300); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then found=1; break; fi
  kill -0 "$running" 2>/dev/null || fail "CutImage ended: $(cat "$work/out")"
  sleep 0.1
done
[ -n "$found" ] || fail "no window titled '$title' within 30 s: $(xwininfo -root -tree | grep '"' | head -20)"
kill "$running"
wait "$running" 2>/dev/null || true
running=""
echo "opened from the desktop entry: $title"

# --screenshot FILE: the option's file, written; not a bitmap to open.
status=0
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 60 "$program" --screenshot "$work/shot.png" "$sheet") \
  >"$work/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "CutImage --screenshot ended with $status: $(cat "$work/out")"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "--screenshot wrote no PNG picture"
echo "--screenshot FILE taken as an option"
