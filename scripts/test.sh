#!/usr/bin/env bash
# Set-up, sanitizer build of everything, then every test. Fails when a test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMERA_SANITIZE=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
