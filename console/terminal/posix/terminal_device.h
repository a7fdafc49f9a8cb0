#pragma once

namespace console {

// The terminal on `fd`, for writing, even when `fd` was opened only to
// read it: the controlling terminal when it is that one, else the
// terminal by its name, else `fd` itself when it can be written; -1 for
// none. One it opens is on a descriptor above 2 and never becomes the
// controlling terminal.
int writableTerminal(int fd);

}  // namespace console
