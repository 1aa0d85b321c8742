// The game record file: the layout of a Skat record written before the first
// deal and after the tenth trick, the recording module, and saves that fail.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doppelkopf/DokoSimDriver.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "platform/ProgramState.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/skatmodule/ModulFixture.h"
#include "tests/server/StandInPlayer.h"
#include "tests/support/TempDir.h"
#include "views/PlayModulWithFile.h"
#include "views/SkatFile.h"

namespace {

std::string gAskPath;
int gAskCount = 0;
bool gAskCancel = false;
std::string gAskTitle, gAskDefault;

bool TestAsker(const char* title, const char* defaultName, char* out, size_t capacity) {
  ++gAskCount;
  gAskTitle = title;
  gAskDefault = defaultName;
  if (gAskCancel) return false;
  std::snprintf(out, capacity, "%s", gAskPath.c_str());
  return true;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int16_t I16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
                              (static_cast<uint32_t>(b.at(at + 3)) << 24));
}
bool AllZero(const std::vector<uint8_t>& b, size_t at, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (b.at(at + i) != 0) return false;
  return true;
}

// A flush that fails, counting its calls; replace and remove as the system.
class FailingFlush : public RecordFileSystem {
 public:
  bool Flush(void*, const char*) override {
    ++flushes;
    return false;
  }
  int flushes = 0;
};

// A record file whose writes stop after `budget` bytes.
class ShortWriteFile : public PCSkatFile {
 public:
  void Write(const char* buffer, int32_t count, int32_t* done) override {
    int32_t n = count <= budget ? count : budget;
    budget -= n;
    FSTfile::Write(buffer, n, done);
  }
  int32_t budget = 0;
};

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(4711);
    gAskPath = dir.File("Skat.dat");
    gAskCount = 0;
    gAskCancel = false;
    previousAsker = PCSkatFile::SetSaveNameAsker(TestAsker);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    file = new PCSkatFile();
    m = new PlayModulWithFile();
    file->SInitFile(m, nullptr, nullptr, pref);
    ASSERT_TRUE(m->InitModulWithFile(pref, file));
    file->SetActGame(0);  // the table opened with Skat
  }
  void TearDown() override {
    m->Free();
    file->Free();
    pref->Free();
    PCSkatFile::SetSaveNameAsker(previousAsker);
  }

  // Deals kDealBuben; the human declares Kreuz and pushes He A, Ka 7.
  void DealAndDeclare() {
    m->NewSpiel(false);
    std::memcpy(m->savedDeal, kDealBuben, 32);
    m->NewSpiel(true);
    m->bidValue = 18;
    m->InitAfterReizen(0, false);
    ASSERT_TRUE(m->InitSpielart(HeA, Ka7, kSpKreuz));
  }

  struct Trick {
    uint8_t cards[3];
    int16_t leader;
  };
  // Plays the ten tricks, the human with its first legal card.
  void PlayTenTricks(std::vector<Trick>& tricks) {
    for (int t = 0; t < 10; ++t) {
      unsigned char card = 0;
      int16_t seat = 0;
      m->BeginStich(card, seat);
      if (m->trick[0] == 0) {
        for (SkatKarten c = 1; c <= 32; ++c) {
          if (m->HoldsCard(0, c) && m->IsLegalCard(0, c)) {
            ASSERT_EQ(1, m->DoPlayOneCard(c, seat));
            break;
          }
        }
      }
      ASSERT_TRUE(m->trick[0] != 0 && m->trick[1] != 0 && m->trick[2] != 0) << "trick " << t + 1;
      Trick k{{static_cast<uint8_t>(m->trick[0]), static_cast<uint8_t>(m->trick[1]),
               static_cast<uint8_t>(m->trick[2])},
              static_cast<int16_t>(m->work->leader)};
      m->EndStich();
      tricks.push_back(k);
    }
  }

  TempDir dir;
  ScopedRecordingSink sink;
  SaveNameAsker previousAsker = nullptr;
  SkatDisplayPref* pref = nullptr;
  PCSkatFile* file = nullptr;
  PlayModulWithFile* m = nullptr;
};

// Offsets of the Skat file (no server object, a score sheet of `sheet` bytes,
// the computer player's four reason logs of 266 bytes each).
struct SkatLayout {
  explicit SkatLayout(size_t sheet, size_t logBytes = 266) : sheetBytes(sheet), tableBytes(logBytes) {}
  size_t sheetBytes;
  size_t tableBytes;
  size_t tag = 142;
  size_t sheet() const { return 150; }
  size_t work() const { return sheet() + 4 + sheetBytes; }
  size_t modul() const { return work() + 250; }
  size_t player() const { return modul() + 160; }
  size_t tables() const { return player() + 2556; }
  size_t second() const { return tables() + 4 * (4 + tableBytes); }
  size_t server() const { return second() + 240; }
  size_t prefs() const { return server() + 132 + 5 * 4; }
  size_t total() const { return prefs() + 3532; }
};

TEST_F(RecordFileTest, SkatGameSavedBeforeTheFirstDeal) {
  ASSERT_TRUE(file->SCreateFile(0));
  EXPECT_EQ(1, gAskCount);
  EXPECT_EQ("Wie soll die Datei hei\xDF" "en?", gAskTitle);  // Windows-1252
  EXPECT_EQ("Skat.dat", gAskDefault);

  std::vector<uint8_t> b = ReadAll(gAskPath);
  const int32_t sheetBytes = GetHandleSize(m->scoreSheet);
  SkatLayout at(sheetBytes);
  ASSERT_EQ(at.total(), b.size());
  EXPECT_EQ(114, I32(b, 0));
  // The game record at 4: no cards, game type 0, no declarer, no leaders.
  EXPECT_TRUE(AllZero(b, 4, 48 + 2 + 6));
  EXPECT_EQ(-1, I16(b, 4 + 56));
  EXPECT_TRUE(AllZero(b, 4 + 58, 2 + 48));
  for (int n = 0; n < 12; ++n) EXPECT_EQ(-1, I16(b, 4 + 108 + 2 * n)) << n;
  EXPECT_EQ(0, I16(b, 4 + 132));  // view mode
  EXPECT_EQ(0, I16(b, 4 + 134));  // finish mode
  EXPECT_EQ(0, I16(b, 4 + 136));  // game kind Skat
  // The game part.
  EXPECT_EQ(0, std::memcmp(b.data() + 142, "1Skat  \0", 8));
  EXPECT_EQ(sheetBytes, I32(b, at.sheet()));
  EXPECT_EQ(0, std::memcmp(b.data() + at.sheet() + 4, m->scoreSheet, sheetBytes));
  EXPECT_EQ(0, std::memcmp(b.data() + at.work(), m->work, 250));
  EXPECT_EQ(0, std::memcmp(b.data() + at.modul(), m->savedDeal, 32));
  EXPECT_EQ(m->dealer, I16(b, at.modul() + 64));
  EXPECT_EQ(m->bidValue, I16(b, at.modul() + 72));
  EXPECT_EQ(m->lastTrickLeader, I16(b, at.modul() + 98));
  EXPECT_EQ(m->ligaPokalWinner, I16(b, at.modul() + 124));
  EXPECT_EQ(m->recordResults, b[at.modul() + 146]);
  // The module's object computer player: its state (set up: logAktiv 1,
  // spielLimit -1), its four reason logs as blocks, its second area (three
  // seats).
  EXPECT_EQ(1, I16(b, at.player()));
  EXPECT_EQ(-1, I16(b, at.player() + 4));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(266, I32(b, at.tables() + i * (4 + 266))) << i;
  EXPECT_EQ(3, I16(b, at.second() + 2));
  EXPECT_TRUE(AllZero(b, at.second() + 166, 240 - 166));
  EXPECT_TRUE(AllZero(b, at.server(), 132 + 20));          // no server object
  std::vector<uint8_t> image(kSkatPrefImageSize);
  WriteSkatPrefImage(*pref, image.data());
  EXPECT_EQ(0, std::memcmp(b.data() + at.prefs(), image.data(), image.size()));
  EXPECT_FALSE(std::filesystem::exists(gAskPath + ".tmp"));
}

TEST_F(RecordFileTest, SkatGameSavedAfterTheTenthTrick) {
  DealAndDeclare();
  std::vector<Trick> tricks;
  PlayTenTricks(tricks);
  ASSERT_EQ(10u, tricks.size());
  ASSERT_TRUE(file->SCreateFile(3));

  std::vector<uint8_t> b = ReadAll(gAskPath);
  ASSERT_EQ(SkatLayout(GetHandleSize(m->scoreSheet)).total(), b.size());
  EXPECT_EQ(0, std::memcmp(b.data() + 4, kDealBuben, 32));
  EXPECT_TRUE(AllZero(b, 4 + 32, 16));
  EXPECT_EQ(kSpKreuz, I16(b, 4 + 48));
  for (int s = 0; s < 3; ++s) EXPECT_EQ(m->maxBid[s], I16(b, 4 + 50 + 2 * s));
  EXPECT_EQ(0, I16(b, 4 + 56));
  EXPECT_EQ(PlayModul::GetGrandCode(HeA), b[4 + 58]);
  EXPECT_EQ(PlayModul::GetGrandCode(Ka7), b[4 + 59]);
  for (int n = 1; n <= 10; ++n) {
    const size_t slot = 4 + 60 + 4 * (n - 1);
    EXPECT_EQ(0, std::memcmp(b.data() + slot, tricks[n - 1].cards, 3)) << "trick " << n;
    EXPECT_EQ(0, b[slot + 3]);
    EXPECT_EQ(tricks[n - 1].leader, I16(b, 4 + 108 + 2 * n)) << "leader " << n;
  }
  EXPECT_TRUE(AllZero(b, 4 + 60 + 40, 8));  // tricks 11 and 12
  EXPECT_EQ(-1, I16(b, 4 + 108));
  EXPECT_EQ(-1, I16(b, 4 + 108 + 22));
  EXPECT_EQ(3, I16(b, 4 + 132));
  EXPECT_EQ(0, std::memcmp(b.data() + 142, "1Skat  \0", 8));

  // Booking the game adds a row: the sheet's handle is resized (and may move);
  // the next save writes the sheet as it is now.
  m->GameEnd(false, false);
  ASSERT_TRUE(file->SCreateFile(4));
  b = ReadAll(gAskPath);
  const int32_t sheetBytes = GetHandleSize(m->scoreSheet);
  ASSERT_EQ(40 + 22, sheetBytes);
  EXPECT_EQ(sheetBytes, I32(b, 150));
  EXPECT_EQ(0, std::memcmp(b.data() + 154, m->scoreSheet, sheetBytes));

  // A new deal clears the trick cards; the leaders of the old deal stay.
  m->NewSpiel(false);
  const SkatGameRecord& r = file->Record();
  for (const auto& slot : r.stiche) EXPECT_TRUE(slot[0] == 0 && slot[1] == 0 && slot[2] == 0);
  EXPECT_EQ(tricks[9].leader, r.leader[10]);
  EXPECT_EQ(0, std::memcmp(r.cards, m->deck, 32));
}

TEST_F(RecordFileTest, TheSecondSaveRewritesTheSameFileWithoutAsking) {
  char name[256];
  m->GetFileName(name);
  EXPECT_STREQ("...", name);  // nothing saved yet: the base module's name
  ASSERT_TRUE(file->SCreateFile(0));
  m->GetFileName(name);
  EXPECT_EQ(gAskPath, name);
  DealAndDeclare();
  ASSERT_TRUE(file->SCreateFile(2));
  EXPECT_EQ(1, gAskCount);
  std::vector<uint8_t> b = ReadAll(gAskPath);
  EXPECT_EQ(0, std::memcmp(b.data() + 4, kDealBuben, 32));
  EXPECT_EQ(2, I16(b, 4 + 132));
}

TEST_F(RecordFileTest, AfterTheTableIsClosedTheNextSaveAsksAgain) {
  // "Schließen" closes the record file; the game of "Neu" is not written
  // over the old file without asking.
  ASSERT_TRUE(file->SCreateFile(0));
  EXPECT_EQ(1, gAskCount);
  file->CloseFile();
  EXPECT_FALSE(file->IsRecordOpen());
  gAskCancel = true;
  std::vector<uint8_t> before = ReadAll(gAskPath);
  DealAndDeclare();
  EXPECT_FALSE(file->SCreateFile(2));
  EXPECT_EQ(2, gAskCount);
  EXPECT_EQ(before, ReadAll(gAskPath));
}

// "Sichern als...": asks even when the record has a name and writes under the
// new one, which the next "Sichern" keeps; cancelled, the old name stays.
TEST_F(RecordFileTest, SaveAsAsksForANewNameAndKeepsTheOldOneWhenCancelled) {
  const std::string first = gAskPath;
  ASSERT_TRUE(file->SCreateFile(0));
  EXPECT_EQ(1, gAskCount);
  gAskPath = dir.File("Second.dat");
  DealAndDeclare();
  ASSERT_TRUE(file->SCreateFileAs(2));
  EXPECT_EQ(2, gAskCount);
  EXPECT_EQ(gAskPath, file->RecordName());
  EXPECT_EQ(2, I16(ReadAll(gAskPath), 4 + 132));
  EXPECT_EQ(0, I16(ReadAll(first), 4 + 132));  // the first file as it was
  gAskCancel = true;
  EXPECT_FALSE(file->SCreateFileAs(2));
  EXPECT_EQ(3, gAskCount);
  EXPECT_TRUE(file->IsRecordOpen());
  EXPECT_EQ(gAskPath, file->RecordName());
  gAskCancel = false;
  ASSERT_TRUE(file->SCreateFile(2));  // "Sichern" again: no question, the second name
  EXPECT_EQ(3, gAskCount);
}

TEST_F(RecordFileTest, ACancelledDialogWritesNothing) {
  gAskCancel = true;
  EXPECT_FALSE(file->SCreateFile(0));
  EXPECT_FALSE(std::filesystem::exists(gAskPath));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(RecordFileTest, AFileThatCannotBeCreatedShowsTheSystemError) {
  gAskPath = dir.File("missing/Skat.dat");
  EXPECT_FALSE(file->SCreateFile(0));
  // One box with the system's own words for the failed open (the folder is
  // missing), not a later call's error nor an empty text.
  ASSERT_EQ(1u, sink.boxes.size());
  EXPECT_EQ("Fehler/Error", sink.boxes[0].caption);
  EXPECT_EQ(std::string(std::strerror(ENOENT)), sink.boxes[0].text);
  EXPECT_EQ(BoxButtons::Ok, sink.boxes[0].buttons);
  EXPECT_FALSE(std::filesystem::exists(gAskPath));
  EXPECT_FALSE(file->IsRecordOpen());
}

TEST_F(RecordFileTest, AFailedFlushFailsTheSaveAndKeepsTheLastGoodFile) {
  ASSERT_TRUE(file->SCreateFile(0));
  const std::vector<uint8_t> good = ReadAll(gAskPath);
  DealAndDeclare();
  FailingFlush fs;
  RecordFileSystem* old = SetRecordFileSystem(&fs);
  EXPECT_FALSE(file->SCreateFile(0));
  SetRecordFileSystem(old);
  EXPECT_EQ(1, fs.flushes);
  EXPECT_EQ(1, sink.beeps);
  EXPECT_EQ(good, ReadAll(gAskPath));
  EXPECT_FALSE(std::filesystem::exists(gAskPath + ".tmp"));
}

TEST_F(RecordFileTest, AShortWriteStopsTheSaveAndKeepsTheLastGoodFile) {
  ShortWriteFile* shortFile = new ShortWriteFile();
  shortFile->SInitFile(m, nullptr, nullptr, pref);
  shortFile->SetSpieltabelle(m->scoreSheet);
  shortFile->SetActGame(0);
  ASSERT_TRUE(file->SCreateFile(0));
  const std::vector<uint8_t> good = ReadAll(gAskPath);
  for (int32_t budget : {0, 3, 142, 200, 5000}) {
    shortFile->budget = budget;
    EXPECT_FALSE(shortFile->SCreateFile(0)) << budget;
    EXPECT_EQ(good, ReadAll(gAskPath)) << budget;
    EXPECT_FALSE(std::filesystem::exists(gAskPath + ".tmp")) << budget;
  }
  EXPECT_TRUE(sink.boxes.empty());
  shortFile->Free();
}

TEST_F(RecordFileTest, WithoutAGameKindOnlyRecordServerAndPreferencesAreWritten) {
  PCSkatFile* bare = new PCSkatFile();
  bare->SInitFile(m, nullptr, nullptr, pref);
  ASSERT_TRUE(bare->SCreateFile(0));
  std::vector<uint8_t> b = ReadAll(gAskPath);
  EXPECT_EQ(4u + 138 + 132 + 20 + 3532, b.size());
  EXPECT_EQ(-1, I16(b, 4 + 136));
  bare->Free();
}

TEST_F(RecordFileTest, AFourPlayerGameWithoutItsModuleFailsRatherThanWriteAnIncompleteFile) {
  file->SetActGame(1);
  EXPECT_FALSE(file->SCreateFile(0));
  EXPECT_FALSE(std::filesystem::exists(gAskPath));
}

TEST_F(RecordFileTest, TheServerStateAndTablesFollowTheGamePart) {
  InitGameServer(m, pref, nullptr, nullptr);
  ASSERT_NE(nullptr, gServer);
  gServer->NewStruct();
  // The single table's schedule row holds players 0, 1, 2 as 16-bit keys.
  ASSERT_NE(nullptr, gServer->schedule);
  ASSERT_EQ(2 + 25, GetHandleSize(gServer->schedule));
  const std::vector<uint8_t> row(gServer->schedule, gServer->schedule + 27);
  EXPECT_EQ(1, I16(row, 0));
  EXPECT_EQ(1, I16(row, 2));
  EXPECT_EQ(0, I16(row, 4));
  EXPECT_EQ(1, I16(row, 6));
  EXPECT_EQ(2, I16(row, 8));
  EXPECT_EQ(-1, I16(row, 10));
  // Its result record: a score sheet of one game.
  char* record = NewHandle(40 + 22);
  ASSERT_NE(nullptr, record);
  for (int i = 0; i < 62; ++i) record[i] = static_cast<char>(i + 1);
  const std::vector<char> recordBytes(record, record + 62);
  gServer->SetRowResult(SkatServerCl::kScheduleRows, 0, record);  // the server takes it
  gServer->aktSpieltag = 3;
  gServer->countUser = 0x01020304;
  gServer->reservedWords[49] = -2;
  ASSERT_TRUE(file->SCreateFile(0));
  std::vector<uint8_t> b = ReadAll(gAskPath);
  SkatLayout at(GetHandleSize(m->scoreSheet));
  const size_t s = at.server();
  EXPECT_EQ(gServer->gameKind, I32(b, s));
  EXPECT_EQ(-2, I16(b, s + 4 + 98));
  EXPECT_EQ(gServer->maxUsers, I32(b, s + 104));
  EXPECT_EQ(gServer->serverMode, I16(b, s + 114));
  EXPECT_EQ(3, I16(b, s + 116));
  EXPECT_EQ(0x01020304, I32(b, s + 128));
  // The schedule block, then one (empty) result block per row, then the user table.
  size_t p = s + 132;
  const int32_t scheduleBytes = gServer->schedule ? GetHandleSize(gServer->schedule) : 0;
  ASSERT_EQ(scheduleBytes, I32(b, p));
  int16_t rows = scheduleBytes >= 2 ? I16(b, p + 4) : 0;
  p += 4 + scheduleBytes;
  ASSERT_EQ(1, rows);
  EXPECT_TRUE(AllZero(b, s + 132 + 4 + 2 + 21, 4));  // the row's reference slot holds no address
  ASSERT_EQ(62, I32(b, p));
  EXPECT_EQ(0, std::memcmp(b.data() + p + 4, recordBytes.data(), 62));
  p += 4 + 62;
  const int32_t userBytes = gServer->userTab ? GetHandleSize(gServer->userTab) : 0;
  EXPECT_EQ(userBytes, I32(b, p));
  p += 4 + userBytes;
  for (char* h : {gServer->ligaTab, gServer->pokalPool, gServer->hauptRunde}) {
    const int32_t n = h ? GetHandleSize(h) : 0;
    ASSERT_EQ(n, I32(b, p));
    p += 4 + n;
  }
  EXPECT_EQ(p + 3532, b.size());
  gServer->Free();
  gServer = nullptr;
}

TEST(RecordSetters, CardsAndTricksByGameKind) {
  PCSkatFile* a = new PCSkatFile();
  a->SInitFile(nullptr, nullptr, nullptr, nullptr);
  uint8_t cards[48];
  for (int i = 0; i < 48; ++i) cards[i] = static_cast<uint8_t>(i + 1);
  const uint8_t three[3] = {7, 8, 9};
  for (int16_t n = 0; n <= 12; ++n) a->SetStich(n, three, 2);  // only tricks 1..10 are kept
  EXPECT_EQ(-1, a->Record().leader[0]);
  EXPECT_EQ(-1, a->Record().leader[11]);
  EXPECT_EQ(2, a->Record().leader[10]);
  EXPECT_EQ(0, a->Record().stiche[10][0]);

  a->SetActGame(0);
  a->SetKarten(cards);  // Skat: 32 cards, trick slots 1..10 cleared
  EXPECT_EQ(32, a->Record().cards[31]);
  EXPECT_EQ(0, a->Record().cards[32]);
  EXPECT_EQ(0, a->Record().stiche[9][0]);
  EXPECT_EQ(2, a->Record().leader[5]);  // leaders stay

  a->SetActGame(1);
  a->SetStich(1, three, 0);
  a->SetKarten(cards);  // four players: 48 cards, the trick slots cleared
  EXPECT_EQ(48, a->Record().cards[47]);
  EXPECT_EQ(0, a->Record().stiche[0][0]);

  PCSkatFile* b = new PCSkatFile();
  b->SInitFile(nullptr, nullptr, nullptr, nullptr);
  char table[4];
  a->SetSpieltabelle(table);
  b->ObjContentToThis(a);
  EXPECT_EQ(0, std::memcmp(&a->Record(), &b->Record(), sizeof(SkatGameRecord)));
  EXPECT_EQ(table, b->scoreTable);
  a->Free();
  b->Free();
}

TEST(RecordNames, DefaultNameByGame) {
  EXPECT_STREQ("Skat.dat", DefaultRecordName(0, false));
  EXPECT_STREQ("Vierer3.dat", DefaultRecordName(1, false));
  EXPECT_STREQ("Schaf.dat", DefaultRecordName(2, false));
  EXPECT_STREQ("Sheep.dat", DefaultRecordName(2, true));
}

// What a save keeps of the server: its state fields and tables, the result
// record of every schedule row.
struct ServerTables {
  explicit ServerTables(const SkatServerCl& s) {
    state = {s.gameKind, s.maxUsers, s.playBegun, s.serverMode, s.aktSpieltag, s.countSpieltage,
             s.countPaarungen, s.paarungenProTag, s.gamesPerPaarung, s.hoffnungsLauf, s.countUser};
    for (const char* h : {s.schedule, s.userTab, s.ligaTab, s.pokalPool, s.hauptRunde})
      tables.push_back(h != nullptr ? std::vector<char>(h, h + GetHandleSize(h)) : std::vector<char>());
    for (int16_t r = 0; r < PaarungCount(s.schedule); ++r) {
      const char* rec = s.RowResult(SkatServerCl::kScheduleRows, r);
      records.push_back(rec ? std::vector<char>(rec, rec + s.RowResultSize(SkatServerCl::kScheduleRows, r))
                            : std::vector<char>());
    }
  }
  bool operator==(const ServerTables& o) const {
    return state == o.state && tables == o.tables && records == o.records;
  }
  std::vector<int32_t> state;
  std::vector<std::vector<char>> tables;
  std::vector<std::vector<char>> records;
};

TEST_F(RecordFileTest, ALeagueSavedInTheMiddleOfAMatchDayIsLoadedAndGoesOnAsItWould) {
  pref->serverMode = 1;
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 6;
  pref->ligaGamesPerPairing = 3;
  pref->withRamsch = 0;
  pref->netClientFlag = 0;  // no automatic save
  gServerIsOn = 1;
  gOpenGame = 1;
  TObject view;
  StandIn first;
  InitGameServer(m, pref, nullptr, nullptr);
  gServer->NewStruct();
  gServer->SetClientPort(&first);
  ASSERT_TRUE(gServer->SetClientView(&view, false));
  gServer->SetPlayBegin(true);
  // One game of the player's pairing, and into the next deal.
  for (int step = 0; step < 5000 && first.winners < 1; ++step) {
    gServer->DoIdleAction();
    first.Act(*gServer);
  }
  ASSERT_EQ(first.winners, 1);
  for (int step = 0; step < 6; ++step) {
    gServer->DoIdleAction();
    first.Act(*gServer);
  }
  const int16_t row = gServer->ActPaarung(gServer->SeekPaarung(0))->scheduleRow;
  ASSERT_TRUE(file->SCreateFile(0));
  const std::vector<uint8_t> saved = ReadAll(gAskPath);
  const ServerTables atSave(*gServer);
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(gServer->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  const int16_t played = static_cast<int16_t>(rec->count);
  ASSERT_GE(played, 1);
  ASSERT_LT(played, 3);  // the pairing has games left

  // The series goes on from what a load gives: the player logs in again,
  // its pairing continues after the games it had played, and the league is played
  // to its end.
  auto playOn = [&](SkatServerCl& s, StandIn& player) {
    s.SetClientPort(&player);
    EXPECT_TRUE(s.SetClientView(&view, false));
    EXPECT_EQ(s.localUserKey, 0);
    SetRandomSeed(99);
    s.SetPlayBegin(true);
    EXPECT_EQ(player.gamesBefore, played);
    EXPECT_EQ(player.day, 1);
    while (s.aktSpieltag <= s.countSpieltage) {
      if (s.SeekPaarung(0) >= 0) {
        EXPECT_TRUE(PlayOwnPairing(s, player)) << "day " << s.aktSpieltag;
      }
      const int16_t day = s.aktSpieltag;
      s.ToServerMessage(kMsgKindMatchDay, 0);
      if (s.aktSpieltag == day) break;
      if (s.aktSpieltag <= s.countSpieltage) s.ToServerMessage(kMsgKindNextPairing, 1);
    }
    EXPECT_EQ(s.aktSpieltag, 11);
    EXPECT_EQ(s.lastMessageData, 134);
    return ServerTables(s);
  };
  gServer->ResetForOpenGame();
  const ServerTables original = playOn(*gServer, first);
  gServer->Free();

  InitGameServer(m, pref, nullptr, nullptr);
  ASSERT_TRUE(ReadRecordServerPart(saved.data(), static_cast<int32_t>(saved.size()), gServer));
  EXPECT_TRUE(ServerTables(*gServer) == atSave);
  EXPECT_EQ(gServer->ActPaarungCount(), 0);
  EXPECT_EQ(gServer->localUserKey, -1);
  StandIn second;
  const ServerTables loaded = playOn(*gServer, second);
  EXPECT_TRUE(loaded == original);
  EXPECT_GT(second.winners, 10);

  // A file cut short is refused and leaves the server as it was.
  const ServerTables before(*gServer);
  EXPECT_FALSE(ReadRecordServerPart(saved.data(), static_cast<int32_t>(saved.size()) - 3600, gServer));
  EXPECT_TRUE(ServerTables(*gServer) == before);
  gServer->Free();
  gServer = nullptr;
  gServerIsOn = 0;
  gOpenGame = 0;
}


// The Doppelkopf table of a league as the server's port sees it: it plays
// each deal it is sent (all four seats by the computer player) and books it.
class DokoLeagueTable : public ServerClientPort {
 public:
  class DealtModul : public PlayDoppelModul {
   public:
    void NewSpiel(bool) override { PlayDoppelModul::NewSpiel(true); }
  };
  void NewCards(const unsigned char*, int16_t, const char*, const char*, int16_t, int16_t) override {}
  void SayRzw(int16_t, int16_t) override {}
  void Spielart(int16_t, int16_t, int16_t, int16_t) override {}
  void PlayCard(int16_t, int16_t) override {}
  void CanPlayCard() override {}
  void NewAusspieler(int16_t) override {}
  void Winner(const int16_t*) override {}
  void Paarungsende() override { ++ends; }
  void Aufgabe(int16_t, bool) override {}
  void Quit(int16_t) override {}
  void Message(int16_t, int32_t) override {}
  void NewCards4(const unsigned char cards[48], int16_t dealerWord, const char (*)[33], const int16_t styles[3],
                 int16_t, int16_t games) override {
    std::memcpy(deal, cards, 48);
    word = dealerWord;
    gamesBefore = games;
    for (int k = 0; k < 3; ++k) this->styles[k] = styles[k];
    pending = true;
  }
  // Plays the waiting deal and reports it; false when there was none.
  bool PlayAndBook(Game4ServerCl& s, SkatDisplayPref* pref) {
    if (!pending) return false;
    if (table == nullptr) {
      table = new DealtModul();
      table->InitDoppelModul(pref, DopPref(), false, true);
      table->SetSimuState(true, true, true, true);
      table->ClearPlayResult();
    }
    std::memcpy(table->savedDeal, deal, 48);
    table->dealer = static_cast<int16_t>(word & 3);
    for (int16_t k = 0; k < 3; ++k) table->SetSpielart(styles[k], static_cast<int16_t>(k + 1));
    DokoSimDriver driver(table);
    DokoGameRecord rec;
    if (!driver.PlayGame(rec)) return false;
    pending = false;
    One4erResult row{};
    if (!table->ResultRow(table->ResultCount() - 1, &row)) return false;
    return s.ClientGame4Result(0, row);
  }
  ~DokoLeagueTable() override {
    if (table != nullptr) {
      table->Free();
      delete table;
    }
  }
  DealtModul* table = nullptr;
  unsigned char deal[48] = {};
  int16_t word = 0, gamesBefore = -1, styles[3] = {};
  bool pending = false;
  int ends = 0;
};

// A Doppelkopf league saved while the person's pairing has played two of its
// four games: the record's server part holds the pairing's result list in
// its row; loaded into a new server, the person is dealt the pairing's third
// game and books its last two, the first two kept as they were.
TEST_F(RecordFileTest, ADoppelkopfLeaguePairingSavedPartWayGoesOnAfterTheLoad) {
  ASSERT_TRUE(InitMgmtSpiele(kSpielDoppelkopf));
  pref->serverMode = 1;
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 8;
  pref->ligaGamesPerPairing = 4;
  pref->netClientFlag = 0;  // no automatic save
  gServerIsOn = 1;
  gOpenGame = 1;
  TObject view;
  DokoLeagueTable first;
  InitGameServer(m, pref, gDopPrefHan, nullptr);
  gServer->SetServerSpielart(1);
  gServer->NewStruct();
  gServer->SetClientPort(&first);
  ASSERT_TRUE(gServer->SetClientView(&view, false));
  gServer->SetPlayBegin(true);
  for (int g = 0; g < 2; ++g) {
    ASSERT_TRUE(first.PlayAndBook(*gServer, pref)) << g;
    gServer->ToServerNewCards();
    for (int step = 0; step < 4; ++step) gServer->DoIdleAction();
  }
  ASSERT_TRUE(first.pending);  // the third deal is out
  const int16_t row = gServer->ActPaarung(gServer->SeekPaarung(0))->scheduleRow;
  ASSERT_TRUE(file->SCreateFile(0));
  const std::vector<uint8_t> saved = ReadAll(gAskPath);
  const ServerTables atSave(*gServer);
  const std::vector<char> twoGames(atSave.records[static_cast<size_t>(row)]);
  ASSERT_EQ(static_cast<size_t>(kResultInitialSize + 2 * kResultRowSize), twoGames.size());
  gServer->Free();

  InitGameServer(m, pref, gDopPrefHan, nullptr);
  ASSERT_TRUE(ReadRecordServerPart(saved.data(), static_cast<int32_t>(saved.size()), gServer));
  EXPECT_TRUE(ServerTables(*gServer) == atSave);
  EXPECT_EQ(1, gServer->gameKind);
  EXPECT_EQ(4, gServer->playersPerTable);
  DokoLeagueTable second;
  gServer->SetClientPort(&second);
  ASSERT_TRUE(gServer->SetClientView(&view, false));
  gServer->SetPlayBegin(true);
  ASSERT_TRUE(second.pending);
  EXPECT_EQ(2, second.gamesBefore);
  EXPECT_EQ(row, gServer->ActPaarung(gServer->SeekPaarung(0))->scheduleRow);
  for (int g = 0; g < 2 && second.ends == 0; ++g) {
    ASSERT_TRUE(second.PlayAndBook(*gServer, pref)) << g;
    gServer->ToServerNewCards();
    for (int step = 0; step < 4; ++step) gServer->DoIdleAction();
  }
  EXPECT_EQ(1, second.ends);
  const char* rec = gServer->RowResult(SkatServerCl::kScheduleRows, row);
  ASSERT_EQ(kResultInitialSize + 4 * kResultRowSize, gServer->RowResultSize(SkatServerCl::kScheduleRows, row));
  EXPECT_EQ(0, std::memcmp(twoGames.data() + kResultHeaderSize, rec + kResultHeaderSize, 2 * kResultRowSize));
  One4erResultHeader h;
  std::memcpy(&h, rec, sizeof h);
  EXPECT_EQ(4, h.count);
  EXPECT_TRUE(PaarungRow(gServer->schedule, row)->flags & kPaarFinished);
  gServer->Free();
  gServer = nullptr;
  gServerIsOn = 0;
  gOpenGame = 0;
}

}  // namespace
