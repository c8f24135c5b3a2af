#!/usr/bin/env bash
# Checks of the installed tree and of the Debian package.
#   install_checks.sh STEP SOURCE_DIR BUILD_DIR WORK_DIR
# STEP: install | menu-entries | manual-pages | relocated | completion | first-run | package.
# "install" lays out WORK_DIR/prefix with `cmake --install`; the other steps
# read it (the package step makes its own tree with CPack).
set -euo pipefail

step=$1
source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
work=$4
prefix=$work/prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A private scratch folder for the step, removed at exit.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/almavor-install-$step.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The commands and options of `almavor --help` and `almavor COMMAND --help`.
commands_of() {
    "$1" --help | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' | sort -u
}
options_of() {
    "$1" "$2" --help | grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u
}

case $step in
install)
    rm -rf "$work"
    mkdir -p "$work"
    cmake --install "$build_dir" --prefix "$prefix" --strip >"$work/install.log"
    for f in bin/Vardel3 bin/Orbitra bin/almavor share/almavor/lieu.cal share/almavor/config.dta \
        share/orbitra/Orbitra.jpg share/doc/almavor/COPYING share/doc/almavor/PLACES-LICENSE.txt \
        share/doc/almavor/copyright share/man/man1/almavor.1 share/man/man1/Vardel3.1 share/man/man1/Orbitra.1 \
        share/bash-completion/completions/almavor; do
        [[ -e $prefix/$f ]] || fail "$f not installed"
    done
    # A prefix whose share/almavor is the user's program folder (~/.local) is
    # refused before anything is written: the user's files stay theirs.
    mkdir -p "$scratch/home/.local/share/almavor"
    echo "mine" >"$scratch/home/.local/share/almavor/config.dta"
    if env -u XDG_DATA_HOME -u ALMAVOR_HOME HOME="$scratch/home" \
        cmake --install "$build_dir" --prefix "$scratch/home/.local" >"$scratch/refused.log" 2>&1; then
        fail "an install into the program folder was not refused"
    fi
    grep -q "program folder" "$scratch/refused.log" || fail "no reason given: $(cat "$scratch/refused.log")"
    [[ $(cat "$scratch/home/.local/share/almavor/config.dta") == mine && ! -e $scratch/home/.local/bin ]] ||
        fail "the refused install wrote into the prefix"
    ;;

menu-entries)
    for id in org.almavor.Vardel3 org.almavor.Orbitra; do
        desktop=$prefix/share/applications/$id.desktop
        desktop-file-validate "$desktop" || fail "desktop-file-validate $id"
        appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli $id"
        icon=$(sed -n 's/^Icon=//p' "$desktop")
        program=$(sed -n 's/^Exec=//p' "$desktop")
        [[ -x $prefix/bin/$program ]] || fail "$id starts $program, which is not in bin/"
        [[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no SVG icon $icon"
        for size in 48 64 128 256; do
            png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
            [[ -f $png ]] || fail "no $size px icon $icon"
            # The PNG header: its signature, then the width and height of IHDR.
            header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
            signature=${header:0:16} width=${header:32:8} height=${header:40:8}
            [[ $signature == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
            ((16#$width == size && 16#$height == size)) || fail "$png is $((16#$width))x$((16#$height))"
        done
    done
    ;;

manual-pages)
    for page in almavor Vardel3 Orbitra; do
        file=$prefix/share/man/man1/$page.1
        rendered=$scratch/$page.txt
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >"$rendered") ||
            fail "man -l $page.1"
        [[ -z $warnings ]] || fail "man -l $page.1 warns: $warnings"
        grep -q "^NOM" "$rendered" || fail "$page.1 renders without its NOM section"
    done
    # Every command and option the command knows is in its page.
    almavor=$prefix/bin/almavor
    page=$scratch/almavor.txt
    for command in $(commands_of "$almavor"); do
        grep -q -- "^   $command\b" "$page" || fail "almavor.1 has no section for the command $command"
        for option in $(options_of "$almavor" "$command"); do
            [[ $option == --help ]] && continue
            grep -q -- "$option\b" "$page" || fail "almavor.1 does not name $option of $command"
        done
    done
    ;;

relocated)
    # The installed tree moved elsewhere holds no path of the source or build
    # tree, and its command finds its data from its own folder.
    moved=$scratch/elsewhere/almavor
    mkdir -p "${moved%/*}"
    cp -a "$prefix" "$moved"
    for path in "$source_dir" "$build_dir"; do
        if found=$(grep -rlaF -- "$path" "$moved"); then
            fail "the installed tree names $path in: $found"
        fi
    done
    home=$scratch/home
    mkdir -p "$scratch/cwd"
    out=$(cd "$scratch/cwd" && env -u ALMAVOR_DATA_DIR ALMAVOR_HOME="$home" \
        "$moved/bin/almavor" zmanim --place Paris --from 2025-03-28 --to 2025-03-29) ||
        fail "the moved almavor could not compute the times of Paris"
    [[ $(wc -l <<<"$out") -eq 3 ]] || fail "expected a header and two days, got: $out"
    grep -q "^2025	3	28	" <<<"$out" || fail "no row for 28 March 2025: $out"
    [[ -f $home/lieu.cal && -f $home/config.dta ]] || fail "the program folder was not filled"
    ;;

completion)
    almavor=$prefix/bin/almavor
    home=$scratch/home
    # What the completion offers for the words of a command line, one per line.
    complete_words() {
        env -u ALMAVOR_DATA_DIR ALMAVOR_HOME="$home" PATH="$prefix/bin:$PATH" bash -c '
            source "$1"; shift
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            _almavor almavor "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
            printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/almavor" "$@"
    }
    expect() {
        local wanted=$1
        shift
        local got
        got=$(complete_words "$@")
        grep -qxF -- "$wanted" <<<"$got" || fail "completing '$*' offers no '$wanted' but: $got"
    }
    expect zmanim almavor zm
    expect calendar almavor ""
    expect --opinion almavor zmanim --opi
    expect "Beth Din (France)" almavor zmanim --opinion Be
    expect both almavor feasts --mode ""
    expect evenement almavor register add --kind e
    expect anniversaries almavor register ann
    expect moladot almavor almanac mol
    # Places: from the installed file while the user has none, then from the user's.
    expect "PARIS (75)" almavor zmanim --place pari
    expect "France" almavor table --country Fr
    mkdir -p "$home"
    printf 'MA VILLE\t\tFrance\t48°52'"'"'N\t02°20'"'"'E\t1\r\n' >"$home/lieu.cal"
    expect "MA VILLE" almavor day 2025-04-12 --place "ma v"
    ;;

first-run)
    # The installed Vardel3 starts on an empty program folder and fills it.
    home=$scratch/home
    env -u ALMAVOR_DATA_DIR ALMAVOR_HOME="$home" QT_QPA_PLATFORM=offscreen \
        "$prefix/bin/Vardel3" >"$scratch/vardel3.log" 2>&1 &
    pid=$!
    started=no
    for _ in $(seq 1 120); do
        if [[ -f $home/config.dta && -f $home/lieu.cal && -f $home/annee_h ]]; then
            started=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    running=no
    kill -0 "$pid" 2>/dev/null && running=yes
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ $started == yes ]] || fail "Vardel3 did not fill its program folder: $(cat "$scratch/vardel3.log")"
    [[ $running == yes ]] || fail "Vardel3 stopped: $(cat "$scratch/vardel3.log")"
    cmp -s "$home/lieu.cal" "$prefix/share/almavor/lieu.cal" || fail "lieu.cal is not the installed one"
    ;;

package)
    out=$scratch/package
    cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; fail "cpack -G DEB"; }
    deb=$(ls "$out"/almavor_*.deb)
    dpkg-deb -c "$deb" >"$scratch/contents"
    for f in ./usr/bin/Vardel3 ./usr/bin/Orbitra ./usr/bin/almavor ./usr/share/almavor/lieu.cal \
        ./usr/share/orbitra/Orbitra.jpg ./usr/share/applications/org.almavor.Vardel3.desktop \
        ./usr/share/metainfo/org.almavor.Orbitra.metainfo.xml ./usr/share/man/man1/almavor.1.gz \
        ./usr/share/doc/almavor/copyright ./usr/share/doc/almavor/changelog.Debian.gz \
        ./usr/share/icons/hicolor/256x256/apps/org.almavor.Vardel3.png; do
        grep -q " $f\( \|$\)" "$scratch/contents" || fail "$f missing from the package"
    done
    dpkg-deb -f "$deb" Depends | grep -q fonts-liberation || fail "the package does not depend on its fonts"
    dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no library dependencies from shlibdeps"
    # Any error or warning of lintian fails; its information lines are shown.
    lintian --fail-on error,warning --info --tag-display-limit 0 "$deb" || fail "lintian"
    ;;

*)
    fail "unknown step $step"
    ;;
esac
