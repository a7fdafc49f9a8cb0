# shellcheck shell=bash
# The PC keys without a character, for the checks that press each key on
# other hosts (sourced), made from console/keys/pc_keys.def.
#
# Each key the checks press, by tmux's name, with the console's virtual
# key and scan code (hex) and the codes after 0 plain, with Shift, Ctrl
# and Alt; and the keys that give 0 and a code with Alt, with the
# character each types. Both are read by whoever sources this.
# shellcheck disable=SC2034
keyTable=$(sed -n 's/^KEY([^,]*, *"\([^"]\+\)", *"[^"]*", *0x\([0-9A-F]*\), *0x\([0-9A-F]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\),.*/\1 \2 \3 \4 \5 \6 \7/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../console/keys/pc_keys.def" |
  awk '{ $2 = tolower($2); $3 = tolower($3); print }')
# shellcheck disable=SC2034
altKeys=$(cat <<'KEYS'
q 51 10 16
p 50 19 25
a 41 1e 30
l 4c 26 38
z 5a 2c 44
m 4d 32 50
1 31 02 120
0 30 0b 129
- bd 0c 130
= bb 0d 131
KEYS
)
