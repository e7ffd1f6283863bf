#!/usr/bin/env bash
# Set-up, build and run in one command:
#   scripts/velquard.sh run     install what is missing, build (Release), start the program
#   scripts/velquard.sh test    install what is missing, build, run the whole test suite
#   scripts/velquard.sh bench   install what is missing, build, run the benchmarks
# Each step is skipped when already done: packages are installed only when
# missing, and the build directory is reused.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELQUARD_BUILD_DIR:-$here/build}"
mode="${1:-run}"

packages=(
    cmake ninja-build g++ ccache
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libbenchmark-dev libqt6svg6
    fonts-wine fonts-liberation
    xvfb xauth
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

configure_and_build() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DVELQUARD_WERROR="${CI:+ON}" "${@}"
    fi
    cmake --build "$build" --parallel "$(nproc)"
}

install_missing
case "$mode" in
    run)
        configure_and_build
        exec "$build/velquard"
        ;;
    test)
        configure_and_build
        cd "$build"
        ctest --output-on-failure --parallel "$(nproc)"
        ;;
    bench)
        configure_and_build
        shift || true
        "$here/scripts/bench.sh" "$build" "$@"
        ;;
    *)
        echo "usage: $0 run|test|bench" >&2
        exit 2
        ;;
esac
