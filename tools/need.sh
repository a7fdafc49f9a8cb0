# shellcheck shell=bash
# need "CHECK:PACKAGE"...: installs the Debian package of each check that
# fails (as root, with apt-get); otherwise stops, naming them.
have_faketime() { compgen -G '/usr/lib/*/faketime/libfaketime.so.1' >/dev/null; }
have_fuzzer() { compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' >/dev/null; }
faketime_library() { compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n 1; }

need() {
  local missing=() entry output
  for entry in "$@"; do
    eval "${entry%:*}" >/dev/null 2>&1 && continue
    # A package that two checks need is named once.
    [[ " ${missing[*]} " == *" ${entry##*:} "* ]] || missing+=("${entry##*:}")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0"): missing tools; install the Debian packages: ${missing[*]}" >&2
    exit 1
  fi
  echo "$(basename "$0"): installing the Debian packages ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # apt's own account of its work is shown only when it fails.
  if ! output=$(apt-get update -q 2>&1 &&
    apt-get install -y -q --no-install-recommends -o Dpkg::Progress-Fancy=0 "${missing[@]}" 2>&1); then
    echo "$output" >&2
    echo "$(basename "$0"): could not install ${missing[*]}" >&2
    exit 1
  fi
  echo "$(basename "$0"): installed ${missing[*]}"
}
