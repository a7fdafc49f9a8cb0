#pragma once

namespace console {

// The device's own name of the terminal on `fd` (room for 256 bytes in
// `name`), when `fd` was opened as /dev/tty, the name of whatever terminal
// is the controlling one: a program in a session of its own has none, and
// that name then opens nothing. Linux still tells which terminal it is, by
// its device number; false elsewhere, and for a device it does not name.
bool deviceName(int fd, char* name);

}  // namespace console
