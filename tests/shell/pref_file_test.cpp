/*
 * Runs LoadPreference and SavePreference against preference files built byte by byte, then checks
 * the loaded globals, the message boxes and the bytes left behind. CompleteFile supplies a whole
 * file that the tests cut, patch or store; most tests use real files in the fixture's folder,
 * while failures to open, close or write come from an in-memory file access put in place for one
 * scope. The ProgramFiles tests go further and play several programs in one process by swapping
 * the preference globals in and out, so whichever program was entered last owns those globals.
 */
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ShellGlobals.h"
#include "tests/shell/ShellFixture.h"

namespace {

// A file access that fails where a test tells it to; the file is in memory.
class ScriptedIo : public PrefFileIo {
 public:
  // An open for writing and one for reading can be told to end differently, which lets a test deny
  // the first and allow the second. The error code is set only on failure, and every open puts the
  // read position back to the start.
  OpenResult Open(const char*, bool write, uint32_t* error) override {
    OpenResult r = write ? openWrite : openRead;
    if (r != kOpened) *error = 5;
    pos = 0;
    return r;
  }
  // New content collects in `temp`, so `file` keeps the old bytes until Replace is called.
  OpenResult Create(const char*, uint32_t*) override {
    created = true;
    temp.clear();
    return kOpened;
  }
  int32_t Read(void* buffer, int32_t count) override {
    // The count is cut to what is left, so a short file gives a short read and then 0 at its end.
    // With 100 bytes in `file`, a request for 300 returns 100.
    int32_t n = std::min<int32_t>(count, static_cast<int32_t>(file.size()) - pos);
    std::memcpy(buffer, file.data() + pos, static_cast<size_t>(n));
    pos += n;
    return n;
  }
  bool Write(const void* buffer, int32_t count) override {
    // `writesLeft` is the number of writes that succeed before one fails: with 2, the third call
    // returns false. Starting at -1 the counter moves away from 0, so writes go through; after the
    // one failure it stands at -1 as well.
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
  // Only counts the call. `temp` stays filled until the next Create clears it.
  void Remove(const char*) override { ++removed; }

  std::vector<char> file, temp;
  int32_t pos = 0;
  OpenResult openWrite = kOpened, openRead = kOpened;
  bool failClose = false, created = false;
  int writesLeft = -1, replaced = 0, removed = 0;
};

// Makes itself the file access for its own lifetime and puts the previous one back on destruction.
// Two of these must end in the reverse order of their creation, or the wrong access would be
// restored.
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
  // The layout is the record image, then the Doppelkopf block, then the Schafkopf block. The
  // record passes through WriteSkatPrefImage, while the two blocks are plain copies of their
  // structs, so tests can reach into them by casting at these offsets.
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
  // Reads the name straight from the raw bytes, which holds only while the image keeps this field
  // at its struct offset.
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
  // Copied out instead of read through a cast pointer, because the offset inside a char buffer
  // need not be aligned for a tagRECT.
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
    // With three to a table, 24 halves to 12, 6 and 3, and 6 halves to 3, so both stay. 10 stops
    // at the odd 5 and 9 is odd at once, so both are replaced.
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
    // Overwrites just the record at the front of the complete file; the two blocks behind it stay
    // valid, so the load cannot fail because of them.
    WriteSkatPrefImage(*p, reinterpret_cast<uint8_t*>(bytes.data()));
    p->Free();
    WriteFile(bytes);
    ASSERT_TRUE(LoadPreference());
    EXPECT_EQ(gSkatPref->ligaPlayers, row.taken);
    // Gives the next row a fresh fixture inside the same test. The loop ends on SetUp because the
    // framework still calls TearDown once after the body.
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
    // `write` answers the open for writing and `read` the one for reading. Only a denied write
    // open may fall back to reading: in the last row the file could be read, yet the load has to
    // fail.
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
    // The sink outlives the rows, so boxes of the previous row must go before exactly one is
    // expected.
    sink.Clear();
    EXPECT_EQ(LoadPreference(), row.result);
    ASSERT_EQ(sink.boxes.size(), 1u);
    char text[kIndStringSize + 2];
    if (row.box > 0) {
      LoadProgramString(static_cast<uint16_t>(row.box), text, sizeof text);
      EXPECT_EQ(sink.boxes[0].text, text);
    } else {
      // The system words this text and it can differ between machines, so the test asks only that
      // there is one.
      EXPECT_FALSE(sink.boxes[0].text.empty());
    }
    if (row.result) {
      EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
      // Read-only: later writes fail silently and leave the file alone.
      sink.Clear();
      EXPECT_FALSE(SavePreference());
      EXPECT_TRUE(sink.boxes.empty());
      // The save has to give up before it creates a new file, not merely fail while writing it.
      EXPECT_FALSE(io.created);
    }
    TearDown();
  }
}

TEST_F(PreferenceFile, FailingCloseEndsTheStartWithTheErrorReported) {
  ScopedIo io;
  io.file = CompleteFile("Kurt", 19);
  // All bytes can be read here; the failing close alone must make the load return false.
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
  // Lets the first, second and third write of a save fail in turn, so a save must need at least
  // three writes. Each attempt ends in one Remove and no Replace, which gives the counts 3 and 0
  // below.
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
  // The record is decoded, spoiled field by field and encoded again, so the file keeps its full
  // size and only the values are wrong.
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
  // Points into `bytes`, so the vector must not be resized while this pointer is used for writing.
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
  // The name filled to its last byte must come back cut by one character to make room for the
  // terminator.
  EXPECT_EQ(std::strlen(gSkatPref->playerName[1]), size_t(kPrefNameSize - 1));
  EXPECT_EQ(gSkatPref->cardSize, def->cardSize);
  EXPECT_EQ(gSkatPref->playMode, def->playMode);
  // Repair works per seat: -4 on seat 1 goes back to the default, while the valid 19 on seat 0 is
  // kept, as the last check shows.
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
  // Only the range 0 to 31 is required of the repaired 99, not a particular style.
  EXPECT_GE(DopPref()->reroSeatStyle[2], 0);
  EXPECT_LE(DopPref()->reroSeatStyle[2], 31);
  // Values in range stay as they were.
  EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
  EXPECT_EQ(gSkatPref->seatStyle[0], 19);
}

// Each program keeps a file of its own in the data folder.
class ProgramFiles : public ShellTest {
 protected:
  // One running program: its product selector and, while another program
  // runs, its preferences.
  struct Run {
    unsigned char skat, rero, schaf;
    // These three are set only while the program is not the current one; for the current program
    // they are null and the globals hold the preferences.
    PCSkatDisplayPref* pref = nullptr;
    char* dop = nullptr;
    char* sch = nullptr;
  };
  void SetUp() override {
    ShellTest::SetUp();
    saved_ = {gIsSkatAbout, gIsReroAbout, gIsSchaffAbout};
  }
  void TearDown() override {
    // Stash acts only on the current program. Once it has moved the globals into that Run, a
    // single loop can free everything, and the globals are null when the base TearDown runs.
    for (Run* r : {&skat_, &doko_, &schaf_}) Stash(r);
    for (Run* r : {&skat_, &doko_, &schaf_}) {
      if (r->pref != nullptr) r->pref->Free();
      for (char* h : {r->dop, r->sch})
        if (h != nullptr) DisposeHandle(h);
      *r = Run{r->skat, r->rero, r->schaf};
    }
    gIsSkatAbout = saved_.skat;
    gIsReroAbout = saved_.rero;
    gIsSchaffAbout = saved_.schaf;
    ShellTest::TearDown();
  }
  // Makes `r` the running program (its preferences the globals).
  void Enter(Run* r) {
    // Has to come first, since the assignments below overwrite the globals. Entering the program
    // that already runs is harmless: its preferences are stashed and taken straight back.
    Stash(current_);
    current_ = r;
    gIsSkatAbout = r->skat;
    gIsReroAbout = r->rero;
    gIsSchaffAbout = r->schaf;
    gSkatPref = r->pref;
    gDopPrefHan = r->dop;
    gSchPrefHan = r->sch;
    // Ownership has passed to the globals; a pointer left here as well would be freed twice.
    r->pref = nullptr;
    r->dop = r->sch = nullptr;
  }
  void Start(Run* r) {
    Enter(r);
    ASSERT_TRUE(LoadPreference());
  }
  std::vector<char> Bytes(const char* file) {
    // A file that does not exist gives an empty vector, so callers check the size before they
    // decode a record.
    std::ifstream in(dir.Path().string() + "/" + file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int32_t SoundOn(const std::vector<char>& bytes) {
    SkatPrefRecord rec;
    ReadSkatPrefImage(rec, reinterpret_cast<const uint8_t*>(bytes.data()));
    return rec.soundOn;
  }
  static int32_t CardSize(const std::vector<char>& bytes) {
    SkatPrefRecord rec;
    ReadSkatPrefImage(rec, reinterpret_cast<const uint8_t*>(bytes.data()));
    return rec.cardSize;
  }

  // The program quits and starts again.
  void Restart(Run* r) {
    // Brings the program's preferences into the globals so that the right ones are freed. Nothing
    // is saved on the way, so what is loaded afterwards can only come from disk.
    Enter(r);
    gSkatPref->Free();
    DisposeHandle(gDopPrefHan);
    DisposeHandle(gSchPrefHan);
    gSkatPref = nullptr;
    gDopPrefHan = gSchPrefHan = nullptr;
    ASSERT_TRUE(LoadPreference());
  }
  void Remove(const char* file) { std::remove((dir.Path().string() + "/" + file).c_str()); }

  Run skat_{1, 0, 0}, doko_{0, 1, 0}, schaf_{0, 0, 1};

 private:
  void Stash(Run* r) {
    // Ignores a null Run and any Run that is not current; otherwise it would receive another
    // program's preferences.
    if (r == nullptr || r != current_) return;
    r->pref = static_cast<PCSkatDisplayPref*>(gSkatPref);
    r->dop = gDopPrefHan;
    r->sch = gSchPrefHan;
    gSkatPref = nullptr;
    gDopPrefHan = gSchPrefHan = nullptr;
    current_ = nullptr;
  }
  Run* current_ = nullptr;
  Run saved_{0, 0, 0};
};

TEST_F(ProgramFiles, ProgramsOpenAtOnceKeepTheirOwnSettings) {
  // Once shared by all three: the player's name, sound on, the large cards,
  // a Doppelkopf and a Schafkopf rule.
  std::vector<char> shared = CompleteFile("Kurt", 19);
  {
    SkatPrefRecord rec;
    ReadSkatPrefImage(rec, reinterpret_cast<const uint8_t*>(shared.data()));
    rec.soundOn = 1;
    rec.cardSize = 2;
    WriteSkatPrefImage(rec, reinterpret_cast<uint8_t*>(shared.data()));
    reinterpret_cast<DoppelkopfPref*>(shared.data() + kSkatPrefImageSize)->reroZweiteDulle = 1;
    reinterpret_cast<SchafkopfPref*>(shared.data() + kSkatPrefImageSize + kDoppelkopfPrefSize)->schRuleSet = 1;
  }
  WriteFile(shared);  // skat.prf in the data folder

  struct Row {
    Run* program;
    const char* file;
  } rows[] = {{&doko_, "vierer3.prf"}, {&schaf_, "schaf.prf"}};
  // Skat loads first and keeps sound 1 and card size 2 in memory while the others run, so its
  // later save shows whether their changes leaked into it.
  Start(&skat_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // The four-player program starts while Skat runs: with no file of its
    // own it takes over what the shared file holds and writes its own.
    Start(row.program);
    EXPECT_EQ(PreferenceFileName(), dir.Path().string() + "/" + row.file);
    EXPECT_STREQ(gSkatPref->playerName[0], "Kurt");
    EXPECT_EQ(gSkatPref->soundOn, 1);
    EXPECT_EQ(gSkatPref->cardSize, 2);
    EXPECT_EQ(DopPref()->reroZweiteDulle, 1);
    EXPECT_EQ(SchPref()->schRuleSet, 1);
    EXPECT_EQ(Bytes(row.file).size(), static_cast<size_t>(kPrefFileSize));
    // Its sound is switched off and written.
    gSkatPref->soundOn = 0;
    ASSERT_TRUE(SavePreference());
  }
  // Skat takes the small cards and quits, after the others wrote.
  Enter(&skat_);
  gSkatPref->cardSize = 0;
  ASSERT_TRUE(SavePreference());
  for (const Row& row : rows) {
    Enter(row.program);
    // Writes settings held in memory since before Skat saved card size 0. Their card size is still
    // 2 and must land in the program's own file, not in Skat's.
    ASSERT_TRUE(SavePreference());  // its quit
  }

  std::vector<char> skatFile = Bytes("skat.prf");
  ASSERT_EQ(skatFile.size(), static_cast<size_t>(kPrefFileSize));
  EXPECT_EQ(SoundOn(skatFile), 1) << "Skat's sound was switched off by another program";
  EXPECT_EQ(CardSize(skatFile), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    std::vector<char> own = Bytes(row.file);
    ASSERT_EQ(own.size(), static_cast<size_t>(kPrefFileSize));
    EXPECT_EQ(SoundOn(own), 0) << "the sound switched off was lost";
    EXPECT_EQ(CardSize(own), 2) << "Skat's card size reached another program";
    // The next start reads its own file, not the shared one again.
    Restart(row.program);
    EXPECT_EQ(gSkatPref->soundOn, 0);
    EXPECT_EQ(gSkatPref->cardSize, 2);
  }
}

TEST_F(ProgramFiles, AFourPlayerProgramWithoutASharedFileStartsWithDefaultsAndTouchesNoOtherFile) {
  // No skat.prf, a cut one and an empty one: the program's own defaults; the
  // Skat file is neither created nor changed.
  struct Row {
    const char* what;
    bool present;
    size_t size;
  } rows[] = {{"none", false, 0}, {"cut", true, 100}, {"empty", true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Files of the previous row can still lie in the folder, and a leftover vierer3.prf would be
    // loaded in place of the defaults.
    for (const char* file : {"skat.prf", "vierer3.prf"}) Remove(file);
    std::vector<char> shared = CompleteFile("Kurt", 19);
    shared.resize(row.size);
    if (row.present) WriteFile(shared);
    Start(&doko_);
    EXPECT_STREQ(gSkatPref->playerName[0], kDefaultPlayerName);
    std::ifstream skatFile(dir.Path().string() + "/skat.prf", std::ios::binary);
    // Tells a missing file from an empty one, which Bytes alone cannot do because both give no
    // bytes.
    EXPECT_EQ(skatFile.good(), row.present);
    if (row.present) {
      EXPECT_EQ(Bytes("skat.prf"), shared);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ProgramFiles, AnOwnFileIsNeverReplacedByTheSharedOne) {
  WriteFile(CompleteFile("Kurt", 19));  // skat.prf
  std::vector<char> own = CompleteFile("Lena", 19);
  {
    // WriteFile fills skat.prf, so the program's own file is written by hand. The inner block
    // closes the stream, which puts the bytes on disk before the load.
    std::ofstream out(dir.Path().string() + "/schaf.prf", std::ios::binary);
    out.write(own.data(), static_cast<std::streamsize>(own.size()));
  }
  Start(&schaf_);
  EXPECT_STREQ(gSkatPref->playerName[0], "Lena");
  // A cut file of its own still ends the start: the shared one does not
  // stand in for a file the program could not read.
  TearDown();
  SetUp();
  own.resize(100);
  {
    std::ofstream out(dir.Path().string() + "/schaf.prf", std::ios::binary);
    out.write(own.data(), static_cast<std::streamsize>(own.size()));
  }
  // Enter instead of Start, because Start asserts that the load succeeds and here it must fail.
  Enter(&schaf_);
  EXPECT_FALSE(LoadPreference());
  EXPECT_EQ(Bytes("schaf.prf").size(), 100u);
}

}  // namespace
