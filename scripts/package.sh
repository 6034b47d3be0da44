#!/usr/bin/env bash
# Set-up, release build, then the Debian package build/release/lumera_<version>_<arch>.deb, and a
# check of it: its files, its dependencies, its desktop entry and AppStream description, and the
# program it holds. With CI=true (a throw-away machine) the package is also installed with apt-get
# and started from the PATH.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMERA_TESTS=OFF -DLUMERA_BENCH=OFF >/dev/null
cmake --build "$build" -- -j"$(nproc)"
rm -f "$build"/lumera_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/lumera_*.deb)
deb="${debs[0]}"
echo "Package: $deb"

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

# The files, and nothing of the host stand-in or the tests.
contents="$(dpkg-deb -c "$deb")"
for file in ./usr/lib/lumera/lumera ./usr/lib/lumera/lumera.png \
            ./usr/lib/lumera/lang/english.itl ./usr/lib/lumera/lang/german.itl \
            ./usr/share/applications/lumera.desktop ./usr/share/man/man1/lumera.1.gz \
            ./usr/share/metainfo/org.example.Lumera.metainfo.xml \
            ./usr/share/doc/lumera/copyright \
            ./usr/share/icons/hicolor/scalable/apps/lumera.svg \
            ./usr/share/lumera/screenshots/emission.png \
            ./usr/share/lumera/screenshots/absorption.png; do
  grep -q " $file\$" <<<"$contents" || fail "$file missing"
done
for size in 16 22 24 32 48 64 128 256; do
  grep -q " ./usr/share/icons/hicolor/${size}x${size}/apps/lumera.png\$" <<<"$contents" ||
    fail "${size}x${size} icon missing"
done
grep -q " ./usr/bin/lumera -> ../lib/lumera/lumera\$" <<<"$contents" || fail "no lumera command"
if grep -qiE 'docenta|test_|bench' <<<"$contents"; then
  fail "files that do not belong to the program: $(grep -iE 'docenta|test_|bench' <<<"$contents")"
fi

# Dependencies worked out from the program's libraries.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
packages="$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libpng16-16; do
  grep -qxF "$library" <<<"$packages" || fail "Depends lacks $library"
done
dpkg-deb -I "$deb" >/dev/null

# The desktop entry, the AppStream description and the program, from the unpacked tree.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/lumera.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.example.Lumera.metainfo.xml"
# The copyright file in the machine-readable format, with the licence and the line data's source.
copyright="$unpacked/usr/share/doc/lumera/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: ' "$copyright" || fail "the copyright file names no licence"
grep -q 'NIST Atomic Spectra Database' "$copyright" || fail "the copyright file does not cite the line data"
# The scalable icon, and the raster icons at their sizes.
grep -q '<svg' "$unpacked/usr/share/icons/hicolor/scalable/apps/lumera.svg" || fail "the SVG icon is no SVG"
for size in 16 22 24 32 48 64 128 256; do
  file "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/lumera.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon has another size"
done
# The metainfo lists screenshots, each one a picture the package holds under the same name, and
# names the package's home page.
metainfo="$unpacked/usr/share/metainfo/org.example.Lumera.metainfo.xml"
shots="$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed -e 's/<[^>]*>//g')"
[ "$(wc -l <<<"$shots")" -ge 2 ] || fail "the metainfo lists fewer than two screenshots"
while read -r shot; do
  file "$unpacked/usr/share/lumera/screenshots/${shot##*/}" | grep -q 'PNG image data' ||
    fail "the screenshot ${shot##*/} is not in the package"
done <<<"$shots"
homepage="$(grep -o '<url type="homepage">[^<]*' "$metainfo" | sed -e 's/.*>//')"
[ "$homepage" = "$(dpkg-deb -f "$deb" Homepage)" ] ||
  fail "the metainfo's home page \"$homepage\" is not the package's \"$(dpkg-deb -f "$deb" Homepage)\""
file -L "$unpacked/usr/bin/lumera" | grep -q ELF || fail "the lumera command is no program"
gzip -t "$unpacked/usr/share/man/man1/lumera.1.gz"
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/lumera" --version)"
[ "$version" = "Lumera Spectrum $(dpkg-deb -f "$deb" Version)" ] || fail "version \"$version\""
LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$unpacked/usr/bin/lumera" --screenshot-about "$unpacked/about.png" ||
  fail "the unpacked program cannot make a picture"

if [ "${CI:-}" = true ]; then
  apt-get install -y -qq --no-install-recommends "$deb"
  env -u DISPLAY -u WAYLAND_DISPLAY lumera --version
  apt-get remove -y -qq lumera
fi
echo "Package checked: $deb"
