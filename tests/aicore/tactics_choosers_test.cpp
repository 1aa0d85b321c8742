// Lead, trump, follow, discard and last-trick choosers in hand-made
// positions: the card chosen and the reason logged.

#include <string>

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

// Each test deals a hand-made position into the fixture's player `o`, sets who decides and which
// parties that seat knows, calls one chooser and checks its bool result. A chooser that answers
// true has played a card and logged it with a reason number, which is read back as a text such as
// "PiA/10"; a refusal has to leave the log without a new entry. Trick number, rule switches and
// played-card masks are written straight into `o` where a position depends on them, so they must
// be set before the call. A played card changes the hand, which is why many tests deal again
// before the next call.
int16_t C(const char* t) { return static_cast<int16_t>(CardCode(t)); }

// Adds two helpers to the fixture: one reads the result of a choice from the log, the other sets
// the party knowledge a choice starts from.
class ChooserTable : public Table {
 protected:
  // The card and reason of the seat's latest log entry.
  std::string Last(int seat) {
    const DopReasonLog* log = o->logHandle[seat];
    // A missing log and an empty one both read as "none", so a test can check that a refusal
    // logged nothing.
    if (!log || log->count == 0) return "none";
    const uint8_t* e = log->entries[log->count - 1];
    // The card code sits in bits 1 to 6 of the first byte, so the shift and mask drop bits 0 and
    // 7. The second byte is the reason.
    return CardName((e[0] >> 1) & 0x3F) + "/" + std::to_string(e[1]);
  }
  // Makes `seat` the deciding one and replaces all its party knowledge. Slots not filled stay -1,
  // meaning nobody known, so two empty lists give a seat that knows no party. The lists may hold
  // at most two partners and three opponents, the slots cleared here.
  void Parties(int seat, std::initializer_list<int> partners, std::initializer_list<int> opponents) {
    o->aktPerson = static_cast<int16_t>(seat);
    for (int i = 0; i < 2; ++i) o->meinPartner[i] = -1;
    for (int i = 0; i < 3; ++i) o->meineGegner[i] = -1;
    int k = 0;
    for (int p : partners) o->meinPartner[k++] = static_cast<int16_t>(p);
    k = 0;
    for (int p : opponents) o->meineGegner[k++] = static_cast<int16_t>(p);
    // k was restarted after the partners, so this counts opponents only.
    o->gegnerAnzahl = static_cast<int16_t>(k);
  }
};

// ---------------------------------------------------------------------------
// Lead tactics

TEST_F(ChooserTable, SimpleLeadChoosers) {
  struct Case {
    const char* hand;
    // A plain function pointer, so the lambdas in the table cannot capture; each gets the player
    // as its argument instead of using the fixture's.
    bool (*choose)(DopMitPlay8Trumps*);
    const char* expected;  // card/reason, or "none"
  };
  // Near misses sit beside the hits: a HeA with a HeK beside it is not lonely, and the low card to
  // a king is He9 because Pik has no king here. Suit 4 stands for the trumps, so a hand of Pi9 and
  // PiK has nothing to offer for it.
  const Case cases[] = {
      {"He9 PiA KrK KrA", [](DopMitPlay8Trumps* o) { return o->PlayLonelyAs(0); }, "PiA/10"},
      {"He9 HeA KrK", [](DopMitPlay8Trumps* o) { return o->PlayLonelyAs(0); }, "none"},
      {"KaA Ka10 KaK KrD", [](DopMitPlay8Trumps* o) { return o->PlayLittlestTrumpsCardOhne10As(0); }, "KaK/9"},
      {"HeK He9 PiD Pi9 KrD", [](DopMitPlay8Trumps* o) { return o->PlayLittleCardToKing(0); }, "He9/13"},
      {"HeA Pi10 KrD", [](DopMitPlay8Trumps* o) { return o->PlayLittleCard(0); }, "Pi10/14"},
      {"HeA KrD", [](DopMitPlay8Trumps* o) { return o->PlayLittleCard(0); }, "HeA/14"},
      {"HeA PiA KrD", [](DopMitPlay8Trumps* o) { return o->PlaySingleAs(0, 0); }, "PiA/10"},
      {"HeA Pi9 KrD", [](DopMitPlay8Trumps* o) { return o->PlaySingleAs(0, 1); }, "none"},
      {"HeA Pi9 KrD", [](DopMitPlay8Trumps* o) { return o->PlaySingleAs(0, 0); }, "HeA/10"},
      {"Pi9 KrD KrD", [](DopMitPlay8Trumps* o) { return o->PlayThisCard(0, C("KrD")); }, "KrD/35"},
      {"Pi9 KrD", [](DopMitPlay8Trumps* o) { return o->PlayThisCard(0, C("He10")); }, "none"},
      {"Pi9 PiK PiA KrD", [](DopMitPlay8Trumps* o) { return o->PlayHighestCard(0, 2); }, "PiA/1"},
      {"Pi9 PiK PiA KrD", [](DopMitPlay8Trumps* o) { return o->PlayZweitHighestCard(0, 2); }, "PiK/2"},
      {"Ka9 KaB PiD KrD", [](DopMitPlay8Trumps* o) { return o->PlayLittlestCard(0, 4); }, "Ka9/3"},
      {"Pi9 PiK", [](DopMitPlay8Trumps* o) { return o->PlayLittlestCard(0, 4); }, "none"},
  };
  for (const Case& c : cases) {
    // Setup is run again for each row so that an entry logged by one row cannot be taken for the
    // result of the next.
    TearDown();
    SetUp();
    Deal({c.hand, "", "", ""});
    Parties(0, {}, {});
    bool played = c.choose(o);
    EXPECT_EQ(played ? Last(0) : std::string("none"), c.expected) << c.hand;
    // The comparison above uses a literal "none" for a refusal; this one checks that the log is
    // really empty.
    if (!played) {
      EXPECT_EQ(Last(0), "none") << c.hand;
    }
  }
}

TEST_F(ChooserTable, SelectionAmongCandidates) {
  Deal({"He9 HeK PiK Pi9 KrA", "", "", ""});
  // Parallel arrays: entry i names a suit and a place in the sorted hand. Sorting puts Pi9 before
  // PiK, so place 2 is Pi9 although PiK was dealt first.
  int16_t suits[3] = {1, 2, 3}, places[3] = {1, 2, 4};  // HeK, Pi9, KrA
  // The second argument is the number of candidates; with 0 the filled arrays are not used.
  EXPECT_FALSE(o->PlayLittleCardInAuswahl(0, 0, suits, places));
  EXPECT_EQ(Last(0), "none");
  EXPECT_TRUE(o->PlayLittleCardInAuswahl(0, 3, suits, places));
  EXPECT_EQ(Last(0), "Pi9/11");
  Deal({"He9 HeK PiK Pi9 KrA", "", "", ""});
  EXPECT_TRUE(o->PlayHighCardInAuswahl(0, 3, suits, places));
  EXPECT_EQ(Last(0), "KrA/12");
}

// Both hands hold the KaA as their lowest trump, and with the switch on it is passed over. The
// reason tells the two outcomes apart: 8 for the KaD, 33 for the HeD.
TEST_F(ChooserTable, FuchsIsNotLedAsTheLowestTrumpUnderTheFuchsRule) {
  PutPref(dop_pref::kFuchsFangen, 1);
  Deal({"KaA KaD HeD KrD", "", "", ""});
  Parties(0, {}, {});
  EXPECT_TRUE(o->PlayLittlestCard(0, 4));
  EXPECT_EQ(Last(0), "KaD/8");  // the Karo Dame comes first
  Deal({"KaA HeD PiD KrD", "", "", ""});
  EXPECT_TRUE(o->PlayLittlestCard(0, 4));
  EXPECT_EQ(Last(0), "HeD/33");  // the first trump other than the Fuchs still beatable
}

TEST_F(ChooserTable, KreuzDameInsteadOfPikDameShowsTheParty) {
  Deal({"He9 PiD KrD", "", "", ""});
  // Both are in-out values: index is a place in the sorted hand, here 1 for the PiD. On success
  // they become the place of the KrD and reason 34; on refusal they must keep what the caller put
  // in.
  int16_t index = 1, reason = 9;
  ASSERT_EQ(o->place[0].hand[1], C("PiD"));
  EXPECT_TRUE(o->PlayKrDStattPikD(0, &index, &reason));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(reason, 34);
  o->stichNr = o->GetEndGameCardCount() - 2;
  index = 1;
  reason = 9;
  EXPECT_FALSE(o->PlayKrDStattPikD(0, &index, &reason)) << "late, the other Pik Dame unaccounted for";
  EXPECT_EQ(index, 1);
  EXPECT_EQ(reason, 9);
}

TEST_F(ChooserTable, KreuzDameLeadShowsThePartyOnlyWhenNothingBeatsIt) {
  Deal({"He9 KrD KaK", "", "", ""});
  Parties(0, {}, {});
  EXPECT_FALSE(o->PlayShowMyPartei(0)) << "the Herz 10s are still out";
  // Each rank's mask has two bits per suit, one for each copy of the card. Herz is suit 1, so its
  // pair starts at bit 2 and 3 << 2 sets both.
  o->playedMask[kRang10] |= 3 << 2;  // both Herz 10s gone
  EXPECT_TRUE(o->PlayShowMyPartei(0));
  EXPECT_EQ(Last(0), "KrD/34");
}

// The last argument forces the play. The unforced call comes first, while the log is still empty
// and the PiA still in hand.
TEST_F(ChooserTable, SureCardIsCashedWhenForcedOrCheap) {
  Deal({"Pi9 PiA KrD", "", "", ""});
  Parties(0, {}, {});
  EXPECT_FALSE(o->PlayTotsichereCard(0, 0)) << "an Ass is not cashed unforced";
  EXPECT_EQ(Last(0), "none");
  EXPECT_TRUE(o->PlayTotsichereCard(0, 1));
  EXPECT_EQ(Last(0), "PiA/16");
}

TEST_F(ChooserTable, PartnerVoidSuitIsLedHigh) {
  Deal({"He9 HeA Pi9 KrD", "", "", ""});
  Parties(0, {2}, {1, 3});
  // One bit per suit marks a seat as void. With seat 2 void in Herz, the higher of the two Herz
  // cards is led, under reason 1, which PlayHighestCard logs too.
  o->fehlInfo[2].fehlBits = 1 << kFarbeHerz;
  EXPECT_TRUE(o->PlayFarbWhichPartnerNotHas(0));
  EXPECT_EQ(Last(0), "HeA/1");
}

// ---------------------------------------------------------------------------
// Trump tactics

TEST_F(ChooserTable, TrumpWithMostPointsNeverZero) {
  // The winner is the card with the most points among those that beat the given one: KaA with 11
  // goes before KrD with 3, and PiD with 3 before KaB with 2. Two Ka9 are worth nothing and do not
  // beat a KaK, so that row ends in a refusal.
  struct Case {
    const char* hand;
    const char* beat;
    const char* expected;
  } cases[] = {
      {"Ka9 KaK KaA KrD", "Ka9", "KaA/20"},
      {"Ka9 KaB PiD", "Ka9", "PiD/20"},
      {"Ka9 KaB", "Ka9", "KaB/20"},
      {"Ka9 Ka9", "KaK", "none"},
      {"Ka9 KaK He10", "KaA", "He10/20"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Deal({"", c.hand, "", ""});
    Put(0, c.beat);
    o->aktPerson = 1;
    bool played = o->PlayTrumpWithMostAugen(1, C(c.beat));
    EXPECT_EQ(played ? Last(1) : std::string("none"), c.expected) << c.hand;
  }
}

TEST_F(ChooserTable, MiddleTrumpsNeedATrumpSuit) {
  Deal({"KaB HeB PiB KrD", "", "", ""});
  Parties(0, {}, {});
  // Value 4 means that no suit is trump, and the chooser refuses; 0 is Karo. The refusal leaves
  // the hand whole, so one deal serves both calls.
  o->trumpfInfo.trumpfFarbe = 4;
  EXPECT_FALSE(o->PlayMiddleTrumps(0, 1, 0));
  o->trumpfInfo.trumpfFarbe = 0;
  EXPECT_TRUE(o->PlayMiddleTrumps(0, 1, 0));
  EXPECT_EQ(Last(0), "PiB/27");
}

TEST_F(ChooserTable, AnUnplayableHerz10IsNoHighTrump) {
  PutPref(dop_pref::kZweiteDulle, 1);
  Deal({"Ka9 He10", "", "He10", ""});
  Parties(0, {}, {});
  // Fixes the strength at 3 while the rule is on, so the refusal below comes from the second He10
  // at seat 2, which could beat this one, and not from a low rank.
  ASSERT_EQ(o->GetTheStrongOfThis(C("He10")), 3);
  EXPECT_FALSE(o->PlayHighWertigTrumps(0, 0));
  PutPref(dop_pref::kZweiteDulle, 0);
  EXPECT_TRUE(o->PlayHighWertigTrumps(0, 0));
  EXPECT_EQ(Last(0), "He10/39");
}

// ---------------------------------------------------------------------------
// Follow tactics

TEST_F(ChooserTable, TenFirstThenAssInDoppelkopf) {
  // With both cards in hand the 10 goes under reason 17; without it the Ass goes under 18; with
  // only the Pi9 left of the suit the chooser refuses.
  Deal({"PiA", "Pi9 Pi10 PiA KrD", "", ""});
  Put(0, "PiK");
  o->aktPerson = 1;
  EXPECT_TRUE(o->PlayBedFirst10ThanAs(1, kFarbePik, C("PiK")));
  EXPECT_EQ(Last(1), "Pi10/17");
  Deal({"PiA", "Pi9 PiA KrD", "", ""});
  EXPECT_TRUE(o->PlayBedFirst10ThanAs(1, kFarbePik, C("PiK")));
  EXPECT_EQ(Last(1), "PiA/18");
  Deal({"PiA", "Pi9 KrD", "", ""});
  EXPECT_FALSE(o->PlayBedFirst10ThanAs(1, kFarbePik, C("PiK")));
}

// The same choice in a Skat-like game takes the Ass first.
class SkatLikePlayer : public DopMitPlay8Trumps {
 public:
  // The game type is the only thing overridden, so a different order of Ass and 10 can only come
  // from the chooser asking for it.
  Kartenspiele GetGameTyp() override { return kSpielSkat; }
};

TEST_F(ChooserTable, AssFirstThenTenInSkat) {
  SkatLikePlayer* s = new SkatLikePlayer();
  s->InitToolbox();
  s->SetTypePtr(pref);
  s->InitForNewGame(0);
  s->trumpfInfo = o->trumpfInfo;
  s->stichNr = 1;
  s->ausspieler = 0;
  s->aktPerson = 1;
  // The helpers of the fixture work on `o`, so this second player's hand is prepared by hand:
  // cards first, then their kinds, then the sort over the three cards held.
  SetHand(s->place[1], "Pi9 Pi10 PiA");
  s->CalcAllCardArts(s->place[1]);
  s->DoSortForUser(&s->place[1], 3, s->trumpfInfo);
  s->aktStich[0] = C("PiK");
  EXPECT_TRUE(s->PlayBedFirst10ThanAs(1, kFarbePik, C("PiK")));
  // Last() reads the log of `o`, so card and reason are taken from `s` directly. Reason 18 is the
  // Ass, as in the Doppelkopf test.
  EXPECT_EQ(s->aktStich[1], C("PiA"));
  EXPECT_EQ(s->logHandle[1]->entries[0][1], 18);
  s->Free();
}

TEST_F(ChooserTable, KreuzDameShownWhenNoTrumpIsOut) {
  // Every trump but the seat's own has been played: the ratio counts as above
  // every threshold and the last seat shows its party.
  Deal({"", "", "", "KrD PiD He9"});
  for (int c = 1; c <= 32; ++c) {
    if (!o->IsCardTrumpf(static_cast<DopKarten>(c)) || c == C("KrD") || c == C("PiD")) continue;
    // The eighth card of a suit has c & 7 equal to 0 and would look lower than any rank, so 0 is
    // let through: code 8 lands in slot 0 and must be marked as well.
    if ((c & 7) != 0 && (c & 7) < o->GetLittlestFaCard()) continue;  // no sevens and eights
    o->playedMask[c & 7] |= static_cast<int16_t>(3 << (2 * DopCardFarbe(static_cast<int16_t>(c))));
  }
  // Only one copy of each Dame is marked, since the seat holds the other: Kreuz is suit 3, so bit
  // 6, and Pik is suit 2, so bit 4.
  o->playedMask[C("KrD") & 7] |= static_cast<int16_t>(1 << 6);
  o->playedMask[C("PiD") & 7] |= static_cast<int16_t>(1 << 4);
  Parties(3, {}, {});
  ASSERT_EQ(o->GetRestCardsByOther(4), 0);
  Put(0, "Ka9");
  EXPECT_TRUE(o->PlayTBedShowMyPartei(3, C("Ka9")));
  EXPECT_EQ(Last(3), "KrD/34");
  Deal({"", "", "", "KrD PiD Ka9 He9"});
  // The masks still say that all other trumps are gone. Cleared, they leave 26 - 3 = 23 trumps in
  // other hands, as the He9 is not one.
  o->playedMask[0] = o->playedMask[1] = o->playedMask[2] = o->playedMask[3] = 0;
  for (int i = 4; i < 8; ++i) o->playedMask[i] = 0;
  EXPECT_FALSE(o->PlayTBedShowMyPartei(3, C("Ka9"))) << "three of 26 trumps: nothing to show yet";
}

// The last argument picks between the two high Karo cards: 1 gives the KaA, 0 the Ka10. Both log
// reason 29, so only the card tells them apart.
TEST_F(ChooserTable, HighFarbeFirstGivesTheFuchsOrTheTen) {
  Deal({"", "Ka9 Ka10 KaA KrD", "", ""});
  Parties(1, {}, {});
  Put(0, "KaK");
  EXPECT_TRUE(o->PlayTBedHighFarbeFirstThenLittle(1, 1));
  EXPECT_EQ(Last(1), "KaA/29");
  Deal({"", "Ka9 Ka10 KaA KrD", "", ""});
  EXPECT_TRUE(o->PlayTBedHighFarbeFirstThenLittle(1, 0));
  EXPECT_EQ(Last(1), "Ka10/29");
}

TEST_F(ChooserTable, TakingOverKeepsTheSauAssAsTheLastResort) {
  PutPref(dop_pref::kSau, 1);
  Deal({"", "", "", "KaA KaA PiD"});
  Parties(3, {}, {});
  Put(0, "Ka9");
  Put(1, "KaK");
  Put(2, "Ka10");
  // Guards the setup: without a possible Sau there would be no reason to hold back the KaA, which
  // also beats the Ka10.
  ASSERT_TRUE(o->CanISaySau(3));
  EXPECT_TRUE(o->PlayTBedUebernehmen(3, C("Ka10"), 0));
  EXPECT_EQ(Last(3), "PiD/30");
  Deal({"", "", "", "KaA KaA Pi9"});
  Put(2, "KrD");
  EXPECT_FALSE(o->PlayTBedUebernehmen(3, C("KrD"), 0)) << "cannot beat";
}

// ---------------------------------------------------------------------------
// Trumping in and the last tricks

TEST_F(ChooserTable, SauStrokeTakesWithTheHighestTrump) {
  PutPref(dop_pref::kSau, 1);
  Deal({"", "Pi9 KaD", "He9 HeA", "KaA KaA"});
  // Trick 11 of 12 leaves two cards, which fits the two-card hands. Seat 1 has no Herz to follow
  // the HeA, and its KaD beats the KaA of the Sau seat.
  o->stichNr = 11;
  o->ausspieler = 2;
  o->sauPerson = 3;
  Parties(1, {}, {});
  Put(2, "HeA");
  Put(3, "KaA");
  EXPECT_TRUE(o->PlayAbwDurchTrumpf(1, C("KaA")));
  EXPECT_EQ(Last(1), "KaD/1");
}

TEST_F(ChooserTable, LastThreeTricksChooserWaitsForThem) {
  Deal({"KaD KrD", "", "", ""});
  Parties(0, {}, {});
  o->stichNr = 9;  // 9 + 12 - 12 = 9: not yet the third-last trick
  EXPECT_FALSE(o->PlayBestTrumpfInLast3St(0));
  o->stichNr = 12;
  EXPECT_TRUE(o->PlayBestTrumpfInLast3St(0));
  // Of the two trumps the lower one is played, with the same reason 8 that PlayLittlestCard logs
  // for a KaD.
  EXPECT_EQ(Last(0), "KaD/8");
}

// ---------------------------------------------------------------------------
// Discard tactics

TEST_F(ChooserTable, NoGoAroundNeverThrowsFromAssesAndTens) {
  Deal({"", "HeA He10 PiA KrD", "", ""});
  o->aktPerson = 1;
  EXPECT_FALSE(o->PlayAbwCardWithNoGoAround(1));
  // The smallest value over the plain suits decides. PiK alone would pass, as the next hand shows,
  // but the Herz value holds the whole choice back.
  Deal({"", "He9 HeK PiK KrD", "", ""});
  // Herz: 4 of 6 out / 2 held = 0.33 is the smallest value, too small.
  EXPECT_FALSE(o->PlayAbwCardWithNoGoAround(1));
  Deal({"", "PiK KrD", "", ""});
  // Pik: 7 of 8 out / 1 held = 0.875.
  EXPECT_TRUE(o->PlayAbwCardWithNoGoAround(1));
  EXPECT_EQ(Last(1), "PiK/22");
}

TEST_F(ChooserTable, AnAssIsDiscardedOnlyWhenTheSeatHasPlayedOne) {
  Deal({"", "", "", "HeA KrD"});
  Parties(3, {}, {0});
  o->fehlInfo[0].fehlWkt[kFarbeHerz] = 90;  // the opponent is likely void in Herz
  Put(0, "Pi9");
  Put(1, "PiK");
  Put(2, "PiA");
  EXPECT_FALSE(o->PlayAbwThisCardvalue(3, kRangAss, 0));
  EXPECT_EQ(Last(3), "none");
  // Trick 1 is stored at index 0, with the card under the seat that played it. Moving to trick 2
  // makes it an earlier trick; the seat still holds its own HeA, as each card exists twice.
  o->stiche[0].karte[3] = C("HeA");  // the other Herz Ass, in an earlier trick
  o->stichNr = 2;
  EXPECT_TRUE(o->PlayAbwThisCardvalue(3, kRangAss, 0));
  EXPECT_EQ(Last(3), "HeA/25");
}

// The lowest value wins: the lone Kr10 comes to about 0.029, the Pi10 with a PiK beside it to
// 0.75. The KaD is a trump and does not compete.
TEST_F(ChooserTable, LoneTenGoesBeforeTheTopOfALongSuit) {
  Deal({"", "Kr10 PiK Pi10 KaD", "", ""});
  Parties(1, {}, {});
  o->aktPerson = 1;
  EXPECT_TRUE(o->PlayAbw10orAs(1));
  EXPECT_EQ(Last(1), "Kr10/26");  // 0.875 / 100 + 0.02 against 6 / 8 for Pik
}

}  // namespace
