#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares the demo set-up (once) and starts
# the program through the stand-in host, as the family's main program would.
#
#   scripts/run.sh [demo-folder]
#
# The demo folder defaults to the user's data directory
# (${XDG_DATA_HOME:-~/.local/share}/voxa-audesp-demo). Delete it to start over.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VOXA_BUILD_DIR:-$root/build}
demo=${1:-${XDG_DATA_HOME:-$HOME/.local/share}/voxa-audesp-demo}
year=${VOXA_DEMO_YEAR:-$(date +%Y)}

"$root/scripts/deps.sh"
# Only what the run needs: the program, the stand-in host and the demo tool
# (the tests are built by scripts/test.sh).
VOXA_TARGETS="voxa_audesp voxa_host voxa_demo" "$root/scripts/build.sh"

if [ ! -f "$demo/VOXA.INI" ]; then
  echo "Preparing the demo set-up in $demo ..."
  "$build/tools/demo/voxa_demo" --dir "$demo" --year "$year"
fi

# The program reads VOXA.INI and AUDESP.INI from this folder.
export VOXA_INI_DIR="$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "No display found: starting under Xvfb (nothing will be visible)." >&2
  exec xvfb-run -a "$build/tools/host/voxa_host" --program "$build/src/app/voxa_audesp"
fi
exec "$build/tools/host/voxa_host" --program "$build/src/app/voxa_audesp"
