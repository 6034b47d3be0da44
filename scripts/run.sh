#!/usr/bin/env bash
# Set-up, release build, then start Lumera Spectrum. Extra arguments go to the program.
# The program is installed into build/release/stage (the command build/release/stage/bin/lumera),
# which starts again without a rebuild.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMERA_TESTS=OFF -DLUMERA_BENCH=OFF >/dev/null
# The program, the host stand-in, and what the installed layout holds besides the program (the
# icons in the desktop's sizes and the man page).
cmake --build "$build" --target lumera docenta-host lumera-desktop-files
# The installed layout, staged inside the build tree: the program finds the shipped language
# files and its icon beside its own file, so it starts translated in the user's language.
stage="$build/stage"
cmake --install "$build" --prefix "$stage" --component program >/dev/null
program="$stage/bin/lumera"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  shot="$build/lumera-screenshot.png"
  if "$program" --screenshot "$shot"; then
    echo "No display available: wrote a picture of the start-up window to $shot"
    echo "On a desktop, start the program with: $program"
    exit 0
  fi
  echo "No display available (DISPLAY and WAYLAND_DISPLAY are unset), and the picture of the" \
       "start-up window could not be written; run this on a desktop." >&2
  exit 1
fi
exec "$program" "$@"
