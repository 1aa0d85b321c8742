// The Skat answers of the core's rule slots: trump order, card order, sort,
// legality, trick winner, counts and targets.
#include <string>
#include <vector>

#include "tests/skatoop/SkatOopTable.h"

namespace skatoop_test {
namespace {

// The trump order walked from the top trump down with GetNextSmallerCard.
std::string TrumpWalk(SkatOOPCalcBestCard* o) {
  std::string out;
  // In Null the highest trump is 0, so the walk never starts and the text stays empty.
  int16_t c = o->GetMaxHighCard(kFarbeTrumpf);
  // The guard is larger than the deck of 32, so an order that runs in a circle fails the
  // comparison instead of hanging the test.
  for (int guard = 0; c > 0 && guard < 40; ++guard) {
    if (!out.empty()) out += ' ';
    out += CardName(c);
    c = o->GetNextSmallerCard(c);
  }
  return out;
}

struct TrumpCase {
  uint32_t word;
  int32_t suit;
  // The expected trumps from the highest down, as TrumpWalk joins them; empty where the game has
  // none.
  const char* order;
};

TEST_F(Table, TrumpOrderOfEveryGame) {
  // Some rows add option bits such as Hand or Schneider, which must leave the trumps unchanged. A
  // suit game has 11 trumps, the four Buben and seven cards of the suit; Grand and Ramsch have
  // only the Buben.
  const TrumpCase cases[] = {
      {kOopFarbe, kFarbeKreuz, "KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 Kr8 Kr7"},
      {kOopFarbe | kOopHand | kOopSchneider, kFarbeHerz,
       "KrB PiB HeB KaB HeA He10 HeK HeD He9 He8 He7"},
      {kOopFarbe | kOopOuvert, kFarbeKaro, "KrB PiB HeB KaB KaA Ka10 KaK KaD Ka9 Ka8 Ka7"},
      {kOopGrand, 4, "KrB PiB HeB KaB"},
      {kOopGrand | kOopHand | kOopSchwarz, 4, "KrB PiB HeB KaB"},
      {kOopRamsch, 4, "KrB PiB HeB KaB"},
      {kOopNull, 4, ""},
      {kOopNull | kOopNullOuvertHand, 4, ""},
  };
  for (const TrumpCase& c : cases) {
    Game(c.word, c.suit);
    EXPECT_EQ(TrumpWalk(o), c.order) << std::hex << c.word;
  }
}

TEST_F(Table, PlainSuitsKeepTheirOrderWithoutTheBube) {
  Game(kOopFarbe, kFarbeKreuz);
  std::string walk;
  // The step from PiD (21) goes to Pi9 (19), past PiB (20), which is a trump here. After Pi7 the
  // walk ends and does not run on into the next suit.
  for (int16_t c = C("PiA"); c > 0; c = o->GetNextSmallerCard(c)) walk += CardName(c) + " ";
  EXPECT_EQ(walk, "PiA Pi10 PiK PiD Pi9 Pi8 Pi7 ");
  // In Null the Bube is a plain card and every card is in its suit.
  Game(kOopNull);
  EXPECT_FALSE(o->IsCardTrumpf(static_cast<DopKarten>(C("KrB"))));
  EXPECT_EQ(o->GetCardFarbe(static_cast<DopKarten>(C("KrB"))), kFarbeKreuz);
}

TEST_F(Table, KreuzBubeIsTheHighestCardOfEveryTrumpGame) {
  for (uint32_t w : {uint32_t(kOopFarbe), uint32_t(kOopGrand), uint32_t(kOopRamsch)}) {
    Game(w, w == kOopFarbe ? kFarbeHerz : 4);
    for (int16_t c = 1; c <= 32; ++c) {
      if (c == kKreuzBube) continue;
      // Both directions are asked, so a comparison that says yes to either order fails too. Plain
      // cards of other suits are included.
      EXPECT_TRUE(o->IsFirstCardHigher(kKreuzBube, c)) << w << " " << CardName(c);
      EXPECT_FALSE(o->IsFirstCardHigher(c, kKreuzBube)) << w << " " << CardName(c);
    }
  }
}

TEST_F(Table, HighestAndLowestCards) {
  struct Row {
    uint32_t word;
    int32_t suit;
    // high4 is the answer for suit index 4, the trumps. maxPlain is the size of Kreuz, which is
    // trump in none of the rows: 7 cards without its Bube, 8 in Null where the Bube stays in the
    // suit.
    int16_t high4, minTrump, maxTrumps, maxPlain;
  };
  const Row rows[] = {
      {kOopFarbe, kFarbePik, C("KrB"), C("Pi7"), 11, 7},
      {kOopGrand, 4, C("KrB"), C("KaB"), 4, 7},
      {kOopRamsch, 4, C("KrB"), C("KaB"), 4, 7},
      {kOopNull | kOopNullHand, 4, 0, 0, 0, 8},
  };
  for (const Row& r : rows) {
    Game(r.word, r.suit);
    DopTrumpfInfo info = o->trumpfInfo;
    EXPECT_EQ(o->GetMaxHighCard(4), r.high4) << r.word;
    EXPECT_EQ(o->GetMaxHighCard(kFarbeHerz), C("HeA"));
    EXPECT_EQ(o->GetMinimumTrumpCard(info), r.minTrump) << r.word;
    EXPECT_EQ(o->GetMinimumCard(info, kFarbeKaro == r.suit ? kFarbeHerz : kFarbeKaro),
              kFarbeKaro == r.suit ? C("He7") : C("Ka7"));
    EXPECT_EQ(o->GetMaxFarbCount(4, info), r.maxTrumps) << r.word;
    EXPECT_EQ(o->GetMaxFarbCount(kFarbeKreuz, info), r.maxPlain) << r.word;
  }
  EXPECT_EQ(sink.beeps, 0);
  // Indexes 0 to 4 are suits and trump; 5 is out of range and gives -1 with one beep, after no
  // beep in all the rows above.
  EXPECT_EQ(o->GetMaxHighCard(5), -1);
  EXPECT_EQ(sink.beeps, 1);
}

TEST_F(Table, GameShapeOfSkat) {
  EXPECT_EQ(o->NPersonenSpiel(), 3);
  EXPECT_EQ(o->GetAnfCountCards(), 10);
  // Ten dealt cards and the two of the skat.
  EXPECT_EQ(o->GetMaxCardsPerPlayer(), 12);
  EXPECT_EQ(o->GetEndGameCardCount(), 8);
  EXPECT_EQ(o->GetGameTyp(), kSpielSkat);
  // Seats go round in a circle of three: 0 follows 2, and 2 comes before 0.
  EXPECT_EQ(o->GetSucc4Player(2), 0);
  EXPECT_EQ(o->GetPred4Player(0), 2);
  Game(kOopFarbe, kFarbeHerz);
  EXPECT_FALSE(o->IsCardTrumpf(static_cast<DopKarten>(C("Pi10"))));  // no Herz 10 rule
  EXPECT_TRUE(o->IsSoloGame());
  Game(kOopRamsch);
  EXPECT_FALSE(o->IsSoloGame());
}

TEST_F(Table, NullHandSortsInNullOrderAndStandsAtTheFront) {
  Game(kOopNull);
  DoppelPlayerPlace p{};
  SetHand(p, "KaA Ka7 Ka10 KaB He9 KrD Kr8 PiK Pi10 Pi7");
  o->DoSortCard(p.hand, 12, o->trumpfInfo, 1, 1);
  // The 10 stands directly below the Bube, as Null ranks it, and the two empty places are shown as
  // dashes at the end.
  EXPECT_EQ(FormatCards(p.hand, 12, true), "Ka7 Ka10 KaB KaA He9 Pi7 Pi10 PiK Kr8 KrD - -");
  // Without the flag the empty places stay in front.
  SetHand(p, "KaA Ka7 He9");
  o->DoSortCard(p.hand, 12, o->trumpfInfo, 1, 0);
  EXPECT_EQ(FormatCards(p.hand, 12, true), "- - - - - - - - - Ka7 KaA He9");
}

TEST_F(Table, SuitGameHandSortsBubenLastAboveTheTrumpSuit) {
  Game(kOopFarbe | kOopHand, kFarbeHerz);
  DoppelPlayerPlace p{};
  SetHand(p, "KrB KaB HeA He7 PiA Pi7 KaA Kr10 HeB Ka9");
  o->DoSortCard(p.hand, 12, o->trumpfInfo, 1, 1);
  // The trump suit leaves its usual place between Karo and Pik and moves behind Kreuz, with the
  // Buben after it in rising order.
  EXPECT_EQ(FormatCards(p.hand, 12, true), "Ka9 KaA Pi7 PiA Kr10 He7 HeA KaB HeB KrB - -");
  Game(kOopGrand);
  SetHand(p, "KrB KaB HeA He7 PiA Pi7 KaA Kr10 HeB Ka9");
  o->DoSortCard(p.hand, 12, o->trumpfInfo, 1, 1);
  // Without a trump suit Herz is back between Karo and Pik; the Buben still stand last.
  EXPECT_EQ(FormatCards(p.hand, 12, true), "Ka9 KaA He7 HeA Pi7 PiA Kr10 KaB HeB KrB - -");
}

struct LegalCase {
  uint32_t word;
  int32_t suit;
  const char* led;
  const char* hand;
  const char* legal;  // the legal cards of the hand, in hand order
};

TEST_F(Table, CanHePlayThisCardFollowsSkatRules) {
  // The HeB shows the rule: it must follow a led trump in the suit game and in Grand, may not
  // answer He10 in Grand, and is an ordinary Herz in Null. A hand without the led group may play
  // anything, as with Kr10 in the fourth row.
  const LegalCase cases[] = {
      {kOopFarbe, kFarbeHerz, "KrB", "HeB Pi7 KaA He7", "He7 HeB"},
      {kOopFarbe, kFarbeHerz, "He10", "HeB Pi7 KaA He7", "He7 HeB"},
      {kOopFarbe, kFarbeHerz, "Pi10", "HeB Pi7 KaA He7", "Pi7"},
      {kOopFarbe, kFarbeHerz, "Kr10", "HeB Pi7 KaA He7", "KaA Pi7 He7 HeB"},
      {kOopGrand, 4, "He10", "HeB He7 Pi7", "He7"},
      {kOopGrand, 4, "KaB", "HeB He7 Pi7", "HeB"},
      {kOopRamsch, 4, "Pi8", "PiB Pi7 He7", "Pi7"},
      {kOopNull, 4, "He10", "HeB He7 Pi7", "He7 HeB"},
      {kOopNull | kOopNullOuvert, 4, "KrB", "HeB He7 Pi7", "He7 HeB Pi7"},
  };
  for (const LegalCase& c : cases) {
    Start(c.word, c.suit, 0, "Kr7", c.hand, "Ka9");
    // The led card is put on the table directly and does not come from seat 0's hand.
    o->aktStich[0] = C(c.led);
    std::string legal;
    // The hand is read in its sorted order, so He7 comes before HeB although the row names HeB
    // first.
    for (int i = 0; i < 12; ++i) {
      int16_t card = o->place[1].hand[i];
      if (card && o->CanHePlayThisCard(1, card)) legal += (legal.empty() ? "" : " ") + CardName(card);
    }
    EXPECT_EQ(legal, c.legal) << c.led << " in " << std::hex << c.word;
    EXPECT_FALSE(o->CanHePlayThisCard(1, C("Kr7")));  // not in the hand
  }
}

struct WinnerCase {
  uint32_t word;
  int32_t suit;
  int16_t leader;
  // Ordered by seat and not by play. In the third row seat 2 leads Kr7, seat 0 adds KrA and seat 1
  // wins with KaB.
  const char* bySeat[3];
  int16_t winner;
};

TEST_F(Table, WhoIsNewPlayerForThreeSeats) {
  const WinnerCase cases[] = {
      {kOopFarbe, kFarbeHerz, 0, {"PiA", "Pi10", "He7"}, 2},
      {kOopFarbe, kFarbeHerz, 1, {"KrB", "HeA", "KaB"}, 0},
      {kOopFarbe, kFarbeKreuz, 2, {"KrA", "KaB", "Kr7"}, 1},
      {kOopFarbe, kFarbeKreuz, 0, {"Pi9", "PiA", "He10"}, 1},
      {kOopGrand, 4, 2, {"He10", "HeB", "HeA"}, 1},
      {kOopGrand, 4, 0, {"Ka10", "KaA", "Kr7"}, 1},
      {kOopRamsch, 4, 0, {"Pi7", "KaB", "PiA"}, 1},
      {kOopNull, 4, 0, {"Ka10", "KaB", "Ka9"}, 1},
      {kOopNull | kOopNullHand, 4, 1, {"Kr7", "HeB", "HeA"}, 2},
      {kOopNull | kOopNullOuvert, 4, 2, {"Pi7", "PiA", "Pi8"}, 1},
  };
  for (const WinnerCase& c : cases) {
    Game(c.word, c.suit);
    o->ausspieler = c.leader;
    for (int s = 0; s < 3; ++s) o->aktStich[s] = C(c.bySeat[s]);
    // The argument is the last seat to be counted. The seat before the leader plays last, so this
    // asks for the whole trick; asking up to the leader himself must name him.
    EXPECT_EQ(o->WhoIsNewPlayer(o->GetPred4Player(c.leader)), c.winner)
        << std::hex << c.word << " led by " << c.leader;
    EXPECT_EQ(o->WhoIsNewPlayer(c.leader), c.leader);
  }
  // Up to a given seat only: in Null a 9 does not beat a led 10.
  Game(kOopNull);
  o->ausspieler = 0;
  o->aktStich[0] = C("Ka10");
  o->aktStich[1] = C("Ka9");
  o->aktStich[2] = C("KaB");
  EXPECT_EQ(o->WhoIsNewPlayer(1), 0);
  // With seat 2 counted as well, KaB takes the trick, since in Null the Bube stands above the 10.
  EXPECT_EQ(o->WhoIsNewPlayer(2), 2);
}

TEST_F(Table, StrengthClassOfTrumps) {
  Game(kOopFarbe, kFarbeKaro);
  EXPECT_EQ(o->GetTheStrongOfThis(C("KaB")), 2);
  EXPECT_EQ(o->GetTheStrongOfThis(C("PiB")), 3);
  EXPECT_EQ(o->GetTheStrongOfThis(C("KaA")), 1);
  Game(kOopGrand);
  // The class depends on the game: KaB is 2 in a suit game, where the trump suit lies below it,
  // but 1 as the lowest trump of Grand.
  EXPECT_EQ(o->GetTheStrongOfThis(C("KaB")), 1);
  EXPECT_EQ(o->GetTheStrongOfThis(C("HeB")), 2);
  EXPECT_EQ(o->GetTheStrongOfThis(C("KrB")), 3);
}

TEST_F(Table, AugenStillNeededToWin) {
  struct Row {
    uint32_t word;
    int16_t seat;      // declarer is seat 0
    int16_t declAugen, defAugen, skat;
    int16_t expected;
  };
  // The skat counts for the declarer only. Against Schwarz the defenders need just one trick, so 1
  // is left with 0 Augen and with 50. In the last row 61 - 74 would be -13 and is held at 0.
  const Row rows[] = {
      {kOopFarbe, 0, 40, 0, 10, 11},               // 61 - 50
      {kOopFarbe, 1, 0, 45, 10, 15},               // 60 - 45
      {kOopGrand | kOopSchneider, 0, 60, 0, 0, 30},  // 90 (Schneider at 90)
      {kOopGrand | kOopSchneider, 2, 0, 20, 0, 11},  // 31 - 20
      {kOopFarbe | kOopSchwarz, 1, 0, 0, 0, 1},
      {kOopFarbe | kOopSchwarz, 1, 0, 50, 0, 1},
      {kOopFarbe, 0, 70, 0, 4, 0},                  // never negative
  };
  for (const Row& r : rows) {
    Start(r.word, kFarbeKreuz, 0, "Kr7", "Kr8", "Kr9");
    o->augenAnzahl[0] = r.declAugen;
    // The defenders' Augen all lie with seat 1. Seat 2 in the fourth row still gets 31 - 20 = 11,
    // so both defenders are counted together.
    o->augenAnzahl[1] = r.defAugen;
    o->skatAugen = r.skat;
    o->InitTempVariablen(r.seat);
    EXPECT_EQ(o->GetAugenToWinGame(r.seat), r.expected) << std::hex << r.word << " seat " << r.seat;
  }
}

TEST_F(Table, RestCardsByOtherIsZeroWhenBothOthersAreVoid) {
  Start(kOopGrand, 4, 0, "PiA Pi10", "Ka7 Ka8", "Ka9 Ka10");
  o->aktPerson = 0;
  o->fehlInfo[1].fehlWkt[kFarbePik] = 100;
  o->fehlInfo[2].fehlWkt[kFarbePik] = 100;
  EXPECT_EQ(o->GetRestCardsByOther(kFarbePik), 0);
  // 100 means surely void; 99 leaves a chance. The hands are the same as before and neither
  // opponent holds Pik, so the answer follows the estimate and not the real cards.
  o->fehlInfo[2].fehlWkt[kFarbePik] = 99;
  EXPECT_GT(o->GetRestCardsByOther(kFarbePik), 0);
}

TEST_F(Table, HoldersOfASuitAreCountedAmongTheThreeSeatsOnly) {
  // Kreuz game, declarer seat 1; every seat holds Pik and the estimates say
  // so. The unused fourth record reads "holds" (void probability 0) but is
  // no seat of the game. The deciding seat leads, or no trick has begun.
  Start(kOopFarbe, kFarbeKreuz, 1, "PiA Pi10 He7", "Pi7 Ka7 Ka8", "Pi8 Ka9 Ka10");
  for (int16_t leader : {int16_t(-1), int16_t(0), int16_t(1), int16_t(2)}) {
    int16_t d = leader < 0 ? int16_t(0) : leader;
    o->ausspieler = leader;
    o->aktPerson = d;
    o->InitTempVariablen(d);
    // Set anew for each leader, because the pass before left one seat at 100. Record 3 is set as
    // well: counting it would give 4 instead of 3.
    for (int s = 0; s < 4; ++s) o->fehlInfo[s].fehlWkt[kFarbePik] = 0;
    // -2 and false are no right answers here, so the call must write both results.
    int16_t n = -2;
    bool any = false;
    EXPECT_TRUE(o->HowManyPersonHaveFarbe(&n, &any, kFarbePik)) << leader;
    EXPECT_EQ(n, 3) << leader;
    EXPECT_TRUE(any) << leader;
    // The next seat void: two holders.
    o->fehlInfo[(d + 1) % 3].fehlWkt[kFarbePik] = 100;
    o->HowManyPersonHaveFarbe(&n, &any, kFarbePik);
    // The deciding seat itself and the one other seat that is not void.
    EXPECT_EQ(n, 2) << leader;
  }
  // A defender whose one opponent (the declarer) is void: not every
  // opponent holds the suit.
  o->ausspieler = 0;
  o->aktPerson = 0;
  o->InitTempVariablen(0);
  o->fehlInfo[1].fehlWkt[kFarbePik] = 100;
  o->fehlInfo[2].fehlWkt[kFarbePik] = 0;
  int16_t n = -2;
  // Starts as true this time, so the false expected below must come from the call.
  bool any = true;
  EXPECT_FALSE(o->HowManyPersonHaveFarbe(&n, &any, kFarbePik));
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(any);
}

TEST_F(Table, ProfiCountsAllFourBubenAsSureTricksInGrandAndRamsch) {
  for (uint32_t w : {uint32_t(kOopGrand), uint32_t(kOopRamsch)}) {
    // One strength below the limit of 16 and one exactly on it.
    for (int16_t staerke : {int16_t(7), int16_t(16)}) {
      Start(w, 4, 0, "KrB PiB HeB KaB Ka7 Ka8 He7 He8 Pi7 Pi8", "KaA Ka10", "HeA He10");
      o->place[0].staerke = staerke;
      o->aktPerson = 0;
      int16_t sure = -1, expected = 0, held = 0, longest = 0;
      o->GetErwSticheTruempfe(0, &sure, &expected, &held, &longest);
      if (staerke >= 16) {
        EXPECT_EQ(sure, 4) << w;
      } else {
        SkatOOPPlayBasisProc* base = o;
        int16_t coreSure = -1;
        // The qualified name runs the core's own version on the same object, past the override.
        // Below 16 the Skat answer must equal it.
        base->DoppelPlayBasisProc::GetErwSticheTruempfe(0, &coreSure, &expected, &held, &longest);
        EXPECT_EQ(sure, coreSure) << w;
      }
    }
  }
}

TEST_F(Table, ADefenderRatesASuitTheDeclarerCannotFollowAsAllTricks) {
  Start(kOopFarbe, kFarbeKreuz, 0, "KrB Kr7 Kr8 KrA Kr10 KrK KrD HeA KaA Ka10",
        "Pi7 Pi8 Pi9 Ka7 Ka8 Ka9 He9 He10 HeD HeK", "PiA Pi10 PiK PiD PiB HeB KaB KaK KaD He8",
        "He7", "Kr9");
  o->aktPerson = 1;
  o->fehlInfo[0].fehlWkt[kFarbePik] = 100;
  o->CalcAllFarbStaerke(&o->place[1], o->trumpfInfo, 1);
  // Seat 1 holds only Pi7, Pi8 and Pi9, yet with the declarer surely void each of the three counts
  // as a trick, although the higher Pik cards lie with the partner.
  EXPECT_EQ(o->place[1].farbStaerke[kFarbePik].stiche, 3);
  EXPECT_EQ(o->place[1].farbStaerke[kFarbePik].sticheVorhand, 3);
  // Without the void, or while nobody decides, the core rating stands.
  DopFarbStaerke core{};
  o->fehlInfo[0].fehlWkt[kFarbePik] = 99;
  o->CalcAllFarbStaerke(&o->place[1], o->trumpfInfo, 1);
  // Copied, because the next call writes the ratings of this place again.
  core = o->place[1].farbStaerke[kFarbePik];
  EXPECT_LT(core.stiche, 3);
  o->fehlInfo[0].fehlWkt[kFarbePik] = 100;
  // The void is back at 100, but with -1 nobody decides, so the rating must equal the one made at
  // 99.
  o->aktPerson = -1;
  o->CalcAllFarbStaerke(&o->place[1], o->trumpfInfo, 1);
  EXPECT_EQ(o->place[1].farbStaerke[kFarbePik].stiche, core.stiche);
}

}  // namespace
}  // namespace skatoop_test
