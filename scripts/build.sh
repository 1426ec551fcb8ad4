#!/usr/bin/env bash
# Configures and builds the project into ./build (or $VOXA_BUILD_DIR).
# VOXA_TARGETS (blank-separated) builds only those targets and what they
# need; without it everything is built, the tests included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOXA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
if [ -n "${VOXA_TARGETS:-}" ]; then
  # shellcheck disable=SC2086 # the list is split on purpose
  cmake --build "$build" -j "$(nproc)" --target ${VOXA_TARGETS}
else
  cmake --build "$build" -j "$(nproc)"
fi
