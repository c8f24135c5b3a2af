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
harnesses=${*:-"fuzz_angle_text fuzz_config fuzz_places fuzz_summer_time fuzz_combo fuzz_cli_input
  fuzz_dbase fuzz_text_store fuzz_mail_model fuzz_city_lists fuzz_series_cache fuzz_omer fuzz_community"}

# clang with its fuzzer and sanitizer runtimes (Debian: clang, libclang-rt-dev).
if [ ! -x /usr/bin/clang++ ] || [ -z "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null)" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends clang libclang-rt-dev
fi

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
    split -b "$piece" -a 3 "$f" "$dir/$(basename "$f" | tr -c 'A-Za-z0-9._\n-' '_')."
  done
}
data="$root/data"
piece=4000
seed fuzz_places "$data/lieu.cal" "$data/lieu_ac2.cal"
seed fuzz_summer_time "$data/h_France.txt" "$data/h_Israël.txt" "$data/H_europe.txt" "$data/h_Australie.txt"
seed fuzz_config "$data/config.dta" "$data/config_ledra.txt"
seed fuzz_combo "$data/s_fetes.dta" "$data/s_jeunes.dta" "$data/s_touts.dta"
seed fuzz_mail_model "$data"/model*.txt
piece=700  # every place of a list costs a day's times: the harness takes at most 800 bytes
seed fuzz_city_lists "$data/villcons.cal" "$data/willefr.cal" "$data/villetset.txt" "$data/villactu.cal"
piece=4000
seed fuzz_omer "$data/s_omer.dta"
seed fuzz_community "$data"/ledra/CAL_*.txt
# The dBase harness reads two bytes (the table's length), the table, then its
# memo file: an events table with its memos written by the independent
# writer of the tests, and a births table with a date and a night flag.
mkdir -p "$build/corpus/fuzz_dbase"
tables=$(mktemp -d)
python3 "$root/tests/family/dbf_tool.py" write-events "$tables"
python3 - "$tables" "$build/corpus/fuzz_dbase" <<'PY'
import datetime, os, struct, sys
src, out = sys.argv[1], sys.argv[2]
def births():
    fields = [("N", b"C", 3), ("NOM", b"C", 50), ("PRE", b"C", 50), ("J_N", b"C", 1), ("NAI_CV_N", b"D", 8),
              ("ACT_CV_N", b"D", 8), ("NOTES", b"C", 100)]
    rows = [("M", "Lévy", "David", "N", "20120510", "20260427", "Lundi"), ("Mle", "Attal", "Léa", "", "20240229", "", "")]
    length = 1 + sum(f[2] for f in fields)
    head = struct.pack("<BBBBIHH20x", 3, 126, 12, 14, len(rows), 32 + 32 * len(fields) + 1, length)
    for name, kind, size in fields:
        head += struct.pack("<11sc4xBB14x", name.encode(), kind, size, 0)
    body = b"".join(b" " + b"".join(v.encode("cp1252").ljust(f[2])[: f[2]] for v, f in zip(r, fields)) for r in rows)
    return head + b"\r" + body + b"\x1a"
def seed(name, table, memo):
    with open(os.path.join(out, name), "wb") as f:
        f.write(struct.pack("<H", len(table)) + table + memo)
seed("births", births(), b"")
table = open(os.path.join(src, "Anni_Ev.DBF"), "rb").read()
memo = open(os.path.join(src, "Anni_Ev.DBT"), "rb").read()
seed("events", table, memo)
PY
rm -rf "$tables"
# The text store: the names file and the dates file, cut at a NUL byte.
mkdir -p "$build/corpus/fuzz_text_store"
printf '1\tCOR\tM\tLévy\tDavid\tADR\t\t12\true des Rosiers\t75004\tParis\tFrance\tOBS\tnotes\tSEXE\tG\n\000%s\n' \
  '1	NAIS	Jeudi	10	5	2012	N	-->	19	Iyar	5772	BAR	Lundi	27	avril	2026	-->	10	Iyar	5786	PAR	Tazria-Metsora	ANI	Lundi	27	avril	2026	-->	10	Iyar	5786' \
  > "$build/corpus/fuzz_text_store/births"
printf '1\tDC\tMme\tAttal\tRachel\tM\tAttal\tSimon\tADR\t\t\t\t\t\t\tOBS\t\n\000%s\n' \
  '1	DC	Mardi	3	1	1995	J	-->	2	Tevet	5755	INH	Mercredi	4	1	1995	N	-->	4	Tevet	5755	ANI	Jeudi	1	janvier	2026	-->	12	Tevet	5786' \
  > "$build/corpus/fuzz_text_store/deaths"
# iSerie.dta: the cache is taken only with its sixty lines.
mkdir -p "$build/corpus/fuzz_series_cache"
i=0
while [ $i -lt 61 ]; do
  printf '%s\t%s\n' "$(printf '%02d     ' $(seq 19 -1 1))" "Lundi 5h204p   $((i * 37 + 1))   $((i + 1))"
  i=$((i + 1))
done > "$build/corpus/fuzz_series_cache/cache"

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

# One worker process at a time (-fork=1), which the fuzzer starts again
# after a finding, so that one run lists every finding of its time.
status=0
for h in $harnesses; do
  mkdir -p "$build/findings/$h"
  echo "== $h ($seconds s)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/$h" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$h/" "$build/corpus/$h" 2>"$build/findings/$h/log.txt" || status=1
  # The last line of figures: executions, coverage, corpus, oom/timeout/crash counts, time.
  grep -E '^#[0-9]+: cov:' "$build/findings/$h/log.txt" | tail -1 | sed 's/^/   /'
  if ls "$build/findings/$h" | grep -qE '^(crash|leak|oom|timeout)-'; then
    status=1
    echo "   findings: $(ls "$build/findings/$h" | grep -cE '^(crash|leak|oom|timeout)-') in $build/findings/$h/"
  fi
done
exit $status
