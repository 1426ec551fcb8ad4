#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "${VOXA_BUILD_DIR:-$root/build}"
# Twice as many tests as cores: many of them spend most of their time
# waiting (on a server held still, on a wait window's seconds), and the
# others use the cores meanwhile.
ctest --output-on-failure -j "$(($(nproc) * 2))" --timeout 600
