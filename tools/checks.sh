# shellcheck shell=bash
# What the checks share (sourced): a wait for an event with a bound, a
# program's output compared byte for byte, and a line for each check.

# SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; 1 when
# SECONDS pass first. A wait is for an event, never a fixed while; its
# bound is long enough for a loaded machine.
waitUntil() {
  local tries=$(($1 * 20)) try
  shift
  for ((try = 0; try < tries; try++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# PROGRAM INPUT EXPECTED: whether PROGRAM, in a session of its own, writes
# the printf text EXPECTED byte for byte when the printf text INPUT is
# piped to it; what it wrote, as od shows it, is left in `got`.
sameOutput() {
  # shellcheck disable=SC2059  # the texts are printf's, their escapes meant
  got=$(printf "$2" | setsid "$1" | od -An -c)
  # shellcheck disable=SC2059
  [ "$got" = "$(printf "$3" | od -An -c)" ]
}

# As sameOutput, for a check that stops at its first failure: its `fail`.
expect() {  # PROGRAM INPUT EXPECTED
  sameOutput "$@" || fail "$1 gave: $got"
}

# For a check that goes on after a failure: one line a check, named after
# the tool (`check`), and `failed` 1 once one has failed.
# shellcheck disable=SC2034  # the tool's status
failed=0
# shellcheck disable=SC2034
report() {  # NAME ok|no DETAIL
  if [ "$2" = ok ]; then
    echo "${check:?} $1: ok"
  else
    echo "${check:?} $1: failed: $3"
    failed=1
  fi
}
