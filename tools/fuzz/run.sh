#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang and runs each for SECONDS (180 by default), three at a time, from its seeds and
# the inputs kept in tools/fuzz/corpus/NAME. Corpora grow in build-fuzz/corpus; findings land in build-fuzz/findings, and
# each harness's output in build-fuzz/findings/NAME.log.
# Arguments after SECONDS name the harnesses to run; all run without them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/prepare.sh
source tools/fuzz/harnesses.sh

seconds=${1:-180}
shift || true
(($# == 0)) || harnesses=("$@")

install_packages
build fuzz "${harnesses[@]/#/fuzz_}"

mkdir -p build-fuzz/findings
for name in "${harnesses[@]}"; do
    mkdir -p "build-fuzz/corpus/$name"
    echo "$name"
done | xargs -P 3 -I{} sh -c 'cd build-fuzz && fuzz/{} -max_total_time='"$seconds"' -rss_limit_mb=4096 \
    -artifact_prefix=findings/{}- corpus/{} fuzz/{}.seeds ../tools/fuzz/corpus/{} >findings/{}.log 2>&1; echo "{}: $(tail -n 1 findings/{}.log)"'
