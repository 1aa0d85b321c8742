/*
 * Checks the Skat preference record: its defaults, its 3532-byte file image, the money and pause
 * arithmetic, the repairs made by CheckVariablen, and the loading and release of card pictures. A
 * fake card manager behind gCardMgmt hands out numbered tokens as pictures, so a test can tell
 * from a token which picture number was requested. The fixture initialises a record on the heap
 * and ends it with Free, after which no token may be outstanding and none may have been returned
 * wrongly. Tests that change a size or flag directly must reload the pictures before looking at
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "skat/base/SkatCardManager.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

// A card manager with `sets` card sets whose pictures are numbered tokens; it
// remembers which numbers were asked for and which pictures are still out.
class FakeCardManager : public SkatCardManager {
 public:
  explicit FakeCardManager(int16_t sets) { setCount = sets; }

  void InitCardMgmt(SkatDisplayPref* prefs) override { preferences = prefs; }
  HBITMAP GetCard(int16_t id) override {
    // Recorded before the check for missing pictures, so refused requests are remembered too.
    asked.push_back(id);
    if (missing.count(id) != 0) return nullptr;
    // A token is a unique non-null number, 16, 32, 48 and so on, never a real bitmap. The same id
    // asked for twice gives two tokens, so a picture that is loaded again without releasing the
    // old one stays in the set of outstanding pictures.
    HBITMAP picture = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(++made) * 16);
    idOf[picture] = id;
    out.insert(picture);
    return picture;
  }
  bool IsDoubleCard() override { return doubleCard; }
  bool IsAltDeutschCard() override {
    ++altDeutschAsked;
    return false;
  }
  bool IsStandardCardOk() override { return standardOk; }
  bool ReleaseCard(HBITMAP picture) override {
    // Erasing nothing means that the token was returned twice or never handed out. It is only
    // counted here; TearDown turns the count into a failure.
    if (out.erase(picture) == 0) ++badReleases;
    return true;
  }
  // A picture's frame tells its number: width = number, height = 2 * number.
  void GetCardFrame(HBITMAP picture, tagRECT* frame) override {
    // A null or unknown picture gets number 0 and with it an empty frame; the count check avoids
    // adding it to the map.
    int16_t id = idOf.count(picture) ? idOf[picture] : 0;
    *frame = tagRECT{0, 0, id, 2 * id};
  }

  int16_t IdOf(HBITMAP picture) { return picture == nullptr ? 0 : idOf[picture]; }
  bool Asked(int16_t id) const {
    for (int16_t a : asked)
      if (a == id) return true;
    return false;
  }

  bool doubleCard = true;
  bool standardOk = true;
  // Numbers for which GetCard answers null, standing for pictures a set lacks.
  std::set<int16_t> missing;
  std::vector<int16_t> asked;
  std::map<HBITMAP, int16_t> idOf;
  std::set<HBITMAP> out;
  int made = 0;
  int badReleases = 0;
  int altDeutschAsked = 0;
};

class Prefs : public testing::Test {
 protected:
  void SetUp() override {
    gChgPref = 0;
    gPlayMitStory = 0;
    // The record reaches the fake through this global. It stays set until Free has run in
    // TearDown, because that is when the remaining pictures are handed back.
    gCardMgmt = &cards_;
    pref_ = new PCSkatDisplayPref;
    pref_->InitSkatPref();
  }
  void TearDown() override {
    pref_->Free();
    EXPECT_TRUE(cards_.out.empty()) << cards_.out.size() << " pictures never released";
    EXPECT_EQ(cards_.badReleases, 0);
    gCardMgmt = nullptr;
    gChgPref = 0;
    gPlayMitStory = 0;
  }
  std::vector<uint8_t> Image() {
    std::vector<uint8_t> image(kSkatPrefImageSize);
    WriteSkatPrefImage(*pref_, image.data());
    return image;
  }

  // Three sets, so card set numbers 1 to 3 are valid.
  FakeCardManager cards_{3};
  PCSkatDisplayPref* pref_ = nullptr;
};

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is made unsigned before it is shifted into the sign position; the outer cast then
  // gives negative values such as -501 back.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t Int16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

TEST_F(Prefs, FreshRecordHoldsTheDefaults) {
  const SkatDisplayPref& p = *pref_;
  EXPECT_EQ(p.prefVersion, 107);
  EXPECT_STREQ(p.playerName[0], "");
  const char* names[] = {"Dediro", "Vadaded", "Rivav", "Zozudu", "Ririvi"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(p.playerName[i + 1], names[i]);
  EXPECT_STREQ(p.ownKeys, "4682phnaldb-+");

  struct {
    // Fields of different widths are widened to 32 bits so that one loop can compare them and name
    // the one that differs.
    const char* name;
    int32_t got, want;
  } const table[] = {
      {"playMode", p.playMode, 1},          {"officialRules", p.officialRules, 0},
      {"withRamsch", p.withRamsch, 1},      {"grandValue24", p.grandValue24, 1},
      {"withKontraRe", p.withKontraRe, 1},  {"seatStyle0", p.seatStyle[0], 0},
      {"seatStyle1", p.seatStyle[1], 25},   {"seatStyle2", p.seatStyle[2], 24},
      {"hintStyle", p.hintStyle, 26},       {"sortSuitsFirst", p.sortSuitsFirst, 1},
      {"ligaPlayers", p.ligaPlayers, 9},    {"ligaGamesPerPairing", p.ligaGamesPerPairing, 15},
      {"ligaMatchDays", p.ligaMatchDays, 28}, {"seriesEndRule", p.seriesEndRule, 1},
      {"bierlachsLimit", p.bierlachsLimit, -501}, {"seriesGames", p.seriesGames, 30},
      {"seriesPoints", p.seriesPoints, 600}, {"bockRules", p.bockRules, 0},
      {"bockGames", p.bockGames, 3},        {"cardSet", p.cardSet, 1},
      {"trumpsInSequence", p.trumpsInSequence, 1}, {"karoLeft", p.karoLeft, 1},
      {"bubenInSequence", p.bubenInSequence, 0}, {"pokalTabKind", p.pokalTabKind, 5},
      {"autoSaveMinutes", p.autoSaveMinutes, 20}, {"soundOn", p.soundOn, 0},
      {"animationOn", p.animationOn, 1},    {"keepStatistics", p.keepStatistics, 1},
      {"netSpielartFlag", p.netSpielartFlag, 1}, {"cardSortOn", p.cardSortOn, 1},
      {"roomPictures", p.roomPictures, 1},  {"playPause", p.playPause, 10},
      {"collectPauseOn", p.collectPauseOn, 0}, {"collectPause", p.collectPause, 20},
      {"nameVoice0", p.nameVoice[0], 1},    {"nameVoice3", p.nameVoice[3], 5},
      {"nameVoice5", p.nameVoice[5], 1},    {"ligaStyleMask", p.ligaStyleMask, 0x3C3C03F},
      {"pokalStyleMask", p.pokalStyleMask, 0x3C3C03F}, {"grandOuvertValue", p.grandOuvertValue, 36},
      {"oneClickPlay", p.oneClickPlay, 1},  {"capitalTenths", p.capitalTenths, 1000},
      {"fitnessLimits0", p.fitnessLimits[0], 2000}, {"fitnessLimits1", p.fitnessLimits[1], 2500},
      {"capitalHundredths", p.capitalHundredths, 0}, {"storyMode", p.storyMode, 2},
      {"pflichtsoliCount", p.pflichtsoliCount, 1}, {"timeLimitMode", p.timeLimitMode, 1},
      {"timeLimitMinutes", p.timeLimitMinutes, 100}, {"statGames", p.statGames, 0},
  };
  for (const auto& row : table) EXPECT_EQ(row.got, row.want) << row.name;
  for (int16_t g : p.soundGroups) EXPECT_EQ(g, 1);
  // 1000 tenths and 0 hundredths make 100.0.
  EXPECT_DOUBLE_EQ(p.GetMoney(), 100.0);
  for (int i = 0; i < kCardPictCount; ++i) EXPECT_EQ(pref_->GetPictCard(static_cast<int16_t>(i)), nullptr);
}

TEST_F(Prefs, InitialisingAgainClearsWhatTheFileBrought) {
  // Whole images are compared rather than single fields, so a field that InitSkatPref forgets
  // shows up as leftover 0xA5 bytes. Values that depend on the screen agree because both records
  // are initialised under the same one.
  std::vector<uint8_t> junk(kSkatPrefImageSize, 0xA5);
  ReadSkatPrefImage(*pref_, junk.data());
  pref_->InitSkatPref();
  std::vector<uint8_t> again = Image();

  PCSkatDisplayPref* fresh = new PCSkatDisplayPref;
  fresh->InitSkatPref();
  std::vector<uint8_t> expected(kSkatPrefImageSize);
  WriteSkatPrefImage(*fresh, expected.data());
  fresh->Free();
  EXPECT_EQ(again, expected) << "reserved words and statistics must be zero after initialisation";
}

TEST_F(Prefs, StoredImageHasTheFileLayout) {
  // Four different numbers reveal the order of the rectangle's members as well as its place. Forty
  // rectangles of 16 bytes from 2892 end at 3532, and the last one starts at 2892 + 39 * 16 =
  // 3516.
  pref_->windowRect[0] = tagRECT{11, 12, 13, 14};
  pref_->windowRect[39] = tagRECT{-1, 2, 300, 400};
  // Four different bytes, so that a wrong byte order cannot pass.
  pref_->statPlacesLeague[49] = 0x01020304;
  std::vector<uint8_t> b = Image();
  ASSERT_EQ(b.size(), 3532u);
  EXPECT_EQ(Int32At(b, 0), 107);
  // Names take 256 bytes each from offset 4, so this is name 1; six of them end at 1540, where the
  // keys begin.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4 + 256])), "Dediro");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1540]), 13), "4682phnaldb-+");
  EXPECT_EQ(b[1553], 0) << "the 14th key byte is free";
  EXPECT_EQ(Int16At(b, 1556), 1);          // playMode
  EXPECT_EQ(Int32At(b, 1572), 25);         // seatStyle of seat 1
  EXPECT_EQ(Int16At(b, 1584), 26);         // hintStyle
  EXPECT_EQ(Int32At(b, 1612), -501);       // bierlachsLimit
  EXPECT_EQ(Int16At(b, 1706), 10);         // playPause
  EXPECT_EQ(Int32At(b, 1740), 0x3C3C03F);  // ligaStyleMask
  EXPECT_EQ(Int16At(b, 1776), 36);         // grandOuvertValue
  EXPECT_EQ(Int32At(b, 1788), 1000);       // capitalTenths
  EXPECT_EQ(Int16At(b, 1828), 2);          // storyMode
  EXPECT_EQ(Int32At(b, 2864), 0x01020304); // last league place
  EXPECT_EQ(Int32At(b, 2892), 11);
  EXPECT_EQ(Int32At(b, 2904), 14);
  EXPECT_EQ(Int32At(b, 3516), -1) << "the 40th rectangle ends the image";
  EXPECT_EQ(Int32At(b, 3528), 400);

  // Reading the image into another record gives the same record back.
  PCSkatDisplayPref* other = new PCSkatDisplayPref;
  // This record was not initialised with InitSkatPref, so the defaults found in it must come from
  // the image.
  ReadSkatPrefImage(*other, b.data());
  std::vector<uint8_t> again(kSkatPrefImageSize);
  WriteSkatPrefImage(*other, again.data());
  EXPECT_EQ(again, b);
  // A member is checked by name as well, since matching mistakes in reading and writing would
  // still give equal bytes.
  EXPECT_EQ(other->windowRect[39].right, 300);
  other->Free();
}

TEST_F(Prefs, TextsReadFromAFileAreTerminated) {
  // No zero byte in the input: the last byte of each text must be replaced by a terminator, which
  // leaves 255 letters of a name and 13 of the 14 key bytes.
  std::vector<uint8_t> junk(kSkatPrefImageSize, 'A');
  ReadSkatPrefImage(*pref_, junk.data());
  for (int i = 0; i < kPrefNameCount; ++i) EXPECT_EQ(std::strlen(pref_->playerName[i]), 255u) << i;
  EXPECT_EQ(std::strlen(pref_->ownKeys), 13u);
  EXPECT_EQ(pref_->cardSet, 0x4141) << "numbers come as they are";
}

TEST_F(Prefs, ClearStatistikZeroesEveryCounterAndKeepsStatistics) {
  SkatDisplayPref& p = *pref_;
  p.statGames = 5;
  p.statAugenPartner = 7;
  p.statPlaces3[2] = 1;
  p.statPlacesCup[0] = 2;
  p.statPlacesLeague[49] = 3;
  p.statExpAugenPartner = 4;
  p.statPointSum = 99;
  p.keepStatistics = 0;
  p.capitalTenths = 5;
  p.ClearStatistik();
  // The values set above are positive, so a counter left over cannot be cancelled out in the sum.
  EXPECT_EQ(p.statGames + p.statAugenPartner + p.statPlaces3[2] + p.statPlacesCup[0] + p.statPlacesLeague[49] +
                p.statExpAugenPartner + p.statPointSum,
            0);
  EXPECT_EQ(p.keepStatistics, 1);
  EXPECT_EQ(p.capitalTenths, 5) << "the capital is not a statistic";
}

TEST_F(Prefs, CardSizeFollowsTheScreenWidth) {
  // The width decides, not the right edge: 100 to 900 counts as 800. Up to 649 gives size 1, 650
  // to 841 size 0, and 842 or more size 2.
  struct {
    int32_t left, right;
    int16_t size;
  } const table[] = {{0, 640, 1}, {0, 649, 1}, {0, 650, 0}, {0, 800, 0}, {0, 841, 0},
                     {0, 842, 2}, {0, 1920, 2}, {100, 900, 0}};
  // The screen bounds are global and are put back after the loop for the tests that follow.
  tagRECT screen = qd.screenBits.bounds;
  for (const auto& row : table) {
    qd.screenBits.bounds = tagRECT{row.left, 0, row.right, 480};
    pref_->InitSkatPref();
    EXPECT_EQ(pref_->cardSize, row.size) << row.right - row.left;
  }
  qd.screenBits.bounds = screen;
}

TEST(PrefsFree, DefaultKeysAreThirteenLettersWithoutTerminator) {
  char keys[16];
  // Index 13 must still hold the filler, which proves that no terminator is written.
  std::memset(keys, 'x', sizeof keys);
  GetDefaultOwnKeys(keys);
  EXPECT_EQ(std::string(keys, 13), "4682phnaldb-+");
  EXPECT_EQ(keys[13], 'x');
}

TEST_F(Prefs, MoneyCarriesAndBorrowsOnTheHundredthsDigit) {
  // Amounts are in hundredths, while the capital is kept as tenths plus one digit from 0 to 9.
  // Adding 120 to 1000 and 3 is 10003 + 120 = 10123, so 1012 and 3. Below zero the digit stays
  // positive: 0 minus 1 becomes -1 tenth and 9 hundredths, which is -0.01.
  struct {
    int32_t tenths;
    int16_t digit;
    bool add;
    int32_t amount;
    int32_t wantTenths;
    int16_t wantDigit;
  } const table[] = {
      {1000, 9, true, 15, 1002, 4},  // 100.09 + 0.15 = 100.24
      {1000, 0, true, 7, 1000, 7},   {1000, 3, true, 120, 1012, 3},
      {1000, 1, false, 3, 999, 8},   // digit 1 - 3: borrow one tenth
      {1000, 3, false, 25, 997, 8},  // 100.03 - 0.25 = 99.78
      {1000, 5, false, 5, 1000, 0},  {0, 0, false, 1, -1, 9},
      {1000, 9, true, -3, 1000, 6},  // a negative deposit is a withdrawal
      {1000, 1, false, -9, 1001, 0},
  };
  for (const auto& row : table) {
    pref_->capitalTenths = row.tenths;
    pref_->capitalHundredths = row.digit;
    if (row.add)
      pref_->AddMoney(row.amount);
    else
      pref_->SubMoney(row.amount);
    EXPECT_EQ(pref_->capitalTenths, row.wantTenths) << row.tenths << "/" << row.digit << " " << row.amount;
    EXPECT_EQ(pref_->capitalHundredths, row.wantDigit) << row.tenths << "/" << row.digit << " " << row.amount;
  }
  pref_->capitalTenths = 1002;
  pref_->capitalHundredths = 4;
  // Compared with a tolerance because 100.24 has no exact binary form.
  EXPECT_NEAR(pref_->GetMoney(), 100.24, 1e-9);
}

TEST_F(Prefs, WaitForTimeShortensThePauseWhenSoundsPlay) {
  // With playPause at 10, kind 1503 drops to 3 only if sound and the play-card group are both on.
  // Kind 1604 drops to 3 with sound on even though that group is off, and 1640 drops to 2. Kinds
  // 1505 and 0 keep the full pause.
  struct {
    int16_t kind;
    int32_t soundOn;
    int16_t playCardGroup;
    int16_t want;
  } const table[] = {
      {1503, 1, 1, 3}, {1503, 1, 0, 10}, {1503, 0, 1, 10}, {1604, 1, 0, 3}, {1604, 0, 1, 10},
      {1640, 1, 1, 2}, {1640, 0, 1, 10}, {1505, 1, 1, 10}, {0, 1, 1, 10},
  };
  pref_->playPause = 10;
  for (const auto& row : table) {
    pref_->soundOn = row.soundOn;
    pref_->soundGroups[kSoundPlayCard] = row.playCardGroup;
    EXPECT_EQ(pref_->GetWaitForTime(row.kind), row.want) << row.kind << " sound " << row.soundOn;
  }
}

TEST_F(Prefs, NetPlayOffReturnsLeagueAndCupToTheTable) {
  // Modes 2 and 8 fall back to 1, while 1 and 4 stay. The three net flags are raised before each
  // call and must be down afterwards.
  struct {
    int16_t mode, want;
  } const table[] = {{1, 1}, {2, 1}, {4, 4}, {8, 1}};
  for (const auto& row : table) {
    pref_->playMode = row.mode;
    pref_->serverMode = pref_->netPlayFlag = pref_->netClientFlag = 1;
    pref_->SetNetPlayOff();
    EXPECT_EQ(pref_->playMode, row.want) << row.mode;
    EXPECT_EQ(pref_->serverMode + pref_->netPlayFlag + pref_->netClientFlag, 0);
  }
}

TEST_F(Prefs, CheckVariablenNeverResumesALeagueOrCupAtStart) {
  // Modes 2 and 8 become 1 unless the record is in server mode or gPlayMitStory is set: mode 2
  // survives with server mode 1, and mode 8 survives with the story flag.
  struct {
    int16_t mode, serverMode;
    unsigned char story;
    int16_t want;
  } const table[] = {
      {2, 0, 0, 1}, {8, 0, 0, 1}, {2, 1, 0, 2}, {8, 0, 1, 8}, {4, 0, 0, 4}, {1, 0, 0, 1},
  };
  for (const auto& row : table) {
    pref_->playMode = row.mode;
    pref_->serverMode = row.serverMode;
    gPlayMitStory = row.story;
    pref_->CheckVariablen();
    EXPECT_EQ(pref_->playMode, row.want) << row.mode << " server " << row.serverMode << " story " << int(row.story);
  }
}

TEST_F(Prefs, CheckVariablenRepairsTheCardSetAndActivatesIt) {
  // The stored set counts from 1 and the manager's active set from 0, so 3 activates 2. Numbers
  // outside 1 to 3 become 1, and only that repair marks the preferences as changed.
  struct {
    int16_t cardSet;
    int16_t wantSet;
    int16_t wantActive;
    unsigned char changed;
  } const table[] = {{1, 1, 0, 0}, {3, 3, 2, 0}, {4, 1, 0, 1}, {0, 1, 0, 1}, {-2, 1, 0, 1}};
  for (const auto& row : table) {
    gChgPref = 0;
    // Differs from the expected 0 and 2, so the check below proves that the set was really
    // activated.
    cards_.actSet = 1;
    pref_->cardSet = row.cardSet;
    pref_->CheckVariablen();
    EXPECT_EQ(pref_->cardSet, row.wantSet) << row.cardSet;
    EXPECT_EQ(cards_.GetActSet(), row.wantActive) << row.cardSet;
    EXPECT_EQ(gChgPref, row.changed) << row.cardSet;
    EXPECT_NE(pref_->GetPictCard(0), nullptr) << "pictures are loaded afterwards";
  }
}

TEST_F(Prefs, CheckVariablenDropsFullSizeCardsTheSetCannotShow) {
  pref_->fullSizeOwnCards = 1;
  cards_.doubleCard = true;
  pref_->CheckVariablen();
  EXPECT_EQ(pref_->fullSizeOwnCards, 1);
  EXPECT_EQ(gChgPref, 0);
  // Index 32 is the last card picture; 33 is out of range.
  EXPECT_NE(pref_->GetFullPictCard(32), nullptr);

  // The manager can no longer show double cards: the option is switched off, the change is marked
  // and the full pictures are gone.
  cards_.doubleCard = false;
  pref_->CheckVariablen();
  EXPECT_EQ(pref_->fullSizeOwnCards, 0);
  EXPECT_EQ(gChgPref, 1);
  EXPECT_EQ(pref_->GetFullPictCard(0), nullptr);
}

TEST_F(Prefs, PicturesComeFromTheSeriesOfTheCardSize) {
  // The columns are the first picture number of each series; a card's index is added to it. Medium
  // and large cards share their series and take as icons the numbers that small cards use as
  // normal pictures.
  struct {
    int16_t cardSize;
    int16_t normal, icon, full, extra;
  } const table[] = {
      {kCardSizeSmall, 1000, 1100, 1200, 1035},
      {kCardSizeMedium, 2000, 1000, 2200, 2035},
      {kCardSizeLarge, 2000, 1000, 2200, 2035},
  };
  for (const auto& row : table) {
    pref_->cardSize = row.cardSize;
    pref_->fullSizeOwnCards = 1;
    // Assigning cardSize loads nothing by itself, so the pictures are fetched again here.
    pref_->ResetCards();
    for (int16_t i : {0, 1, 31, 32}) {
      EXPECT_EQ(cards_.IdOf(pref_->GetPictCard(i)), row.normal + i) << row.cardSize;
      EXPECT_EQ(cards_.IdOf(pref_->GetIconPictCard(i)), row.icon + i) << row.cardSize;
      EXPECT_EQ(cards_.IdOf(pref_->GetFullPictCard(i)), row.full + i) << row.cardSize;
    }
    for (int i = 0; i < kExtraPictCount; ++i) EXPECT_EQ(cards_.IdOf(pref_->extraPict[i]), row.extra + i);
  }
  EXPECT_GT(cards_.altDeutschAsked, 0);

  pref_->fullSizeOwnCards = 0;
  pref_->ResetCards();
  EXPECT_EQ(pref_->GetFullPictCard(0), nullptr) << "no full pictures unless asked for";
  EXPECT_EQ(pref_->GetPictCard(33), nullptr);
  EXPECT_EQ(pref_->GetIconPictCard(-1), nullptr);
}

TEST_F(Prefs, MissingPicturesFailTheLoad) {
  pref_->cardSize = kCardSizeMedium;
  pref_->fullSizeOwnCards = 1;
  // Full picture 5 of the medium size, 2200 + 5. Its absence costs the full-size option but not
  // the other pictures.
  cards_.missing = {2205};
  EXPECT_FALSE(pref_->LoadCardPicts()) << "a missing full picture reports failure";
  EXPECT_EQ(pref_->fullSizeOwnCards, 0);
  EXPECT_NE(pref_->GetPictCard(32), nullptr) << "the normal pictures still load";
  EXPECT_NE(pref_->extraPict[2], nullptr);

  // Normal picture 10. Pictures 0 to 9 stay loaded, and the icons, numbered from 1000 at this
  // size, are not reached.
  cards_.missing = {2010};
  // Forgets the requests of the previous load, which would otherwise spoil the check that 1011 was
  // not asked for.
  cards_.asked.clear();
  pref_->FreeCardPicts();
  EXPECT_FALSE(pref_->LoadCardPicts());
  EXPECT_NE(pref_->GetPictCard(9), nullptr);
  EXPECT_EQ(pref_->GetPictCard(10), nullptr);
  EXPECT_FALSE(cards_.Asked(1011)) << "the load stops at the first missing picture";

  // The second extra picture, 2035 + 1: the extras are required for success too.
  cards_.missing = {2036};
  pref_->FreeCardPicts();
  EXPECT_FALSE(pref_->LoadCardPicts());

  cards_.missing.clear();
  EXPECT_TRUE(pref_->LoadCardPicts());

  gCardMgmt = nullptr;
  EXPECT_FALSE(pref_->LoadCardPicts());
  // Put back before TearDown, since the pictures loaded above still have to be released through
  // the manager.
  gCardMgmt = &cards_;
}

TEST_F(Prefs, UnusableSetForcesTheSmallSize) {
  pref_->cardSize = kCardSizeLarge;
  pref_->fullSizeOwnCards = 1;
  pref_->smallCardsInWindows = 1;
  // The load still succeeds, but it changes the record: small size, and both card options off.
  cards_.standardOk = false;
  EXPECT_TRUE(pref_->LoadCardPicts());
  EXPECT_EQ(pref_->cardSize, kCardSizeSmall);
  EXPECT_EQ(pref_->fullSizeOwnCards, 0);
  EXPECT_EQ(pref_->smallCardsInWindows, 0);
  EXPECT_EQ(cards_.IdOf(pref_->GetPictCard(0)), 1000);
}

TEST_F(Prefs, ReloadingHandsEveryPictureBack) {
  pref_->fullSizeOwnCards = 1;
  pref_->CheckVariablen();
  size_t loaded = cards_.out.size();
  // Three series (normal, icon and full) plus the extra pictures. This total is the measure for
  // the reloads below: a higher one would mean that an old picture was not released.
  EXPECT_EQ(loaded, 3u * kCardPictCount + kExtraPictCount);
  pref_->ResetCards();
  pref_->SetCardSize(pref_->cardSize, true);
  pref_->SetCardSize(pref_->cardSize, false);  // same size, no force: nothing happens
  pref_->LoadCardPicts();                      // straight over a loaded table
  pref_->LoadIconCardPicts();
  pref_->LoadIconCardPicts();
  EXPECT_EQ(cards_.out.size(), loaded);
  EXPECT_EQ(cards_.IdOf(pref_->GetIconPictCard(5)), 1105) << "the icon series alone comes from 1100";

  pref_->InitSkatPref();
  EXPECT_TRUE(cards_.out.empty()) << "initialising again hands the pictures back";
  EXPECT_EQ(pref_->GetIconPictCard(5), nullptr);

  pref_->smallCardsInWindows = 1;
  // Requests are counted here, not outstanding pictures, so an attempt that loads nothing would be
  // noticed as well.
  size_t asked = cards_.asked.size();
  EXPECT_TRUE(pref_->LoadIconCardPicts());
  EXPECT_EQ(cards_.asked.size(), asked) << "super-small cards need no icon series";
  // TearDown checks that Free hands back the rest.
}

TEST_F(Prefs, SetCardSizeReloadsOnlyOnChangeOrForce) {
  pref_->cardSize = kCardSizeMedium;
  pref_->ResetCards();
  size_t asked = cards_.asked.size();
  pref_->SetCardSize(kCardSizeMedium, false);
  EXPECT_EQ(cards_.asked.size(), asked);
  // Changes the stored size behind the loaded medium pictures. The argument of the next call is
  // compared with the stored size and so triggers a reload, but it does not replace it, which is
  // why number 1000 appears.
  pref_->cardSize = kCardSizeSmall;
  pref_->SetCardSize(kCardSizeMedium, false);
  EXPECT_EQ(cards_.IdOf(pref_->GetPictCard(0)), 1000) << "reloaded at the size already stored";
}

TEST_F(Prefs, CardRectanglesAreThePictureFrames) {
  pref_->cardSize = kCardSizeMedium;
  tagRECT r{};
  // Asking for the normal frame does not load anything, unlike GetIconCardRect below.
  pref_->GetCardRect(r);
  EXPECT_EQ(r.right, 0) << "nothing loaded: an empty frame";

  pref_->GetIconCardRect(r);  // loads the pictures first
  // The fake's frames are as wide as the picture number and twice as high, so 1000 by 2000
  // identifies icon 0 of the medium size.
  EXPECT_EQ(r.right, 1000);
  EXPECT_EQ(r.bottom, 2000);
  pref_->GetCardRect(r);
  EXPECT_EQ(r.right, 2001) << "the frame of normal picture 1";

  pref_->fullSizeOwnCards = 1;
  pref_->GetFullCardRect(r);
  EXPECT_EQ(r.right, 2200);
  EXPECT_FALSE(pref_->IsCardSizeSmall());
  // The answer follows the stored field at once, without a reload.
  pref_->cardSize = kCardSizeSmall;
  EXPECT_TRUE(pref_->IsCardSizeSmall());
}

TEST(PrefsWithoutCardManager, CheckVariablenLeavesTheCardSetAlone) {
  gCardMgmt = nullptr;
  gChgPref = 0;
  PCSkatDisplayPref* pref = new PCSkatDisplayPref;
  pref->InitSkatPref();
  // Out of range for the three sets of the fake above, but without a manager there is no set count
  // to check it against, so it stays and no change is marked. The play mode is still corrected.
  pref->cardSet = 7;
  pref->playMode = kPlayModeLiga;
  pref->CheckVariablen();
  EXPECT_EQ(pref->cardSet, 7);
  EXPECT_EQ(gChgPref, 0);
  EXPECT_EQ(pref->playMode, kPlayModeTable);
  // Filled with ones so that the 0 below shows that an empty frame was written.
  tagRECT r{1, 1, 1, 1};
  pref->GetIconCardRect(r);
  EXPECT_EQ(r.right, 0);
  pref->Free();
}

}  // namespace
