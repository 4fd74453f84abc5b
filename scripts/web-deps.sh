#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, FreeType, libpng,
# zlib, Box2D) for WebAssembly from Debian's own source packages, into a cache folder that
# every later build reuses. Emscripten's ports would download from outside, which these
# machines cannot do, and no Debian package ships these libraries for wasm.
#
#   scripts/web-deps.sh            build once (quick when the cache is complete)
#   scripts/web-deps.sh --print    print the cache folder and exit
#
# The cache folder is $TRELVEX_WEB_DEPS, by default ~/.cache/trelvex/web-deps. The system's apt
# configuration is never changed: the source lists live in a private folder inside the cache.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Bump when the set of libraries or their switches change, so old caches are rebuilt.
recipe=1
cache="${TRELVEX_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/trelvex/web-deps}"
prefix="$cache/prefix"
stamp="$prefix/.complete-$recipe"

if [[ "${1:-}" == "--print" ]]; then
  echo "$cache"
  exit 0
fi
if [[ -f "$stamp" ]]; then
  exit 0
fi

"$here/install-deps.sh" --web
# shellcheck source=scripts/web-env.sh
source "$here/web-env.sh"

start=$(date +%s)
jobs="${TRELVEX_WEB_JOBS:-4}"
src="$cache/src"
apt="$cache/apt"
rm -rf "$prefix" "$src"
mkdir -p "$prefix" "$src" "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"

# The same archive and suite the system already uses, as deb-src entries in a private list.
sources=/etc/apt/sources.list.d/debian.sources
uri=$(awk '/^URIs:/ {print $2; exit}' "$sources" 2>/dev/null || true)
suite=$(awk '/^Suites:/ {print $2; exit}' "$sources" 2>/dev/null || true)
uri="${uri:-http://deb.debian.org/debian}"
suite="${suite:-bookworm}"
cat >"$apt/sources/web-src.sources" <<EOF
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
aptopts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get "${aptopts[@]}" -q update >/dev/null
(cd "$src" && apt-get "${aptopts[@]}" -q source --download-only \
  libsdl2 libsdl2-ttf libsdl2-image freetype zlib libpng1.6 box2d >/dev/null)
for dsc in "$src"/*.dsc; do
  (cd "$src" && dpkg-source -x --no-check "$dsc" >/dev/null)
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

cmake_lib() { # source folder, then CMake switches
  local from="$1"
  shift
  local out="$from/_wasm"
  emcmake cmake -S "$from" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  cmake --build "$out" -j "$jobs" >/dev/null
  cmake --install "$out" >/dev/null
}

echo "web-deps: building into $prefix"
# zlib first: FreeType and libpng link against it, and its symbols must exist only once.
(cd "$(dir_of 'zlib-*')" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
cmake_lib "$(dir_of 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib "$(dir_of 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
cmake_lib "$(dir_of 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cmake_lib "$(dir_of 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib "$(dir_of 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_lib "$(dir_of 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF

# Header-only libraries from a folder that holds only them, never all of /usr/include.
mkdir -p "$prefix/header-only"
cp -r /usr/include/nlohmann "$prefix/header-only/"
cp -r /usr/include/CLI "$prefix/header-only/"
rm -rf "$src"
touch "$stamp"
echo "web-deps: done in $(($(date +%s) - start)) s"
