#!/bin/sh
# icc_profiles.sh MAKE_ICC_PROFILES
#
# Makes the profiles again and again while reading one as a program started from the build folder does: every read must
# find a whole profile, as long as its header says.
set -u
make=$1
folder=$(mktemp -d)
writer=
# The writer is let finish its file, so that the folder can go.
trap 'touch "$folder/stop"; [ -n "$writer" ] && wait $writer; rm -rf "$folder"' EXIT
"$make" "$folder" || exit 1

(
    n=0
    while [ $n -lt 300 ] && [ ! -e "$folder/stop" ]; do
        "$make" "$folder" || exit 1
        n=$((n + 1))
    done
) &
writer=$!

reads=0
while kill -0 $writer 2>/dev/null; do
    cat "$folder/sRGB.icc" >"$folder/read" 2>/dev/null
    size=$(stat -c %s "$folder/read")
    # The first four bytes of a profile give its length.
    declared=$(od -An -N4 -tu1 "$folder/read" | awk '{ print ((($1 * 256 + $2) * 256 + $3) * 256 + $4) }')
    if [ "$size" -lt 128 ] || [ "$size" != "$declared" ]; then
        echo "A read while the profiles were being made found $size bytes of a profile of ${declared:-no} bytes" >&2
        exit 1
    fi
    reads=$((reads + 1))
done
wait $writer || { echo "Making the profiles failed" >&2; exit 1; }
leftovers=$(find "$folder" -mindepth 1 ! -name sRGB.icc ! -name AdobeRGB.icc ! -name Prophoto.icc ! -name read ! -name stop)
[ -z "$leftovers" ] || { echo "Making the profiles left $leftovers behind" >&2; exit 1; }
echo "$reads reads, all whole"
