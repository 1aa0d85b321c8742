/*
 * Checks the default preference blocks of Doppelkopf and Schafkopf and their byte images.
 * InitMgmtSpiele allocates both blocks into gDopPrefHan and gSchPrefHan; the Write functions lay a
 * block out as bytes, which the tests read at fixed offsets, and the Read functions turn bytes
 * back into a block, ending texts and bounding the exchange limit on the way. Handles, language
 * flag and the allocation failure switch are global, so the fixture resets them around each of its
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "skat/base/FourPlayerPref.h"

namespace {

class FourPlayerBlocks : public testing::Test {
 protected:
  void SetUp() override {
    english_ = gEnglischVers;
    gDopPrefHan = gSchPrefHan = nullptr;
  }
  void TearDown() override {
    // Comes first so that a failure armed by a test cannot reach a later one, even if that test
    // stopped early.
    FailAllocationsAfter(-1);
    DisposeHandle(gDopPrefHan);
    DisposeHandle(gSchPrefHan);
    gDopPrefHan = gSchPrefHan = nullptr;
    gEnglischVers = english_;
  }
  unsigned char english_ = 0;
};

// Low byte first, whatever the host's byte order or alignment. The cast restores the sign: FF FF
// becomes -1.
int16_t Int16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }
int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
  // otherwise be shifted into the sign bit of an int.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST_F(FourPlayerBlocks, DoppelkopfDefaultsLieAtTheirOffsets) {
  gEnglischVers = 0;
  ASSERT_TRUE(InitMgmtSpiele(0));
  ASSERT_EQ(GetHandleSize(gDopPrefHan), 1112);
  std::vector<uint8_t> b(kDoppelkopfPrefSize);
  WriteDoppelkopfPrefImage(*DopPref(), b.data());

  // A wide row reads four bytes, the others two: {44, true, 157} covers bytes 44 to 47, {16,
  // false, 22} bytes 16 and 17.
  struct {
    size_t offset;
    bool wide;
    int32_t want;
  } const table[] = {
      {0, false, 0},     {4, false, 1},    {12, false, 1},   {16, false, 22},  {18, false, 22},
      {20, false, 21},   {22, false, 22},  {32, false, 5},   {34, false, 5},   {38, false, 3},
      {44, true, 157},   {48, true, 1},    {52, true, 24},   {56, true, 100},  {60, true, 1},
      {64, true, 100},   {68, false, 1},   {70, false, 0},   {72, false, 1},   {76, false, 1},
      {104, true, 0},    {412, false, 3},  {414, false, 1},  {418, false, 3},  {422, false, 1},
      {688, false, 20},  {1110, false, 0},
  };
  for (const auto& row : table)
    EXPECT_EQ(row.wide ? Int32At(b, row.offset) : Int16At(b, row.offset), row.want) << "offset " << row.offset;

  // The 17 letters fill bytes 84 to 100; the zero behind them is checked separately because the
  // comparison takes a fixed length.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[84]), 17), "4682vgjnfwkhpkn-+");
  EXPECT_EQ(b[101], 0);

  // Play-time record of every seat: counter 0, every other word -1.
  for (int seat = 0; seat < 4; ++seat) {
    // A record is 23 words or 46 bytes. Seat 3 starts at 424 + 138 = 562 and ends at 608, exactly
    // where the word checked after the loop lies.
    size_t at = 424 + 46 * static_cast<size_t>(seat);
    EXPECT_EQ(Int16At(b, at), 0) << seat;
    for (int w = 1; w < 23; ++w) EXPECT_EQ(Int16At(b, at + 2 * w), -1) << seat << " word " << w;
  }
  EXPECT_EQ(Int32At(b, 608), 0) << "the word after the play-time records";

  // The 38 words run from 612 up to 688, the offset at which the table above expects 20.
  const int16_t conventions[38] = {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
                                   1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  for (int i = 0; i < 38; ++i) EXPECT_EQ(Int16At(b, 612 + 2 * i), conventions[i]) << "convention " << i;
}

TEST_F(FourPlayerBlocks, SchafkopfDefaultsDependOnTheLanguage) {
  // The columns that differ between the German and the English defaults; the number in a rule's
  // name is its byte offset in the image.
  struct {
    unsigned char english;
    const char* keys;
    int16_t ruleSet, rule26, rule28, rule52, rule708;
    int32_t gameMask;
  } const table[] = {
      {0, "4682sgjnfwkhprn-+", 2, 1, 1, 1, 0, 0x1F1F},
      {1, "4682yrynrcdhscn-+", 1, 0, 0, 0, 1, 0},
  };
  for (const auto& row : table) {
    // Must be set before InitMgmtSpiele, which picks the defaults by language while it fills the
    // block.
    gEnglischVers = row.english;
    ASSERT_TRUE(InitMgmtSpiele(0));
    ASSERT_EQ(GetHandleSize(gSchPrefHan), 912);
    std::vector<uint8_t> b(kSchafkopfPrefSize);
    WriteSchafkopfPrefImage(*SchPref(), b.data());
    const char* lang = row.english ? "English" : "German";

    EXPECT_STREQ(reinterpret_cast<const char*>(&b[2]), row.keys) << lang;
    EXPECT_EQ(Int16At(b, 22), row.ruleSet) << lang;
    EXPECT_EQ(Int16At(b, 26), row.rule26) << lang;
    EXPECT_EQ(Int16At(b, 28), row.rule28) << lang;
    EXPECT_EQ(Int16At(b, 52), row.rule52) << lang;
    EXPECT_EQ(Int16At(b, 708), row.rule708) << lang;
    EXPECT_EQ(Int32At(b, 68), row.gameMask) << lang;

    // From here on the expected values are the same in both languages.
    EXPECT_EQ(Int16At(b, 30), 1);
    EXPECT_EQ(Int16At(b, 36), 0);
    EXPECT_EQ(Int16At(b, 38), 1);
    const int16_t styles[4] = {7, 6, 7, 7};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Int16At(b, 42 + 2 * s), styles[s]) << "seat " << s;
    EXPECT_EQ(Int16At(b, 56), 4);
    EXPECT_EQ(Int16At(b, 62), 3);
    EXPECT_EQ(Int32At(b, 72), 1);
    EXPECT_EQ(Int32At(b, 76), 36);
    EXPECT_EQ(Int32At(b, 80), 300);
    EXPECT_EQ(Int32At(b, 84), 1);
    EXPECT_EQ(Int32At(b, 88), 100);
    EXPECT_EQ(Int16At(b, 98), 1);
    EXPECT_EQ(Int16At(b, 100), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[102]), "Pfennig");
    // Eleven words from 358 end at 380, where the 32-bit value checked next begins.
    const int16_t tariffs[11] = {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Int16At(b, 358 + 2 * i), tariffs[i]) << "tariff " << i;
    EXPECT_EQ(Int32At(b, 380), 70);
    EXPECT_EQ(Int16At(b, 692), 3);
    EXPECT_EQ(Int16At(b, 694), 2);
    EXPECT_EQ(Int16At(b, 700), 29);
    EXPECT_EQ(Int16At(b, 702), 21);
    EXPECT_EQ(Int16At(b, 704), 1);

    // The next pass allocates new blocks, so these are given back here. Clearing the handles also
    // keeps TearDown from disposing the last pair twice.
    DisposeHandle(gDopPrefHan);
    DisposeHandle(gSchPrefHan);
    gDopPrefHan = gSchPrefHan = nullptr;
  }
}

TEST_F(FourPlayerBlocks, DefaultsOverwriteABlockFilledFromAFile) {
  ASSERT_TRUE(InitMgmtSpiele(0));
  // A non-zero filler makes a skipped field visible: whatever the initialisation leaves alone
  // still reads 0x7B7B, as the sound groups below do on purpose.
  std::vector<uint8_t> junk(kDoppelkopfPrefSize, 0x7B);
  ReadDoppelkopfPrefImage(*DopPref(), junk.data());
  InitReroStructPref(DopPref());
  EXPECT_EQ(DopPref()->reroStatistics[5], 0);
  EXPECT_EQ(DopPref()->reroPlaces[49], 0);
  EXPECT_EQ(DopPref()->reroSeatStyle[2], 21);
  EXPECT_EQ(DopPref()->reroSoundGroups[0], 0x7B7B) << "the sound dialog's switches are kept";

  std::vector<uint8_t> junk2(kSchafkopfPrefSize, 0x7B);
  ReadSchafkopfPrefImage(*SchPref(), junk2.data());
  InitSchaffStructPref(SchPref());
  EXPECT_EQ(SchPref()->schStatistics[21], 0);
  EXPECT_EQ(SchPref()->reserved714[98], 0);
  EXPECT_EQ(std::strlen(SchPref()->schCurrency), 7u);
}

TEST(FourPlayerImages, TextsReadFromAFileAreTerminated) {
  // The filler holds no zero byte, so a terminator found afterwards was set by the read function.
  // strnlen keeps the search inside the field should there be none.
  std::vector<uint8_t> dop(kDoppelkopfPrefSize, 'k');
  DoppelkopfPref d;
  ReadDoppelkopfPrefImage(d, dop.data());
  EXPECT_EQ(strnlen(d.reroKeys, sizeof d.reroKeys), 19u);

  std::vector<uint8_t> sch(kSchafkopfPrefSize, 'k');
  SchafkopfPref s;
  ReadSchafkopfPrefImage(s, sch.data());
  EXPECT_EQ(strnlen(s.schKeys, sizeof s.schKeys), 19u);
  EXPECT_EQ(strnlen(s.schCurrency, sizeof s.schCurrency), 255u);
  // The letter k is 0x6B, so an untouched 16-bit number shows it twice.
  EXPECT_EQ(s.schRuleSet, 0x6B6B);
}

TEST_F(FourPlayerBlocks, MemoryFailureFailsTheStart) {
  FailAllocationsAfter(0);
  EXPECT_FALSE(InitMgmtSpiele(0));
  EXPECT_EQ(gDopPrefHan, nullptr);
  FailAllocationsAfter(1);  // the Doppelkopf block comes, the Schafkopf block does not
  EXPECT_FALSE(InitMgmtSpiele(0));
  // The first block stays in its handle after the failed start; TearDown disposes it.
  EXPECT_NE(gDopPrefHan, nullptr);
  EXPECT_EQ(gSchPrefHan, nullptr);
  FailAllocationsAfter(-1);
}

TEST_F(FourPlayerBlocks, TauschTrumpLimitStaysWithinTheThreeExchangedCards) {
  ASSERT_TRUE(InitMgmtSpiele(0));
  // Values are bound to 0 to 3: 4 and 32767 give 3, -1 and -32768 give 0.
  struct {
    int16_t stored, limit;
  } const table[] = {{3, 3}, {0, 0}, {2, 2}, {4, 3}, {32767, 3}, {-1, 0}, {-32768, 0}};
  for (const auto& row : table) {
    DopPref()->reroTauschTrumpLimit = row.stored;
    EXPECT_EQ(GetTauschTrumpLimit(DopPref()), row.limit) << row.stored;

    // A block read from a file carries the bound value.
    std::vector<uint8_t> b(kDoppelkopfPrefSize);
    WriteDoppelkopfPrefImage(*DopPref(), b.data());
    // Writing stores the raw value, such as 4 or -1; the bound is applied on reading, so the copy
    // below holds 3 or 0.
    EXPECT_EQ(Int16At(b, 412), row.stored);
    DoppelkopfPref copy;
    ReadDoppelkopfPrefImage(copy, b.data());
    EXPECT_EQ(copy.reroTauschTrumpLimit, row.limit) << row.stored;
  }
}

TEST(FourPlayerKeys, KeyLettersOfBothGames) {
  char keys[20];
  // The filler shows how far the function writes: index 17 must still be x afterwards.
  std::memset(keys, 'x', sizeof keys);
  GetDefaultDokuOwnKeys(keys);
  EXPECT_EQ(std::string(keys, 17), "4682vgjnfwkhpkn-+");
  EXPECT_EQ(keys[17], 'x') << "the Doppelkopf letters come without terminator";

  // This test runs without the fixture, so it saves and restores the language itself.
  unsigned char english = gEnglischVers;
  gEnglischVers = 0;
  std::memset(keys, 'x', sizeof keys);
  GetDefaultOwnKeysSch(keys);
  EXPECT_STREQ(keys, "4682sgjnfwkhprn-+");
  gEnglischVers = 1;
  GetDefaultOwnKeysSch(keys);
  EXPECT_STREQ(keys, "4682yrynrcdhscn-+");
  gEnglischVers = english;
}

}  // namespace
