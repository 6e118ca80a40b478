#!/usr/bin/env bash
# Installs the build into a scratch folder and checks the desktop entry that a file manager reads.
set -euo pipefail

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/velmora.desktop
desktop-file-validate "$entry"
# The files that "Open with" hands over must reach the program.
grep -qx 'Exec=velmora %F' "$entry"
[[ -x $prefix/bin/velmora ]]
