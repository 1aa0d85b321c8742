/*
 * Checks the card and game-word conversions against fixed values and by converting there and back.
 * A card's deck code turns into a trump code and a Rero code, and a toolkit game byte with its
 * Null variant and suit turns into one Spielart word. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/MessageSink.h"
#include "skat/base/SkatKarten.h"

TEST(SkatCards, CodeConversionsRoundTripForEveryCard) {
  // 0 means no card and must survive the round trips too.
  for (int c = 0; c <= 32; ++c) {
    SkatKarten card = static_cast<SkatKarten>(c);
    EXPECT_EQ(card, ToolGetNullCode(ToolGetGrandCode(card))) << c;
    EXPECT_EQ(card, ConvertReroToFarbCode(ConvertFarbCodeToRero(card))) << c;
    EXPECT_EQ(card, ReroToDeck(DeckToRero(card))) << c;
  }
  // Every card keeps its suit and the mapping is a permutation.
  bool seen[33] = {};
  for (int c = 1; c <= 32; ++c) {
    int t = ToolGetGrandCode(static_cast<SkatKarten>(c));
    EXPECT_EQ(CardSuit(c), CardSuit(t));
    EXPECT_FALSE(seen[t]);
    seen[t] = true;
  }
}

TEST(SkatCards, NamedCardsInEveryCode) {
  // Both other codes move the 10 up to just below the Ass, and the trump code also puts the Bube
  // last of its suit's eight. So the Herz Dame, 8 + 6 = 14 in the deck, is 8 + 4 = 12 as trump
  // code and 8 + 5 = 13 in Rero.
  struct Case {
    SkatKarten deck;
    int trump;
    int rero;
    int augen;
  } cases[] = {
      {29, 32, 28, 2},   // Kreuz Bube: the highest trump
      {8, 7, 8, 11},     // Karo Ass
      {1, 1, 1, 0},      // Karo 7
      {4, 6, 7, 10},     // Karo 10
      {14, 12, 13, 3},   // Herz Dame
      {23, 21, 22, 4},   // Pik Koenig
      {13, 16, 12, 2},   // Herz Bube
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.trump, ToolGetGrandCode(c.deck)) << int(c.deck);
    EXPECT_EQ(c.rero, DeckToRero(c.deck)) << int(c.deck);
    EXPECT_EQ(c.augen, CardAugen(c.deck)) << int(c.deck);
    EXPECT_EQ(c.augen, CardAugenTrumpCode(static_cast<SkatKarten>(c.trump))) << int(c.deck);
  }
  int sum = 0;
  for (int c = 1; c <= 32; ++c) sum += CardAugen(static_cast<SkatKarten>(c));
  // Each suit counts 11 + 10 + 4 + 3 + 2 = 30, four suits 120.
  EXPECT_EQ(120, sum);
}

TEST(SkatCards, Seats) {
  EXPECT_EQ(1, GetSuccPlayer(0));
  EXPECT_EQ(0, GetSuccPlayer(2));
  EXPECT_EQ(2, GetPrevPlayer(0));
  EXPECT_EQ(0, GetPrevPlayer(1));
}

TEST(SkatCards, GameByteToSpielartWord) {
  // The hand flag raises Null variant 0 to 1 and 2 to 3; in a suit game it sets 0x20, as bit 0x08
  // of the byte does.
  struct Case {
    uint8_t g, v;
    int16_t s;
    bool hand;
    SpielArtAll word;
  } cases[] = {
      {0x84, 0, 0, false, 0x200},  {0x84, 1, 0, false, 0x400},  {0x84, 2, 0, false, 0x800},
      {0x84, 3, 0, false, 0x1000}, {0x84, 2, 0, true, 0x1000},  {0x84, 0, 0, true, 0x400},
      {0x01, 0, 3, false, 0x0008}, {0x09, 0, 1, false, 0x0022}, {0x01, 0, 0, true, 0x0021},
      {0x02 | 0x08 | 0x10 | 0x20 | 0x40, 0, 0, false, 0x10 | 0x20 | 0x40 | 0x80 | 0x100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.word, FromToolkitSpielArt(c.g, c.v, c.s, c.hand)) << int(c.g) << " " << int(c.v);
    if (!c.hand) {
      uint8_t g, v;
      int16_t s;
      ToToolkitSpielArt(c.word, g, v, s);
      // Passes false because g and v already carry Hand.
      EXPECT_EQ(c.word, FromToolkitSpielArt(g, v, s, false));
    }
  }
}

TEST(SkatCards, SuitGameWithoutValidSuitBeepsAndHasNoSuitBit) {
  ScopedRecordingSink sink;
  // Suit 5 is none of the four; the resulting 0 is a word that IsValidSpielArt refuses.
  EXPECT_EQ(0, FromToolkitSpielArt(0x01, 0, 5, false));
  EXPECT_EQ(1, sink.beeps);
}

TEST(SkatCards, GameClassAndWordValidity) {
  EXPECT_EQ(kClassNull, GameClassFromByte(0x84));
  EXPECT_EQ(kClassGrand, GameClassFromByte(0x02));
  EXPECT_EQ(kClassSuit, GameClassFromByte(0x09));
  EXPECT_EQ(kClassRamsch, GameClassFromByte(0));
  for (SpielArtAll ok : {0x0001, 0x0028, 0x01F0, 0x0200, 0x1000, 0x4000, 0x2000}) EXPECT_TRUE(IsValidSpielArt(ok)) << ok;
  // Among these are no game at all, two suits, a suit with Grand, Null with the suit games' Hand
  // bit, two Null variants and Hand alone.
  for (SpielArtAll bad : {0x0000, 0x0003, 0x0011, 0x0220, 0x0600, 0x4001, 0x8001, 0x0020})
    EXPECT_FALSE(IsValidSpielArt(bad)) << bad;
}
