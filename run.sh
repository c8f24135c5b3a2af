#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
BUILD_DIR=${ALMAVOR_BUILD_DIR:-build}
# ./run.sh --orbitra starts the solar-system animation instead of Vardel3.
if [ "${1:-}" = "--orbitra" ]; then
  shift
  exec "$BUILD_DIR/orbitra/Orbitra" "$@"
fi
exec "$BUILD_DIR/app/Vardel3" "$@"
