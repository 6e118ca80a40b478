#!/usr/bin/env bash
# Installs what is missing, builds the editor into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh

install_packages
build release

editor=build/app/bin/velmora
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    echo "velmora is built, but there is no display to show it on. On a desktop, start $PWD/$editor"
else
    exec "$editor" "$@"
fi
