# shellcheck shell=bash
# Wine for the Windows checks, sourced once `work` (the check's own
# folder) is set.
#
# The prefix is the caller's WINEPREFIX, else one in `work`. Wine's server
# keeps its socket in a folder it makes under TMPDIR, so every Wine
# process of a check runs with WINE_TMPDIR (the caller's, else `work`) as
# its TMPDIR and finds the one server. A caller that runs several checks
# starts the server once for all of them: a server already running is
# left to whoever started it, one started here ends with the check.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX="${WINEPREFIX:-$work/wine}" WINE_TMPDIR="${WINE_TMPDIR:-$work}" \
  WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wineStartedHere=0

# Makes the prefix if it is not there yet (Wine's first start takes
# seconds), then starts a server that stays until endWine.
startWine() {
  mkdir -p "$WINE_TMPDIR"
  if [ ! -d "$WINEPREFIX" ]; then
    TMPDIR=$WINE_TMPDIR "$wine" wineboot --init >/dev/null 2>&1
    # The server that made the prefix ends a few seconds after it.
    TMPDIR=$WINE_TMPDIR "$wineserver" -w 2>/dev/null || true
  fi
  local status=0
  # Its output nowhere: it outlives whoever reads what this writes.
  TMPDIR=$WINE_TMPDIR "$wineserver" -p >/dev/null 2>&1 || status=$?
  # 2: a server runs for this prefix already.
  if [ "$status" -eq 0 ]; then wineStartedHere=1; fi
}

# Ends the server started here, and waits until it is gone.
endWine() {
  [ "$wineStartedHere" -eq 1 ] || return 0
  TMPDIR=$WINE_TMPDIR "$wineserver" -k 2>/dev/null || true
  TMPDIR=$WINE_TMPDIR "$wineserver" -w 2>/dev/null || true
  wineStartedHere=0
}
