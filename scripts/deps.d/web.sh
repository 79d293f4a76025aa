# The web (Emscripten) recipe of scripts/deps, sourced by it: what it installs and fetches,
# how each library is built, the probe of --check. Its prefix's key covers this file, the
# shared script and cmake/web/, so a change to another toolchain's recipe leaves it alone.
# shellcheck shell=bash
# shellcheck disable=SC2154 # prefix, build_root, key, repo, cache_root: set by scripts/deps

# shellcheck disable=SC2034 # read by scripts/deps through a name reference
# Debian source package names, in build order (each library after what it links).
web_source_packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 libplist)

# shellcheck disable=SC2034 # read by scripts/deps through a name reference
web_host_packages=(emscripten cmake ninja-build make gcc libc6-dev pkg-config
  dpkg-dev xz-utils bzip2 tcl)

web_environment() {
  # Debian's emcc finds acorn and its other node modules only there.
  export NODE_PATH=/usr/share/nodejs
  command -v emcc >/dev/null || die "emcc not found after installing emscripten"
}

# CMake through emcmake with the prefix on the search paths; static libraries only.
web_cmake() {
  local name=$1 pkg=$2 src
  shift 2
  local build=$build_root/$name log=$build_root/$name.log
  src=$(source_dir "$pkg")
  say "building $name"
  rm -rf "$build"
  # Small rather than fast: every byte of the libraries is downloaded before the first screen.
  run_logged "$log" emcmake cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_MODULE_PATH="$prefix/share/pathfork/cmake" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  run_logged "$log" cmake --build "$build" -j "$jobs"
  run_logged "$log" cmake --install "$build"
}

# Only static libraries exist here, but the game links the names a shared build has
# (SDL2's own package file already answers SDL2::SDL2 this way); its satellites get the same.
web_alias_static_target() {
  local name=$1 config=$prefix/lib/cmake/$1/$1Config.cmake
  [ -f "$config" ] || die "$name installed no $config"
  cat >>"$config" <<EOF

# Added by pathfork's scripts/deps: the static library under the shared library's name.
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
  add_library($name::$name INTERFACE IMPORTED)
  set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES $name::$name-static)
endif()
EOF
}

# Without what a page never uses: joysticks and game controllers, haptics, sensors, the
# battery, the locale query.
web_sdl2() {
  web_cmake SDL2 libsdl2 \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF
}

# No zlib, png, bzip2, brotli or harfbuzz: the game only opens plain TrueType/OpenType.
web_freetype() {
  web_cmake freetype freetype \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

web_sdl2_ttf() {
  web_cmake SDL2_ttf libsdl2-ttf \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  web_alias_static_target SDL2_ttf
}

# stb_image decodes PNG itself, so no libpng is built; every picture of the game is a PNG.
web_sdl2_image() {
  local format formats=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  web_cmake SDL2_image libsdl2-image \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON "${formats[@]}"
  web_alias_static_target SDL2_image
}

# Ogg through stb_vorbis, MP3 through dr_mp3, WAVE built in; nothing else to link.
web_sdl2_mixer() {
  web_cmake SDL2_mixer libsdl2-mixer \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
  web_alias_static_target SDL2_mixer
}

# The amalgamation is made on the host (it needs tclsh and a native compiler for its
# generators), then compiled once with emcc; no threads and no extension loading there, and
# without the parts the store never calls (SQLite's recommended options that leave the
# parser as it is, JSON, UTF-16, tracing).
web_sqlite3() {
  local src build=$build_root/sqlite3 log=$build_root/sqlite3.log version
  src=$(source_dir sqlite3)
  say "building sqlite3"
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && run_logged "$log" "$src/configure" --disable-tcl --disable-readline)
  run_logged "$log" make -C "$build" sqlite3.c
  run_logged "$log" emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=1 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_DECLTYPE \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_COMPLETE \
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_USE_ALLOCA \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  run_logged "$log" emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
  version=$(sed -n 's/^#define SQLITE_VERSION  *"\(.*\)"/\1/p' "$build/sqlite3.h")
  write_pc sqlite3 "SQLite" "$version" "-lsqlite3" "built for the web"
}

# Its release has no configure script; the C library is a handful of files. The musl
# libc under emcc has every optional function its configure would look for.
web_libplist() {
  local src build=$build_root/libplist log=$build_root/libplist.log f objs=() version
  src=$(source_dir libplist)
  say "building libplist"
  rm -rf "$build"
  mkdir -p "$build"
  for f in src/base64.c src/bplist.c src/bytearray.c src/hashtable.c src/plist.c \
    src/ptrarray.c src/time64.c src/xplist.c libcnary/node.c libcnary/node_list.c; do
    objs+=("$build/$(basename "$f" .c).o")
    run_logged "$log" emcc -O2 -DHAVE_MEMMEM -DHAVE_STRPTIME -DHAVE_GMTIME_R \
      -DHAVE_LOCALTIME_R -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE \
      -I"$src/include" -I"$src/src" -I"$src/libcnary/include" \
      -c "$src/$f" -o "${objs[-1]}"
  done
  run_logged "$log" emar rcs "$prefix/lib/libplist-2.0.a" "${objs[@]}"
  mkdir -p "$prefix/include/plist"
  install -m 644 "$src/include/plist/plist.h" "$prefix/include/plist/"
  version=$(basename "$src")
  write_pc libplist-2.0 "libplist" "${version#libplist-}" "-lplist-2.0" "built for the web"
}

# What a later configure needs beside the libraries: a toolchain file naming the prefix,
# the empty PNG and JPEG targets SDL2_image's package file asks for, SDL's audio link flags.
web_recipe_files() {
  mkdir -p "$prefix/share/pathfork/cmake"
  install -m 644 "$repo"/cmake/web/Find*.cmake "$prefix/share/pathfork/cmake/"
  install -m 644 "$repo/cmake/web/sdl-audio.rsp" "$prefix/share/pathfork/"
  sed -e "s|@PREFIX@|$prefix|g" -e "s|@EMSCRIPTEN@|$(web_emscripten_root)|g" \
    "$repo/cmake/web/toolchain.cmake.in" >"$prefix/toolchain.cmake"
}

web_emscripten_root() {
  em-config EMSCRIPTEN_ROOT || die "em-config cannot tell where emscripten is"
}

web_build_all() {
  mkdir -p "$prefix/lib" "$prefix/include"
  web_recipe_files
  web_sdl2
  web_freetype
  web_sdl2_ttf
  web_sdl2_image
  web_sdl2_mixer
  web_sqlite3
  web_libplist
}

# A probe with one call into each library, configured through the prefix's toolchain
# file the way the game's web build will be, so a missing config or flag shows here.
web_check() {
  local probe=$cache_root/check-web-$key log
  log=$probe.log
  rm -rf "$probe" "$log"
  mkdir -p "$probe"
  cp "$repo/tests/web_deps/CMakeLists.txt" "$repo/tests/web_deps/probe.cpp" "$probe/"
  say "checking: configure, compile and link a probe against the prefix"
  run_logged "$log" cmake -S "$probe" -B "$probe/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release
  run_logged "$log" cmake --build "$probe/build"
  [ -s "$probe/build/probe.wasm" ] || die "the probe linked but left no probe.wasm"
  # The probe's main needs no browser: node runs it and it reports each library. This
  # emscripten's loader fetches the wasm by URL when node has fetch, which node refuses
  # for a file path; without fetch it reads the file.
  if ! node --no-experimental-fetch "$probe/build/probe.js" >>"$log" 2>&1; then
    tail -n 20 "$log" >&2
    die "the probe linked but failed when run under node (log: $log)"
  fi
  grep '^probe:' "$log" | sed 's/^/deps: /' >&2
  say "check passed"
}

web_compiler_version() {
  emcc --version 2>/dev/null | head -n 1
}
