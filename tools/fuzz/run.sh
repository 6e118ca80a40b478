#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang and runs each for SECONDS (180 by default), three at a time. Corpora grow in
# build-fuzz/corpus; findings land in build-fuzz/findings, and each harness's output in build-fuzz/findings/NAME.log.
# Arguments after SECONDS name the harnesses to run; all run without them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/prepare.sh

seconds=${1:-180}
shift || true
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(pipeline_file exif_rotation picture_header metadata_guard jpeg_bands effect_script collage_template collage_layout
    update_list web_reply offload_reply)

install_packages
build fuzz "${harnesses[@]/#/fuzz_}"

mkdir -p build-fuzz/findings
for name in "${harnesses[@]}"; do
    mkdir -p "build-fuzz/corpus/$name"
    echo "$name"
done | xargs -P 3 -I{} sh -c 'cd build-fuzz && fuzz/{} -max_total_time='"$seconds"' -rss_limit_mb=4096 \
    -artifact_prefix=findings/{}- corpus/{} fuzz/{}.seeds >findings/{}.log 2>&1; echo "{}: $(tail -n 1 findings/{}.log)"'
