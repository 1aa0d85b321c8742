// The object player's bid value and card choosers on hand-made positions:
// the card and the reason each chooser plays, and the chooser contract (a
// chooser that answers false leaves the object as it was).
#include <cstring>
#include <string>

#include "skat/base/SkatDisplayPref.h"
#include "tests/skatoop/DealtPositions.h"
#include "tests/skatoop/SkatOopTable.h"

namespace skatoop_test {
namespace {

constexpr int16_t kProfi = 17;  // level 2 of the strongest style group

class Choosers : public Table {
 protected:
  // Prepares the seat's decision as the move driver does.
  void Decide(int16_t seat, int16_t staerke = kProfi) {
    o->place[seat].staerke = staerke;
    o->InitForDoPlayCard(seat);
    o->aktStich[seat] = 0;
    o->CalcAllFarbStaerke(&o->place[seat], o->trumpfInfo, seat);
    o->InitTempVariablen(seat);
    before = *o;  // member-wise copy; shares the log blocks
    logBefore = o->place[seat].reasonLog ? o->place[seat].reasonLog->count : 0;
    decider = seat;
  }
  // The card the deciding seat played and its logged reason ("" when none).
  std::string Played() {
    int16_t c = o->aktStich[decider];
    if (c == 0) return "";
    const DopReasonLog* log = o->place[decider].reasonLog;
    int reason = log && log->count > 0 ? log->entries[log->count - 1][1] : -1;
    return CardName(c) + "/" + std::to_string(reason);
  }
  // The chooser contract for a chooser that answered false.
  void ExpectUnchanged() {
    EXPECT_EQ(std::memcmp(o->place[decider].hand, before.place[decider].hand, 12), 0);
    EXPECT_EQ(o->aktStich[decider], 0);
    EXPECT_EQ(std::memcmp(o->playedMask, before.playedMask, sizeof o->playedMask), 0);
    if (o->place[decider].reasonLog) {
      EXPECT_EQ(o->place[decider].reasonLog->count, logBefore);
    }
  }
  // Puts a trick into the record: leader, the cards by seat, the winner.
  void FinishedTrick(int16_t leader, const char* c0, const char* c1, const char* c2, int16_t winner) {
    const char* cards[3] = {c0, c1, c2};
    for (int16_t i = 0; i < 3; ++i) {
      int16_t seat = static_cast<int16_t>((leader + i) % 3);
      Play(seat, cards[seat]);
    }
    o->EndStich(nullptr);
    ASSERT_EQ(o->stiche[o->stichNr - 2].gewinner, winner);
    for (int i = 0; i < 4; ++i) o->aktStich[i] = 0;
  }

  SkatOOPCalcBestCard before;
  int16_t logBefore = 0;
  int16_t decider = 0;
};

// --- bid value ----------------------------------------------------------------

TEST_F(Choosers, BidValueOfSuitGamesAndGrand) {
  PCSkatDisplayPref* pref = new PCSkatDisplayPref;
  pref->InitSkatPref();
  o->skatPref = pref;
  const struct {
    const char* hand;
    uint32_t word;
    int32_t suit;
    int16_t grandOuvert;
    int16_t value, spitzen, factor;
  } rows[] = {
      // Kreuz mit 2, Hand: 1 + 3 = 4 -> 48 (the Spitzen output is mit + 1).
      {"KrB PiB Kr7 Kr8 KrA Pi7 He7 He8 Ka9 Ka10", kOopFarbe | kOopHand, kFarbeKreuz, 24, 48, 3, 4},
      // Herz ohne 4, no Herz card: ohne 11, spiel 12 -> 120.
      {"Pi7 Pi8 Pi9 PiA Kr7 Kr8 Kr9 Ka7 Ka8 Ka9", kOopFarbe, kFarbeHerz, 24, 120, 12, 12},
      // Grand mit 1 spiel 2; Ouvert at 24 counts one more step, at 30 and 36 not.
      {"KrB HeB KaA Ka10 PiA Pi10 HeA He10 KrA Kr10", kOopGrand | kOopOuvert, 4, 24, 72, 2, 3},
      {"KrB HeB KaA Ka10 PiA Pi10 HeA He10 KrA Kr10", kOopGrand | kOopOuvert, 4, 36, 72, 2, 2},
      {"KrB HeB KaA Ka10 PiA Pi10 HeA He10 KrA Kr10", kOopGrand | kOopOuvert, 4, 30, 60, 2, 2},
      // All four Buben and Ass, 10, Koenig of Karo: mit 7, spiel 8 -> 72.
      {"KrB PiB HeB KaB KaA Ka10 KaK Pi7 He7 Kr7", kOopFarbe, kFarbeKaro, 24, 72, 8, 8},
  };
  for (const auto& r : rows) {
    pref->grandOuvertValue = r.grandOuvert;
    SetHand(o->place[1], r.hand);
    o->place[1].spielwahl = DopTrumpfInfo{r.suit, r.word};
    o->DoSortForUser(&o->place[1], 12, o->place[1].spielwahl);
    int16_t spitzen = -1, factor = -1;
    EXPECT_EQ(o->CalcReizwert(1, &spitzen, &factor, 0), r.value) << r.hand << " " << r.word;
    EXPECT_EQ(spitzen, r.spitzen) << r.hand;
    EXPECT_EQ(factor, r.factor) << r.hand;
  }
  o->skatPref = nullptr;
  pref->Free();
}

TEST_F(Choosers, BidValueChoosesBetweenSuitAndNull) {
  // Pik mit 3 (Kreuz, Pik, Herz Bube): spiel 4 -> 44 against Null Ouvert 46.
  SetHand(o->place[2], "KrB PiB HeB Pi7 Pi8 He7 He8 Ka7 Ka8 Kr7");
  o->place[2].spielwahl = DopTrumpfInfo{kFarbePik, kOopFarbe | kOopNull | kOopNullOuvert};
  int16_t spitzen = -1, factor = -1;
  EXPECT_EQ(o->CalcReizwert(2, &spitzen, &factor, 0), 46);
  EXPECT_EQ(o->place[2].spielwahl.spielart, uint32_t(kOopNull | kOopNullOuvert));
  EXPECT_EQ(spitzen, 0);
  EXPECT_EQ(factor, 0);
  // Herz ohne 1 -> 2 x 10 = 20 against Null 23; Kreuz mit 1 -> 2 x 12 = 24 wins.
  SetHand(o->place[2], "PiB Kr7 Kr8 He7 He8 Ka7 Ka8 Pi7 Pi8 Pi9");
  o->place[2].spielwahl = DopTrumpfInfo{kFarbeHerz, kOopFarbe | kOopNull};
  EXPECT_EQ(o->CalcReizwert(2, &spitzen, &factor, 0), 23);
  SetHand(o->place[2], "KrB Kr7 Kr8 He7 He8 Ka7 Ka8 Pi7 Pi8 Pi9");
  o->place[2].spielwahl = DopTrumpfInfo{kFarbeKreuz, kOopFarbe | kOopNull};
  EXPECT_EQ(o->CalcReizwert(2, &spitzen, &factor, 0), 24);
  EXPECT_EQ(o->place[2].spielwahl.spielart, uint32_t(kOopFarbe));
  // Equal values keep the suit game: Karo ohne 4 without Karo = 12 x 9 = 108
  // is not reachable for a Null; Null Ouvert Hand 59 loses to it.
  SetHand(o->place[2], "Kr7 Kr8 He7 He8 Pi7 Pi8 Pi9 Kr9 He9 PiA");
  o->place[2].spielwahl = DopTrumpfInfo{kFarbeKaro, kOopFarbe | kOopNull | kOopNullOuvertHand};
  EXPECT_EQ(o->CalcReizwert(2, &spitzen, &factor, 0), 108);
}

TEST_F(Choosers, CautiousMultiplierForAWeakLoneKaroBube) {
  // Karo Bube and five Kreuz cards: ohne 3, spiel 4; a level-3 seat (code 8)
  // that has not seen the skat counts one step less.
  SetHand(o->place[0], "KaB Kr7 Kr8 Kr9 KrD KrK He7 He8 Pi7 Pi8");
  o->place[0].spielwahl = DopTrumpfInfo{kFarbeKreuz, kOopFarbe};
  o->DoSortForUser(&o->place[0], 12, o->place[0].spielwahl);
  ASSERT_EQ(o->place[0].farbCount[4], 6);
  EXPECT_EQ(o->CalcMultiFactor(0), 4);
  const struct {
    int16_t code;
    int16_t reduced;
  } rows[] = {{8, 3}, {6, 4} /* level 1 bids full */, {9, 2} /* level 4 below 11: two less */,
              {14, 3} /* Essen level 4: one less */};
  for (const auto& r : rows) {
    o->place[0].staerke = r.code;
    EXPECT_EQ(o->ShouldIReduceMyMultFac(0, 4), r.reduced) << r.code;
  }
  // With two Buben, or with the skat in hand, the value stays.
  o->place[0].staerke = 8;
  o->place[0].hand[11] = static_cast<DopKarten>(C("Ka7"));
  EXPECT_EQ(o->ShouldIReduceMyMultFac(0, 4), 4);
}

// --- trump choosers -----------------------------------------------------------

TEST_F(Choosers, MiddleTrumpsPlaysOnlyTheLowerBuben) {
  Start(kOopFarbe, kFarbeHerz, 1, "KaB HeB PiB He7 Ka7 Ka8 Pi7 Pi8 Kr7 Kr8",
        "KrB HeA He10 HeK HeD He9 He8 KaA Ka10 PiA", "Ka9 KaD KaK Pi9 Pi10 PiD PiK Kr9 Kr10 KrD", "KrK", "KrA");
  Decide(0);
  ASSERT_TRUE(o->PlayMiddleTrumps(0, 0, 1));
  EXPECT_EQ(Played(), "KaB/27");
  Start(kOopFarbe, kFarbeHerz, 1, "KaB HeB PiB He7 Ka7 Ka8 Pi7 Pi8 Kr7 Kr8",
        "KrB HeA He10 HeK HeD He9 He8 KaA Ka10 PiA", "Ka9 KaD KaK Pi9 Pi10 PiD PiK Kr9 Kr10 KrD", "KrK", "KrA");
  Decide(0);
  ASSERT_TRUE(o->PlayMiddleTrumps(0, 0, 0));
  EXPECT_EQ(Played(), "HeB/27");
  // Only black Buben and trump-suit cards: nothing; Grand: nothing.
  Start(kOopFarbe, kFarbeHerz, 0, "KrB PiB He7 HeA Ka7 Ka8 Pi7 Pi8 Kr7 Kr8",
        "KaB HeB He10 HeK HeD He9 He8 KaA Ka10 PiA", "Ka9 KaD KaK Pi9 Pi10 PiD PiK Kr9 Kr10 KrD", "KrK", "KrA");
  Decide(0);
  EXPECT_FALSE(o->PlayMiddleTrumps(0, 0, 1));
  ExpectUnchanged();
  Start(kOopGrand, 4, 1, "KaB HeB PiB He7 Ka7 Ka8 Pi7 Pi8 Kr7 Kr8",
        "KrB HeA He10 HeK HeD He9 He8 KaA Ka10 PiA", "Ka9 KaD KaK Pi9 Pi10 PiD PiK Kr9 Kr10 KrD", "KrK", "KrA");
  Decide(0);
  EXPECT_FALSE(o->PlayMiddleTrumps(0, 0, 1));
  ExpectUnchanged();
}

TEST_F(Choosers, TrumpfSchoneAsPlaysTheCardBelowTheAss) {
  // Both black Buben and six trumps, no trump played yet: the 10 instead of the Ass.
  Start(kOopFarbe, kFarbeKreuz, 0, "KrB PiB KrA Kr10 Kr9 Kr8 He7 He8 Pi7 Ka7",
        "HeB KaB KrK KrD Kr7 HeA He10 PiA Pi10 KaA", "HeK HeD He9 PiK PiD Pi9 Pi8 Ka10 KaK KaD", "Ka8",
        "Ka9");
  Decide(0);
  ASSERT_TRUE(o->PlayTrumpfSchoneAs(0, 0));
  EXPECT_EQ(Played(), "Kr10/30");
  // Below the Profi: nothing.
  Start(kOopFarbe, kFarbeKreuz, 0, "KrB PiB KrA Kr10 Kr9 Kr8 He7 He8 Pi7 Ka7",
        "HeB KaB KrK KrD Kr7 HeA He10 PiA Pi10 KaA", "HeK HeD He9 PiK PiD Pi9 Pi8 Ka10 KaK KaD", "Ka8",
        "Ka9");
  Decide(0, 7);
  EXPECT_FALSE(o->PlayTrumpfSchoneAs(0, 0));
  ExpectUnchanged();
}

TEST_F(Choosers, LittleTrumpsIfAsSureNeedsTheKaroBubeAsHighCard) {
  Start(kOopFarbe, kFarbeKreuz, 1, "HeB Kr7 Kr8 KrA He7 He8 Pi7 Pi8 Ka7 Ka8",
        "KaB PiB KrB Kr10 KrK KrD HeA He10 PiA KaA", "Kr9 He9 HeD HeK Pi9 Pi10 PiD PiK Ka10 KaK", "Ka9",
        "KaD", 1);
  Play(1, "PiB");
  Decide(2);
  Decide(0);
  EXPECT_FALSE(o->PlayLittleTrumpsIfAsSure(0, static_cast<DopKarten>(C("PiB"))));
  ExpectUnchanged();
  // High is the Karo Bube, the seat's one Bube the Herz Bube: the Bube.
  Start(kOopFarbe, kFarbeKreuz, 1, "HeB Kr7 Kr8 KrA He7 He8 Pi7 Pi8 Ka7 Ka8",
        "KaB PiB KrB Kr10 KrK KrD HeA He10 PiA KaA", "Kr9 He9 HeD HeK Pi9 Pi10 PiD PiK Ka10 KaK", "Ka9",
        "KaD", 1);
  Play(1, "KaB");
  Decide(0);
  ASSERT_TRUE(o->PlayLittleTrumpsIfAsSure(0, static_cast<DopKarten>(C("KaB"))));
  EXPECT_EQ(Played(), "HeB/1");
}

TEST_F(Choosers, ChooseBestTrumpNeedsTheNextOpponentInBothSuits) {
  Start(kOopFarbe, kFarbeKreuz, 0, "KrB PiB KrA Kr10 Kr9 Kr8 He7 He8 Pi7 Ka7",
        "HeB KaB KrK KrD Kr7 HeA He10 PiA Pi10 KaA", "HeK HeD He9 PiK PiD Pi9 Pi8 Ka10 KaK KaD", "Ka8",
        "Ka9", 1);
  Play(1, "KaA");
  Decide(2);
  Decide(0);
  EXPECT_FALSE(o->PlayChooseBestTrump(0, 3, 11, 0, 0, 1));
  EXPECT_FALSE(o->PlayChooseBestTrump(0, 3, 11, 0, 1, 0));
  // Karo has been played only once: nothing either.
  EXPECT_FALSE(o->PlayChooseBestTrump(0, 3, 11, 0, 1, 1));
  ExpectUnchanged();
}

TEST_F(Choosers, ChooseBestTrumpTrumpsTheSuitTheNextOpponentLed) {
  // Kreuz game, seat 0 the declarer, void in Karo. Seat 1 led Karo in the
  // first trick and leads it again: seat 0 trumps.
  Start(kOopFarbe, kFarbeKreuz, 0, "KrB PiB KrA Kr10 Kr9 Kr8 He7 He8 Pi7 Pi8",
        "HeB KaB KrK KrD Kr7 HeA He10 PiA KaA Ka10", "HeK HeD He9 PiK PiD Pi9 Pi10 Ka7 KaK KaD", "Ka8",
        "Ka9", 1);
  FinishedTrick(1, "He7", "KaA", "Ka7", 1);
  Play(1, "Ka10");
  Play(2, "KaK");
  const SkatOOPCalcBestCard position = *o;
  // Without the next opponent following or trumping: nothing.
  Decide(0);
  EXPECT_FALSE(o->PlayChooseBestTrump(0, 3, 3, 0, 0, 1));
  EXPECT_FALSE(o->PlayChooseBestTrump(0, 3, 3, 0, 1, 0));
  ExpectUnchanged();
  // A trick of few points takes the lowest trump.
  ASSERT_TRUE(o->PlayChooseBestTrump(0, 3, 3, 0, 1, 1));
  EXPECT_EQ(Played(), "Kr8/9");
  // One worth having is taken with a Bube.
  *o = position;
  Decide(0);
  ASSERT_TRUE(o->PlayChooseBestTrump(0, 3, 14, 0, 1, 1));
  EXPECT_EQ(Played().substr(2, 1), "B") << Played();
}

// --- follow choosers ---------------------------------------------------------

TEST_F(Choosers, SchneidenNeedsTheRightHolding) {
  const int16_t pik = kFarbePik;
  // The Ass alone, or the Ass with the 10 in hand: false at once.
  Start(kOopFarbe, kFarbeKreuz, 2, "KrB PiA Kr10 Kr9 Kr8 He7 He8 Ka9 Ka7 Ka8",
        "HeB KaB KrK KrD Kr7 HeA He10 Pi10 Pi9 KaA", "PiK PiD Pi8 KrA HeK HeD He9 Ka10 KaK KaD", "Pi7",
        "PiB", 1);
  Play(1, "Pi9");
  Decide(0);
  EXPECT_FALSE(o->PlayBed10Schneiden(0, 2, pik, C("Pi9")));  // Ass alone
  ExpectUnchanged();
  Start(kOopFarbe, kFarbeKreuz, 2, "KrB PiA Pi10 Pi7 Kr8 He7 He8 Ka9 Ka7 Ka8",
        "HeB KaB KrK KrD Kr7 HeA He10 Kr10 Pi9 KaA", "PiK PiD Pi8 KrA HeK HeD He9 Ka10 KaK KaD", "Kr9",
        "PiB", 1);
  Play(1, "Pi9");
  Decide(0);
  EXPECT_FALSE(o->PlayBed10Schneiden(0, 2, pik, C("Pi9")));  // 10 in hand
  ExpectUnchanged();
  // Koenig schneiden before trick 4: false.
  EXPECT_FALSE(o->PlayBedKSchneiden(0, 2, pik, C("Pi9")));
  ExpectUnchanged();
}

TEST_F(Choosers, NextShorterCardAndTakingOver) {
  Start(kOopFarbe, kFarbeKreuz, 2, "KrB Pi7 Pi9 PiK Kr8 He7 He8 Ka9 Ka7 Ka8",
        "HeB KaB KrK KrD Kr7 HeA He10 Kr10 Pi8 KaA", "PiA PiD Pi10 KrA HeK HeD He9 Ka10 KaK KaD", "Kr9",
        "PiB", 1);
  Play(1, "Pi8");
  Decide(0);
  // Under the 8 only the 7 stays below.
  ASSERT_TRUE(o->PlayNextShorterCard(0, C("Pi8")));
  EXPECT_EQ(Played(), "Pi7/47");

  Start(kOopFarbe, kFarbeKreuz, 2, "KrB Pi9 PiK Kr9 Kr8 He7 He8 Ka9 Ka7 Ka8",
        "HeB KaB KrK KrD Kr7 HeA He10 Kr10 Pi8 KaA", "PiA PiD Pi10 KrA HeK HeD He9 Ka10 KaK KaD", "Pi7",
        "PiB", 1);
  Play(1, "Pi8");
  Decide(0);
  EXPECT_FALSE(o->PlayNextShorterCard(0, C("Pi8")));  // every Pik card beats the 8
  ExpectUnchanged();
  // Taking over: the lowest Pik above the 8 is the 9, and an opponent follows.
  ASSERT_TRUE(o->PlayBedUebernehmen(0, C("Pi8"), 2));
  EXPECT_EQ(Played(), "Pi9/20");
}

TEST_F(Choosers, SmallestBubeAndTheHigherNeighbourTrump) {
  Start(kOopGrand, 4, 1, "KrB HeB KaB Pi9 PiK He7 He8 Ka9 Ka7 Ka8",
        "PiB KrK KrD Kr7 HeA He10 Kr10 Pi8 KaA KrA", "PiA PiD Pi10 Kr8 HeK HeD He9 Ka10 KaK KaD", "Pi7",
        "Kr9", 0);
  Decide(0);
  ASSERT_TRUE(o->PlayKleinstenBuben(0));
  EXPECT_EQ(Played(), "KaB/39");
  // Plain cards are never swapped for a neighbour.
  EXPECT_EQ(o->PlayHigherCardIfInFolge(1, C("KrK"), C("KrA")), -1);
  EXPECT_EQ(o->PlayHigherCardIfInFolge(1, C("PiB"), C("Kr7")), -1);
}

TEST_F(Choosers, TrumpSuitCardsBeforeTheBuben) {
  // One deal in three games; seat 1 leads.
  auto deal = [&](uint32_t word, int32_t suit) {
    Start(word, suit, 1, "KrB Kr7 KrK KrA He7 He8 Pi7 Pi8 Ka7 Ka8",
          "HeB KaB PiB Kr10 KrD HeA He10 PiA Pi10 KaA", "Kr8 Kr9 He9 HeD HeK Pi9 PiD PiK Ka10 KaK", "Ka9",
          "KaD", 1);
  };
  deal(kOopFarbe, kFarbeKreuz);
  Play(1, "PiB");
  Decide(2);
  ASSERT_TRUE(o->PlayTBedHighFarbeFirstThenLittle(2, 1));
  EXPECT_EQ(Played(), "Kr9/29");
  // Grand has no trump suit: the lowest trump, here the seat's one Bube.
  deal(kOopGrand, 4);
  Play(1, "PiB");
  Decide(0);
  ASSERT_TRUE(o->PlayTBedHighFarbeFirstThenLittle(0, 1));
  EXPECT_EQ(Played(), "KrB/9");
  // Null has no trump at all: nothing.
  deal(kOopNull, 4);
  Play(1, "HeA");
  Decide(0);
  EXPECT_FALSE(o->PlayTBedHighFarbeFirstThenLittle(0, 1));
  ExpectUnchanged();
}

// --- discard choosers ---------------------------------------------------------

TEST_F(Choosers, ServingWithAssAndTenTakesTheAssFirstInSkat) {
  // Kreuz game, seat 0 leads Pik König; seat 1 holds Pik 9, 10 and Ass: in
  // Skat the Ass comes first (reason 18), in Doppelkopf it would be the 10.
  Start(kOopFarbe, kFarbeKreuz, 2, "PiK He7 He8 HeK Ka7 Ka8 Ka9 KaK KaD Ka10",
        "Pi9 Pi10 PiA He9 HeD He10 HeA KaA Kr7 Kr8", "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Pi8", "Pi7",
        "PiD", 0);
  Play(0, "PiK");
  Decide(1);
  ASSERT_TRUE(o->PlayBedFirst10ThanAs(1, kFarbePik, C("PiK")));
  EXPECT_EQ(Played(), "PiA/18");
}

TEST_F(Choosers, FullCardOntoTheTrickFromAnAssTenSuit) {
  // Kreuz game; Pik Ass and 10 on top of Pik: pass B plays the Ass with allowAs
  // set and the 10 without.
  for (unsigned char allowAs : {1, 0}) {
    Start(kOopFarbe, kFarbeKreuz, 1, "Pi7 Pi10 PiA He7 He8 HeK Ka7 Ka8 Ka9 KaK",
          "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Pi8", "Kr7 Kr8 Pi9 PiD PiK He9 HeD He10 HeA KaA", "Ka10",
          "KaD", 1);
    Play(1, "KrB");
    Decide(2);
    Play(2, "Kr7");
    Decide(0, 7);  // below the Profi: pass A (the Ass over its 10) is not tried
    // Nobody is known to be void in Pik, so no 10 is thrown as a sure card.
    for (int x = 1; x < 3; ++x) o->fehlInfo[x].fehlWkt[kFarbePik] = 0;
    ASSERT_TRUE(o->PlayAbw10orAs(0, allowAs)) << int(allowAs);
    EXPECT_EQ(Played(), allowAs ? "PiA/26" : "Pi10/26");
  }
}

TEST_F(Choosers, DiscardChoosersThatMustNotPlay) {
  Start(kOopGrand, 4, 1, "KaB Pi10 Pi9 Pi8 He7 He8 HeK Ka7 Ka8 Ka9",
        "KrB PiB HeB KrA Kr10 KrK KrD Kr9 Kr8 KaA", "Kr7 Pi7 PiA PiD PiK He9 HeD He10 HeA KaK", "Ka10",
        "KaD", 1);
  Play(1, "KrA");
  Decide(0);
  // A Grand seat holding a Bube throws no side card here.
  EXPECT_FALSE(o->PlayAbwLittleCardForGrand(0));
  // Trumping in while the others hold trumps: nothing.
  EXPECT_FALSE(o->PlayAbwTrumpToGetStich(0, 2, 0));
  // The partner's higher trump: -1 for a plain card and below the Profi, 0
  // when the partner is known to be void in trump.
  EXPECT_EQ(o->DidMyPartnerHigherTrump(0, static_cast<DopKarten>(C("Pi10"))), -1);
  o->fehlInfo[2].fehlWkt[4] = 100;
  EXPECT_EQ(o->DidMyPartnerHigherTrump(0, static_cast<DopKarten>(C("KaB"))), 0);
  o->place[0].staerke = 7;
  EXPECT_EQ(o->DidMyPartnerHigherTrump(0, static_cast<DopKarten>(C("KaB"))), -1);
  o->place[0].staerke = kProfi;
  ExpectUnchanged();
  // The declarer never throws from a long suit with the 10.
  Decide(1);
  EXPECT_FALSE(o->PlayAbwWith10SoloNotHave(1, 3));
  ExpectUnchanged();
}

TEST_F(Choosers, SmallCardFromTheTenSuitTheOpponentsNoLongerHold) {
  // Kreuz game, seat 0 a defender with Pik 10 9 8 which nobody else holds;
  // with limit 3 only a 7, 8 or 9 may go.
  Start(kOopFarbe, kFarbeKreuz, 1, "Pi10 Pi9 Pi8 He7 He8 HeK Ka7 Ka8 Ka9 KaK",
        "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8", "Kr7 Pi7 PiA PiD PiK He9 HeD He10 HeA KaA", "Ka10",
        "KaD", 1);
  Play(1, "KrA");
  Decide(0);
  o->fehlInfo[1].fehlWkt[kFarbePik] = 100;
  o->fehlInfo[2].fehlWkt[kFarbePik] = 100;
  ASSERT_TRUE(o->PlayAbwWith10SoloNotHave(0, 3));
  EXPECT_EQ(Played(), "Pi8/11");
}

// --- lead choosers ---------------------------------------------------------------

TEST_F(Choosers, LeadChoosersThatFindNothing) {
  Start(kOopFarbe, kFarbeKreuz, 1, "PiA Pi10 HeA He7 He8 HeK Ka7 Ka8 Ka9 KaK",
        "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8", "Kr7 Pi7 Pi8 PiD PiK He9 HeD He10 Pi9 Ka10", "KaA",
        "KaD", 0);
  Decide(0);
  EXPECT_FALSE(o->PlayFarbeWhichESPabwerf(0));  // no trick yet
  o->stichNr = 7;
  EXPECT_FALSE(o->PlayBetterGofromTrick(0, 1));  // too late
  o->stichNr = 1;
  ExpectUnchanged();
  Decide(2);
  EXPECT_FALSE(o->PlayBetterGofromTrick(2, 1));  // no Ass in hand
  ExpectUnchanged();
}

TEST_F(Choosers, ShortestSuitNeverLeadsAFullCard) {
  // Doubletons: Pik Ass 7 (full) and Herz Koenig 8: the Herz doubleton goes,
  // its low card.
  Start(kOopFarbe, kFarbeKreuz, 1, "PiA Pi7 HeK He8 KaK Ka7 Ka8 Ka9 KaD Kr7",
        "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8", "Pi10 Pi8 Pi9 PiD PiK He9 HeD He10 HeA KaA", "Ka10",
        "He7", 0);
  Decide(0, 7);
  ASSERT_TRUE(o->PlayKuerzesteFarbe(0));
  EXPECT_EQ(Played(), "He8/21");
}

TEST_F(Choosers, CardBelowAnUnguardedTenForTheVoidDeclarer) {
  Start(kOopGrand, 4, 1, "Pi10 Pi7 HeK He8 KaK Ka7 Ka8 Ka9 KaD Kr7",
        "KrB PiB HeB KaB KrA Kr10 KaA Ka10 HeA He10", "PiA Pi8 Pi9 PiD PiK He9 HeD KrK KrD Kr9", "Kr8",
        "He7", 0);
  Decide(0);
  o->fehlInfo[1].fehlWkt[kFarbePik] = 100;
  o->fehlInfo[1].fehlWkt[kFarbeHerz] = 0;
  o->fehlInfo[1].fehlWkt[kFarbeKaro] = 0;
  o->fehlInfo[1].fehlWkt[kFarbeKreuz] = 0;
  ASSERT_TRUE(o->PlayFarbWhichEspNoHave(0, 0));
  EXPECT_EQ(Played(), "Pi7/57");
}

TEST_F(Choosers, BestWinCardsCashesAssAndTen) {
  Start(kOopFarbe, kFarbeKreuz, 1, "PiA Pi10 He7 He8 HeK Ka7 Ka8 Ka9 KaD Kr7",
        "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8", "Pi7 Pi8 Pi9 PiD PiK He9 HeD He10 HeA KaA", "Ka10",
        "KaK", 0);
  Decide(0);
  ASSERT_TRUE(o->PlayBestWinCards(0));
  EXPECT_EQ(Played(), "PiA/1");
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

// --- hand evaluation and game choice ---------------------------------------------

class GameChoice : public Table {
 protected:
  DoppelPlayerPlace& Seat(const char* hand, int16_t code = kProfi) {
    DoppelPlayerPlace& p = o->place[1];
    SetHand(p, hand);
    p.staerke = code;
    o->ausspieler = 0;
    return p;
  }
};

TEST_F(GameChoice, UnsureSuitsKeepTheLongestWithTheBestTop) {
  // Karo: 3 cards with the Ass; Herz: 4 with the 10; Pik: 6 with the Ass, no 10.
  DoppelPlayerPlace& p = Seat("KaA Ka7 Ka8 He10 He7 He8 He9 PiA Pi7 Pi8 Pi9 PiD");
  for (int i = 0; i < 4; ++i) p.soloBewertung[i] = 32;
  p.soloBewertung[3] = 0;
  o->ChooseBestUnsicherGame(1, &p, 0);
  EXPECT_EQ(p.soloBewertung[kFarbePik], 32);
  EXPECT_EQ(p.soloBewertung[kFarbeHerz], 0);
  EXPECT_EQ(p.soloBewertung[kFarbeKaro], 0);
  // Lengths 3 and 4 only: the 4-card suit with the 10 (first list) stays.
  DoppelPlayerPlace& q = Seat("KaA Ka7 Ka8 He10 He7 He8 He9 Pi7 KrB PiB");
  q.soloBewertung[0] = q.soloBewertung[1] = 32;
  q.soloBewertung[2] = q.soloBewertung[3] = 0;
  o->ChooseBestUnsicherGame(1, &q, 0);
  EXPECT_EQ(q.soloBewertung[kFarbeHerz], 32);
  EXPECT_EQ(q.soloBewertung[kFarbeKaro], 0);
}

TEST_F(GameChoice, CountsOfTheHand) {
  const struct {
    const char* hand;
    int16_t grandMult;
  } rows[] = {{"KrB PiB KaB Ka7", 3}, {"HeB KaB Ka7", 3}, {"Ka7 Ka8", 5}, {"KrB PiB HeB KaB", 5}};
  for (const auto& r : rows) {
    DoppelPlayerPlace& p = Seat(r.hand);
    EXPECT_EQ(o->GetGrandMultiplikation(&p), r.grandMult) << r.hand;
  }
  // Four Buben and the power of the side suits: Ass-10 doubleton 2.0, single Ass 1.0.
  DoppelPlayerPlace& p = Seat("KrB PiB HeB KaB PiA Pi10 HeA Ka7 Ka8 Ka9");
  p.spielwahl = DopTrumpfInfo{4, kOopGrand};
  EXPECT_FLOAT_EQ(o->GetPowerCardVal(&p), 5.0f + 2.0f + 1.0f);
}

TEST_F(GameChoice, StrongHandsChooseGrandOrTheirSuit) {
  // All four Buben with Asse and 10s: Grand.
  DoppelPlayerPlace& g = Seat("KrB PiB HeB KaB KrA Kr10 PiA Pi10 HeA KaA");
  unsigned char unsure = 9;
  int16_t w = o->CheckSolis(1, &g, 0, 0, 0, &unsure, 17, 1);
  EXPECT_EQ(w & kOopWordMask, kOopGrand) << w;
  EXPECT_EQ(g.spielwahl.trumpfFarbe, 4);
  EXPECT_EQ(unsure, 0);
  // Seven Kreuz with both black Buben, the Ass and 10: a Kreuz game.
  DoppelPlayerPlace& f = Seat("KrB PiB KrA Kr10 KrK Kr9 Kr8 He7 He8 Ka9");
  w = o->CheckSolis(1, &f, 0, 0, 0, &unsure, 17, 1);
  EXPECT_EQ(w, int16_t(kOopFarbe));
  EXPECT_EQ(f.spielwahl.trumpfFarbe, kFarbeKreuz);
  // A hopeless hand: nothing, and no unsure mark below power 4.5.
  DoppelPlayerPlace& n = Seat("Ka7 Ka8 He7 He8 Pi7 Pi8 Kr7 Kr8 Ka9 He9");
  EXPECT_EQ(o->CheckSolis(1, &n, 0, 0, 0, &unsure, 17, 1), 0);
  EXPECT_EQ(unsure, 0);
}

TEST_F(GameChoice, PowerfulButUnratedHandIsMarkedUnsure) {
  // Kreuz and Pik Bube (2.5) and Karo Ass-10 (2.0): power 4.5, yet four
  // trumps at most in every suit and too little for a Grand.
  DoppelPlayerPlace& p = Seat("KrB PiB KaA Ka10 He7 He8 Pi7 Pi8 Kr7 Kr9", 9);
  unsigned char unsure = 0;
  EXPECT_EQ(o->CheckSolis(1, &p, 0, 0, 0, &unsure, 17, 1), 0);
  EXPECT_EQ(unsure, 1);
  EXPECT_EQ(p.spielwahl.trumpfFarbe, kFarbeKaro);
  EXPECT_EQ(p.spielwahl.spielart, uint32_t(kOopFarbe));
  // One step weaker (no Karo 10: power 3.5): no mark.
  DoppelPlayerPlace& q = Seat("KrB PiB KaA Ka9 He7 He8 Pi7 Pi8 Kr7 Kr10", 9);
  EXPECT_EQ(o->CheckSolis(1, &q, 0, 0, 0, &unsure, 17, 1), 0);
  EXPECT_EQ(unsure, 0);
}

TEST_F(GameChoice, RetryWithTheSkatRestoresTheStrength) {
  DoppelPlayerPlace& p = Seat("Ka7 Ka8 He7 He8 Pi7 Pi8 Kr7 Kr8 Ka9 He9 Pi9 Kr9", 8);
  unsigned char unsure = 0;
  EXPECT_EQ(o->CheckSolis(1, &p, 0, 1, 0, &unsure, 18, 1), 0);
  EXPECT_EQ(p.staerke, 8);
}

}  // namespace
}  // namespace skatoop_test

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace skatoop_test {
namespace {

// --- whole games with every style -------------------------------------------------

TEST_F(Choosers, TenThousandFixedDealGamesOfEveryClassAndStyle) {
  SetRandomSeed(90210);
  const int kGames = 10000;
  for (int game = 0; game < kGames; ++game) {
    int deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = i + 1;
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[std::abs(Random()) % (i + 1)]);
    int cls = game % 4;
    int32_t suit = cls == 0 ? static_cast<int32_t>((game / 4) % 4) : 4;
    uint32_t word = cls == 0 ? kOopFarbe : cls == 1 ? kOopGrand : cls == 2 ? kOopNull : kOopRamsch;
    if (cls == 0 && (game / 16) % 3 == 0) word |= kOopHand;
    GameReferee ref{word, cls == 0 ? suit : -1};
    int16_t declarer = cls == 3 ? -1 : static_cast<int16_t>(game % 3);
    int16_t leader = static_cast<int16_t>((game / 3) % 3);
    o->InitForNewGame(0);
    std::string hands[3];
    for (int s = 0; s < 3; ++s)
      for (int i = 0; i < 10; ++i) hands[s] += CardName(deck[10 * s + i]) + " ";
    Start(word, suit, declarer, hands[0], hands[1], hands[2], CardName(deck[30]).c_str(),
          CardName(deck[31]).c_str(), leader);
    o->skatAugen = static_cast<int16_t>(DoppelCalcSpielart::GetAugen(static_cast<int16_t>(deck[30])) +
                                        DoppelCalcSpielart::GetAugen(static_cast<int16_t>(deck[31])));
    o->reizwert = 18;
    for (int s = 0; s < 3; ++s) o->place[s].staerke = static_cast<int16_t>(9 + (game + 7 * s) % 24);
    int augen = 0;
    for (int trick = 1; trick <= 10; ++trick) {
      int16_t lead = o->ausspieler;
      for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
      int bySeat[3] = {};
      for (int k = 0; k < 3; ++k) {
        int16_t s = static_cast<int16_t>((lead + k) % 3);
        std::vector<int> held;
        for (int i = 0; i < 12; ++i)
          if (o->place[s].hand[i]) held.push_back(o->place[s].hand[i]);
        o->InitForDoPlayCard(s);
        unsigned char claim = 0;
        int16_t logBefore = o->place[s].reasonLog ? o->place[s].reasonLog->count : 0;
        o->DoPlayCard(s, claim);
        int c = o->aktStich[s];
        if (o->place[s].reasonLog && o->place[s].reasonLog->count != logBefore + 1) {
          std::string moves;
          for (int e = logBefore; e < o->place[s].reasonLog->count; ++e)
            moves += CardName((o->place[s].reasonLog->entries[e][0] >> 1) & 63) + "/" +
                     std::to_string(o->place[s].reasonLog->entries[e][1]) + " ";
          ADD_FAILURE() << "game " << game << " seat " << s << " trick " << trick << " logged " << moves;
          return;
        }
        ASSERT_TRUE(std::find(held.begin(), held.end(), c) != held.end())
            << "game " << game << " seat " << s << " card " << c << " virtual " << o->spielVirtuell << " trick "
            << trick << " hand " << FormatCards(o->place[s].hand, 12, true);
        if (k > 0) {
          int g = ref.Group(bySeat[lead]);
          bool could = false;
          for (int h : held) could = could || ref.Group(h) == g;
          ASSERT_TRUE(!could || ref.Group(c) == g)
              << "game " << game << " seat " << s << " played " << CardName(c) << " to " << CardName(bySeat[lead]);
        }
        bySeat[s] = c;
      }
      for (int s = 0; s < 3; ++s) augen += DoppelCalcSpielart::GetAugen(static_cast<int16_t>(bySeat[s]));
      int expected = ref.Winner(bySeat, lead);
      o->EndStich(nullptr);
      ASSERT_EQ(o->ausspieler, expected) << "game " << game << " trick " << trick;
    }
    ASSERT_EQ(augen + o->skatAugen, 120) << "game " << game;
  }
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(sink.beeps, 0);
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

// --- play through the move driver -------------------------------------------------

class Driven : public Choosers {
 protected:
  // Short hands (end-game positions) stand closed up at the front, as the
  // hands of a game in progress do.
  void CloseUp() {
    for (int s = 0; s < 3; ++s) {
      DopKarten* h = o->place[s].hand;
      int k = 0;
      for (int i = 0; i < 12; ++i)
        if (h[i]) h[k++] = h[i];
      for (; k < 12; ++k) h[k] = 0;
    }
  }
  std::string Move(int16_t seat, int16_t staerke = kProfi) {
    o->place[seat].staerke = staerke;
    o->InitForDoPlayCard(seat);
    decider = seat;
    unsigned char claim = 0;
    o->DoPlayCard(seat, claim);
    return Played();
  }
};

TEST_F(Driven, GrandDeclarerWithFourAssesLeadsHisOnlyBube) {
  Start(kOopGrand, 4, 0, "KrB KaA HeA PiA KrA Ka7 He7 Pi7 Kr7 Ka8", "PiB HeB Ka9 KaD KaK He8 He9 HeD HeK Pi8",
        "KaB Ka10 He10 Pi9 PiD PiK Pi10 Kr8 Kr9 KrD", "Kr10", "KrK", 0);
  EXPECT_EQ(Move(0), "KrB/1");
}

TEST_F(Driven, RamschLeadsTheSingleSmallCard) {
  Start(kOopRamsch, 4, -1, "Ka7 He8 He9 HeD Pi8 Pi9 PiD Kr8 Kr9 KrD", "KrB PiB Ka8 Ka9 KaD He7 HeK Pi7 PiK Kr7",
        "HeB KaB Ka10 KaK KaA He10 HeA Pi10 PiA Kr10", "KrK", "KrA", 0);
  EXPECT_EQ(Move(0), "Ka7/35");
}

TEST_F(Driven, RamschBubenAgainstABubeLead) {
  // Kreuz and Karo Bube against a Herz Bube lead: the Kreuz Bube.
  Start(kOopRamsch, 4, -1, "KrB KaB", "HeB Pi7", "Pi8 Pi9", "Ka7", "Ka8", 1);
  CloseUp();
  Play(1, "HeB");
  Play(2, "Pi8");
  EXPECT_EQ(Move(0), "KrB/1");
  // Only Buben and the suit led elsewhere: the highest Bube is thrown.
  Start(kOopRamsch, 4, -1, "KrB HeB", "Pi7 Pi8", "Pi9 PiA", "Ka7", "Ka8", 1);
  CloseUp();
  Play(1, "Pi7");
  Play(2, "Pi9");
  EXPECT_EQ(Move(0), "KrB/1");
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

// The declarer's last two cards, one of them the only trump left: the trick's
// Augen against what is still open decides whether the trump goes in.
TEST_F(Driven, LastTwoCardsWeighTheTrickAgainstTheOpenAugen) {
  for (int16_t won : {60, 90}) {
    Start(kOopFarbe, kFarbeKreuz, 2, "Pi10 He10", "PiA HeK", "He7 KrB", "Ka7", "Ka8", 0);
    CloseUp();
    o->stichNr = 9;
    // Every other trump is gone.
    for (int16_t* mask : {o->playedMask, o->espPlayedMask}) {
      mask[kRangBube] |= 1 | 4 | 16;
      for (int16_t r : {kRangAss, kRang7, kRang8, kRang9, kRangDame, kRangKoenig, kRang10}) mask[r] |= 1 << 6;
    }
    o->augenAnzahl[0] = static_cast<int16_t>(won / 2);
    o->augenAnzahl[2] = static_cast<int16_t>(won - won / 2);
    Play(0, "Pi10");
    Play(1, "PiA");
    // 21 in the trick: with 60 taken, 37 are still open and the 7 goes;
    // with 90 taken only 7 are open and the Bube takes the trick.
    EXPECT_EQ(Move(2, 4), won == 60 ? "He7/35" : "KrB/30") << won;
  }
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

TEST_F(Choosers, LongSuitLeadFallsThroughToTheWeakestLength) {
  // Grand; the defender holds no Ass and none is out: no candidate of the
  // first pass, no suit of 4 or 5 cards; the three-card Karo suit (first
  // suit scanned) goes with its top card.
  Start(kOopGrand, 4, 1, "Pi7 Pi8 PiD He7 He8 Ka7 Ka8 KaK Kr9 KrD", "KrB PiB HeB KaB PiA HeA KaA KrA Pi10 He10",
        "Ka9 Ka10 KaD Pi9 PiK He9 HeD HeK Kr7 Kr8", "Kr10", "KrK", 0);
  Decide(0);
  ASSERT_TRUE(o->PlayCardIHaveMore2Cards(0, 0, 1));
  EXPECT_EQ(Played(), "KaK/54");
}

TEST_F(Choosers, SingleTenIsThrownBeforeTheAssCatchesIt) {
  // Kreuz game: a single Herz 10 whose Ass is still out goes at once.
  Start(kOopFarbe, kFarbeKreuz, 1, "He10 Pi7 Pi8 PiD Ka7 Ka8 KaK Ka9 Ka10 KaD", "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8",
        "Kr7 HeA HeK HeD He9 He8 He7 PiA Pi10 PiK", "Pi9", "KaA", 1);
  Play(1, "KrA");
  Decide(0);
  ASSERT_TRUE(o->PlayAbw10IfOnlyOne(0));
  EXPECT_EQ(Played(), "He10/9");
}

}  // namespace
}  // namespace skatoop_test

#include <functional>
#include <map>

namespace skatoop_test {
namespace {

// The chooser contract on positions taken from games with fixed deals: a chooser either
// answers false and leaves the seat, the trick and the played cards as they
// were, or answers true having played exactly one legal card of the seat with
// one reason logged.
TEST_F(Choosers, EveryChooserKeepsTheContract) {
  using Chooser = std::function<bool(SkatOOPCalcBestCard&, int16_t, int16_t)>;  // seat, high
  const std::vector<std::pair<const char*, Chooser>> leads = {
      {"ESPShouldEntw", [](auto& x, int16_t s, int16_t) { return x.PlayESPShouldEntwHisCards(s); }},
      {"Single10", [](auto& x, int16_t s, int16_t) { return x.PlaySingle10(s); }},
      {"SingleAs", [](auto& x, int16_t s, int16_t) { return x.PlaySingleAs_IfGegnHave(s); }},
      {"IPlayAs", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWhichIPlayAs(s); }},
      {"AfterP10", [](auto& x, int16_t s, int16_t) { return x.PlayFarbAfterPartnerPlay10(s); }},
      {"AfterPMH", [](auto& x, int16_t s, int16_t) { return x.PlayFarbAfterPartnerPlayESPMH(s); }},
      {"AfterP", [](auto& x, int16_t s, int16_t) { return x.PlayFarbAfterPartnerPlay(s); }},
      {"PNotHave", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWitchPartnerNotHave(s); }},
      {"More2", [](auto& x, int16_t s, int16_t) { return x.PlayCardIHaveMore2Cards(s, 1, 1); }},
      {"More2b", [](auto& x, int16_t s, int16_t) { return x.PlayCardIHaveMore2Cards(s, 0, 0); }},
      {"OnlyOne", [](auto& x, int16_t s, int16_t) { return x.PlayCardOnlyOneToKing(s); }},
      {"ESPabwerf", [](auto& x, int16_t s, int16_t) { return x.PlayFarbeWhichESPabwerf(s); }},
      {"As10", [](auto& x, int16_t s, int16_t) { return x.PlayFarbeWithAsAnd10(s); }},
      {"Kuerzeste", [](auto& x, int16_t s, int16_t) { return x.PlayKuerzesteFarbe(s); }},
      {"ToKing", [](auto& x, int16_t s, int16_t) { return x.PlayLittleCardToKingOhneAbwurf(s, 0); }},
      {"MustTrumps", [](auto& x, int16_t s, int16_t) { return x.PlayESPMustTrumps(s); }},
      {"EspNoHave", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWhichEspNoHave(s, 0); }},
      {"EspNoHave1", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWhichEspNoHave(s, 1); }},
      {"Extrem", [](auto& x, int16_t s, int16_t) { return x.PlayExtremFarbWhichEspHasAs(s); }},
      {"MitNoHave", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWhichEspHaveMitNoHave(s, 1); }},
      {"Schneide", [](auto& x, int16_t s, int16_t) { return x.PlayFarbWhichISchneide(s); }},
      {"ExclSchneid", [](auto& x, int16_t s, int16_t) { return x.PlayTotsCardExcludeMySchneidFarb(s, 0); }},
      {"NoTrump1", [](auto& x, int16_t s, int16_t) { return x.PlayTotsichereCardAndGegNoTrump(s, 1); }},
      {"NoTrump2", [](auto& x, int16_t s, int16_t) { return x.PlayTotsichereCardAndGegNoTrump(s, 2); }},
      {"Klaeren", [](auto& x, int16_t s, int16_t) { return x.PlayLongFarbKlaeren(s); }},
      {"BestWin", [](auto& x, int16_t s, int16_t) { return x.PlayBestWinCards(s); }},
      {"GoFrom", [](auto& x, int16_t s, int16_t) { return x.PlayBetterGofromTrick(s, 1); }},
      {"Wkt0", [](auto& x, int16_t s, int16_t) { return x.PlayTotsCardWithHighestWktForGet(s, 0); }},
      {"Wkt1", [](auto& x, int16_t s, int16_t) { return x.PlayTotsCardWithHighestWktForGet(s, 1); }},
      {"BestTrumpf", [](auto& x, int16_t s, int16_t) { return x.PlayBestTrumpfCard(s, 1) != 0; }},
      {"TrumpPlan",
       [](auto& x, int16_t s, int16_t) {
         int16_t t;
         unsigned char st;
         return x.PlayFirstCardForTrumpfStrategie(s, &t, &st) != 0;
       }},
  };
  const std::vector<std::pair<const char*, Chooser>> follows = {
      {"10Schneiden", [](auto& x, int16_t s, int16_t h) {
         return x.PlayBed10Schneiden(s, x.GetMySitzpos(s), x.GetCardFarbe(static_cast<DopKarten>(x.aktStich[x.ausspieler])), h) != 0;
       }},
      {"KSchneiden", [](auto& x, int16_t s, int16_t h) {
         return x.PlayBedKSchneiden(s, x.GetMySitzpos(s), x.GetCardFarbe(static_cast<DopKarten>(x.aktStich[x.ausspieler])), h) != 0;
       }},
      {"OptiMM", [](auto& x, int16_t s, int16_t h) { return x.PlayBed2CardOptiInMM(s, h) != 0; }},
      {"OptiHH", [](auto& x, int16_t s, int16_t h) { return x.PlayBed2CardOptiInHH(s, h) != 0; }},
      {"TrHH", [](auto& x, int16_t s, int16_t h) { return x.PlayTrBedUebernehmenInHH(s, h) != 0; }},
      {"Uebernehmen", [](auto& x, int16_t s, int16_t h) { return x.PlayBedUebernehmen(s, h, x.GetMySitzpos(s)) != 0; }},
      {"NextShorter", [](auto& x, int16_t s, int16_t h) { return x.PlayNextShorterCard(s, h) != 0; }},
      {"IfAsSure", [](auto& x, int16_t s, int16_t h) { return x.PlayLittleTrumpsIfAsSure(s, static_cast<DopKarten>(h)) != 0; }},
      {"PartnerGet", [](auto& x, int16_t s, int16_t h) { return x.PlayLittleTrumpsPartnerGet(s, static_cast<DopKarten>(h)) != 0; }},
  };
  const std::vector<std::pair<const char*, Chooser>> discards = {
      {"HighOhne", [](auto& x, int16_t s, int16_t) { return x.PlayAbwHigh_OhneSichereCard(s, 0); }},
      {"10orAs", [](auto& x, int16_t s, int16_t) { return x.PlayAbw10orAs(s); }},
      {"10orAs0", [](auto& x, int16_t s, int16_t) { return x.PlayAbw10orAs(s, static_cast<unsigned char>(0)) != 0; }},
      {"Kno", [](auto& x, int16_t s, int16_t) { return x.PlayAbwSinnvollHighCardKno(s); }},
      {"SoloNotHave", [](auto& x, int16_t s, int16_t) { return x.PlayAbwWith10SoloNotHave(s, 3); }},
      {"ToGetStich", [](auto& x, int16_t s, int16_t) { return x.PlayAbwTrumpToGetStich(s, 0, 0) != 0; }},
      {"LastAbgeber", [](auto& x, int16_t s, int16_t) { return x.PlayAbwLastAbgeber(s, 1) != 0; }},
      {"1Card", [](auto& x, int16_t s, int16_t) { return x.PlayAbwFarbeWith1CardOhnePlayed(s) != 0; }},
      {"10Only", [](auto& x, int16_t s, int16_t) { return x.PlayAbw10IfOnlyOne(s) != 0; }},
      {"ForGrand", [](auto& x, int16_t s, int16_t) { return x.PlayAbwLittleCardForGrand(s) != 0; }},
      {"Hold10", [](auto& x, int16_t s, int16_t) { return x.PlayAbwHold10Farbe(s) != 0; }},
      {"MaxDame", [](auto& x, int16_t s, int16_t) { return x.PlayAbwFarbWithMaxDame(s, 6, 0) != 0; }},
      {"With10", [](auto& x, int16_t s, int16_t) { return x.PlayAbwFarbWith10(s, 6) != 0; }},
      {"WithAs", [](auto& x, int16_t s, int16_t) { return x.PlayAbwFarbWithAs(s, 6, 1) != 0; }},
      {"Middle", [](auto& x, int16_t s, int16_t) { return x.PlayMiddleTrumps(s, 0, 1); }},
      {"SchoneAs", [](auto& x, int16_t s, int16_t h) { return x.PlayTrumpfSchoneAs(s, static_cast<DopKarten>(h)) != 0; }},
      {"BestTrump", [](auto& x, int16_t s, int16_t h) {
         return x.PlayChooseBestTrump(s, x.GetRestCardsByOther(4), x.GetAugenImStich(0), 0, 1, 1) != 0;
       }},
  };
  std::map<std::string, int> played;
  VisitDealtPositions(o, 31337, 240, 2, [&](const DealtPosition& p) {
    // Every chooser of the situation is tried on a copy of the object.
    int16_t s = p.seat;
    const auto& list = p.led == 0 ? leads : (p.canFollow ? follows : discards);
    SkatOOPCalcBestCard snap = *o;
    DopReasonLog* log = o->place[s].reasonLog;
    int16_t logCount = log ? log->count : 0;
    for (const auto& ch : list) {
      *o = snap;
      if (log) log->count = logCount;
      bool r = ch.second(*o, s, p.high);
      int removed = 0, missing = 0;
      for (int i = 0; i < 12; ++i) {
        int c = snap.place[s].hand[i];
        if (!c) continue;
        bool still = false;
        for (int j = 0; j < 12; ++j) still = still || o->place[s].hand[j] == c;
        if (!still) {
          ++removed;
          missing = c;
        }
      }
      EXPECT_EQ(o->spielVirtuell, 0) << ch.first;
      if (r) {
        ++played[ch.first];
        ASSERT_EQ(removed, 1) << ch.first << " game " << p.game;
        EXPECT_EQ(o->aktStich[s], missing) << ch.first;
        if (log) {
          EXPECT_EQ(log->count, logCount + 1) << ch.first;
        }
        if (p.canFollow) {
          EXPECT_EQ(p.ref.Group(missing), p.ref.Group(p.led)) << ch.first << " game " << p.game;
        }
      } else {
        EXPECT_EQ(removed, 0) << ch.first << " game " << p.game;
        EXPECT_EQ(o->aktStich[s], 0) << ch.first << " game " << p.game;
        if (log) {
          EXPECT_EQ(log->count, logCount) << ch.first;
        }
        EXPECT_EQ(std::memcmp(o->playedMask, snap.playedMask, sizeof o->playedMask), 0) << ch.first;
      }
    }
    *o = snap;
    if (log) log->count = logCount;
  });
  // The positions reach the playing answer of most choosers, not only false.
  EXPECT_GE(played.size(), 35u);
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

// A seat that cannot follow and holds nothing but trumps still has its card
// chosen by the discard rules (trumping in), not by the driver's last resort
// (reason 11).
TEST_F(Driven, OnlyTrumpsLeftAndVoidInTheLedSuit) {
  // Grand, trick 9: the declarer leads Pik 8; the defender after him holds
  // two Buben only. Nothing of the trump suit to give first: the lower Bube.
  Start(kOopGrand, 4, 0, "Pi8 Ka7", "HeB KrB", "PiK Ka8", "Ka9", "Ka10", 0);
  CloseUp();
  o->stichNr = 9;
  Play(0, "Pi8");
  EXPECT_EQ(Move(1), "HeB/9");

  // Kreuz game, last trick: the declarer's last card is the Kreuz 10 and
  // Karo is spent; the fat trump goes as the trial chose it.
  Start(kOopFarbe, kFarbeKreuz, 1, "Ka9", "Kr10", "Pi7", "Ka7", "Ka8", 0);
  CloseUp();
  o->stichNr = 10;
  for (int16_t* mask : {o->playedMask, o->espPlayedMask}) {
    mask[kRangBube] |= 0x55;  // every Bube
    for (int16_t r : {kRangAss, kRang7, kRang8, kRang9, kRangDame, kRangKoenig}) mask[r] |= 1 << 6;
    for (int16_t r : {kRangAss, kRang7, kRang8, kRang10, kRangDame, kRangKoenig}) mask[r] |= 1;
  }
  Play(0, "Ka9");
  EXPECT_EQ(Move(1), "Kr10/9");
}

}  // namespace
}  // namespace skatoop_test

namespace skatoop_test {
namespace {

// A declarer that takes every remaining trick (the claim) draws the one
// trump still out with his sure Bube before anything else; a lower Bube
// first would lose that trick to the Pik Bube and break the claim.
TEST_F(Driven, ClaimingDeclarerDrawsTheLastTrumpWithHisSureBube) {
  for (int16_t staerke : {int16_t{12}, kProfi}) {
    Start(kOopGrand, 4, 0, "KrB HeB KaB KaA Ka10 KaK HeA He10 HeK PiA",
          "PiB Pi9 Pi10 PiD PiK Kr9 Kr10 KrD KrK KrA", "Ka7 Ka8 Ka9 KaD He7 He8 He9 HeD Pi7 Pi8", "Kr7",
          "Kr8", 0);
    o->place[0].staerke = staerke;
    o->InitForDoPlayCard(0);
    decider = 0;
    unsigned char claim = 0;
    o->DoPlayCard(0, claim);
    if (staerke == 12) {
      EXPECT_EQ(claim, 1);  // the claim of the style-20 strength
    }
    EXPECT_EQ(CardName(o->aktStich[0]), "KrB") << staerke;
  }
}

}  // namespace
}  // namespace skatoop_test
