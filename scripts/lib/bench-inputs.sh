# The inputs of the cut benchmarks, kept in one place so that scripts/bench and
# scripts/bench-web time the same cut: a release build in build-bench/, sheets of
# WenQuanYi Micro Hei's CJK characters drawn once per build folder (a few seconds
# each), the cut's configuration, and a work folder in memory. Sourced by bash, with
# root set to the repository.

bench_build="$root/build-bench"

# build_bench TARGET...: those targets of a release build in build-bench/.
build_bench() {
  cmake -S "$root" -B "$bench_build" -DCMAKE_BUILD_TYPE=Release -DCUTIMAGE_BUILD_APP=OFF -DCUTIMAGE_BUILD_BENCH=ON \
    >/dev/null
  cmake --build "$bench_build" -j"$(nproc)" --target "$@" >/dev/null
}

# bench_sheet NAME SIZE: prints the path of a sheet of SIZE (WIDTHxHEIGHT) pixels of
# 16 x 16 glyphs, drawn when it is missing or older than its drawer.
bench_sheet() {
  local sheet="$bench_build/bench-sheets/$1"
  if [ ! -s "$sheet" ] || [ "$root/scripts/make-glyph-sheet" -nt "$sheet" ]; then
    mkdir -p "$bench_build/bench-sheets"
    "$root/scripts/make-glyph-sheet" "$sheet" --sheet-size "$2" --first 0x4E00 --last 0x9FA5 \
      --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc >&2 || return
  fi
  echo "$sheet"
}

# bench_config FOLDER: the cut's CutImage.ini into FOLDER: black, white and two greys, Flag 1.
bench_config() {
  printf '[PALETTE]\nCOLOR00=0\nCOLOR01=16777215\nCOLOR02=11184810\nCOLOR03=5592405\nFlag=1\n' >"$1/CutImage.ini"
}

# bench_work_folder NAME: prints a fresh folder for the files, in /dev/shm when it has
# a GiB free (memory: no disk noise, and the strictest floor for cp), else in build-bench/.
bench_work_folder() {
  if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 1048576 ]; then
    mktemp -d "/dev/shm/$1.XXXXXX"
  else
    mkdir -p "$bench_build"
    mktemp -d "$bench_build/$1.XXXXXX"
  fi
}
