#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with
# Emscripten (never its "ports", which download), into a prefix cached per
# set of source versions outside the clone:
#   ${TESSERA_WEB_CACHE:-~/.cache/tessera-web}/deps-HASH/prefix
# HASH covers this script, emcc's version and every source package's version,
# so a machine builds each set once. Prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=${TESSERA_JOBS:-$(nproc)}
cache=${TESSERA_WEB_CACHE:-$HOME/.cache/tessera-web}
# Debian's emcc runs its optimizer under the machine's node, which needs acorn from here.
export NODE_PATH=/usr/share/nodejs

sources=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libtheora sqlite3 libexif
         libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

# apt-get source needs a deb-src line; add one beside the machine's own lists.
ensure_deb_src() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src line; as root this script adds one" >&2
    exit 1
  fi
  cat >/etc/apt/sources.list.d/tessera-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -q >/dev/null
}

ensure_deb_src
versions=""
for pkg in "${sources[@]}"; do
  dsc=$(apt-get source --print-uris "$pkg" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -n 1 | tr -d "'")
  [ -n "$dsc" ] || { echo "no source package $pkg" >&2; exit 1; }
  versions+="$(basename "$dsc") "
done
key=$( (cat "${BASH_SOURCE[0]}"; emcc --version | head -n 1; echo "$versions") | sha256sum | cut -c1-16)
root=$cache/deps-$key
prefix=$root/prefix
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$prefix"
cd "$root/src"
for pkg in "${sources[@]}"; do
  apt-get source -q "$pkg" >"$root/src/$pkg.log" 2>&1 || { cat "$root/src/$pkg.log" >&2; exit 1; }
done
srcdir() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

log=$root/build.log
step() { echo "web deps: $1" >&2; }
# Every CMake project finds the libraries built before it in the prefix.
cmake_lib() {
  local name=$1 src=$2
  shift 2
  step "$name"
  emcmake cmake -S "$src" -B "$root/build/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" "$@" >>"$log" 2>&1
  cmake --build "$root/build/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$root/build/$name" >>"$log" 2>&1
}
trap 'echo "web deps: failed; the log is $log" >&2; tail -n 40 "$log" >&2' ERR

step zlib
(cd "$(srcdir zlib)" && CHOST= emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
  emmake make -j "$jobs" install >>"$log" 2>&1)

cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
cmake_lib libjpeg-turbo "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_lib libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_lib libvorbis "$(srcdir libvorbis)" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF

# libtheora's decoder is a handful of plain C files; its autotools predate
# Emscripten's host triple, so they are compiled directly.
step libtheora
theora=$(srcdir libtheora)
mkdir -p "$root/build/theora"
for file in apiwrapper bitpack decapiwrapper decinfo decode dequant fragment huffdec idct info internal quant state; do
  emcc -O2 -I"$theora/include" -I"$prefix/include" -c "$theora/lib/$file.c" -o "$root/build/theora/$file.o" >>"$log" 2>&1
done
emar rcs "$prefix/lib/libtheoradec.a" "$root/build/theora"/*.o
mkdir -p "$prefix/include/theora"
cp "$theora"/include/theora/*.h "$prefix/include/theora/"

# Debian's libexif source has no generated configure either: its C files
# are compiled directly, with the two headers configure would write.
step libexif
exif=$(srcdir libexif)
mkdir -p "$root/build/exif/libexif" "$prefix/include/libexif"
printf '#define GETTEXT_PACKAGE "libexif-12"\n#define HAVE_LOCALTIME_R 1\n' >"$root/build/exif/config.h"
echo '#include <stdint.h>' >"$root/build/exif/libexif/_stdint.h"
for file in "$exif"/libexif/*.c "$exif"/libexif/*/*.c; do
  emcc -O2 -I"$root/build/exif" -I"$exif" -c "$file" -o "$root/build/exif/$(basename "$file" .c).o" >>"$log" 2>&1
done
emar rcs "$prefix/lib/libexif.a" "$root/build/exif"/*.o
cp "$exif"/libexif/*.h "$root/build/exif/libexif/_stdint.h" "$prefix/include/libexif/"

# Debian's SQLite source has no amalgamation: make it natively, then compile
# it alone, without threads (the page has one).
step sqlite3
sqlite=$(srcdir sqlite3)
mkdir -p "$root/build/sqlite-native"
(cd "$root/build/sqlite-native" && "$sqlite/configure" >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$root/build/sqlite-native/sqlite3.c" \
  -o "$root/build/sqlite3.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite3.o"
cp "$root/build/sqlite-native/sqlite3.h" "$sqlite/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$root/build/sqlite-native/sqlite3.h" "$prefix/include/"

cmake_lib SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib SDL2_image "$(srcdir libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF
cmake_lib SDL2_ttf "$(srcdir libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_lib SDL2_mixer "$(srcdir libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
# Only the prefix is kept: the sources and build trees are ten times its size.
rm -rf "$root/build" "$root/src"
touch "$prefix/.complete"
echo "$prefix"
