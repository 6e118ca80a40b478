#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang and runs each once over every one of its seeds and of the inputs kept in
# tools/fuzz/corpus/NAME, so that an input that once broke a reader keeps it mended. Fails at the first harness that
# crashes, leaks or breaks a sanitizer's rule, and shows its output. Arguments name the harnesses; all run without them.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/../.."
source scripts/prepare.sh
source tools/fuzz/harnesses.sh
(($# == 0)) || harnesses=("$@")

install_packages
build fuzz "${harnesses[@]/#/fuzz_}"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for name in "${harnesses[@]}"; do
    inputs=(build-fuzz/fuzz/"$name".seeds/* tools/fuzz/corpus/"$name"/*)
    if ! build-fuzz/fuzz/"$name" -rss_limit_mb=4096 -timeout=60 "${inputs[@]}" >"$log" 2>&1; then
        cat "$log"
        echo "$name: an input broke the harness" >&2
        exit 1
    fi
    echo "$name: ${#inputs[@]} inputs"
done
