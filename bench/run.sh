#!/usr/bin/env bash
# Builds and runs the benchmarks whose names contain the argument, or all of them: bench/run.sh codec
# The comparisons with other programs need them installed (vips, rawtherapee-cli) and VELMORA_BENCH_RAW naming a DNG.
# Prints one line each, "name  measured  target  ok|short|skipped", and exits 0 either way.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

install_packages >&2
build release velmora_bench >&2
exec build/bench/velmora_bench "$@"
