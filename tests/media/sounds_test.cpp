// Sounds and voices: the voice of a seat, the variants, the dispatch by group
// switches with its after-delays, device errors, and the speaking clip.
#include "tests/media/MediaFixture.h"

#include "platform/ProgramState.h"
#include "platform/Resources.h"
#include "views/PictManager.h"
#include "views/ResourceLibrary.h"
#include "views/SkatFile.h"

namespace {

// A sound library: a headless module with a string per sound number.
class SoundLibraryLoader : public ResourceLibraryLoader {
 public:
  HINSTANCE Load(const char* path) override {
    loaded.push_back(path);
    std::string p = path;
    // Ten is the length of "Sounds.dll". The size is tested first because size() - 10 is unsigned
    // and would wrap for a shorter path. Any other library name gets a null handle, as if it were
    // not there.
    return p.size() >= 10 && p.compare(p.size() - 10, 10, "Sounds.dll") == 0 ? module : nullptr;
  }
  bool String(HINSTANCE library, uint16_t id, char* buffer, size_t capacity) override {
    return GetLibraryString(library, id, buffer, capacity);
  }
  void Free(HINSTANCE) override {}
  // Handed out by Load; a test that sets it to null before Start() makes the sound library itself
  // fail to load.
  HINSTANCE module = nullptr;
  std::vector<std::string> loaded;
};

// One entry per call of the device, in call order. The path is filled for "open" alone, and wait
// carries a meaning for "play" alone.
struct DeviceCall {
  std::string what;  // "open", "play", "stop", "close"
  std::string path;
  bool wait;
};

// Plays nothing: it logs each call and returns the error the test has set, so tests can check the
// order of calls and the reaction to failures.
class RecordingDevice : public SoundDevice {
 public:
  uint32_t Open(const char* path, HWND, uint32_t* device) override {
    // Logged before the error is looked at, so a failed open still counts in Opened().
    calls.push_back({"open", path, false});
    *device = openError == 0 ? ++next : 0;
    return openError;
  }
  uint32_t Play(uint32_t, HWND, bool wait) override {
    calls.push_back({"play", "", wait});
    return playError;
  }
  uint32_t Stop(uint32_t) override {
    calls.push_back({"stop", "", false});
    return 0;
  }
  uint32_t Close(uint32_t) override {
    calls.push_back({"close", "", false});
    return 0;
  }
  void ErrorText(uint32_t error, char* out, size_t capacity) override {
    std::snprintf(out, capacity, "MCI error %u", error);
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> v;
    for (const DeviceCall& c : calls)
      if (c.what == "open") v.push_back(c.path);
    return v;
  }
  std::vector<DeviceCall> calls;
  // Stays in force for every later open until a test sets it back to 0, which means success.
  uint32_t openError = 0;
  uint32_t playError = 0;
  // Raised before it is given out, so the first handle is 1 and 0 stays free to mean that no
  // device is open.
  uint32_t next = 0;
};

// Puts the recording loader and device in place of the program's own. SetUp only prepares; a test
// calls Start() itself, so that it can first change the module or add the variant marker.
class SoundTest : public MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    gHaveQuicktime = 0;
    loader.module = headless::NewModule();
    // The previous loader and device are kept because the replacements are members of this fixture
    // and must not stay installed after it is destroyed.
    previousLoader = SetLibraryLoader(&loader);
    previousDevice = SetSoundDevice(&device);
    pref->soundOn = 1;
    for (int16_t& g : pref->soundGroups) g = 1;
    // Seats 0 to 3 get four different voices, so a result shows which seat's voice was used: 1, 2,
    // 3 and 7 lead to number bases 11000, 12000, 13000 and 3000.
    pref->nameVoice[0] = 1;
    pref->nameVoice[1] = 2;
    pref->nameVoice[2] = 3;
    pref->nameVoice[3] = 7;
    recordFile = new PCSkatFile();
    recordFile->SInitFile(nullptr, nullptr, nullptr, pref);
    recordFile->SetActGame(0);
    gFile = recordFile;
    gProgStartTicks = 0;
    // With clips off a sound goes straight to the device; the clip test turns this and
    // gHaveQuicktime on again.
    pref->animationOn = 0;
  }
  void TearDown() override {
    // Cleared before the record file is freed, so the global never points to a freed object.
    gFile = nullptr;
    recordFile->Free();
    SetSoundDevice(previousDevice);
    SetLibraryLoader(previousLoader);
    MediaFixture::TearDown();
  }
  // Names the wave file of every number that a test plays: "<n>.wav".
  void Name(int16_t number) {
    // The number must be the one after voicing and variant choice, not the one asked for:
    // Play(1700, -1) looks up 12700.
    headless::AddString(loader.module, static_cast<uint16_t>(number), (std::to_string(number) + ".wav").c_str());
  }
  void Start(bool alternative = false) {
    // The marker has to be in the module before InitSoundMgmt, after which alternativeSet is
    // expected to be set.
    if (alternative) headless::AddResource(loader.module, headless::Resource::RcData, 1280, {1, 2, 3, 4});
    InitSoundMgmt(pref);
    ASSERT_NE(nullptr, gSoundFile);
  }
  std::string Wave(int number) { return std::string(gInstallFolderAtHarddisk) + std::to_string(number) + ".wav"; }
  // Ticks that PlaySkatSound waited (each wait of n ticks lasts n * 50 / 3 ms).
  uint32_t Play(int16_t number, int16_t seat) {
    const uint64_t t0 = clock.now;
    PlaySkatSound(number, seat);
    // Adding 25 before dividing by 50 rounds to the nearest tick, since a wait is not always a
    // whole number of milliseconds. 40 ticks last 666.67 ms; cut to 666 they give (1998 + 25) / 50
    // = 40, where plain division would give 39.
    return static_cast<uint32_t>(((clock.now - t0) * 3 + 25) / 50);
  }

  SoundLibraryLoader loader;
  RecordingDevice device;
  PCSkatFile* recordFile = nullptr;
  ResourceLibraryLoader* previousLoader = nullptr;
  SoundDevice* previousDevice = nullptr;
};

TEST_F(SoundTest, TheLibraryComesFromTheDataFolderAndTheMarkerSwitchesVariants) {
  Start(true);
  ASSERT_FALSE(loader.loaded.empty());
  EXPECT_EQ(std::string(gInstallFolderAtHarddisk) + "Sounds.dll", loader.loaded[0]);
  EXPECT_TRUE(gSoundFile->soundAvailable);
  EXPECT_TRUE(gSoundFile->alternativeSet);
  EXPECT_EQ(loader.module, gSoundDll);
  // The order is that of the speakers, not of the voice numbers. A voiced number is the asked
  // number - 1000 + base, so with base 12000 sound 1600 becomes 12600, and with base 1000 it stays
  // 1600.
  const int32_t bases[6] = {11000, 12000, 13000, 1000, 2000, 3000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bases[i], gSoundFile->speakers[i]->numberBase) << i;
}

TEST_F(SoundTest, CalcRightStimmeByVoiceAndGame) {
  Start();
  struct Case {
    int16_t number, seat, gameKind;
    int16_t expected, speaker;
  } cases[] = {
      {1450, -1, 0, 1450, -1},   // no speaker: 1400..1513 unchanged
      {1600, -1, 0, 12600, 1},   // other numbers as for seat 1 (voice 2: speaker 1, base 12000)
      {1501, 1, 0, 1501, -1},    // shuffle, card, card variants keep their number
      {1421, 2, 0, 1421, -1},
      {1600, 0, 0, 11600, 0},    // voice 1: speaker 0, base 11000
      {1600, 2, 0, 3600, 5},     // Skat: seat 2 speaks with seat 3's voice 7 (speaker 5)
      {1600, 2, 1, 13600, 2},    // four players: seat 2's own voice 3
      {1517, 3, 1, 3517, 5},
  };
  for (const Case& c : cases) {
    recordFile->SetActGame(c.gameKind);
    // No speaker has index 99, so an expected -1 also proves that the call wrote its result.
    int16_t speaker = 99;
    EXPECT_EQ(c.expected, gSoundFile->CalcRightStimme(c.number, c.seat, &speaker)) << c.number << " " << c.seat;
    EXPECT_EQ(c.speaker, speaker) << c.number << " " << c.seat;
  }
  for (int32_t voice : {0, 8}) {  // no such speaker: the number as it is
    pref->nameVoice[1] = voice;
    EXPECT_EQ(1600, gSoundFile->CalcRightStimme(1600, 1, nullptr));
  }
}

TEST_F(SoundTest, WithoutLibraryNumbersUpTo1513StayAndNothingPlaysOrWaits) {
  // Must come before Start(), which loads the library.
  loader.module = nullptr;
  Start();
  EXPECT_FALSE(gSoundFile->soundAvailable);
  EXPECT_EQ(1450, gSoundFile->CalcRightStimme(1450, 2, nullptr));
  EXPECT_EQ(12600, gSoundFile->CalcRightStimme(1600, 2, nullptr));  // voiced as seat 1
  EXPECT_EQ(0u, Play(1501, -1));
  EXPECT_EQ(0u, Play(1700, 1));
  EXPECT_TRUE(device.calls.empty());
  // The missing library is noted in soundAvailable; the user's own sound switch is left alone.
  EXPECT_EQ(1, pref->soundOn);
}

TEST_F(SoundTest, VariantsFollowTheGeneratorResidues) {
  Start(true);
  // Each number: the residue modulus and the result for residues 0..m-1.
  struct Case {
    int16_t number;
    int16_t m;
    std::vector<int16_t> by;
  } cases[] = {
      {1503, 14, {1420, 1420, 1420, 1420, 1421, 1421, 1421, 1421, 1421, 1421, 1421, 1421, 1421, 1503}},
      {1501, 2, {1422, 1501}},
      {1505, 8, {1404, 1436, 1436, 1436, 1438, 1505, 1505, 1505}},
      {1549, 9, {1556, 1557, 1562, 1562, 1574, 1586, 1587, 1558, 1558}},
      {1517, 9, {1556, 1557, 1562, 1562, 1574, 1586, 1587, 1517, 1517}},
      {1500, 12, {1410, 1411, 1412, 1413, 1414, 1415, 1417, 1417, 1418, 1419, 1438, 1500}},
  };
  for (const Case& c : cases) {
    // The seed is set twice: the first draw tells the test the residue, the second seeding makes
    // the sound manager draw the same number. For 1503 residue 4 must give 1421, and residue 13
    // alone leaves 1503.
    for (uint32_t start = 1; start < 60; ++start) {
      SetRandomSeed(start);
      const int16_t r = static_cast<int16_t>(Random() % c.m);
      SetRandomSeed(start);
      EXPECT_EQ(c.by[r], gSoundFile->SwitchSoundInGroup(c.number)) << c.number << " residue " << r;
    }
  }
  EXPECT_EQ(1437, gSoundFile->SwitchSoundInGroup(1515));
  EXPECT_EQ(1600, gSoundFile->SwitchSoundInGroup(1600));
}

TEST_F(SoundTest, WithoutTheMarkerShuffleAndCardNeverChangeNorDrawNumbers) {
  Start(false);
  for (int i = 0; i < 50; ++i) {
    const uint32_t state = GetRandomState();
    EXPECT_EQ(1501, gSoundFile->SwitchSoundInGroup(1501));
    EXPECT_EQ(1503, gSoundFile->SwitchSoundInGroup(1503));
    // An unchanged state proves that no number was drawn, which an unchanged result alone would
    // not show. The Random() after it moves on, so the next round starts from another state.
    EXPECT_EQ(state, GetRandomState());
    Random();
  }
}

TEST_F(SoundTest, TheMurmurDependsOnTheClipRoom) {
  Start();
  struct Case {
    int16_t room, m;
    std::vector<int16_t> by;
  } cases[] = {
      {0, 6, {1433, 1433, 1434, 1434, 1435, 1430}},
      {3, 6, {1433, 1433, 1434, 1434, 1435, 1430}},
      {2, 7, {1431, 1431, 1435, 1435, 1434, 1430, 1430}},
      {4, 6, {1435, 1435, 1435, 1435, 1432, 1430}},
  };
  // Room 2 draws modulo 7 and the others modulo 6, so the same seed can mean another residue in
  // another room.
  for (const Case& c : cases) {
    table.room = c.room;
    for (uint32_t start = 1; start < 30; ++start) {
      SetRandomSeed(start);
      const int16_t r = static_cast<int16_t>(Random() % c.m);
      SetRandomSeed(start);
      EXPECT_EQ(c.by[r], gSoundFile->SwitchSoundInGroup(1430)) << "room " << c.room;
    }
  }
  // A room without a list of its own, or no table at all, leaves the murmur at 1430.
  table.room = 5;
  EXPECT_EQ(1430, gSoundFile->SwitchSoundInGroup(1430));
  table.exists = false;
  table.room = 0;
  EXPECT_EQ(1430, gSoundFile->SwitchSoundInGroup(1430));
}

TEST_F(SoundTest, AReminderNeverRepeatsTheSameSpokenVariant) {
  Start();
  // Matches no variant, so the first round has nothing to repeat.
  int16_t last = -1;
  int repeats1599 = 0;
  for (uint32_t start = 1; start < 400; ++start) {
    SetRandomSeed(start * 7919);
    const int16_t v = gSoundFile->SwitchSoundInGroup(1599);
    ASSERT_TRUE(v == 1552 || v == 1553 || v == 1582 || v == 1599) << v;
    if (v != 1599) {
      EXPECT_NE(last, v);
    } else if (last == 1599) {
      // The plain 1599 may follow itself; counting this proves that the seeds reached that case.
      ++repeats1599;
    }
    last = v;
  }
  EXPECT_GT(repeats1599, 0);
  // A choice equal to the last one moves on: 1552 -> 1553 -> 1582 -> 1599.
  for (int16_t previous : {1552, 1553, 1582}) {
    // Searches for a seed whose draw picks the previous reminder again; the loop has no upper
    // limit and ends at the break. With previous 1582, a residue of 4 or 5 picks 1582 once more,
    // so the call must move on to 1599.
    for (uint32_t start = 1;; ++start) {
      SetRandomSeed(start);
      const int16_t r = static_cast<int16_t>(Random() % 7);
      const int16_t chosen = r <= 1 ? 1552 : r <= 3 ? 1553 : r <= 5 ? 1582 : 1599;
      if (chosen != previous) continue;
      SetRandomSeed(start);
      gSoundFile->lastReminder = previous;
      const int16_t expected = previous == 1552 ? 1553 : previous == 1553 ? 1582 : 1599;
      EXPECT_EQ(expected, gSoundFile->SwitchSoundInGroup(1599));
      EXPECT_EQ(expected, gSoundFile->lastReminder);
      break;
    }
  }
}

TEST_F(SoundTest, DispatchBySwitchWithItsAfterDelay) {
  Start();
  // Two of these are results rather than requests: 1437 replaces 1515, and 12700 is 1700 in the
  // voice of seat 1.
  for (int16_t n : {1501, 1509, 1514, 1565, 1437, 12700}) Name(n);
  struct Case {
    int16_t number;
    int group;  // the switch that must be on
    uint32_t after;
  } cases[] = {
      {1501, 2, 60}, {1509, 3, 30}, {1514, 5, 80}, {1565, 1, 0},
      {1515, 5, 40},  // becomes 1437 (a number below 1500: voiced only above 1513)
  };
  for (const Case& c : cases) {
    device.calls.clear();
    // With its switch off a sound must neither open the device nor wait; with the switch on, the
    // same call opens once and waits its own delay.
    pref->soundGroups[c.group] = 0;
    EXPECT_EQ(0u, Play(c.number, -1)) << c.number;
    EXPECT_TRUE(device.Opened().empty()) << c.number;
    pref->soundGroups[c.group] = 1;
    EXPECT_EQ(c.after, Play(c.number, -1)) << c.number;
    EXPECT_EQ(1u, device.Opened().size()) << c.number;
  }
  // Another number: the announcement switch; 100 ticks from group 1600 on.
  device.calls.clear();
  EXPECT_EQ(100u, Play(1700, -1));
  ASSERT_EQ(1u, device.Opened().size());
  EXPECT_EQ(Wave(12700), device.Opened()[0]);
  // The main switch wins over the group switches, which are all on again here.
  pref->soundOn = 0;
  device.calls.clear();
  EXPECT_EQ(0u, Play(1700, -1));
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(SoundTest, ACardOnTheTableIsTheOnlySoundThatWaitsForItsEnd) {
  Start();
  Name(1503);
  Name(1500);
  // No ticks pass here, because the waiting is left to the device through the wait flag; the sound
  // is therefore stopped and closed before the call returns.
  EXPECT_EQ(0u, Play(1503, 0));
  ASSERT_EQ(4u, device.calls.size());
  EXPECT_EQ("open", device.calls[0].what);
  EXPECT_EQ(Wave(1503), device.calls[0].path);
  EXPECT_EQ("play", device.calls[1].what);
  EXPECT_TRUE(device.calls[1].wait);
  EXPECT_EQ("stop", device.calls[2].what);
  EXPECT_EQ("close", device.calls[3].what);
  EXPECT_EQ(0u, gSoundFile->currentDevice);
  EXPECT_EQ(0, gDelayPlayInd);

  device.calls.clear();
  Play(1500, -1);
  ASSERT_EQ(2u, device.calls.size());
  EXPECT_FALSE(device.calls[1].wait);
  EXPECT_NE(0u, gSoundFile->currentDevice);  // closed by the end notice (KillSkatSound)
  KillSkatSound();
  EXPECT_EQ(0u, gSoundFile->currentDevice);
  EXPECT_EQ(0, gDoNoCloseWnd);
}

TEST_F(SoundTest, SuitAnnouncementsTakeTheOldGermanNamesAndMaySayFirst) {
  Start();
  // With this base the wave file carries the asked number, so the names below need no voice
  // offset.
  pref->nameVoice[1] = 5;  // speaker 3: base 1000, the number as it is
  for (int16_t n : {1518, 1534, 1584}) Name(n);
  int withIntro = 0;
  for (uint32_t start = 1; start < 12; ++start) {
    SetRandomSeed(start);
    // An even draw puts 1584 in front. That adds 70 ticks to the 40 of the suit itself, hence 110.
    const bool intro = (Random() & 1) == 0;
    SetRandomSeed(start);
    // Odd seeds turn the old German names on, which shifts the suit by 16: 1518 becomes 1534.
    gAltDeutschKarte = static_cast<unsigned char>(start & 1);
    device.calls.clear();
    const uint32_t waited = Play(1518, 1);
    std::vector<std::string> opened = device.Opened();
    ASSERT_EQ(intro ? 2u : 1u, opened.size());
    if (intro) {
      EXPECT_EQ(Wave(1584), opened[0]);
    }
    EXPECT_EQ(Wave(gAltDeutschKarte ? 1534 : 1518), opened.back());
    EXPECT_EQ(intro ? 110u : 40u, waited);
    withIntro += intro;
  }
  gAltDeutschKarte = 0;
  EXPECT_GT(withIntro, 0);
}

TEST_F(SoundTest, DeviceErrorsShowABoxExceptBusyOutputsAndMissingHardware) {
  Start();
  Name(1500);
  device.openError = 263 + 12;  // some other error: one box, owned by the card table
  Play(1500, -1);
  ASSERT_EQ(1u, sink.boxes.size());
  EXPECT_EQ(window, sink.boxes[0].owner);
  EXPECT_EQ("", sink.boxes[0].caption);
  EXPECT_EQ("MCI error 275", sink.boxes[0].text);

  // The count of boxes stays at the one from the first error, so this error was passed over
  // silently.
  device.openError = kSoundErrOutputsInUse;
  Play(1500, -1);
  EXPECT_EQ(1u, sink.boxes.size());

  // No audio output: no box, and from then on nothing is tried and nothing waits.
  device.openError = kSoundErrNoOutputDevice;
  Play(1500, -1);
  EXPECT_EQ(1u, sink.boxes.size());
  device.calls.clear();
  // The device would work again now, so the lack of calls below can only come from the remembered
  // missing output. Sound 1501 would otherwise open it and wait 60 ticks.
  device.openError = 0;
  Name(1501);
  EXPECT_EQ(0u, Play(1501, -1));
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(SoundTest, ALibraryNameOutsideTheDataFolderOpensNothing) {
  Start();
  headless::AddString(loader.module, 1509, "..\\..\\Windows\\evil.wav");
  headless::AddString(loader.module, 1504, "C:\\evil.wav");
  headless::AddString(loader.module, 1505, "voices/ok.wav");
  // 1509 climbs out of the data folder, 1504 names a drive, and 1502 has no string at all; all
  // three must reach the device as an empty path. A subfolder, as in 1505, is accepted and
  // appended to the data folder.
  for (int16_t n : {1509, 1504, 1502}) {
    device.calls.clear();
    Play(n, -1);
    ASSERT_EQ(1u, device.Opened().size()) << n;
    EXPECT_EQ("", device.Opened()[0]) << n;  // the open then fails as for a missing name
  }
  char path[600];
  EXPECT_TRUE(gSoundFile->SoundPath(1505, path, sizeof path));
  EXPECT_EQ(std::string(gInstallFolderAtHarddisk) + "voices/ok.wav", path);
}

TEST_F(SoundTest, ASeatSpeaksThroughAClipAndFallsBackToThePlainSound) {
  Start();
  Name(1600);
  gHaveQuicktime = 1;
  pref->animationOn = 1;
  MakeClip(19);
  MakeClip(18);
  MakeClip(17);
  // Skat: seat 2 speaks with clip kind 19.
  PlaySkatSound(1600, 2);
  ASSERT_EQ(1u, movies.opened.size());
  EXPECT_NE(std::string::npos, movies.opened[0].find("Red3PeR1.sor"));
  EXPECT_EQ(19, gMovieMgmt->Clip(0).kind);
  EXPECT_EQ(1u, device.Opened().size());  // the clip started the sound
  // Clears the running clip, so that Clip(0) below is the one started by the next call.
  DeleteAllMovieTasks();
  // Four players: seat 2 takes kind 18.
  table.spielTyp = 1;
  // Only table.spielTyp has changed, the record file is still set to game 0; the table's game type
  // therefore decides the clip kind.
  PlaySkatSound(1600, 2);
  EXPECT_EQ(18, gMovieMgmt->Clip(0).kind);
  DeleteAllMovieTasks();
  // The card on the table and seat 0 never speak through a clip.
  PlaySkatSound(1600, 0);
  EXPECT_EQ(0, GetActiveVideoCount());
  // Clips off: the plain sound.
  pref->animationOn = 0;
  device.calls.clear();
  PlaySkatSound(1600, 1);
  EXPECT_EQ(0, GetActiveVideoCount());
  EXPECT_EQ(1u, device.Opened().size());
}

}  // namespace
