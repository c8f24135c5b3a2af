#!/usr/bin/env bash
# Shared set-up of ./run.sh and ./test.sh: installs the Debian packages the
# build needs when they are missing, then configures and builds into build/.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev libhdate-dev
  qt6-base-dev qt6-translations-l10n
  fonts-liberation fonts-dejavu-core
  xvfb xauth
  libshp-dev libxlsxwriter-dev libical-dev
  # Qt Charts finds its OpenGL dependency through libqt6opengl6-dev, which
  # Debian 12's qt6-charts-dev does not pull in.
  qt6-charts-dev libqt6opengl6-dev
  # The Debian package (cpack -G DEB): dpkg-shlibdeps finds its libraries,
  # file tells the programs among the installed files.
  dpkg-dev file
)
# What only the tests use: LibreOffice Calc reads our workbooks back (and,
# with its database drivers, our dBase files), dbfread our dBase files,
# pdftoppm turns printed pages into pictures, python3-icalendar is a second
# reader of the iCalendar files; the checks of the installed tree validate its
# menu entries and AppStream data, render its manual pages and run lintian on
# the package.
if [ "${ALMAVOR_WITH_TEST_TOOLS:-}" = "1" ]; then
  PACKAGES+=(libreoffice-calc libreoffice-base-drivers python3-dbfread poppler-utils python3-icalendar
    desktop-file-utils appstream man-db lintian)
fi

# One query for all packages: a start with everything installed stays quick.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null \
  | awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! grep -qx -- "$p" <<<"$installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${ALMAVOR_BUILD_DIR:-build}
# Configure once; later builds re-run CMake by themselves when a CMakeLists.txt
# changes, so an up-to-date tree starts at once. Benchmarks are built only when
# asked for (ALMAVOR_BUILD_BENCH=ON, or the commands of the README).
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DALMAVOR_BUILD_TESTS=ON -DALMAVOR_BUILD_BENCH="${ALMAVOR_BUILD_BENCH:-OFF}"
elif [ -n "${ALMAVOR_BUILD_BENCH:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -DALMAVOR_BUILD_BENCH="$ALMAVOR_BUILD_BENCH" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
