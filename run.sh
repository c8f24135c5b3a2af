#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
BUILD_DIR=${ALMAVOR_BUILD_DIR:-build}
# The windows of Vardel3 come next; until then the command shows today's dates.
exec "$BUILD_DIR/cli/almavor" today
