// A database file in a folder of the test's own, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace clubdbtest {

inline std::string FreshFolder(const char* tag) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("clubdb-" + std::string(tag) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace clubdbtest
