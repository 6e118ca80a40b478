#!/usr/bin/env bash
# Starts the real program on the current display as a new user, with the files named after the program and the key,
# quits it with that key and expects a clean end. The pictures among the files, and those in the folders, must have
# reached the film strip.
set -euo pipefail

program=$1 key=$2
shift 2
HOME=$(mktemp -d)
export HOME XDG_RUNTIME_DIR=$HOME QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$HOME"' EXIT

openbox --startup "touch $HOME/managed" 2>/dev/null &
until [[ -e $HOME/managed ]]; do sleep 0.1; done

# Named relative to the folder the program starts in.
mkdir "$HOME/given"
cd "$HOME/given"
picture() {
    base64 -d >"$1" <<<iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR42mM4UaGBFTEMLQkAUtVaASL5fhoAAAAASUVORK5CYII=
}
# A name ending in a slash is a folder that holds a picture.
for file in "$@"; do
    case $file in
    */) mkdir "$file" && picture "${file}inside.png" ;;
    *.png) picture "$file" ;;
    *) echo text >"$file" ;;
    esac
done

"$program" "$@" 2>"$HOME/errors" &
editor=$!

# The splash screen bears the program's name too, so ask until the window has answered. The window is given a moment
# to take the files, and one that is still busy with them refuses with a notice. That notice drops Escape, as every
# notice does, and closes on Return, which presses its OK.
seen=
while kill -0 "$editor" 2>/dev/null; do
    case $(xdotool getactivewindow getwindowname 2>/dev/null) in
    velmora) [[ $seen ]] && xdotool key "$key" || { seen=1 && sleep 1; } ;;
    velmoramac) xdotool key Return ;;
    esac
    sleep 0.3
done

status=0
wait "$editor" || status=$?
cat "$HOME/errors"
[[ $status == 0 && ! -s $HOME/errors ]]
settings=$HOME/.config/com.corvallen.velmoramac/settings.plist
grep -q mainWindowGeometry "$settings"
for file in "$@"; do
    case $file in
    */) grep -qF "$HOME/given/${file}inside.png" "$settings" ;;
    *.png) grep -qF "$HOME/given/$file" "$settings" ;;
    *) ! grep -qF "$file" "$settings" ;;
    esac
done
