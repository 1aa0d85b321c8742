#include <cstring>
#include <memory>

#include "tests/shell/ShellFixture.h"

namespace {

// A file access that fails where a test tells it to; the file is in memory.
class ScriptedIo : public PrefFileIo {
 public:
  OpenResult Open(const char*, bool write, uint32_t* error) override {
    OpenResult r = write ? openWrite : openRead;
    if (r != kOpened) *error = 5;
    pos = 0;
    return r;
  }
  OpenResult Create(const char*, uint32_t*) override {
    created = true;
    temp.clear();
    return kOpened;
  }
  int32_t Read(void* buffer, int32_t count) override {
    int32_t n = std::min<int32_t>(count, static_cast<int32_t>(file.size()) - pos);
    std::memcpy(buffer, file.data() + pos, static_cast<size_t>(n));
    pos += n;
    return n;
  }
  bool Write(const void* buffer, int32_t count) override {
    if (writesLeft-- == 0) return false;
    temp.insert(temp.end(), static_cast<const char*>(buffer), static_cast<const char*>(buffer) + count);
    return true;
  }
  bool Close(uint32_t* error) override {
    if (failClose) *error = 6;
    return !failClose;
  }
  bool Replace(const char*, const char*) override {
    file = temp;
    ++replaced;
    return true;
  }
  void Remove(const char*) override { ++removed; }

  std::vector<char> file, temp;
  int32_t pos = 0;
  OpenResult openWrite = kOpened, openRead = kOpened;
  bool failClose = false, created = false;
  int writesLeft = -1, replaced = 0, removed = 0;
};

class ScopedIo : public ScriptedIo {
 public:
  ScopedIo() : previous_(SetPrefFileIo(this)) {}
  ~ScopedIo() override { SetPrefFileIo(previous_); }

 private:
  PrefFileIo* previous_;
};

// A complete file whose record holds `name` and the given first seat style.
std::vector<char> CompleteFile(const char* name, int32_t style) {
  PCSkatDisplayPref* p = new PCSkatDisplayPref;
  p->InitSkatPref();
  std::strcpy(p->playerName[0], name);
  p->seatStyle[0] = style;
  std::vector<char> bytes(kPrefFileSize);
  WriteSkatPrefImage(*p, reinterpret_cast<uint8_t*>(bytes.data()));
  p->Free();
  std::unique_ptr<DoppelkopfPref> dop(new DoppelkopfPref());
  std::unique_ptr<SchafkopfPref> sch(new SchafkopfPref());
  InitReroStructPref(dop.get());
  InitSchaffStructPref(sch.get());
  std::memcpy(bytes.data() + kSkatPrefImageSize, dop.get(), kDoppelkopfPrefSize);
  std::memcpy(bytes.data() + kSkatPrefImageSize + kDoppelkopfPrefSize, sch.get(), kSchafkopfPrefSize);
  return bytes;
}

using PreferenceFile = ShellTest;

TEST_F(PreferenceFile, EmptyFileStartsWithDefaultsRepairsTheStyleAndIsWrittenAtOnce) {
  WriteFile({});
  ASSERT_TRUE(LoadPreference());
  EXPECT_STREQ(gSkatPref->playerName[0], kDefaultPlayerName);
  EXPECT_EQ(gSkatPref->seatStyle[0], 1);
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_TRUE(sink.boxes.empty());
  std::vector<char> bytes = FileBytes();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kPrefFileSize));
  EXPECT_STREQ(bytes.data() + offsetof(SkatPrefRecord, playerName), kDefaultPlayerName);
}

TEST_F(PreferenceFile, MissingFileIsCreatedLikeAnEmptyOne) {
  ASSERT_TRUE(LoadPreference());
  EXPECT_EQ(FileBytes().size(), static_cast<size_t>(kPrefFileSize));
}

TEST_F(PreferenceFile, CompleteFileRoundTripsAndKeepsWindowRectangles) {
  std::vector<char> bytes = CompleteFile("Kurt", 19);
  WriteFile(bytes);
  ASSERT_TRUE(LoadPreference());
  EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
  EXPECT_EQ(gSkatPref->seatStyle[0], 19);
  EXPECT_EQ(sink.beeps, 0);
  gSkatPref->windowRect[0] = tagRECT{0, 0, 800, 600};
  ASSERT_TRUE(SavePreference());
  std::vector<char> written = FileBytes();
  ASSERT_EQ(written.size(), static_cast<size_t>(kPrefFileSize));
  tagRECT r;
  std::memcpy(&r, written.data() + offsetof(SkatPrefRecord, windowRect), sizeof r);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  // The blocks come back as they were read.
  EXPECT_EQ(0, std::memcmp(written.data() + kSkatPrefImageSize, bytes.data() + kSkatPrefImageSize,
                           kDoppelkopfPrefSize + kSchafkopfPrefSize));
}

TEST_F(PreferenceFile, ACupSizeThatCannotBePlayedIsNotTaken) {
  // 9 players do not halve down to one final table: the cup gets the size
  // its match days give (3 days: 12); a playable size stays.
  struct Row {
    int16_t players;
    int32_t days;
    int16_t taken;
  } rows[] = {{9, 3, 12}, {10, 12, 12}, {24, 4, 24}, {6, 2, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.players);
    PCSkatDisplayPref* p = new PCSkatDisplayPref;
    p->InitSkatPref();
    p->playMode = kPlayModePokal;
    p->ligaPlayers = row.players;
    p->ligaMatchDays = row.days;
    std::vector<char> bytes = CompleteFile("Kurt", 19);
    WriteSkatPrefImage(*p, reinterpret_cast<uint8_t*>(bytes.data()));
    p->Free();
    WriteFile(bytes);
    ASSERT_TRUE(LoadPreference());
    EXPECT_EQ(gSkatPref->ligaPlayers, row.taken);
    TearDown();
    SetUp();
  }
}

TEST_F(PreferenceFile, IncompleteFilesEndTheStart) {
  // The record alone (blocks missing), a cut record, a cut Schafkopf block.
  for (size_t size : {size_t(kSkatPrefImageSize), size_t(100), size_t(kPrefFileSize - 1)}) {
    SCOPED_TRACE(size);
    std::vector<char> bytes = CompleteFile("Kurt", 19);
    bytes.resize(size);
    WriteFile(bytes);
    EXPECT_FALSE(LoadPreference());
    EXPECT_FALSE(SavePreference());
    EXPECT_EQ(FileBytes().size(), size) << "a file that could not be read is never replaced by defaults";
    TearDown();
    SetUp();  // the next size in the test's own folder again
  }
}

TEST_F(PreferenceFile, OpenFailuresFollowTheirRows) {
  struct Row {
    PrefFileIo::OpenResult write, read;
    bool result;
    int box;  // -1: the system text of the error code
  } rows[] = {
      {PrefFileIo::kAccessDenied, PrefFileIo::kOpened, true, 1253},
      {PrefFileIo::kAccessDenied, PrefFileIo::kAccessDenied, false, 1254},
      {PrefFileIo::kAccessDenied, PrefFileIo::kOtherError, false, 1254},
      {PrefFileIo::kOtherError, PrefFileIo::kOpened, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    ScopedIo io;
    io.file = CompleteFile("Kurt", 19);
    io.openWrite = row.write;
    io.openRead = row.read;
    sink.Clear();
    EXPECT_EQ(LoadPreference(), row.result);
    ASSERT_EQ(sink.boxes.size(), 1u);
    char text[kIndStringSize + 2];
    if (row.box > 0) {
      LoadProgramString(static_cast<uint16_t>(row.box), text, sizeof text);
      EXPECT_EQ(sink.boxes[0].text, text);
    } else {
      EXPECT_FALSE(sink.boxes[0].text.empty());
    }
    if (row.result) {
      EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
      // Read-only: later writes fail silently and leave the file alone.
      sink.Clear();
      EXPECT_FALSE(SavePreference());
      EXPECT_TRUE(sink.boxes.empty());
      EXPECT_FALSE(io.created);
    }
    TearDown();
  }
}

TEST_F(PreferenceFile, FailingCloseEndsTheStartWithTheErrorReported) {
  ScopedIo io;
  io.file = CompleteFile("Kurt", 19);
  io.failClose = true;
  EXPECT_FALSE(LoadPreference());
  EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST_F(PreferenceFile, ShortWriteLeavesTheOldFileInPlace) {
  ScopedIo io;
  io.file = CompleteFile("Kurt", 19);
  ASSERT_TRUE(LoadPreference());
  std::vector<char> before = io.file;
  std::strcpy(gSkatPref->playerName[0], "Lena");
  for (int writes : {0, 1, 2}) {
    io.writesLeft = writes;
    EXPECT_FALSE(SavePreference());
    EXPECT_EQ(io.file, before);
  }
  EXPECT_EQ(io.replaced, 0);
  EXPECT_EQ(io.removed, 3);
  io.writesLeft = -1;
  EXPECT_TRUE(SavePreference());
  EXPECT_EQ(io.replaced, 1);
  EXPECT_STREQ(io.file.data() + offsetof(SkatPrefRecord, playerName), "Lena");
}

TEST_F(PreferenceFile, LoadedFieldsAreBroughtBackIntoRange) {
  std::vector<char> bytes = CompleteFile("Kurt", 19);
  SkatPrefRecord rec;
  ReadSkatPrefImage(rec, reinterpret_cast<const uint8_t*>(bytes.data()));
  std::memset(rec.playerName[1], 'x', kPrefNameSize);  // no terminator
  rec.cardSize = 9;
  rec.playMode = 3;
  rec.seatStyle[1] = -4;
  rec.hintStyle = 400;
  rec.grandOuvertValue = 25;
  rec.storyMode = 7;
  rec.capitalHundredths = 10;
  rec.roomMotif = 9;
  rec.seriesEndRule = 0;
  rec.cardSet = 0;
  WriteSkatPrefImage(rec, reinterpret_cast<uint8_t*>(bytes.data()));
  SchafkopfPref* sch = reinterpret_cast<SchafkopfPref*>(bytes.data() + kSkatPrefImageSize + kDoppelkopfPrefSize);
  std::memset(sch->schCurrency, 'E', sizeof sch->schCurrency);
  sch->schRuleSet = 5;
  DoppelkopfPref* dop = reinterpret_cast<DoppelkopfPref*>(bytes.data() + kSkatPrefImageSize);
  std::memset(dop->reroKeys, 'k', sizeof dop->reroKeys);
  dop->reroSeatStyle[2] = 99;
  WriteFile(bytes);

  ASSERT_TRUE(LoadPreference());
  PCSkatDisplayPref* def = new PCSkatDisplayPref;
  def->InitSkatPref();
  EXPECT_EQ(std::strlen(gSkatPref->playerName[1]), size_t(kPrefNameSize - 1));
  EXPECT_EQ(gSkatPref->cardSize, def->cardSize);
  EXPECT_EQ(gSkatPref->playMode, def->playMode);
  EXPECT_EQ(gSkatPref->seatStyle[1], def->seatStyle[1]);
  EXPECT_EQ(gSkatPref->hintStyle, def->hintStyle);
  EXPECT_EQ(gSkatPref->grandOuvertValue, def->grandOuvertValue);
  EXPECT_EQ(gSkatPref->storyMode, def->storyMode);
  EXPECT_EQ(gSkatPref->capitalHundredths, def->capitalHundredths);
  EXPECT_EQ(gSkatPref->roomMotif, def->roomMotif);
  EXPECT_EQ(gSkatPref->seriesEndRule, def->seriesEndRule);
  EXPECT_EQ(gSkatPref->cardSet, def->cardSet);
  def->Free();
  EXPECT_EQ(std::strlen(SchPref()->schCurrency), sizeof sch->schCurrency - 1);
  EXPECT_EQ(SchPref()->schRuleSet, 2);
  EXPECT_EQ(std::strlen(DopPref()->reroKeys), sizeof dop->reroKeys - 1);
  EXPECT_GE(DopPref()->reroSeatStyle[2], 0);
  EXPECT_LE(DopPref()->reroSeatStyle[2], 31);
  // Values in range stay as they were.
  EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
  EXPECT_EQ(gSkatPref->seatStyle[0], 19);
}

}  // namespace
