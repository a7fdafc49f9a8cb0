# shellcheck shell=bash
# What the checks share (sourced): a wait for an event with a bound, a
# program's output compared byte for byte, and a line for each check.

# The numbers the checks read (a time in a driver's report, say) and print
# have a decimal point, whatever the user's locale: awk and printf would
# take its decimal comma, and 11.7 would not be less than 100. A LC_ALL of
# the user's becomes the default it stands for, so that this one can hold.
if [ -n "${LC_ALL:-}" ]; then export LANG=$LC_ALL; unset LC_ALL; fi
export LC_NUMERIC=C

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

# A terminal in tmux, a server on a socket of its own (SOCKET, its path)
# for each: the command in a 100x30 pane, with the variables given, and
# no wait after ESC in what tmux passes on.
tmuxStart() {  # SOCKET COMMAND [NAME=VALUE...]
  local socket=$1 command=$2 setting environment=()
  shift 2
  for setting in "$@"; do environment+=(-e "$setting"); done
  tmux -S "$socket" -f /dev/null new-session -d -x 100 -y 30 "${environment[@]}" "$command"
  tmux -S "$socket" set-option -s escape-time 0
}
tmuxScreen() { tmux -S "$1" capture-pane -p; }  # SOCKET
tmuxShows() { tmuxScreen "$1" | grep -qF -- "$2"; }  # SOCKET TEXT
tmuxKeys() {  # SOCKET KEY...: as tmux names them
  local socket=$1
  shift
  tmux -S "$socket" send-keys "$@"
}
tmuxEnd() { tmux -S "$1" kill-server 2>/dev/null || true; }  # SOCKET
# SOCKET: whether the pane's terminal reads keys (no line editing), or lines.
tmuxSettings() { stty -F "$(tmux -S "$1" display-message -p '#{pane_tty}')" -a; }
tmuxReadsKeys() { tmuxSettings "$1" | grep -q -- '-icanon'; }
tmuxReadsLines() { tmuxSettings "$1" | grep -q -- ' icanon'; }
