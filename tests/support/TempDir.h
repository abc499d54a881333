// A scratch folder for one test (or one test binary), made empty under the system's temp folder
// with a name no other test shares, and removed with everything in it when the owner goes. The
// one helper behind every temporary folder the tests make.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hvtest {

class TempDir {
 public:
  // The folder is "<prefix>-XXXXXX" with the X's made unique.
  explicit TempDir(const std::string& prefix = "hvtest") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    dir = made ? made : pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return dir; }
  std::string file(const std::string& name) const { return dir + "/" + name; }

  // Writes bytes exactly, creating parent folders.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path target = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target.string();
  }

 private:
  std::string dir;
};

}  // namespace hvtest
