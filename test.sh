#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test without a display.
# Arguments go to ctest (./test.sh -R journey); PRESET=asan or PRESET=tsan selects a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh

preset=${PRESET:-release}
install_packages
build "$preset"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" ctest --preset "$preset" --parallel "$(nproc)" "$@"
