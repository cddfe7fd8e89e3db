#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, FreeType, SDL2_ttf,
# SDL2_mixer, SQLite) for WebAssembly from Debian's source packages, once, into a
# prefix keyed by their versions: build-web/libs/<key>/. A prefix that is already
# whole is kept; a new version of any source gives a new key and a new build.
# Prints the prefix's path as its last line.
#
# Usage: hosts/web/build-libraries.sh BUILD_WEB_DIR [--with-tests]
# --with-tests adds GoogleTest, from the sources Debian's googletest package installs in
# /usr/src/googletest, for the unit tests compiled to wasm (scripts/web --unit-tests).
# Needs Debian's emscripten, dpkg-dev (dpkg-source), tcl (SQLite's amalgamation) and a
# deb-src entry (scripts/web adds one).
set -euo pipefail
root=$(realpath "$1")
with_tests=0
[ "${2:-}" = --with-tests ] && with_tests=1
jobs=${HALVERN_WEB_JOBS:-4}
sources="$root/sources"
mkdir -p "$sources"
export NODE_PATH=/usr/share/nodejs   # emscripten's optimiser needs acorn

# Debian's source package names, in link order.
packages=(libsdl2 libsdl2-image freetype libsdl2-ttf libsdl2-mixer sqlite3)
# Bumped when the way the libraries are built changes, so that a new recipe gives a
# new prefix as a new version does.
recipe=1

version_of() { apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2; exit}'; }

key_text="recipe $recipe"
declare -A version
for p in "${packages[@]}"; do
  v=$(version_of "$p")
  [ -n "$v" ] || { echo "No Debian source package $p (is there a deb-src entry?)" >&2; exit 1; }
  version[$p]=$v
  key_text+=" $p=$v"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-12)
prefix="$root/libs/$key"
# GoogleTest, into a whole prefix, once per version of Debian's googletest.
add_googletest() {
  local v stamp
  v=$(dpkg-query -W -f='${Version}' googletest)
  stamp="$prefix/.googletest-${v//[:~]/_}"
  [ -f "$stamp" ] && return 0
  local work_gtest="$root/libs-work/googletest"
  rm -rf "$work_gtest"
  emcmake cmake -S /usr/src/googletest -B "$work_gtest" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON >"$root/googletest.log" 2>&1 \
    && cmake --build "$work_gtest" -j "$jobs" >>"$root/googletest.log" 2>&1 \
    && cmake --install "$work_gtest" >>"$root/googletest.log" 2>&1 \
    || { tail -n 30 "$root/googletest.log" >&2; echo "Building GoogleTest for the web failed" >&2; exit 1; }
  rm -rf "$work_gtest"
  touch "$stamp"
}

if [ -f "$prefix/.complete" ]; then
  [ "$with_tests" = 1 ] && add_googletest
  echo "$prefix"
  exit 0
fi

# The unpacked source of package $1, fetched once per version.
source_dir() {
  local p=$1 v=${version[$1]}
  local dir="$sources/$p-${v//[:~]/_}"
  if [ ! -d "$dir" ]; then
    local fetch="$sources/fetch-$p"
    rm -rf "$fetch" && mkdir -p "$fetch"
    # As root, apt says it fetches unsandboxed: true, and nothing to worry about.
    (cd "$fetch" && apt-get source --download-only -qq "$p=$v" 2>&1 >/dev/null | grep -v unsandboxed >&2 || true)
    dpkg-source --no-check -x "$fetch"/*.dsc "$dir.part" >/dev/null
    rm -rf "$fetch"
    mv "$dir.part" "$dir"
  fi
  echo "$dir"
}

work="$root/libs-work/$key"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
echo "Building the web libraries into $prefix (${key_text})" >&2

# One static CMake library, release, into the prefix. Every configure check links a
# wasm program; building them as static libraries instead makes the checks faster
# and gives the same answers.
cmake_lib() {
  local name=$1 src=$2; shift 2
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 \
    && cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 \
    && cmake --install "$work/$name" >>"$work/$name.log" 2>&1 \
    || { tail -n 30 "$work/$name.log" >&2; echo "Building $name for the web failed; log: $work/$name.log" >&2; exit 1; }
}

cmake_lib SDL2 "$(source_dir libsdl2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# Its config names an iconv library, which the browser's libc holds already.
sed -i 's/\\$<LINK_ONLY:iconv>;//' "$prefix/lib/cmake/SDL2/SDL2staticTargets.cmake"

# PNG through stb_image: no libpng to build.
cmake_lib SDL2_image "$(source_dir libsdl2-image)" \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Its installed config asks for the JPEG and PNG packages it was not built with.
for f in "$prefix"/lib/cmake/SDL2_image/*.cmake; do
  sed -i -E 's/^( *)(find_dependency\((JPEG|PNG|TIFF|WebP|libjxl|libavif)[^)]*\))/\1# \2/' "$f"
done

cmake_lib freetype "$(source_dir freetype)" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib SDL2_ttf "$(source_dir libsdl2-ttf)" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# OGG through stb_vorbis; the game plays no other format.
cmake_lib SDL2_mixer "$(source_dir libsdl2-mixer)" \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON

# SQLite: Debian's source has no amalgamation; make it natively, compile it for wasm.
sqlite_src=$(source_dir sqlite3)
sqlite_work="$work/sqlite3"
mkdir -p "$sqlite_work" "$prefix/include" "$prefix/lib"
( cd "$sqlite_work" && "$sqlite_src/configure" --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1 ) \
  || { echo "Making SQLite's amalgamation failed; logs in $sqlite_work" >&2; exit 1; }
emcc -O2 -c "$sqlite_work/sqlite3.c" -o "$sqlite_work/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$prefix/lib/libsqlite3.a" "$sqlite_work/sqlite3.o"
cp "$sqlite_work/sqlite3.h" "$sqlite_src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$sqlite_work/sqlite3.h" "$prefix/include/"

# RapidJSON is header-only; emscripten's sysroot does not see /usr/include.
cp -r /usr/include/rapidjson "$prefix/include/"

# pkg-config files where the installs wrote none, as the engine's build looks for
# them; SDL's names a library the browser's libc already holds.
pc() {
  printf 'prefix=%s\nName: %s\nDescription: %s for the web\nVersion: %s\nRequires: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include %s\n' \
    "$prefix" "$1" "$1" "$2" "$3" "$4" "$5" >"$prefix/lib/pkgconfig/$1.pc"
}
mkdir -p "$prefix/lib/pkgconfig"
pc SDL2_mixer "${version[libsdl2-mixer]%%+*}" sdl2 SDL2_mixer '-I${prefix}/include/SDL2'
pc sqlite3 "${version[sqlite3]%%-*}" '' sqlite3 ''
sed -i 's/Libs: .*/Libs: -L${libdir} -lSDL2/' "$prefix/lib/pkgconfig/sdl2.pc"

printf '%s\n' "$key_text" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
[ "$with_tests" = 1 ] && add_googletest
echo "$prefix"
