// Common set-up of the shell tests: a data folder of its own, a recording
// message sink and a fake clock; the preference objects are released after.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/SystemVars.h"
#include "shell/PrefFile.h"
#include "shell/Shell.h"
#include "tests/support/TempDir.h"

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string folder = dir.Path().string() + "/";
    std::strcpy(gInstallFolderAtHarddisk, folder.c_str());
  }
  void TearDown() override {
    if (gSkatPref != nullptr) gSkatPref->Free();
    gSkatPref = nullptr;
    for (char** h : {&gDopPrefHan, &gSchPrefHan}) {
      if (*h != nullptr) DisposeHandle(*h);
      *h = nullptr;
    }
    gInstallFolderAtHarddisk[0] = '\0';
  }
  std::vector<char> FileBytes() {
    std::ifstream in(PreferenceFileName(), std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::vector<char>& bytes) {
    std::ofstream out(PreferenceFileName(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  TempDir dir;
  ScopedRecordingSink sink;
  ScopedFakeClock clock{1000000};
};
