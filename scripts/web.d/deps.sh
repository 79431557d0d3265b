#!/usr/bin/env bash
# Fetches the Debian source packages in sources.txt and builds them with emscripten into
# $DEPS/prefix (static libraries, every object built with -pthread like the game). The
# machine's own apt configuration is never read or changed: apt runs on a private one.
# Re-running is quick: a stamp holds the hash of the pins and this script.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
DEPS="${1:?usage: deps.sh DEPS_DIR}"
JOBS="${WEB_JOBS:-8}"
mkdir -p "$DEPS"
DEPS="$(cd "$DEPS" && pwd)"
PREFIX="$DEPS/prefix"
stamp="$(cat "$here/sources.txt" "$here/deps.sh" | sha256sum | cut -d' ' -f1)"
if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$stamp" ]; then exit 0; fi

apt_dir="$DEPS/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$DEPS/src"
# The same suites the machine's packages come from (bookworm and its updates).
cat >"$apt_dir/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
APT=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

need_fetch=0
while read -r name version sum; do
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  dsc="$DEPS/src/${name}_${version#*:}.dsc"
  [ -f "$dsc" ] || need_fetch=1
done <"$here/sources.txt"
if [ $need_fetch = 1 ]; then
  echo "web: fetching Debian source packages"
  apt-get "${APT[@]}" update -qq
  specs=()
  while read -r name version sum; do
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    specs+=("$name=$version")
  done <"$here/sources.txt"
  (cd "$DEPS/src" && apt-get "${APT[@]}" source --download-only -qq "${specs[@]}" 2>&1 |
     grep -Ev '^(NOTICE|Please use|git clone|to retrieve|W: Download is performed unsandboxed)|^$' || true)
fi

# Each .dsc must hash to its pin; dpkg-source then checks the tarballs against the .dsc.
while read -r name version sum; do
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  dsc="$DEPS/src/${name}_${version#*:}.dsc"
  got="$(sha256sum "$dsc" | cut -d' ' -f1)"
  if [ "$got" != "$sum" ]; then
    echo "web: $dsc has sha256 $got, pinned $sum" >&2
    exit 1
  fi
  dir="$DEPS/src/$name"
  rm -rf "$dir"
  # Signatures were checked by apt on the archive index; here the hashes are what counts.
  dpkg-source --require-strong-checksums -q -x "$dsc" "$dir" >/dev/null 2>"$DEPS/src/$name.log" ||
    { cat "$DEPS/src/$name.log" >&2; exit 1; }
done <"$here/sources.txt"

export NODE_PATH=/usr/share/nodejs EMCC_CORES="$JOBS"
FLAGS="-O2 -pthread"
cm() {  # source dir, build dir, options...
  local src="$1" bld="$DEPS/build/$2"
  shift 2
  # emcmake would add a node flag that node 20 refuses; and node 20 must not fetch the .wasm
  # (emscripten 3.1.6 would, by URL, and fail): without this every configure-time check fails.
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" "$@" >/dev/null
  ninja -C "$bld" -j"$JOBS" install >/dev/null
}
S="$DEPS/src"
rm -rf "$PREFIX" "$DEPS/build"
mkdir -p "$PREFIX/lib" "$PREFIX/include"
echo "web: building zlib, libpng, FreeType, Ogg, Vorbis, Box2D, libmd, SDL2, SDL2_image, SDL2_ttf"
# Debian's zlib source drops the Windows resources its CMake file names: build the C files.
mkdir -p "$DEPS/build/zlib"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
         trees uncompr zutil; do
  emcc $FLAGS -DHAVE_UNISTD_H -c "$S/zlib/$f.c" -o "$DEPS/build/zlib/$f.o"
done
emar rcs "$PREFIX/lib/libz.a" "$DEPS/build/zlib"/*.o
cp "$S/zlib/zlib.h" "$S/zlib/zconf.h" "$PREFIX/include/"
ZLIB=(-DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include")
cm "$S/libpng1.6" png "${ZLIB[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
PNG=(-DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include")
cm "$S/freetype" freetype "${ZLIB[@]}" "${PNG[@]}" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cm "$S/libogg" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cm "$S/libvorbis" vorbis -DOGG_ROOT="$PREFIX" -DBUILD_TESTING=OFF
cm "$S/box2d" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# libmd's MD5 and SHA-1 are two plain C files; its autotools would only find the same.
mkdir -p "$DEPS/build/md"
: >"$DEPS/build/md/config.h"
for f in md5 sha1; do
  emcc $FLAGS -I"$DEPS/build/md" -I"$S/libmd/include" -c "$S/libmd/src/$f.c" -o "$DEPS/build/md/$f.o"
done
emar rcs "$PREFIX/lib/libmd.a" "$DEPS/build/md/md5.o" "$DEPS/build/md/sha1.o"
cp "$S/libmd/include/md5.h" "$S/libmd/include/sha1.h" "$PREFIX/include/"
cm "$S/libsdl2" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
cm "$S/libsdl2-image" sdl2_image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF "${ZLIB[@]}" "${PNG[@]}"
cm "$S/libsdl2-ttf" sdl2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
echo "$stamp" >"$PREFIX/.stamp"
echo "web: libraries in $PREFIX"
