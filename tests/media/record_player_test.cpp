// The Skat object computer player in the game record file: its state as the
// 32-bit program lays it out (references as empty 32-bit slots), its four
// reason logs and its second state area.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "aicore/DopToolkitObj.h"
#include "skat/oop/SkatOOP.h"
#include "skat/oop/SkatOOPLink.h"
#include "views/SkatFilePlayer.h"

namespace {
int16_t I16(const uint8_t* b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }
int32_t I32(const uint8_t* b, size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}
}  // namespace

TEST(RecordComputerPlayer, StateTablesAndSecondAreaByteForByte) {
  SkatOOPLink link;
  ASSERT_TRUE(link.Init(nullptr, nullptr));
  SkatOOPCalcBestCard* ai = link.Object();
  ASSERT_NE(nullptr, ai);
  // Marks at the edges of every run of the image.
  ai->logAktiv = 0x1111;
  ai->ansageStufe[3] = 0x2222;
  for (int s = 0; s < 4; ++s) {
    ai->place[s].hand[0] = static_cast<DopKarten>(0x30 + s);
    ai->place[s].geplantMehr = static_cast<int16_t>(0x4400 + s);
  }
  ai->hiiZeit[0][0] = 0x5555;
  ai->reserve[94] = 0x6666;
  ai->parteiRekursion = 0x0707;
  ai->personenAnzahl = 3;
  ai->espPlayedMask[0] = 0x0808;
  ai->firstCardCount[2][19] = 0x0909;
  ai->skatAugen = 21;
  ai->reizwert = 23;
  ai->playedMaskSave[7] = 0x0A0A;

  std::vector<uint8_t> state(kRecordPlayerStateSize), second(kRecordSkatPlayerSecondSize);
  const char* tables[kRecordPlayerTables] = {};
  SkatComputerPlayerImages(ai, state.data(), tables, second.data());
  const uint8_t* b = state.data();
  // Byte n of the image is byte n + 4 of the 32-bit object.
  EXPECT_EQ(0x1111, I16(b, 0));
  EXPECT_EQ(0x2222, I16(b, 778));
  for (int s = 0; s < 4; ++s) {
    const size_t place = 780 + 320 * static_cast<size_t>(s);
    EXPECT_EQ(0x30 + s, b[place]) << s;
    EXPECT_EQ(0x4400 + s, I16(b, place + 314)) << s;
    EXPECT_EQ(0, I32(b, place + 316)) << s;  // the reason-log reference
  }
  EXPECT_EQ(0x5555, I16(b, 2060));
  EXPECT_EQ(0x6666, I16(b, 2552));
  EXPECT_EQ(0, I16(b, 2554));  // padding before the preference reference
  // The four reason logs are the tables.
  for (int i = 0; i < kRecordPlayerTables; ++i) {
    EXPECT_EQ(reinterpret_cast<const char*>(ai->logHandle[i]), tables[i]) << i;
    EXPECT_NE(nullptr, tables[i]) << i;
  }
  // The second area from byte 3106 of the object.
  const uint8_t* c = second.data();
  EXPECT_EQ(0x0707, I16(c, 0));
  EXPECT_EQ(3, I16(c, 2));
  EXPECT_EQ(0x0808, I16(c, 4));
  EXPECT_EQ(0x0909, I16(c, 20 + 2 * (2 * 20 + 19)));
  EXPECT_EQ(21, I16(c, 140));
  EXPECT_EQ(23, I16(c, 142));
  EXPECT_EQ(0, I32(c, 146));  // the preference reference
  EXPECT_EQ(0x0A0A, I16(c, 150 + 14));
  for (size_t i = 166; i < second.size(); ++i) EXPECT_EQ(0, c[i]) << i;
}

TEST(RecordComputerPlayer, WithoutAPlayerEverythingIsEmpty) {
  std::vector<uint8_t> state(kRecordPlayerStateSize, 0xEE), second(kRecordSkatPlayerSecondSize, 0xEE);
  const char* tables[kRecordPlayerTables] = {"x", "x", "x", "x"};
  SkatComputerPlayerImages(nullptr, state.data(), tables, second.data());
  for (uint8_t v : state) ASSERT_EQ(0, v);
  for (uint8_t v : second) ASSERT_EQ(0, v);
  for (const char* t : tables) EXPECT_EQ(nullptr, t);
}
