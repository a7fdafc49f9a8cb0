#pragma once
#include <string>

namespace suite {

// The text of a file, or "" if there is none.
std::string readFile(const std::string& path);

// Waits for a file that a program in a terminal writes when it is done;
// false after `seconds`.
bool waitForFile(const std::string& path, double seconds = 10);

// A fresh folder under /tmp, removed with this object.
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
