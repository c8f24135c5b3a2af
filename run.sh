#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
BUILD_DIR=${ALMAVOR_BUILD_DIR:-build}
exec "$BUILD_DIR/app/Vardel3" "$@"
