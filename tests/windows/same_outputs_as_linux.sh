#!/usr/bin/env bash
# The Linux cutimage-cli and the Windows one (under Wine) run the same conversions
# of the sample sheet, render the same fonts into sheets that they cut and draw
# as PNG, and place SVG and BMP pictures into sheets: every file they write, and what they print, must be the same bytes
# (Windows' CR LF line ends on the console, the program's own name and the full
# names of folders aside).
#   same_outputs_as_linux.sh LINUX_CLI WINDOWS_CLI WINE SAMPLES_DIR   (KEEP=1: the work folder stays)
set -euo pipefail
linux_cli=$1
windows_cli=$2
wine=$3
samples=$4

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# run SYSTEM FOLDER ARGS...: the command in FOLDER, its output appended to SYSTEM.log.
# Every command here must succeed: two programs that fail alike are no match.
failures=()
run() {
  local system=$1 folder=$2
  shift 2
  local status=0
  if [ "$system" = linux ]; then
    (cd "$folder" && "$linux_cli" "$@") >"$work/out" 2>"$work/err" || status=$?
  else
    (cd "$folder" && "$wine" "$windows_cli" "$@") >"$work/out" 2>"$work/err" || status=$?
  fi
  # What differs by design: the program's name, which starts the cut that sheet
  # prints, and the folder's full name (Z:\... under Wine) in messages.
  local windows_folder="Z:${folder//\//\\}\\" out err
  out=$(tr -d '\r' <"$work/out" | sed -E 's#^[^ ]*cutimage-cli(\.exe)? cut #cutimage-cli cut #')
  err=$(tr -d '\r' <"$work/err")
  err=${err//"$folder/"/} err=${err//"$windows_folder"/}
  printf '== %s (exit %d)\n%s\n-- stderr\n%s\n' "$*" "$status" "$out" "$err" >>"$work/$system.log"
  [ "$status" -eq 0 ] || failures+=("$system, in ${folder#"$work/"}: $* (exit $status): $err")
}

# Fonts from Debian's packages, and a small BDF font: A, B, C, é and 中 in 8 x 8.
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
unifont=/usr/share/fonts/opentype/unifont/unifont.otf
pcf=/usr/share/fonts/X11/misc/9x15.pcf.gz
for font in "$dejavu" "$unifont" "$pcf"; do
  [ -f "$font" ] || { echo "FAILED: $font is missing: run scripts/setup"; exit 1; }
done
# bdf_glyph NAME CODE_POINT ADVANCE BBX ROWS...: one glyph of the BDF font.
bdf_glyph() {
  local name=$1 code=$2 advance=$3 bbx=$4
  shift 4
  printf 'STARTCHAR %s\nENCODING %d\nSWIDTH %d 0\nDWIDTH %d 0\nBBX %s\nBITMAP\n' "$name" "$code" \
    $((advance * 125)) "$advance" "$bbx"
  printf '%s\n' "$@" ENDCHAR
}
{
  printf '%s\n' 'STARTFONT 2.1' 'FONT -cutimage-small-medium-r-normal--8-80-75-75-c-80-iso10646-1' 'SIZE 8 75 75' \
    'FONTBOUNDINGBOX 8 8 0 -1' 'STARTPROPERTIES 4' 'FONT_ASCENT 7' 'FONT_DESCENT 1' 'CHARSET_REGISTRY "ISO10646"' \
    'CHARSET_ENCODING "1"' 'ENDPROPERTIES' 'CHARS 5'
  bdf_glyph A 65 6 '5 7 0 0' 20 50 88 88 F8 88 88
  bdf_glyph B 66 6 '5 7 0 0' F0 88 88 F0 88 88 F0
  bdf_glyph C 67 6 '5 7 0 0' 70 88 80 80 80 88 70
  bdf_glyph eacute 233 6 '4 8 1 -1' 20 40 00 60 90 F0 80 70
  bdf_glyph uni4E2D 20013 8 '7 8 0 -1' 10 FE 92 92 FE 10 10 10
  echo ENDFONT
} >"$work/small.bdf"
# A menu text with accents (and a CR LF line end), for --chars-file.
printf 'Café, crème brûlée, naïve Ångström — déjà vu!\r\nÜber Straße, señor, façade: ½ €\n' >"$work/menu.txt"
# A Chinese menu saved as GBK ("你好, 温度" and a CR LF), and a raw 16 x 16 dot matrix of
# 16 rows of GB 2312 whose pixels are the first bytes of a font file.
printf '\xc4\xe3\xba\xc3, \xce\xc2\xb6\xc8\r\n' >"$work/menu-gbk.txt"
gb16st=/usr/share/fonts/X11/misc/gb16st.pcf.gz
head -c $((16 * 94 * 32)) "$gb16st" >"$work/song16.bin"

# The sheets: name, font (in the folder 字体), options. Each sheet is then cut as the
# sheet command says, compressed, and its first font data file drawn by inspect --png.
sheet_cases=(
  "dejavu-1bit  DejaVuSans-日本語.ttf --size 18 --chars-file ../menu.txt --bits 1"
  "dejavu-2bit  DejaVuSans-日本語.ttf --size 18 --chars-file ../menu.txt --bits 2 --cell 15x23"
  "dejavu-4bit  DejaVuSans-日本語.ttf --size 18 --chars-file ../menu.txt --bits 4 --cols 9"
  "unifont-cjk  unifont.otf --size 16 --chars 0x4E00-0x4FFF --cols 32"
  "pcf-9x15     9x15.pcf.gz --size 15 --chars 0x20-0x7E,0xC0-0xFF"
  "bdf          small.bdf --size 8 --chars 0x41-0x42,0xE9,0x4E2D,0x43 --cell 9x9 --cols 3 --bits 2"
  "gb16st-gbk   gb16st.pcf.gz --size 16 --chars-file ../menu-gbk.txt --text-encoding GBK"
  "raw-gb2312   song16.bin --raw 16x16 --encoding GB2312 --raw-order row-lsb --chars 0x3000-0x3011,0x554A"
)
declare -A cut_arguments  # the cut each sheet names, as the Linux program says it
# Pictures for place: SVG drawn by nanosvg (a circle, a stroked and dashed curve with a
# gradient, arcs), and the sample sheet, a BMP, shrunk into a cell.
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">' \
  '<circle cx="8" cy="8" r="6.3" fill="#e04020" fill-opacity="0.8"/></svg>' >"$work/circle.svg"
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><defs><linearGradient id="g">' \
  '<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#08f"/></linearGradient></defs>' \
  '<path d="M2 18 C 5 0, 15 0, 18 18" stroke="url(#g)" stroke-width="1.7" stroke-dasharray="3 1" fill="none"/></svg>' \
  >"$work/curve.svg"
# Arcs, round joins and caps, and a rotation: the rasteriser's trigonometry.
printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><g transform="rotate(17 10 10)">' \
  '<path d="M3 10 A 7 5 0 1 1 17 10" stroke="#40c040" stroke-width="2.5" stroke-linejoin="round"' \
  ' stroke-linecap="round" fill="none"/><path d="M5 15 L10 6 L15 15 Z" fill="#2040ff"/></g></svg>' >"$work/arc.svg"
printf '# icons\nU+E000 circle.svg\nU+E001 curve.svg\nCELL 5 glyphs.bmp\nU+E002 arc.svg\n' >"$work/icon-list.txt"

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

  # The sheets, in a folder named in Chinese, from fonts in another.
  mkdir -p "$work/$system/字体" "$work/$system/字形"
  cp "$dejavu" "$work/$system/字体/DejaVuSans-日本語.ttf"
  cp "$unifont" "$pcf" "$work/small.bdf" "$gb16st" "$work/song16.bin" "$work/$system/字体/"
  cp "$work/menu.txt" "$work/menu-gbk.txt" "$work/$system/字形/"
  for sheet_case in "${sheet_cases[@]}"; do
    read -r name font options <<<"$sheet_case"
    folder="$work/$system/字形/$name"
    mkdir "$folder"
    # shellcheck disable=SC2086  # the options are words
    run $system "$folder" sheet --font "../../字体/$font" $options "$name.bmp"
    if [ $system = linux ]; then
      cut_arguments[$name]=$(sed -n 's/^.* cut //p' "$work/out")
    fi
    # shellcheck disable=SC2086
    run $system "$folder" cut ${cut_arguments[$name]} --compress
    run $system "$folder" inspect "${name}000.bin" --png "$name.png" --cols 8 --scale 2
  done
  # Pictures into a new sheet of icons, then into the DejaVu sheet as characters.
  folder="$work/$system/图标"
  mkdir "$folder"
  cp "$work/circle.svg" "$work/curve.svg" "$work/arc.svg" "$work/icon-list.txt" "$samples/glyphs.bmp" "$folder/"
  run $system "$folder" place icons.bmp --list icon-list.txt --cell-size 16x16 --bits 2 --fit --dither floyd-steinberg
  run $system "$folder" place icons.bmp --cell 7 --stretch --dither atkinson --invert glyphs.bmp
  run $system "$work/$system/字形/dejavu-2bit" place dejavu-2bit.bmp --char U+E000 --fit --dither bayer4 ../../图标/curve.svg
  mv "$work/$system.log" "$work/$system/transcript.txt"
done

if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failures[@]}"
  exit 1
fi
files=$(cd "$work/linux" && find . -type f | sort)
echo "$files" | sed 's/^/compared: /'
if ! diff -r "$work/linux" "$work/windows"; then
  echo "FAILED: the Windows program's outputs differ from the Linux program's"
  exit 1
fi
for case in 1bit-compressed 4bit split-2bit single-2bit; do
  [ -s "$work/linux/$case/glyphs000.bin" ] && [ -s "$work/linux/$case/Targlyphs.bmp" ] ||
    { echo "FAILED: the conversion $case wrote nothing to compare"; exit 1; }
done
# What the commands after the cuts did, not only that both systems did it alike.
# decompress: the file of the series is plain now (byte 8, the compression flag, 0).
[ "$(od -An -tx1 -j8 -N1 "$work/linux/split-2bit/glyphs001.bin" | tr -d ' ')" = 00 ] ||
  { echo "FAILED: decompress left split-2bit/glyphs001.bin compressed"; exit 1; }
# download: the file at sector 10 (0x10 x 512) and, from CutImage.ini, File1 at Add1 (256 x 512).
for sector in 16 256; do
  cmp -s -n "$(stat -c %s "$work/linux/1bit-compressed/glyphs000.bin")" "$work/linux/1bit-compressed/glyphs000.bin" \
    <(tail -c +$((sector * 512 + 1)) "$work/linux/1bit-compressed/flash.img") ||
    { echo "FAILED: the flash image does not hold glyphs000.bin at sector $sector"; exit 1; }
done
for sheet_case in "${sheet_cases[@]}"; do
  read -r name _ <<<"$sheet_case"
  for file in "$name.bmp" "$name.txt" "${name}_map.c" "${name}_map.h" "${name}000.bin" "$name.png"; do
    [ -s "$work/linux/字形/$name/$file" ] || { echo "FAILED: the sheet $name wrote no $file to compare"; exit 1; }
  done
done
for file in icons.bmp icons.txt icons_map.c icons_map.h; do
  [ -s "$work/linux/图标/$file" ] || { echo "FAILED: place wrote no $file to compare"; exit 1; }
done
grep -q '^[0-9]* U+E000 ' "$work/linux/字形/dejavu-2bit/dejavu-2bit.txt" ||
  { echo "FAILED: place added no U+E000 to the DejaVu sheet's map"; exit 1; }
echo "same outputs: $(echo "$files" | wc -l) files"
