#!/bin/sh
# Times `almavor convert` against a minimal C converter built on libhdate,
# both reading the same million lines "c Y M D" / "h Y M D" from a file and
# writing the same columns. CPU time (user + system) and peak memory of each
# process, three runs each, medians; the two outputs must be identical.
#
# Usage: bench/convert_vs_libhdate.sh [path/to/almavor] [lines]
# (default: build-release/cli/almavor, 1000000 lines). Needs libhdate-dev,
# a C compiler and /usr/bin/time.
set -eu

almavor=${1:-build-release/cli/almavor}
lines=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The dates: civil from 1583 to 4300 and Hebrew from 5344 to 8119, the range
# where libhdate and the engine agree; random order, both kinds mixed.
awk -v n="$lines" 'BEGIN {
    srand(5785);
    for (i = 0; i < n; i++) {
        if (rand() < 0.5) {
            printf "c %d %d %d\n", 1583 + int(rand() * 2718), 1 + int(rand() * 12), 1 + int(rand() * 28);
        } else {
            y = 5344 + int(rand() * 2776);
            leap = (7 * y + 1) % 19 < 7;
            m = 1 + int(rand() * 13);
            if (m == 7 && !leap) m = 8;
            printf "h %d %d %d\n", y, m, 1 + int(rand() * 29);
        }
    }
}' > "$work/input.txt"

cat > "$work/hdate_convert.c" <<'CODE'
/* The same conversions with libhdate: one line in, one line out. */
#include <hdate.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    static char in[1 << 16], out[1 << 16];
    char line[256];
    setvbuf(stdin, in, _IOFBF, sizeof in);
    setvbuf(stdout, out, _IOFBF, sizeof out);
    fputs("civil_year\tcivil_month\tcivil_day\tcalendar\tweekday\theb_year\theb_month\theb_day\n", stdout);
    while (fgets(line, sizeof line, stdin)) {
        char *p = line + 1, *end;
        const long y = strtol(p, &end, 10);
        const long m = strtol(end, &end, 10);
        const long d = strtol(end, &end, 10);
        hdate_struct h;
        int leap, month;
        if (line[0] == 'c') {
            hdate_set_gdate(&h, (int)d, (int)m, (int)y);
        } else {
            leap = (7 * y + 1) % 19 < 7;
            /* engine months: 6 Adar I (Adar), 7 Adar II, 8 Nissan .. 13 Eloul */
            month = m < 6 ? (int)m : m == 6 ? (leap ? 13 : 6) : m == 7 ? 14 : (int)m - 1;
            hdate_set_hdate(&h, (int)d, month, (int)y);
        }
        month = h.hd_mon == 13 ? 6 : h.hd_mon == 14 ? 7 : h.hd_mon >= 7 ? h.hd_mon + 1 : h.hd_mon;
        printf("%d\t%d\t%d\tG\t%d\t%d\t%d\t%d\n", h.gd_year, h.gd_mon, h.gd_day, h.hd_dw, h.hd_year, month, h.hd_day);
    }
    return 0;
}
CODE
cc -O2 -o "$work/hdate_convert" "$work/hdate_convert.c" $(pkg-config --cflags --libs libhdate)

# user + system seconds and peak kilobytes of one run.
measure() {
    /usr/bin/time -f "%U %S %M" -o "$work/time.txt" "$@" < "$work/input.txt" > "$work/out.txt"
    awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$work/time.txt"
}
median() { sort -n | sed -n 2p; }

for name in almavor libhdate; do
    : > "$work/$name.cpu"; : > "$work/$name.mem"
    for run in 1 2 3; do
        if [ "$name" = almavor ]; then set -- "$almavor" convert; else set -- "$work/hdate_convert"; fi
        measure "$@" > "$work/run.txt"
        cut -d' ' -f1 "$work/run.txt" >> "$work/$name.cpu"
        cut -d' ' -f2 "$work/run.txt" >> "$work/$name.mem"
        cp "$work/out.txt" "$work/$name.out"
    done
done

if cmp -s "$work/almavor.out" "$work/libhdate.out"; then same="identical"; else same="DIFFERENT"; fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$lines lines, outputs $same"
printf "%-9s CPU %6.3f s (median of 3: %s)  peak %6d KB\n" almavor \
    "$(median < "$work/almavor.cpu")" "$(tr '\n' ' ' < "$work/almavor.cpu")" "$(median < "$work/almavor.mem")"
printf "%-9s CPU %6.3f s (median of 3: %s)  peak %6d KB\n" libhdate \
    "$(median < "$work/libhdate.cpu")" "$(tr '\n' ' ' < "$work/libhdate.cpu")" "$(median < "$work/libhdate.mem")"
