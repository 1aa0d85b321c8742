// Card tracking and the estimates of the other hands, and the hand, trick and
// party queries of the card player.
#include <gtest/gtest.h>

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* text) { return static_cast<int16_t>(CardCode(text)); }

// Marks copies of a card as played in the played-card masks.
void MarkPlayed(DopMitPlay8Trumps* o, const char* text, int copies) {
  int16_t c = C(text);
  int suit = DopCardFarbe(c);
  o->playedMask[c & 7] |= static_cast<int16_t>((copies == 2 ? 3 : 1) << (2 * suit));
}

// ---------------------------------------------------------------------------
// Void probabilities

TEST_F(Table, SetFehlWktNeverLowersCertaintyAndCountsWrongGuesses) {
  Deal({"", "HeA He9 KrD", "", ""});
  o->SetFehlWkt(2, 100, 1);
  o->SetFehlWkt(2, 30, 1);
  EXPECT_EQ(o->fehlInfo[2].fehlWkt[1], 100);
  EXPECT_EQ(o->fehlInfo[2].fehlBits, 0x02);
  o->SetFehlWkt(2, 100, 4);
  EXPECT_EQ(o->fehlInfo[2].fehlBits, 0x22);  // trump is bit 5

  // Seat 1 holds Herz: each guess of 20 or more that it is void counts +2.
  struct {
    int16_t guess;
    int16_t stored;
    int16_t counter;
  } steps[] = {{55, 55, 2}, {55, 55, 4}, {55, 35, 6}, {10, 10, 6}, {40, 20, 8}};
  for (const auto& s : steps) {
    o->SetFehlWkt(1, s.guess, 1);
    EXPECT_EQ(o->fehlInfo[1].fehlWkt[1], s.stored) << s.guess;
    EXPECT_EQ(o->fehlInfo[1].fehlIrrtum, s.counter);
  }
  // A confirmed guess (void in Pik) lowers the counter again.
  o->SetFehlWkt(1, 50, 2);
  EXPECT_EQ(o->fehlInfo[1].fehlIrrtum, 7);
  EXPECT_EQ(o->fehlInfo[1].fehlWkt[2], 30);
}

TEST_F(Table, ASeatThatDoesNotFollowIsVoid) {
  Deal({"PiA He9", "KaB HeA", "Pi9 KrA", "PiK HeK"});
  Play(0, "PiA", 18);
  Play(1, "KaB", 9);
  EXPECT_EQ(o->fehlInfo[1].fehlWkt[2], 100);
  EXPECT_TRUE(o->fehlInfo[1].fehlBits & 0x04);
  EXPECT_EQ(o->fehlInfo[2].fehlWkt[2], 0);
}

TEST_F(Table, TheLastCardOfASuitIsSpreadOverTheSeatsStillToPlay) {
  // Six of the eight Pik are gone; seat 0 leads one Ass, the other is out.
  MarkPlayed(o, "Pi9", 2);
  MarkPlayed(o, "PiK", 2);
  MarkPlayed(o, "Pi10", 2);
  Deal({"PiA KrD", "He9 KrB", "PiA KaB", "HeK KaK"});
  Play(0, "PiA", 18);
  for (int s = 1; s < 4; ++s) EXPECT_EQ(o->fehlInfo[s].fehlWkt[2], 67) << s;  // 100 - 100 / 3
  EXPECT_EQ(o->fehlInfo[0].fehlWkt[2], 0);
}

// ---------------------------------------------------------------------------
// Counts from the places played from

class Places : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    // Seat 1 played Herz 9 from place 2 and Herz Ass from place 5.
    o->schaetzung[1].karten[2] = static_cast<DopKarten>(C("He9"));
    o->schaetzung[1].karten[5] = static_cast<DopKarten>(C("HeA"));
    MarkPlayed(o, "He9", 1);
    MarkPlayed(o, "HeA", 1);
  }
};

TEST_F(Places, AnAssClosesTheSuitForAProfi) {
  o->place[0].staerke = 16;
  o->SortAuswExactCounts(1);
  EXPECT_EQ(o->schaetzung[1].exactCount[1], 4);
}

TEST_F(Places, OthersNeedTheNextSuitToCloseIt) {
  o->place[0].staerke = 7;
  o->SortAuswExactCounts(1);
  EXPECT_EQ(o->schaetzung[1].exactCount[1], -1);
  o->schaetzung[1].karten[6] = static_cast<DopKarten>(C("Pi9"));
  o->SortAuswExactCounts(1);
  EXPECT_EQ(o->schaetzung[1].exactCount[1], 4);
  o->SortAuswMaxCounts(1);
  EXPECT_EQ(o->schaetzung[1].maxCount[1], 4);
  o->schaetzung[1].exactCount[2] = 0;
  o->SortAuswMaxCounts(1);
  EXPECT_LE(o->schaetzung[1].maxCount[2], 0);  // never above a known exact count
}

TEST_F(Table, TheLowestTrumpClosesTheSuitBeforeItOnlyWhenItIsAKaroCard) {
  // Seat 1 played a Kreuz König from place 0 and the game's lowest trump, a
  // nine, from place 3. The nine's rank code is compared with the code of
  // the lowest trump card: it matches the Karo 9 of the normal game (code 3),
  // never the Pik 9 of a Pik solo (code 19). With the match the two places
  // between are Kreuz and the eight after it trumps; without it both stay
  // unknown.
  o->place[0].staerke = 16;
  struct {
    int32_t suit;
    uint32_t word;
    const char* nine;
    int16_t kreuz, trumps;
  } cases[] = {{kFarbeKaro, dopNormal, "Ka9", 2, 8}, {kFarbePik, dopFarbsolo, "Pi9", -1, -1}};
  for (const auto& c : cases) {
    SetGame(c.suit, c.word);
    ASSERT_EQ(o->GetMinimumTrumpCard(o->trumpfInfo), C(c.nine));
    std::memset(o->playedMask, 0, sizeof o->playedMask);
    std::memset(o->schaetzung[1].karten, 0, sizeof o->schaetzung[1].karten);
    o->schaetzung[1].karten[0] = static_cast<DopKarten>(C("KrK"));
    o->schaetzung[1].karten[3] = static_cast<DopKarten>(C(c.nine));
    MarkPlayed(o, "KrK", 1);
    MarkPlayed(o, c.nine, 1);
    o->SortAuswExactCounts(1);
    EXPECT_EQ(o->schaetzung[1].exactCount[kFarbeKreuz], c.kreuz) << c.nine;
    EXPECT_EQ(o->schaetzung[1].exactCount[4], c.trumps) << c.nine;
  }
}

TEST_F(Table, HighCardsBelowTheFirstKnownSuitAreBelowEveryCard) {
  // Seat 2 played a Pik card from its first place: it holds no Karo or Herz.
  o->schaetzung[2].karten[0] = static_cast<DopKarten>(C("Pi9"));
  o->SortAuswHighCards(2);
  EXPECT_LT(o->schaetzung[2].highCard[1], C("He7"));
  EXPECT_LT(o->schaetzung[2].highCard[0], C("Ka7"));
  EXPECT_EQ(o->schaetzung[2].highCard[3], C("KrA"));
}

TEST_F(Table, MinAndMaxCountsWithoutCardsOutNeedNoTable) {
  // All six plain Herz are played: nothing to spread, no table look-up.
  MarkPlayed(o, "He9", 2);
  MarkPlayed(o, "HeK", 2);
  MarkPlayed(o, "HeA", 2);
  Deal({"KrD", "KrB", "PiA", "Pi9"});
  EXPECT_EQ(o->GetMinCount(1, 1), 0);
  EXPECT_EQ(o->GetMaxCount(1, 1), 0);
  // One Herz out among three seats: the even share is 0.
  o->playedMask[kRangAss] &= static_cast<int16_t>(~0x08);
  EXPECT_EQ(o->GetMinCount(1, 1), 0);
  // Two seats left that may hold it.
  o->fehlInfo[3].fehlWkt[1] = 100;
  EXPECT_EQ(o->GetMinCount(1, 1), 0);
  EXPECT_TRUE(sink.boxes.empty());
  // One seat left: it holds the card.
  o->fehlInfo[2].fehlWkt[1] = 100;
  EXPECT_EQ(o->GetMinCount(1, 1), 1);
  EXPECT_EQ(o->GetMaxCount(1, 1), 1);
  // The own seat answers its own count.
  EXPECT_EQ(o->GetMaxCount(0, 4), 1);
}

// ---------------------------------------------------------------------------
// Queries

TEST_F(Table, TrumpClassesOfTheGames) {
  struct {
    uint32_t word;
    int32_t suit;
    const char* card;
    int16_t cls;
  } cases[] = {
      {dopNormal, 0, "KaD", 3},        {dopNormal, 0, "He10", 3}, {dopNormal, 0, "PiB", 2},
      {dopNormal, 0, "KaA", 1},        {dopNormal, 0, "PiA", 0},  {dopDameBubenSolo, 4, "KaD", 2},
      {dopDameBubenSolo, 4, "KrB", 2}, {dopDameBubenSolo, 4, "HeB", 1},
      {dopDameBubenSolo, 4, "HeD", 3}, {dopReinesFarbsolo, 2, "Pi10", 3},
      {dopReinesFarbsolo, 2, "PiK", 2}, {dopBubenSolo, 4, "HeB", 2},
  };
  for (const auto& c : cases) {
    SetGame(c.suit, c.word);
    EXPECT_EQ(o->GetTheStrongOfThis(C(c.card)), c.cls) << c.word << " " << c.card;
  }
  SetGame(4, dopBubenSolo);
  EXPECT_EQ(o->GetTheStrongOfThis(C("HeD")), 0);
  EXPECT_EQ(sink.beeps, 1);
}

TEST_F(Table, PointsToWinFollowTheAnnouncements) {
  o->place[0].istRe = 1;
  o->rePerson[0] = 0;
  o->augenAnzahl[0] = 40;
  struct {
    int16_t kind;
    int16_t points;
  } cases[] = {{-1, 81}, {kAnsageKeine60, 21}, {kAnsageSchwarz, 0}};
  for (const auto& c : cases) {
    o->ansageCount = 0;
    if (c.kind != -1) {
      o->ansage[0] = DopSayPerson{c.kind, 0, 1, 1, 1};
      o->ansageCount = 1;
    }
    EXPECT_EQ(o->GetAugenToWinGame(0), c.points) << c.kind;
  }
  o->augenAnzahl[0] = 70;
  o->ansage[0] = DopSayPerson{kAnsageKeine60, 0, 1, 1, 1};
  o->ansageCount = 1;
  EXPECT_EQ(o->GetAugenToWinGame(0), 0);  // 61 - 70, never below 0
}

TEST_F(Table, SeatPositionsAndTrumpsInTheTrick) {
  o->ausspieler = 2;
  Put(2, "Pi9");
  Put(3, "He9");
  Put(0, "PiA");
  Put(1, "Pi10");
  EXPECT_EQ(o->GetMySitzpos(2), 1);
  EXPECT_EQ(o->GetMySitzpos(1), 4);
  o->aktPerson = 1;
  int16_t high = 0;
  EXPECT_FALSE(o->HaveEverybodyPlayTrumps(&high));
  EXPECT_EQ(high, C("PiA"));
  Put(3, "KaB");
  EXPECT_TRUE(o->HaveEverybodyPlayTrumps(&high));
  EXPECT_EQ(high, C("KaB"));
}

TEST_F(Table, TrumpsAboveACardOfTheSeat) {
  Deal({"Ka9 KaB HeD KrD He10", "", "", ""});
  EXPECT_EQ(o->GetMyCountGreaterThen(0, C("HeB")), 3);  // HeD, KrD, He10
  EXPECT_EQ(o->GetMyCountGreaterThen(0, C("He10")), 0);
  EXPECT_EQ(o->GetMyCountGreaterThen(0, C("PiA")), -1);
}

TEST_F(Table, SureTopTrumpsOfASeat) {
  // An outstanding copy of an equal card cannot beat (the first one played
  // wins); an outstanding higher card stops the count while no opponent is
  // listed to check.
  Deal({"He10 He10 KrD PiD", "KrD", "", ""});
  EXPECT_EQ(o->GetMyTotsicherCard(0, 4), 3);  // the outstanding Kreuz Dame beats the Pik Dame
  Deal({"KrD KrD PiD", "He10 He10", "", ""});
  EXPECT_EQ(o->GetMyTotsicherCard(0, 4), 0);
  MarkPlayed(o, "He10", 2);
  SetHand(o->place[1], "");
  EXPECT_EQ(o->GetMyTotsicherCard(0, 4), 3);
}


// ---------------------------------------------------------------------------
// What a played card tells about the other hands

TEST_F(Table, ARichDiscardMakesTheLastSeatLookVoidInTrump) {
  Deal({"PiA KrD", "Pi10 KrB", "Pi9 KaB", "HeK He9"});
  Play(0, "PiA", 18);
  Play(1, "Pi10", 9);
  Play(2, "Pi9", 9);
  Play(3, "HeK", 21);  // 25 points: 11 above the bound of 14
  EXPECT_EQ(o->fehlInfo[3].fehlWkt[2], 100);
  EXPECT_EQ(o->fehlInfo[3].fehlWkt[4], 90);  // 0 + 5 * 11 + 46, at most 90
}

TEST_F(Table, APoorDiscardHintsAtTheDiscardedSuit) {
  Deal({"PiA KrD", "Pi9 KrB", "Pi9 KaB", "HeK He9"});
  Play(0, "PiA", 18);
  Play(1, "Pi9", 9);
  Play(2, "Pi9", 9);
  Play(3, "HeK", 21);  // 15 points: too few to count for trump
  EXPECT_EQ(o->fehlInfo[3].fehlWkt[4], 0);
  EXPECT_EQ(o->fehlInfo[3].fehlWkt[1], 55);
  EXPECT_EQ(o->fehlInfo[3].fehlIrrtum, 2);  // it does hold Herz
}

TEST_F(Table, AnAssOnATrumpedTrickSuggestsNoMoreOfTheSuit) {
  Deal({"Pi9 KrD", "KaB He9", "Pi10 HeA", "PiA Pi9"});
  Play(0, "Pi9", 9);
  Play(1, "KaB", 9);
  Play(2, "Pi10", 9);
  Play(3, "PiA", 9);
  EXPECT_EQ(o->fehlInfo[3].fehlWkt[2], 40);  // last in the trick
}

TEST_F(Table, TheLastSeatBelowAnOpponentHoldsNothingHigher) {
  Deal({"Pi9 KrD", "Pi10 He9", "PiA HeA", "PiK Pi9"});
  o->reListe[0] = 3;
  o->kontraListe[0] = 2;
  Play(0, "Pi9", 9);
  Play(1, "Pi10", 9);
  Play(2, "PiA", 9);
  Play(3, "PiK", 9);
  EXPECT_EQ(o->fehlInfo[3].schaetzHigh[2], C("PiK"));
  EXPECT_EQ(o->fehlInfo[3].schaetzHigh[3], C("KrA"));
  // Without the estimates switched on, the guess starts from that card.
  o->auswertungAktiv = 0;
  EXPECT_EQ(o->GetEstimateHighCard(3, 2), C("PiK"));
  o->sauPerson = 3;
  EXPECT_EQ(o->GetEstimateHighCard(3, 4), kKaroAss);
}


TEST_F(Table, TheLeaderTakesTheRestOnlyWithoutLosers) {
  // Every trump but the two Herz 10 is gone; trick 11.
  o->playedMask[kRangDame] = o->playedMask[kRangBube] = static_cast<int16_t>(0xFF);
  o->playedMask[kRang9] = o->playedMask[kRangKoenig] = o->playedMask[kRangAss] = 0x03;
  o->playedMask[kRang10] = 0x03;
  o->stichNr = 11;
  o->ausspieler = 0;
  Deal({"He10 He10", "Pi9 PiA", "Kr9 KrA", "HeA HeK"});
  EXPECT_TRUE(o->GetAllRestCard(0));
  Deal({"He10 Pi9", "He10 PiA", "Kr9 KrA", "HeA HeK"});
  EXPECT_FALSE(o->GetAllRestCard(0));
  o->ausspieler = 1;
  EXPECT_FALSE(o->GetAllRestCard(0));  // only the leader
}

}  // namespace
