#!/usr/bin/env bash
# The benchmarks in full: scripts/bench.sh <build dir> [extra benchmark flags]
# (scripts/velquard.sh bench builds first, then calls this.)
set -euo pipefail
build="${1:?usage: bench.sh <build dir> [benchmark flags]}"
shift
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/bench/bench_core" --benchmark_filter=BM_CoreSpin \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
"$build/bench/bench_whole" "$@"
"$build/bench/bench_files" "$@"
"$build/bench/bench_windows" "$@"
"$build/bench/bench_bets" "$@"
"$build/bench/bench_systems" "$@"
"$build/bench/bench_dossier" "$@"
