#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# asking apt only for what is missing. The Firebird server program is wanted
# only by the server tests (ctest label "server"), which run their own server
# and skip themselves without it: when it cannot be installed, this says so
# and goes on.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config lld
      qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev qt6-translations-l10n
      firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
      libxml2-dev libxslt1-dev libxlsxwriter-dev libfontconfig-dev libgtest-dev
      xvfb xauth xdotool fonts-dejavu-core unzip clang-format valgrind)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

OPTIONAL=(firebird3.0-server)
for p in "${OPTIONAL[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  echo "Installing (optional): $p"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$p"; }; then
    echo "Could not install $p: the server tests will skip themselves."
  fi
done
