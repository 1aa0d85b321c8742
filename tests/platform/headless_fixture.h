// A clean headless platform for each test: no windows, menus, modules, ports or
// fonts; a recording message sink and a fake clock.
#pragma once

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"

class HeadlessPlatform : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    FreeMacBasis();
    FreePalette();
    hCardLibrary = hTownPictLib = nullptr;
    gSoundDll = gPaarwerkDll = nullptr;
    gEnglischVers = 0;
    for (HWND& w : gSkatWnd) w = nullptr;
  }
  void TearDown() override {
    FreeMacBasis();
    FreePalette();
    ResetPortTable();
    headless::Reset();
    gEnglischVers = 0;
  }
  HWND Window(const char* title = "w") { return headless::NewWindow(title, {10, 20, 410, 320}); }

  ScopedFakeClock clock{5000};
  ScopedRecordingSink sink;
};
