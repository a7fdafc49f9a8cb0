#pragma once
// The host's folder, posix/ or windows/, holds how the host names it.

namespace console {

// The name the program was started by, without a folder (or, on Windows,
// an extension): what its messages name it by when it did not say.
const char* startedName();

}  // namespace console
