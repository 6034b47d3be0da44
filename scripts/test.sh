#!/usr/bin/env bash
# Set-up, sanitizer build of everything, then every test, then a short run of every fuzz target
# (when clang is installed). Fails when a test fails or a fuzz target finds something.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMERA_SANITIZE=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"

# The fuzz targets: a clang build of their own, each run briefly from its seed inputs with a fixed
# random seed, so that a run repeats the last one exactly. New inputs go to a scratch folder, never
# into the tree.
if command -v clang++ >/dev/null 2>&1; then
  fuzzbuild="$root/build/fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzzbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMERA_FUZZ=ON -DLUMERA_TESTS=OFF -DLUMERA_BENCH=OFF >/dev/null
  cmake --build "$fuzzbuild" --target fuzzers -- -j"$(nproc)"
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  for seeds in "$root"/fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    mkdir -p "$scratch/$name"
    echo "fuzz_$name: 20000 runs"
    "$fuzzbuild/fuzz/fuzz_$name" -runs=20000 -seed=1 -artifact_prefix="$scratch/" \
      "$scratch/$name" "$seeds" >"$scratch/$name.log" 2>&1 ||
      { tail -n 40 "$scratch/$name.log"; echo "fuzz_$name found a failing input"; exit 1; }
  done
fi
