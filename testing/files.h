#pragma once
#include <string>

namespace suite {

// The text of a file, or "" if there is none.
std::string readFile(const std::string& path);

// Waits for a file to exist; false after `seconds`. Its writer must make
// it whole under another name and rename it into place.
bool waitForFile(const std::string& path, double seconds = 10);

// A fresh folder under TMPDIR (else /tmp), removed with this object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace suite
