# shellcheck shell=bash
# The page for the checks and the measure (sourced, once `work`, a folder
# of the caller's own, is set): built, with the browser driver, and served.

source tools/checks.sh

# The server has said where it serves, or has ended.
# shellcheck disable=SC2154  # the caller's folder
servingOrGone() { grep -q '^serving ' "$work/server.log" || ! kill -0 "$pageServer" 2>/dev/null; }

# Builds the page and installs the browser driver in build/web/driver
# (WEB_DRIVER), npm's cache and logs in `work`.
buildPage() {
  : "${work:?}"
  export npm_config_cache=$work/npm-cache npm_config_update_notifier=false
  cmake --preset web >/dev/null
  cmake --build --preset web >/dev/null
  export WEB_DRIVER=$PWD/build/web/driver
  mkdir -p "$WEB_DRIVER"
  cp web/package.json web/package-lock.json "$WEB_DRIVER"
  npm ci --no-audit --no-fund --prefix "$WEB_DRIVER" >/dev/null 2>"$work/npm.log" ||
    { cat "$work/npm.log"; return 1; }
}

# Serves build/web/page on 127.0.0.1 until the caller ends: pageUrl is its
# address, pageServer the server's process, in a session of its own, its
# output in a file, so that it may outlive its caller.
servePage() {
  setsid node tools/web/serve.mjs build/web/page >"$work/server.log" 2>&1 </dev/null &
  pageServer=$!
  waitUntil 20 servingOrGone || true
  local port
  port=$(sed -n 's/^serving //p' "$work/server.log")
  [ -n "$port" ] || { echo "the page's server did not start: $(cat "$work/server.log")"; return 1; }
  # The page's address, for the caller.
  # shellcheck disable=SC2034
  pageUrl=http://127.0.0.1:$port/
}

# The page a test run serves (tools/page-server), if one does: pageUrl is
# its address, the browser driver the one it installed.
runsPage() {
  local state=${TMPDIR:-/tmp}/page-server/server pid
  [ -s "$state" ] || return 1
  # shellcheck disable=SC2034  # the caller's
  read -r pageUrl pid <"$state"
  kill -0 "$pid" 2>/dev/null || return 1
  export WEB_DRIVER=$PWD/build/web/driver
}

# Ends the server, if one was started here.
endPage() {
  if [ -n "${pageServer-}" ]; then
    kill "$pageServer" 2>/dev/null || true
    wait "$pageServer" 2>/dev/null || true
  fi
}

# Chromium, with a profile of its own in `work`.
export CHROMIUM=${CHROMIUM:-$(command -v chromium || true)} CHROMIUM_PROFILE=$work/profile
