# The README's key table, for the checks that press its keys on other
# hosts (sourced).
#
# Its keys without a character, by tmux's names, with the
# console's virtual key and scan code (hex) and the codes after 0 plain,
# with Shift, Ctrl and Alt; and the keys that give 0 and a code with Alt,
# with the character each types.
keyTable=$(cat <<'KEYS'
F1 70 3b 59 84 94 104
F2 71 3c 60 85 95 105
F3 72 3d 61 86 96 106
F4 73 3e 62 87 97 107
F5 74 3f 63 88 98 108
F6 75 40 64 89 99 109
F7 76 41 65 90 100 110
F8 77 42 66 91 101 111
F9 78 43 67 92 102 112
F10 79 44 68 93 103 113
F11 7a 57 133 135 137 139
F12 7b 58 134 136 138 140
Home 24 47 71 71 119 151
Up 26 48 72 72 141 152
PPage 21 49 73 73 132 153
Left 25 4b 75 75 115 155
Right 27 4d 77 77 116 157
End 23 4f 79 79 117 159
Down 28 50 80 80 145 160
NPage 22 51 81 81 118 161
IC 2d 52 82 82 146 162
DC 2e 53 83 83 147 163
KEYS
)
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
