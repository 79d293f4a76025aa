# The Windows (mingw-w64) recipe of scripts/deps, sourced by it: what it installs and
# fetches, how each library is built, the probe of --check (run under wine). Its prefix's
# key covers this file, the shared script and cmake/windows/, so a change here leaves the
# other toolchains' prefixes alone.
# shellcheck shell=bash
# shellcheck disable=SC2154 # prefix, build_root, key, repo, cache_root: set by scripts/deps

# shellcheck disable=SC2034 # read by scripts/deps through a name reference
# Debian source package names, in build order (each library after what it links).
windows_source_packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer curl sqlite3
  libplist)

# The posix-thread compilers come with mingw-w64 (the win32-thread ones have no std::thread);
# gcc and tcl make sqlite's amalgamation on the host.
# shellcheck disable=SC2034 # read by scripts/deps through a name reference
windows_host_packages=(mingw-w64 wine wine64 cmake ninja-build make gcc libc6-dev pkg-config
  dpkg-dev xz-utils bzip2 tcl)

windows_triplet=x86_64-w64-mingw32

windows_environment() {
  local tool
  for tool in gcc-posix g++-posix windres ar objcopy objdump; do
    command -v "$windows_triplet-$tool" >/dev/null ||
      die "$windows_triplet-$tool not found after installing mingw-w64"
  done
  command -v wine >/dev/null || die "wine not found after installing it"
}

windows_compiler_version() {
  "$windows_triplet-g++-posix" --version 2>/dev/null | head -n 1
}

# Every CMake build goes through the prefix's toolchain file, the one the game's configure
# uses too, so the libraries see the same compilers, flags and search roots; static only.
windows_cmake() {
  local name=$1 pkg=$2 src
  shift 2
  local build=$build_root/$name log=$build_root/$name.log
  src=$(source_dir "$pkg")
  say "building $name"
  rm -rf "$build"
  run_logged "$log" cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  run_logged "$log" cmake --build "$build" -j "$jobs"
  run_logged "$log" cmake --install "$build"
}

# As in the web prefix: the game links the names a shared build has.
windows_alias_static_target() {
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

# SDL's own choice of Windows drivers (Direct3D, WASAPI and DirectSound, XInput, ...);
# SDL2main is kept for the game's WinMain.
windows_sdl2() {
  windows_cmake SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# No zlib, png, bzip2, brotli or harfbuzz: the game only opens plain TrueType/OpenType.
windows_freetype() {
  windows_cmake freetype freetype \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

windows_sdl2_ttf() {
  windows_cmake SDL2_ttf libsdl2-ttf \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  windows_alias_static_target SDL2_ttf
}

# stb_image decodes PNG itself, so no libpng is built; every picture of the game is a PNG.
# (SDL2_image's package file still asks for PNG: cmake/windows/FindPNG.cmake answers.)
windows_sdl2_image() {
  local format formats=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  windows_cmake SDL2_image libsdl2-image \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON "${formats[@]}"
  windows_alias_static_target SDL2_image
}

# Ogg through stb_vorbis, MP3 through dr_mp3, WAVE built in; nothing else to link.
windows_sdl2_mixer() {
  windows_cmake SDL2_mixer libsdl2-mixer \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
  windows_alias_static_target SDL2_mixer
}

# The web API is HTTP and HTTPS only. TLS through Schannel, Windows' own (certificates from
# the system store, so no CA bundle); nothing else linked: no zlib, brotli, zstd, nghttp2,
# idn, psl, ssh or LDAP (wldap32 would be linked by default on Windows), no curl tool,
# no manual.
windows_curl() {
  windows_cmake curl curl \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON \
    -DCURL_ENABLE_SSL=ON -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
    -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF \
    -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_USE_LIBPSL=OFF \
    -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DCURL_USE_GSSAPI=OFF \
    -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON -DUSE_WIN32_LDAP=OFF \
    -DENABLE_UNIX_SOCKETS=OFF
  [ -f "$prefix/lib/cmake/CURL/CURLConfig.cmake" ] || die "curl installed no CURLConfig.cmake"
}

# The amalgamation is made on the host (it needs tclsh and a native compiler for its
# generators), then compiled once for Windows, thread-safe (the HTTP worker is a thread)
# on Win32's own mutexes; the options are the web prefix's, so both stores behave alike.
windows_sqlite3() {
  local src build=$build_root/sqlite3 log=$build_root/sqlite3.log version
  src=$(source_dir sqlite3)
  say "building sqlite3"
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && run_logged "$log" "$src/configure" --disable-tcl --disable-readline)
  run_logged "$log" make -C "$build" sqlite3.c
  run_logged "$log" "$windows_triplet-gcc-posix" -O2 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=1 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_OMIT_DECLTYPE \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_COMPLETE \
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_USE_ALLOCA \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  run_logged "$log" "$windows_triplet-ar" rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
  version=$(sed -n 's/^#define SQLITE_VERSION  *"\(.*\)"/\1/p' "$build/sqlite3.h")
  write_pc sqlite3 "SQLite" "$version" "-lsqlite3" "built for Windows"
}

# Its release has no configure script; the C library is a handful of files. mingw-w64 has
# gmtime_r and localtime_r (with _POSIX_THREAD_SAFE_FUNCTIONS) but no memmem, strptime or
# tm_gmtoff, for which libplist has its own fallbacks. Its sources mark every function
# dllexport under WIN32; in a static library that would make the game's exe export them, so
# the objects lose their export directives.
windows_libplist() {
  local src build=$build_root/libplist log=$build_root/libplist.log f objs=() version
  src=$(source_dir libplist)
  say "building libplist"
  rm -rf "$build"
  mkdir -p "$build"
  for f in src/base64.c src/bplist.c src/bytearray.c src/hashtable.c src/plist.c \
    src/ptrarray.c src/time64.c src/xplist.c libcnary/node.c libcnary/node_list.c; do
    objs+=("$build/$(basename "$f" .c).o")
    run_logged "$log" "$windows_triplet-gcc-posix" -O2 -D__USE_MINGW_ANSI_STDIO=1 \
      -D_POSIX_THREAD_SAFE_FUNCTIONS -DHAVE_GMTIME_R -DHAVE_LOCALTIME_R \
      -I"$src/include" -I"$src/src" -I"$src/libcnary/include" \
      -c "$src/$f" -o "${objs[-1]}"
    run_logged "$log" "$windows_triplet-objcopy" --remove-section=.drectve "${objs[-1]}"
  done
  run_logged "$log" "$windows_triplet-ar" rcs "$prefix/lib/libplist-2.0.a" "${objs[@]}"
  mkdir -p "$prefix/include/plist"
  install -m 644 "$src/include/plist/plist.h" "$prefix/include/plist/"
  version=$(basename "$src")
  write_pc libplist-2.0 "libplist" "${version#libplist-}" "-lplist-2.0" "built for Windows"
}

# The toolchain file naming the compilers and the prefix, and the empty PNG target
# SDL2_image's package file asks for.
windows_recipe_files() {
  mkdir -p "$prefix/share/pathfork/cmake"
  install -m 644 "$repo"/cmake/windows/Find*.cmake "$prefix/share/pathfork/cmake/"
  sed -e "s|@PREFIX@|$prefix|g" -e "s|@TRIPLET@|$windows_triplet|g" \
    "$repo/cmake/windows/toolchain.cmake.in" >"$prefix/toolchain.cmake"
}

windows_build_all() {
  mkdir -p "$prefix/lib" "$prefix/include"
  windows_recipe_files
  windows_sdl2
  windows_freetype
  windows_sdl2_ttf
  windows_sdl2_image
  windows_sdl2_mixer
  windows_curl
  windows_sqlite3
  windows_libplist
}

# wine with a prefix of our own (made on first use, ~15 s), no display, no Mono or Gecko
# installers, no debug chatter. Debian's wine copies its DLLs into a prefix (~700 MB), so it
# lives beside the libraries' cache, not in it: a CI cache of the prefixes stays small.
windows_wine() {
  local wine_home
  wine_home=$(dirname "$cache_root")/wine
  export WINEPREFIX=$wine_home/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  unset DISPLAY WAYLAND_DISPLAY
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "making a wine prefix in $WINEPREFIX"
    mkdir -p "$wine_home"
    run_logged "$wine_home/wineboot.log" wineboot --init
    run_logged "$wine_home/wineboot.log" wineserver --wait
  fi
  wine "$@"
}

# A probe with one call into each library, configured through the prefix's toolchain file
# the way the game's Windows build will be, linked as the game's exe will be (static, no
# mingw DLLs), then run under wine.
windows_check() {
  local probe=$cache_root/check-windows-$key log exe dlls
  log=$probe.log
  rm -rf "$probe" "$log"
  mkdir -p "$probe"
  cp "$repo/tests/windows_deps/CMakeLists.txt" "$repo/tests/windows_deps/probe.cpp" "$probe/"
  say "checking: configure, compile and link a probe against the prefix"
  run_logged "$log" cmake -S "$probe" -B "$probe/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release
  run_logged "$log" cmake --build "$probe/build"
  exe=$probe/build/probe.exe
  [ -s "$exe" ] || die "the probe linked but left no probe.exe"
  # Only Windows' own DLLs may be imported: a mingw runtime DLL would have to ship too.
  dlls=$("$windows_triplet-objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '\n' ' ')
  echo "imports: $dlls" >>"$log"
  case " ${dlls,,}" in
  *" libgcc"* | *" libstdc++"* | *" libwinpthread"*) die "the probe needs mingw DLLs: $dlls" ;;
  esac
  say "probe imports: $dlls"
  if ! (windows_wine "$exe") >>"$log" 2>&1; then
    tail -n 20 "$log" >&2
    die "the probe linked but failed when run under wine (log: $log)"
  fi
  tr -d '\r' <"$log" | grep '^probe:' | sed 's/^/deps: /' >&2
  say "check passed"
}
