#!/bin/sh
# data_copy.sh CMAKE COPY_SCRIPT
#
# Copies two versions of a data file over each other with the build's copying script, as rebuilds do, while reading the
# copy the way a program started from the build folder does: every read must find one version whole.
set -u
cmake=$1
script=$2
folder=$(mktemp -d)
writer=
# The writer is let finish its file, so that the folder can go.
trap 'touch "$folder/stop"; [ -n "$writer" ] && wait $writer; rm -rf "$folder"' EXIT

# Of different sizes, so that a copy cut short differs from both.
printf '<small/>\n' >"$folder/small"
i=0
while [ $i -lt 20000 ]; do
    printf '<entry number="%d"/>\n' $i
    i=$((i + 1))
done >"$folder/large"
"$cmake" -DFROM="$folder/small" -DTO="$folder/data/copy.ipe" -P "$script" || exit 1

(
    n=0
    while [ $n -lt 100 ] && [ ! -e "$folder/stop" ]; do
        "$cmake" -DFROM="$folder/large" -DTO="$folder/data/copy.ipe" -P "$script" || exit 1
        "$cmake" -DFROM="$folder/small" -DTO="$folder/data/copy.ipe" -P "$script" || exit 1
        n=$((n + 1))
    done
) &
writer=$!

reads=0
while kill -0 $writer 2>/dev/null; do
    # One opening of the file, compared with both versions afterwards.
    cat "$folder/data/copy.ipe" >"$folder/read" 2>/dev/null
    if ! cmp -s "$folder/read" "$folder/small" && ! cmp -s "$folder/read" "$folder/large"; then
        echo "A read while the file was being copied found neither version whole" >&2
        exit 1
    fi
    reads=$((reads + 1))
done
wait $writer || { echo "The copying failed" >&2; exit 1; }
cmp -s "$folder/data/copy.ipe" "$folder/small" || { echo "The last copy is not the last version" >&2; exit 1; }
leftovers=$(find "$folder/data" -mindepth 1 ! -name copy.ipe)
[ -z "$leftovers" ] || { echo "The copying left $leftovers behind" >&2; exit 1; }
echo "$reads reads, all whole"
