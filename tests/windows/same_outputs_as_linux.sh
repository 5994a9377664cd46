#!/usr/bin/env bash
# The Linux cutimage-cli and the Windows one (under Wine) run the same conversions
# of the sample sheet: every file they write, and what they print, must be the same
# bytes (Windows' CR LF line ends on the console aside).
#   same_outputs_as_linux.sh LINUX_CLI WINDOWS_CLI WINE SAMPLES_DIR
set -euo pipefail
linux_cli=$1
windows_cli=$2
wine=$3
samples=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run SYSTEM FOLDER ARGS...: the command in FOLDER, its output appended to SYSTEM.log.
run() {
  local system=$1 folder=$2
  shift 2
  local status=0
  if [ "$system" = linux ]; then
    (cd "$folder" && "$linux_cli" "$@") >"$work/out" 2>"$work/err" || status=$?
  else
    (cd "$folder" && "$wine" "$windows_cli" "$@") >"$work/out" 2>"$work/err" || status=$?
  fi
  { echo "== $* (exit $status)"; tr -d '\r' <"$work/out"; echo "-- stderr"; tr -d '\r' <"$work/err"; } >>"$work/$system.log"
}

# Each case in a fresh copy of the samples; relative names, so that no path differs.
for system in linux windows; do
  for case in 1bit-compressed 4bit split-2bit single-2bit; do
    mkdir -p "$work/$system/$case"
    cp "$samples/glyphs.bmp" "$samples/CutImage.ini" "$samples/usb_cam770.ini" "$work/$system/$case/"
  done
  run $system "$work/$system/1bit-compressed" cut glyphs.bmp --width 16 --height 16 --cols 16 --rows 6 --bits 1 --compress
  run $system "$work/$system/1bit-compressed" download glyphs000.bin --sector 10
  run $system "$work/$system/1bit-compressed" download --from-ini 1
  run $system "$work/$system/4bit" cut glyphs.bmp --width 16 --height 16 --cols 15 --rows 5 --offset-x 8 --offset-y 8
  # 384 glyphs of 8 x 8: a series of two files, then one file.
  run $system "$work/$system/split-2bit" cut glyphs.bmp --width 8 --height 8 --cols 32 --rows 12 --bits 2 --compress --split
  run $system "$work/$system/split-2bit" decompress glyphs001.bin
  run $system "$work/$system/single-2bit" cut glyphs.bmp --width 8 --height 8 --cols 32 --rows 12 --bits 2 --no-split
  mv "$work/$system.log" "$work/$system/transcript.txt"
done

files=$(cd "$work/linux" && find . -type f | sort)
echo "$files" | sed 's/^/compared: /'
if ! diff -r "$work/linux" "$work/windows"; then
  echo "FAILED: the Windows program's outputs differ from the Linux program's"
  exit 1
fi
for case in 1bit-compressed/flash.img 4bit split-2bit/glyphs001.bin single-2bit; do
  [ -e "$work/linux/$case" ] && [ -e "$work/linux/${case%%/*}/glyphs000.bin" ] ||
    { echo "FAILED: the conversion $case wrote nothing to compare"; exit 1; }
done
echo "same outputs: $(echo "$files" | wc -l) files"
