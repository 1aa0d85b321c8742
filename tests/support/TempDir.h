// A fresh folder for one test, removed afterwards. The process number in its
// name keeps test programs that run at the same time (and share one Wine
// prefix's Temp folder) out of each other's way.
#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#define KARTOLAN_TEMPDIR_PID _getpid()
#else
#include <unistd.h>
#define KARTOLAN_TEMPDIR_PID getpid()
#endif

#include <gtest/gtest.h>

class TempDir {
 public:
  TempDir() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("kartolan-") + (info ? info->test_suite_name() : "t") + "-" +
                       (info ? info->name() : "x") + "-" +
                       std::to_string(static_cast<long>(KARTOLAN_TEMPDIR_PID));
    for (char& c : leaf)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
