#!/usr/bin/env bash
# Starts the real program on the current display as a new user, closes its window and expects a clean end.
set -euo pipefail

HOME=$(mktemp -d)
export HOME XDG_RUNTIME_DIR=$HOME QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$HOME"' EXIT

openbox --startup "touch $HOME/managed" 2>/dev/null &
until [[ -e $HOME/managed ]]; do sleep 0.1; done

"$1" 2>"$HOME/errors" &
editor=$!

# The splash screen bears the program's name too, so ask until the window has answered.
while kill -0 "$editor" 2>/dev/null; do
    if [[ $(xdotool getactivewindow getwindowname 2>/dev/null) == velmora ]]; then
        xdotool key alt+F4
    fi
    sleep 0.3
done

status=0
wait "$editor" || status=$?
cat "$HOME/errors"
[[ $status == 0 && ! -s $HOME/errors ]]
grep -q mainWindowGeometry "$HOME/.config/com.corvallen.velmoramac/settings.plist"
