// A headless platform with a temporary data folder, the preferences object,
// a card table that records what the clip manager asks of it, and a movie
// source that hands out in-memory movies.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/SystemVars.h"
#include "platform/headless/HeadlessUI.h"
#include "shell/Shell.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/support/TempDir.h"
#include "views/MediaTable.h"
#include "views/MovieMgmt.h"
#include "views/SoundMgmt.h"

// Runs the clip code without a real table, screen or movie engine. The fixture puts one fake table
// and one fake movie source into the global hooks, so clips started in a test open their records
// here and send their repairs back as counters and boxes the test can read. SetUp installs hooks,
// preferences and folder before it calls InitMovieMgmt; TearDown frees the managers first and only
// then puts back what was there.
class FakeTable : public MediaTable {
 public:
  bool Exists() override { return exists; }
  int16_t GetSpielTyp() override { return spielTyp; }
  int16_t GetMovieRoom() override { return room; }
  HWND Window() override { return window; }
  // The corner moves with the part while right and bottom stay fixed, so a test can tell where a
  // clip's size came from: for part 29 a right edge of 209 is 129 plus the movie's width of 80,
  // not the area's 300.
  void GetAreaFromRoomPart(int16_t part, tagRECT& r) override {
    r = tagRECT{100 + part, 200 + part, 300, 400};
  }
  void RedrawClipped(HWND, const tagRECT& box) override { redraws.push_back(box); }
  void AfterAufheben() override { ++afterAufheben; }
  void RedrawVorraum(HWND) override { ++vorraumRedraws; }

  bool exists = true;
  int16_t spielTyp = 0;
  int16_t room = 0;
  HWND window = nullptr;
  std::vector<tagRECT> redraws;
  int afterAufheben = 0;
  int vorraumRedraws = 0;
};

class FakeMovies : public MovieSource {
 public:
  MovieRecord* OpenMovie(const char* path) override {
    opened.push_back(path);
    auto m = std::make_unique<MovieRecord>();
    std::memset(m.get(), 0, sizeof(MovieRecord));
    m->box = QTRect{0, 0, 60, 80};  // 80 wide, 60 high
    // The vector owns the record; the raw pointer handed out stays valid when the vector grows,
    // since only the unique_ptr moves.
    movies.push_back(std::move(m));
    return movies.back().get();
  }
  // Counts the call and stops the movie but keeps the record in movies, so a test may still look
  // at it afterwards.
  void DisposeMovie(MovieRecord* movie) override {
    ++disposed;
    if (movie != nullptr) movie->started = 0;
  }
  // A movie ends at its task once endAtTask is set.
  void Task(MovieRecord* movie) override {
    ++tasks;
    if (endAtTask) movie->started = 0;
  }
  bool endAtTask = false;
  int tasks = 0;
  std::vector<std::string> opened;
  std::vector<std::unique_ptr<MovieRecord>> movies;
  int disposed = 0;
};

class MediaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    SetRandomSeed(99);
    std::snprintf(savedData, sizeof savedData, "%s", gInstallFolderAtHarddisk);
    // ClipPath puts "film" directly behind this folder, so it must end in a separator.
    std::string folder = dir.Path().string() + "/";
    std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", folder.c_str());
    window = headless::NewWindow("table", {0, 0, 800, 600});
    headless::SetActiveWindow(window);
    ghWndMain = window;
    gSkatWnd[0] = window;
    table.window = window;
    previousTable = SetMediaTable(&table);
    previousSource = SetMovieSource(&movies);
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    pref->animationOn = 1;
    pref->animationSkips = 0;
    pref->cardSize = 0;
    previousPref = gSkatPref;
    gSkatPref = pref;
    gHaveQuicktime = 1;
    InitMovieMgmt();
  }
  void TearDown() override {
    if (gMovieMgmt != nullptr) gMovieMgmt->Free();
    if (gSoundFile != nullptr) gSoundFile->Free();
    gHaveQuicktime = 0;
    // The global lets go of pref before pref is freed.
    gSkatPref = previousPref;
    pref->Free();
    SetMovieSource(previousSource);
    SetMediaTable(previousTable);
    std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", savedData);
    gSkatWnd[0] = nullptr;
    ghWndMain = nullptr;
    headless::Reset();
  }

  // Creates the clip file of a kind in the data folder (so that it can be opened).
  void MakeClip(VideoArten kind, int16_t room = 0) {
    char path[512];
    // An ASSERT leaves only this helper, so the calling test goes on after a failure here.
    ASSERT_TRUE(ClipPath(kind, pref->cardSize, room, gEnglischVers != 0, path, sizeof path));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "clip";
  }

  TempDir dir;
  ScopedFakeClock clock{100000};
  ScopedRecordingSink sink;
  FakeTable table;
  FakeMovies movies;
  HWND window = nullptr;
  PCSkatDisplayPref* pref = nullptr;
  PCSkatDisplayPref* previousPref = nullptr;
  MediaTable* previousTable = nullptr;
  MovieSource* previousSource = nullptr;
  char savedData[kPathSize] = {};
};
