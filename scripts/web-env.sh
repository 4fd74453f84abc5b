# Sourced by the web scripts: makes Debian's emscripten usable without touching its own
# read-only, frozen cache.
emcache_root="${TRELVEX_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/trelvex/web-deps}/emcache"
if [[ ! -f "$emcache_root/.copied" ]]; then
  rm -rf "$emcache_root"
  mkdir -p "$(dirname "$emcache_root")"
  cp -r /usr/share/emscripten/cache "$emcache_root"
  chmod -R u+w "$emcache_root"
  touch "$emcache_root/.copied"
fi
export EM_CACHE="$emcache_root"
export EM_FROZEN_CACHE=
# The node on PATH may not be Debian's and would then lack the acorn module emscripten uses.
export NODE_PATH=/usr/share/nodejs
