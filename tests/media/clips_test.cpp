// Clips: names and places, the gate, the limit of four, speaking clips one at
// a time, the cut of a talking table clip, and what a finished clip repairs.
#include "tests/media/MediaFixture.h"

#include "platform/ProgramState.h"

namespace {

// Checks the clip code from its naming and placing functions up to whole clip lives. In the
// fixture tests MakeClip first puts a file in place, StartVideo then accepts or refuses the clip,
// and an accepted one sits in gMovieMgmt until its movie stops, its sound ends or
// DeleteAllMovieTasks clears it. The tests steer this through started, time and endAtTask in the
// fake movies and read the outcome from the clip list, the fake table and the wait globals.
TEST(ClipNames, FileNamesBySizeRoomAndKind) {
  // Sizes 0 and 1 give G792 and G636, sizes 2 and 3 both G1016, and size 9 no folder. Rooms count
  // from 0 but are named from 1: kind 23 in room 1 gets R2 in folder and file name, while room 9
  // falls back to R1.
  struct Case {
    int kind;
    int16_t size, room;
    bool english;
    const char* name;
  } cases[] = {
      {23, 0, 1, false, "G792:R2:Person3:SAu1P1R2.sor"},
      {0, 1, 0, false, "G636:R1:Person4:MiLDaR1.sor"},
      {3, 2, 2, false, "G1016:R3:Person3:MiLDaR3S.sor"},
      {4, 0, 3, false, "G792:R1:Person4:VeIchRAD.sor"},  // kinds 4, 8, 11, 15 always room 1
      {7, 3, 5, false, "G1016:R6:Person4:Ve3PeR6D.sor"},
      {15, 0, 4, false, "G792:R1:Person3:AuIchRUV.sor"},
      {19, 0, 0, false, "G792:R1:Beide:Red3PeR1.sor"},
      {21, 1, 1, false, "G636:R2:Person4:Kop2PeR2.sor"},
      {31, 0, 1, false, "G792:R2:Beide:Aus3P2R2.sor"},
      {42, 2, 5, false, "G1016:R6:Beide:Ass3P6R6.sor"},
      {17, 9, 9, false, "R1:Beide:Red1PeR1.sor"},  // no size folder, unknown room
      {43, 1, 0, false, "Vorraum:G636:Reden.sor"},
      {44, 0, 0, false, "Vorraum:G792:Reden Ende.sor"},
      {49, 0, 0, false, "Kopfsch\x9Ftteln.sor"},
      {50, 0, 0, false, "TormoMovie.sor"},
      {54, 0, 0, true, "PleiteMovieEng.sor"},
  };
  for (const Case& c : cases) {
    char name[128];
    ASSERT_TRUE(ClipName(static_cast<VideoArten>(c.kind), c.size, c.room, c.english, name, sizeof name))
        << c.kind;
    EXPECT_STREQ(c.name, name) << c.kind;
  }
  char name[128];
  EXPECT_FALSE(ClipName(55, 0, 0, false, name, sizeof name));
  char tiny[8];
  EXPECT_FALSE(ClipName(23, 0, 1, false, tiny, sizeof tiny));
  EXPECT_STREQ("", tiny);
}

// The border lies between 42 and 43: kind 42 has a room part but no table position, kind 43 a
// table position but no room part (-1).
TEST(ClipNames, PlacesPartsAndEndKinds) {
  EXPECT_EQ(29, ClipRoomPart(23));
  EXPECT_EQ(29, ClipRoomPart(39));
  EXPECT_EQ(30, ClipRoomPart(40));
  EXPECT_EQ(31, ClipRoomPart(42));
  EXPECT_EQ(25, ClipRoomPart(19));
  EXPECT_EQ(-1, ClipRoomPart(43));
  Point p{};
  ASSERT_TRUE(ClipTablePosition(47, 1, &p));
  EXPECT_TRUE(p.v == 34 && p.h == 93);
  ASSERT_TRUE(ClipTablePosition(43, 0, &p));
  EXPECT_TRUE(p.v == 25 && p.h == 183);
  ASSERT_TRUE(ClipTablePosition(45, 3, &p));
  EXPECT_TRUE(p.v == 36 && p.h == 0);
  ASSERT_TRUE(ClipTablePosition(49, 2, &p));  // dialog clips: one place
  EXPECT_TRUE(p.v == 32 && p.h == 427);
  EXPECT_FALSE(ClipTablePosition(42, 0, &p));
  EXPECT_EQ(1, ClipEndKind(42));
  EXPECT_EQ(0, ClipEndKind(43));
  EXPECT_EQ(0, ClipEndKind(47));
  EXPECT_EQ(2, ClipEndKind(48));
}

// The colons of the clip name become path separators, so G792:R2:Person3:SAu1P1R2.sor turns into
// nested folders.
TEST_F(MediaFixture, ThePathLiesUnderFilmInTheDataFolder) {
  char path[512];
  ASSERT_TRUE(ClipPath(23, 0, 1, false, path, sizeof path));
  std::string expected = std::string(gInstallFolderAtHarddisk) + "film" + kPathSep + "G792" + kPathSep + "R2" +
                         kPathSep + "Person3" + kPathSep + "SAu1P1R2.sor";
  EXPECT_EQ(expected, path);
}

// animationSkips works as bits: 1 refuses kinds 0 and 16 but not 17, 2 refuses 24 and 41 but not
// 23 or 42, and 3 still lets 47 through. With animationOn at 0, kinds 50 and 54 start all the
// same.
TEST_F(MediaFixture, TheGateByClipSwitchAndGroupBits) {
  struct Case {
    int16_t on, skips;
    int kind;
    bool starts;
  } cases[] = {
      {0, 0, 23, false}, {0, 0, 48, false}, {0, 0, 49, false}, {0, 0, 50, true}, {0, 0, 54, true},
      {1, 1, 0, false},  {1, 1, 16, false}, {1, 1, 17, true},  {1, 1, 23, true}, {1, 1, 24, true},
      {1, 2, 24, false}, {1, 2, 41, false}, {1, 2, 23, true},  {1, 2, 42, true}, {1, 2, 16, true},
      {1, 3, 47, true},
  };
  for (const Case& c : cases) {
    pref->animationOn = c.on;
    pref->animationSkips = c.skips;
    // The file exists in the refused cases too, so a refusal comes from the switches and not from
    // a missing file.
    MakeClip(static_cast<VideoArten>(c.kind));
    EXPECT_EQ(c.starts, StartVideo(window, static_cast<VideoArten>(c.kind), 0, -1, -1, false, false))
        << "on " << c.on << " skips " << c.skips << " kind " << c.kind;
    // Nine of the cases start a clip; left in place, they would run into the limit of four and
    // later starts would fail.
    DeleteAllMovieTasks();
  }
}

TEST_F(MediaFixture, WithoutMovieEngineEveryClipIsRefusedAtOnce) {
  gHaveQuicktime = 0;
  MakeClip(23, 1);
  EXPECT_FALSE(StartVideo(window, 23, 1, 1503, 1, true, true));
  EXPECT_TRUE(movies.opened.empty());
  EXPECT_EQ(0, GetActiveVideoCount());
}

TEST_F(MediaFixture, RefusedWithoutWindowFileOrFrontPlace) {
  MakeClip(23);
  EXPECT_FALSE(StartVideo(nullptr, 23, 0, -1, -1, false, false));
  EXPECT_FALSE(StartVideo(window, 28, 0, -1, -1, false, false));  // no file
  HWND other = headless::NewWindow("other", {0, 0, 100, 100});
  HWND third = headless::NewWindow("third", {0, 0, 100, 100});
  // With third in front, other fails on both counts: it is not the active window, and ghWndMain is
  // the fixture's window.
  headless::SetActiveWindow(third);
  EXPECT_FALSE(StartVideo(other, 23, 0, -1, -1, false, false));  // neither it nor the main window in front
  EXPECT_TRUE(movies.opened.empty());
}

TEST_F(MediaFixture, AFifthClipIsRefusedAndTheClipSitsOnItsRoomPart) {
  MakeClip(23);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(StartVideo(window, 23, 0, -1, -1, false, false));
  EXPECT_FALSE(StartVideo(window, 23, 0, -1, -1, false, false));
  EXPECT_EQ(4, GetActiveVideoCount());
  const ActiveVideoClip& c = gMovieMgmt->Clip(0);
  // Room part 29 of the fake table starts at (left 129, top 229); the movie is 80 x 60.
  EXPECT_EQ(129, c.box.left);
  EXPECT_EQ(229, c.box.top);
  EXPECT_EQ(209, c.box.right);
  EXPECT_EQ(289, c.box.bottom);
  EXPECT_EQ(1, c.endKind);
  EXPECT_TRUE(DeleteAllMovieTasks());
  EXPECT_EQ(4, movies.disposed);
  // The result tells whether there was a clip to remove, so a second call on the empty list gives
  // false.
  EXPECT_FALSE(DeleteAllMovieTasks());
}

TEST_F(MediaFixture, ASpeakingClipWaitsUntilTheFirstHasEnded) {
  InitSoundMgmt(pref);  // a sound manager exists (no library natively)
  // The second StartVideo waits inside the call; ending movies at their task lets the first clip
  // go meanwhile.
  movies.endAtTask = true;
  MakeClip(18);
  MakeClip(17);
  ASSERT_TRUE(StartVideo(window, 18, 0, -1, 2, false, false));
  const uint32_t before = TickCount();
  ASSERT_TRUE(StartVideo(window, 17, 0, -1, 1, false, false));
  EXPECT_GE(TickCount() - before, 60u);
  ASSERT_EQ(1, GetActiveVideoCount());
  EXPECT_EQ(1, gMovieMgmt->Clip(0).seat);
  EXPECT_EQ(17, gMovieMgmt->Clip(0).kind);
}

TEST_F(MediaFixture, ATalkingTableClipIsCutPast600UnlessASoundWaitRuns) {
  MakeClip(17);
  ASSERT_TRUE(StartVideo(window, 17, 0, 1600, 1, true, false));
  movies.movies.back()->time = 601;
  // At 601 the clip is just past the limit and only gDelayPlayInd keeps it; the same time with 0
  // removes it below.
  gDelayPlayInd = 1;
  EXPECT_TRUE(ServiceMovieTasks());
  EXPECT_EQ(1, GetActiveVideoCount());
  gDelayPlayInd = 0;
  DeleteAllMovieTasks();

  ASSERT_TRUE(StartVideo(window, 17, 0, 1600, 1, true, false));
  movies.movies.back()->time = 601;
  EXPECT_FALSE(ServiceMovieTasks());
  EXPECT_EQ(0, GetActiveVideoCount());
  ASSERT_FALSE(table.redraws.empty());  // kinds from 17 repair the table beneath
}

TEST_F(MediaFixture, TheEndOfTheSoundRemovesEverySpeakingClip) {
  MakeClip(17);
  MakeClip(19);
  MakeClip(23);
  ASSERT_TRUE(StartVideo(window, 17, 0, 1600, 1, true, false));
  ASSERT_TRUE(StartVideo(window, 19, 0, 1601, 2, true, false));
  ASSERT_TRUE(StartVideo(window, 23, 0, -1, -1, false, false));
  gMovieMgmt->starting = true;
  // 1500 matches none of the three clips, so the call drops the starting mark and removes nothing.
  StopVideoFromSound(1500);  // an earlier sound ended while a clip starts
  EXPECT_FALSE(gMovieMgmt->starting);
  EXPECT_EQ(3, GetActiveVideoCount());
  // 1600 belongs to kind 17 alone, but kind 19 with 1601 goes too; kind 23 was started with -1 for
  // its sound and stays, now at index 0.
  StopVideoFromSound(1600);
  ASSERT_EQ(1, GetActiveVideoCount());
  EXPECT_EQ(23, gMovieMgmt->Clip(0).kind);
}

TEST_F(MediaFixture, WhatAFinishedClipRepairs) {
  for (VideoArten k : {VideoArten(14), VideoArten(5), VideoArten(43), VideoArten(48)}) MakeClip(k);
  ASSERT_TRUE(StartVideo(window, 14, 0, -1, -1, false, false));
  ASSERT_TRUE(StartVideo(window, 5, 0, -1, -1, false, false));
  ASSERT_TRUE(StartVideo(window, 43, 0, -1, -1, false, false));
  ASSERT_TRUE(StartVideo(window, 48, 0, -1, -1, false, false));
  DeleteAllMovieTasks();
  EXPECT_EQ(1, table.afterAufheben);
  EXPECT_EQ(1u, table.redraws.size());  // kind 14 only; kind 5 redraws nothing
  EXPECT_EQ(1, table.vorraumRedraws);
}

// With the last argument true, StartVideo returns only after the clip is gone, here ended by its
// task. The depth, the playing mark and waitedClip must then be back at their idle values.
TEST_F(MediaFixture, AWaitEndsWhenNoClipRemains) {
  MakeClip(23);
  movies.endAtTask = true;
  ASSERT_TRUE(StartVideo(window, 23, 0, -1, -1, false, true));
  EXPECT_EQ(0, GetActiveVideoCount());
  EXPECT_EQ(0, gDelayDepth);
  EXPECT_EQ(0, gMovieIsPlay);
  EXPECT_EQ(-1, gMovieMgmt->waitedClip);
}

// A pump that notes the nesting depth it runs under and lets the clips end.
class NotingPump : public MessagePump {
 public:
  explicit NotingPump(FakeMovies& m) : movies(m) {}
  // Takes its notes before it stops the movies, so they show the state while the clip still plays.
  // Stopping them is what lets the wait finish, since endAtTask stays off in this test.
  bool PumpOne() override {
    depths.push_back(gDelayDepth);
    playing.push_back(gMovieIsPlay);
    for (auto& movie : movies.movies) movie->started = 0;
    return true;
  }
  FakeMovies& movies;
  std::vector<int32_t> depths;
  std::vector<unsigned char> playing;
};

TEST_F(MediaFixture, AWaitForATableClipCountsAsANestedWaitButNotForTheAnteroom) {
  MakeClip(23);
  MakeClip(45);
  NotingPump pump(movies);
  MessagePump* previous = SetMessagePump(&pump);
  ASSERT_TRUE(StartVideo(window, 23, 0, -1, -1, false, true));
  // The first start has returned with its clip gone, so this one is alone in the list.
  ASSERT_TRUE(StartVideo(window, 45, 0, -1, -1, false, true));
  SetMessagePump(previous);
  ASSERT_EQ(2u, pump.depths.size());
  EXPECT_EQ(1, pump.depths[0]);  // card-play clip: closing and saving wait
  EXPECT_EQ(0, pump.depths[1]);  // the only clip an anteroom clip
  EXPECT_EQ(1, pump.playing[0]);
  EXPECT_EQ(0, gDelayDepth);
  EXPECT_EQ(0, gMovieIsPlay);
  EXPECT_EQ(0, GetActiveVideoCount());
}

}  // namespace
