#!/bin/sh
# Builds the fuzz harnesses with clang and the address and undefined-behaviour
# sanitizers (in build-fuzz/), then runs each for SECONDS seconds (default 60)
# on a corpus seeded from data/. Findings (crash-*, leak-*, timeout-*) are
# written into build-fuzz/findings/<harness>/.
#   tests/fuzz/run.sh [SECONDS] [HARNESS...]
set -eu
seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-fuzz"
harnesses=${*:-"fuzz_angle_text fuzz_config fuzz_places fuzz_summer_time fuzz_combo fuzz_cli_input"}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=/usr/bin/clang++ -DALMAVOR_FUZZ=ON -DALMAVOR_BUILD_TESTS=OFF \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$build" --target $harnesses

# Seeds: the shipped files each harness reads, cut into pieces of at most 4 kB
# (libFuzzer's default largest input), plus a few texts of our own.
seed() {  # seed HARNESS FILE...
  dir="$build/corpus/$1"; shift
  mkdir -p "$dir"
  for f in "$@"; do
    [ -f "$f" ] || continue
    split -b 4000 -a 3 "$f" "$dir/$(basename "$f" | tr -c 'A-Za-z0-9._\n-' '_')."
  done
}
data="$root/data"
seed fuzz_places "$data/lieu.cal" "$data/lieu_ac2.cal"
seed fuzz_summer_time "$data/h_France.txt" "$data/h_Israël.txt" "$data/H_europe.txt" "$data/h_Australie.txt"
seed fuzz_config "$data/config.dta" "$data/config_ledra.txt"
seed fuzz_combo "$data/s_fetes.dta" "$data/s_jeunes.dta" "$data/s_touts.dta"
mkdir -p "$build/corpus/fuzz_angle_text" "$build/corpus/fuzz_cli_input"
i=0
for t in "48°52'N	02°20'E	1	34	16.1	Or Méïr" "31°47'N	35°13'E	2	36.6	8	Beth Din (France)" \
         "69°39'N	18°57'E	1	0	7.08	Rav_Rottenberg" "20°53'S	55°27'E	4" "48.8N	2.3E	5.5" "48,80n	2,3w	-3.5"; do
  i=$((i + 1)); printf '%s' "$t" > "$build/corpus/fuzz_angle_text/seed$i"
done
printf '\000c 1582 10 4\nh 5784 7 14\nc -3760 9 7\n' > "$build/corpus/fuzz_cli_input/convert"
printf '\001--lat\n48°52'"'"'N\n--lon\n02°20'"'"'E\n--gmt\n1\n--from\n2025-3-30\n--seconds' > "$build/corpus/fuzz_cli_input/zmanim"
printf '\001--place\nParis\n--from\n2025-3-30\n--opinion\nBeth Din (France)' > "$build/corpus/fuzz_cli_input/place"
printf '\003--lat\n48.8N\n--lon\n2.3E\n--gmt\n1\n2025-04-12' > "$build/corpus/fuzz_cli_input/day"

status=0
for h in $harnesses; do
  mkdir -p "$build/findings/$h"
  echo "== $h ($seconds s)"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/tests/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$h/" "$build/corpus/$h" 2>"$build/findings/$h/log.txt"; then
    status=1
    echo "   finding: see $build/findings/$h/"
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$build/findings/$h/log.txt" | sed 's/^/   /'
done
exit $status
