#!/usr/bin/env bash
# Set-up, build and run in one command:
#   scripts/velquard.sh run     install what is missing, build (Release), start the program
#   scripts/velquard.sh test    install what is missing, build, run the whole test suite,
#                               build and check the Debian package,
#                               then the suite again under ASan+UBSan (build-asan/), then
#                               each fuzz target for 60 s (clang, build-fuzz/)
#   scripts/velquard.sh package install what is missing, build, make the Debian package
#                               (build/velquard_<version>_amd64.deb)
#   scripts/velquard.sh bench   install what is missing, build, run the benchmarks
# Each step is skipped when already done: packages are installed only when
# missing, and the build directory is reused.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELQUARD_BUILD_DIR:-$here/build}"
mode="${1:-run}"

packages=(
    cmake ninja-build g++ ccache
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libfontconfig-dev
    libqt6sql6-sqlite
    libbenchmark-dev libboost-math-dev
    fonts-wine fonts-liberation
    xvfb xauth
    clang libclang-rt-14-dev
)
# Making the Debian package (dpkg-shlibdeps finds its dependencies) and
# checking it (scripts/check-package.sh).
package_tools=(dpkg-dev file lintian desktop-file-utils appstream shared-mime-info)
case "$mode" in
    package | test) packages+=("${package_tools[@]}") ;;
esac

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

# The sanitizer build: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, which stop at the first fault. The random game
# plays fewer events there (VELQUARD_RANDOMGAME_EVENTS). Leak reports are off:
# Qt Charts keeps allocations to the end that LeakSanitizer reports as leaks.
test_sanitized() {
    build="$here/build-asan" configure_and_build -DVELQUARD_SANITIZE=ON -DVELQUARD_BENCH=OFF
    (cd "$here/build-asan" \
        && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}" \
           UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
           VELQUARD_RANDOMGAME_EVENTS="${VELQUARD_ASAN_EVENTS:-10000}" \
           ctest --output-on-failure --parallel "$(nproc)")
}

# Each fuzz target for VELQUARD_FUZZ_SECONDS (60) under ASan+UBSan, from its
# corpus in fuzz/corpus/; new inputs go to a scratch directory, a crash to
# build-fuzz/.
test_fuzz() {
    local dir="$here/build-fuzz" status=0
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_CXX_COMPILER=clang++ -DVELQUARD_FUZZ=ON -DVELQUARD_SANITIZE=ON \
            -DVELQUARD_BENCH=OFF -DVELQUARD_WERROR="${CI:+ON}"
    fi
    cmake --build "$dir" --parallel "$(nproc)" --target fuzz_all
    for target in numericvalue_fuzz balanceanswer_fuzz typedspin_fuzz gamefile_fuzz spinlist_fuzz; do
        local scratch
        scratch="$(mktemp -d)"
        echo "== $target for ${VELQUARD_FUZZ_SECONDS:-60} s"
        "$dir/fuzz/$target" -max_total_time="${VELQUARD_FUZZ_SECONDS:-60}" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$dir/$target-" \
            "$scratch" "$here/fuzz/corpus/$target" || status=1
        rm -rf "$scratch"
    done
    return "$status"
}

# The Debian package from the Release build, with CPack (cmake/Packaging.cmake);
# prints its path, as CPack reports it.
build_package() {
    local out deb
    out="$(cd "$build" && cpack -G DEB)" || { echo "$out" >&2; return 1; }
    echo "$out" >&2
    deb="$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$out")"
    [ -f "$deb" ] || { echo "cpack made no package" >&2; return 1; }
    echo "$deb"
}

install_missing
case "$mode" in
    run)
        configure_and_build
        exec "$build/velquard"
        ;;
    test)
        configure_and_build
        (cd "$build" && ctest --output-on-failure --parallel "$(nproc)")
        deb="$(build_package)"
        "$here/scripts/check-package.sh" "$deb"
        test_sanitized
        test_fuzz
        ;;
    bench)
        configure_and_build
        shift || true
        "$here/scripts/bench.sh" "$build" "$@"
        ;;
    package)
        configure_and_build
        deb="$(build_package)"
        echo "Debian package: $deb"
        echo "Install it with: sudo apt install ${deb/#$PWD\//./}"
        ;;
    *)
        echo "usage: $0 run|test|bench|package" >&2
        exit 2
        ;;
esac
