// The analysis of a running deal: parties, announcement rules and timing,
// conventions, game choice, trick queries and the hand estimates.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

// Narrows a card written as text to the int16_t in which the card queries take and return codes.
int16_t C(const char* text) { return static_cast<int16_t>(CardCode(text)); }

// ---------------------------------------------------------------------------
// Party beliefs and certain knowledge

TEST_F(Table, PartnerBeliefsStayInsideTheirBounds) {
  // Row r of partnerWkt is what seat r believes of each seat; positive values speak for a partner,
  // negative ones for an opponent.
  int16_t* row = o->place[0].partnerWkt;
  struct {
    int16_t start;
    int16_t delta;
    int16_t end;
  } adds[] = {{90, 10, 95}, {-93, -10, -95}, {100, -50, 100}, {-100, 50, -100}, {10, -5, 5}};
  // An added step stops at 95 on either side, so 90 + 10 ends at 95 and not at 100. The value 100
  // stands for certainty: neither 100 - 50 nor -100 + 50 moves it.
  for (const auto& a : adds) {
    row[2] = a.start;
    o->AddWktForPartner(0, 2, a.delta);
    EXPECT_EQ(row[2], a.end) << a.start << " " << a.delta;
  }
  // A new value replaces a weaker belief of the same sign (20 becomes 40). If the old belief is
  // already the stronger one, it counts as confirmed and grows by ten: 55 with 40 gives 65, and
  // -50 with -40 gives -60.
  struct {
    int16_t start;
    int16_t value;
    int16_t end;
  } sets[] = {{55, 40, 65}, {20, 40, 40}, {-20, -40, -40}, {-50, -40, -60}, {30, 100, 100}};
  for (const auto& s : sets) {
    // The whole row is cleared because setting one seat can rewrite its neighbours, which would
    // then carry over into the next case.
    row[1] = row[2] = row[3] = 0;
    row[2] = s.start;
    o->SetNewWktForPartner(0, 2, s.value);
    EXPECT_EQ(row[2], s.end) << s.start << " " << s.value;
  }
}

TEST_F(Table, ACertainPartnerMakesTheOthersCertainOpponents) {
  int16_t* row = o->place[0].partnerWkt;
  row[1] = 80;
  row[2] = 40;
  row[3] = -20;
  // The value 100 overrides what the row held for the others: the 80 of seat 1 falls to -100
  // although it was higher than the 40 of seat 2. The seat's own entry becomes 100 too.
  o->SetNewWktForPartner(0, 2, 100);
  EXPECT_EQ(row[0], 100);
  EXPECT_EQ(row[2], 100);
  EXPECT_EQ(row[1], -100);
  EXPECT_EQ(row[3], -100);
  // Two certain opponents make the remaining seat the partner.
  int16_t* row1 = o->place[1].partnerWkt;
  row1[0] = -100;
  row1[2] = 30;
  row1[3] = -40;
  // Seat 0 is already at -100, so this second certain opponent leaves only seat 3. Its old belief
  // of -40 does not count against that and turns into 100.
  o->SetNewWktForPartner(1, 2, -100);
  EXPECT_EQ(row1[3], 100);
}

TEST_F(Table, KnownPartiesFillFromTheSecondSeat) {
  o->place[0].istRe = o->place[2].istRe = 1;
  // One Re seat does not settle the parties, so the call answers false and leaves the Kontra list
  // empty.
  EXPECT_FALSE(o->SetPartnerZuord(2, true));
  EXPECT_EQ(o->kontraPerson[0], -1);
  // The second Re seat completes the picture. The Re list keeps the order of the calls (2, then
  // 0), while the Kontra list is filled with the remaining seats in seat order (1, then 3).
  EXPECT_TRUE(o->SetPartnerZuord(0, true));
  EXPECT_EQ(o->rePerson[0], 2);
  EXPECT_EQ(o->rePerson[1], 0);
  EXPECT_EQ(o->kontraPerson[0], 1);
  EXPECT_EQ(o->kontraPerson[1], 3);
  // Every seat learns whether the new seat is its partner.
  EXPECT_EQ(o->place[2].partnerWkt[0], 100);
  EXPECT_EQ(o->place[1].partnerWkt[0], -100);
  EXPECT_EQ(o->place[1].partnerWkt[3], 100);
  EXPECT_TRUE(o->IsAllParteienKlar());
}

TEST_F(Table, AKontraListFromACompleteReListHoldsNoReSeat) {
  o->place[1].istRe = o->place[3].istRe = 1;
  o->rePerson[0] = 1;
  o->kontraPerson[0] = 0;
  // Seat 1 (Re) believes in seat 3, and a little in seat 2 as well.
  o->aktPerson = 1;
  o->place[1].staerke = 9;
  // Both beliefs are high, but only one place beside seat 1 is free in the Re list. Seat 3 takes
  // it with 90 against 80, and seat 2 must then turn up on the Kontra side in spite of its 80.
  o->place[1].partnerWkt[2] = 80;
  o->place[1].partnerWkt[3] = 90;
  int16_t re[3], kontra[3];
  o->GetPartei(true, re);
  EXPECT_EQ(re[0], 1);
  EXPECT_EQ(re[1], 3);
  o->GetPartei(false, kontra);
  EXPECT_EQ(kontra[0], 0);
  EXPECT_EQ(kontra[1], 2);
  EXPECT_EQ(kontra[2], -1);
  // The counter must be back at 0 after the calls, or later calls would start as if they were
  // nested.
  EXPECT_EQ(o->parteiRekursion, 0);
}

TEST_F(Table, ExpertThresholdsFallWithTheTrickNumber) {
  o->place[0].istRe = 1;
  o->place[0].staerke = 16;  // level 1, expert
  // The belief of 45 lies between the two thresholds tested: it passes 40 in trick 8 and names
  // seat 2, but misses 58 in trick 1, where the second place stays -1.
  o->place[0].partnerWkt[2] = 45;
  o->aktPerson = 0;
  int16_t list[3];
  o->stichNr = 8;  // threshold 60 - 20 = 40
  o->GetPartei(true, list);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], 2);
  o->stichNr = 1;  // threshold 58
  o->GetPartei(true, list);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], -1);
}

TEST_F(Table, TheStrongestStyleSeesTheTruePartiesLate) {
  o->place[0].istRe = o->place[2].istRe = 1;
  o->place[1].staerke = 26;
  o->place[1].partnerWkt[2] = 90;  // a wrong belief
  o->aktPerson = 1;
  // A fixed seed makes the draws below the same in every run.
  SetRandomSeed(1);
  o->stichNr = 6;
  o->InitTempVariablen(1);
  EXPECT_EQ(o->aktPerson, 1);
  EXPECT_NE(o->meinPartner[0], 3);
  for (int trick = 9; trick <= 12; ++trick) {
    o->stichNr = static_cast<int16_t>(trick);
    o->InitTempVariablen(1);
    EXPECT_EQ(o->meinPartner[0], 3) << trick;
    EXPECT_EQ(o->reListe[0], 0);
    EXPECT_EQ(o->reListe[1], 2);
  }
  // In a solo the true parties are not filled in this way: seat 2 is still marked as Re, yet it
  // must not appear behind the soloist.
  o->solistPerson = 0;
  o->rePerson[0] = 0;
  o->InitTempVariablen(1);
  EXPECT_NE(o->reListe[1], 2);
  // Trick 7 to 8 depends on the drawn number, never before.
  int seen = 0;
  // The solo has to be taken back first, otherwise the draws would be tested under the solo rule.
  o->solistPerson = -1;
  o->rePerson[0] = -1;
  // Thirty draws in trick 7 must give both outcomes at least once, so the test holds for neither
  // "always knows" nor "never knows".
  for (int i = 0; i < 30; ++i) {
    o->stichNr = 7;
    o->InitTempVariablen(1);
    if (o->meinPartner[0] == 3) ++seen;
  }
  EXPECT_GT(seen, 0);
  EXPECT_LT(seen, 30);
}

// ---------------------------------------------------------------------------
// Announcement rules

class Announcements : public Table {
 protected:
  // Gives the seat the first n of twelve different cards and fills the rest with 0, the empty
  // place. The deadlines go by the number of cards held, so n sets how late it is for that seat.
  void Cards(int seat, int n) {
    static const char* kMany = "KrD Kr9 KrK Kr10 KrA PiK Pi9 Pi10 PiA HeK He9 HeA";
    std::vector<DopKarten> all = ParseCards(kMany);
    for (int i = 0; i < 12; ++i) o->place[seat].hand[i] = i < n ? all[i] : 0;
  }
  // Only asks whether the announcement is allowed and enters nothing; the last-chance answer is
  // dropped.
  bool Can(int seat, int16_t kind) {
    bool last = false;
    return o->CanItePlayerThisSay(static_cast<int16_t>(seat), kind, &last);
  }
};

TEST_F(Announcements, DeadlinesByHandCount) {
  o->place[0].istRe = 1;
  struct {
    int16_t kind;
    int lowest;
  } cases[] = {{kAnsageRe, 11}, {kAnsageKeine90, 10}, {kAnsageKeine60, 9},
               {kAnsageKeine30, 8}, {kAnsageSchwarz, 7}};
  // Both sides of each limit are tried. Every level may be said one card later than the one before
  // it: Re needs 11 cards, keine 90 needs 10, and so on down to 7 for Schwarz.
  for (const auto& c : cases) {
    Cards(0, c.lowest);
    EXPECT_TRUE(Can(0, c.kind)) << c.kind;
    Cards(0, c.lowest - 1);
    EXPECT_FALSE(Can(0, c.kind)) << c.kind;
  }
  Cards(0, 12);
  EXPECT_TRUE(Can(0, kAnsageRe));
  // Time is no obstacle with twelve cards, as the Re before shows; the kind itself is what is
  // refused here.
  EXPECT_FALSE(Can(0, 6));
}

TEST_F(Announcements, LateKontraAnswersTheOtherParty) {
  o->place[0].istRe = 1;
  Cards(0, 12);
  o->aktPerson = 0;
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageRe));
  struct {
    int cards;
    bool ok;
  } onlyRe[] = {{10, true}, {9, false}, {5, false}};
  // After a bare Re the other party can still answer with ten cards, one fewer than the Re itself
  // needs, but no longer with nine.
  for (const auto& c : onlyRe) {
    Cards(1, c.cards);
    EXPECT_EQ(Can(1, kAnsageKontra), c.ok) << c.cards;
  }
  // A further announcement extends the time for the answer: nine cards were too few after the Re
  // alone and are enough after keine 90. Five remain too few.
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageKeine90));
  Cards(1, 9);
  EXPECT_TRUE(Can(1, kAnsageKontra));
  Cards(1, 5);
  EXPECT_FALSE(Can(1, kAnsageKontra));
}

TEST_F(Announcements, WhatAPartyMaySayNext) {
  o->place[0].istRe = o->place[2].istRe = 1;
  // A level needs the Re of the party first. After it, levels may be skipped, so keine 60 is
  // allowed without keine 90.
  EXPECT_FALSE(o->CanSayThisType(true, kAnsageKeine60));
  EXPECT_TRUE(o->CanSayThisType(true, kAnsageRe));
  Cards(0, 12);
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageRe));
  EXPECT_TRUE(o->CanSayThisType(true, kAnsageKeine60));
  // The rule holds for the party and not for the seat: seat 2 has said nothing yet, but its
  // partner has.
  EXPECT_FALSE(o->SetItePlayerThisSay(2, kAnsageRe));  // a second Re
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageKeine60));
  // Once keine 60 is said, neither the same level nor a lower one can follow, only a higher one.
  // The skipped keine 90 is therefore lost.
  EXPECT_FALSE(o->CanSayThisType(true, kAnsageKeine60));
  EXPECT_FALSE(o->CanSayThisType(true, kAnsageKeine90));
  EXPECT_TRUE(o->CanSayThisType(true, kAnsageKeine30));
  EXPECT_EQ(o->GetInfoFromPartei(true), kAnsageKeine60);
  EXPECT_EQ(o->GetInfoFromPartei(false), -1);
  // Starting from 0 shows that the call itself writes -1 for a seat that has announced nothing.
  int16_t kind = 0, code = 0;
  o->GetInfoFromPlayer(0, &kind, &code);
  EXPECT_EQ(kind, kAnsageKeine60);
  EXPECT_EQ(code, 1);
  o->GetInfoFromPlayer(1, &kind, &code);
  EXPECT_EQ(kind, -1);
}

TEST_F(Announcements, EntryRecordsTimingAndTrickState) {
  o->place[1].istRe = 1;
  Cards(1, 12);
  // The clock stands still, so the tick stored with the announcement can be compared exactly with
  // the one read afterwards.
  ScopedFakeClock clock(5000);
  o->ausspieler = 0;
  Put(0, "PiA");
  o->aktPerson = 1;
  ASSERT_TRUE(o->SetItePlayerThisSay(1, kAnsageRe));
  const DopSayPerson& e = o->ansage[0];
  EXPECT_EQ(e.ansageArt, kAnsageRe);
  EXPECT_EQ(e.person, 1);
  EXPECT_EQ(e.vorEigenerKarte, 1);  // 12 cards in trick 1: not yet played
  EXPECT_EQ(e.zeitCode, 1 + 8);     // own window, one card in the trick
  EXPECT_EQ(e.ansageStich, 1);
  EXPECT_EQ(o->wartePerson, 1);
  EXPECT_EQ(o->warteStart, static_cast<int32_t>(TickCount()));
  // Announcing Re makes the party of the seat public, so the seat also enters the Re list.
  EXPECT_EQ(o->rePerson[0], 1);
}

TEST_F(Announcements, TheThirteenthAnnouncementIsNotListed) {
  for (int i = 0; i < 12; ++i) o->ansage[i] = DopSayPerson{kAnsageKontra, 3, 1, 1, 1};
  // Twelve entries fill the list. A further announcement still succeeds and still updates the Re
  // list and the waiting seat; only the entry is left out, so ansageCount must not be read as
  // proof that nothing was said.
  o->ansageCount = 12;
  o->kontraPerson[0] = 3;
  o->place[1].istRe = 1;
  Cards(1, 12);
  ScopedFakeClock clock(7000);
  EXPECT_TRUE(o->SetItePlayerThisSay(1, kAnsageRe));
  EXPECT_EQ(o->ansageCount, 12);
  EXPECT_EQ(o->rePerson[0], 1);
  EXPECT_EQ(o->wartePerson, 1);
}

TEST_F(Announcements, WeddingShiftsTheDeadlines) {
  SetGame(0, dopHochzeit);
  o->solistPerson = 0;
  o->place[0].istRe = o->place[2].istRe = 1;
  o->rePerson[0] = 0;
  // Nine cards would be too late for a Re in the normal game, where the limit is 11.
  Cards(2, 9);
  int16_t kind = -1;
  o->stichNr = 4;
  o->ausspieler = 1;
  EXPECT_FALSE(o->CanISayAnythink(2, &kind));  // still open
  // With the partner found in trick 3 the limit moves by two cards, from 11 to 9. Nine cards are
  // then just in time and eight are too late.
  o->hochzeitKlaerStich = 3;
  EXPECT_TRUE(Can(2, kAnsageRe));
  EXPECT_TRUE(o->CanISayAnythink(2, &kind));
  EXPECT_EQ(kind, kAnsageRe);
  Cards(2, 8);
  EXPECT_FALSE(Can(2, kAnsageRe));
}

// ---------------------------------------------------------------------------
// Announcement timing

TEST_F(Table, ReTimingByLosersAndLevel) {
  // Seat 1 holds a Pik and can follow the lead, so the table below shows the timing by style and
  // losers alone.
  Deal({"KrD PiA", "Pi9", "Pi10", "PiK"});
  o->ausspieler = 0;
  Put(0, "PiA");
  // The limit is 3.5 losers and includes that value. Up to it the styles differ: 1 and 7 get
  // timing 2, 3 and 4 get timing 1. At 3.6 each style tried here gets 0.
  struct {
    int16_t code;
    double losers;
    int16_t timing;
  } cases[] = {{1, 3.5, 2}, {7, 3.5, 2}, {3, 3.5, 1}, {4, 3.5, 1},
               {1, 3.6, 0}, {3, 3.6, 0}, {5, 3.6, 0}};
  for (const auto& c : cases) {
    o->place[1].staerke = c.code;
    o->aktPerson = 1;
    EXPECT_EQ(o->CalcReAnsageZeitpt(1, c.losers, false), c.timing) << c.code << " " << c.losers;
  }
  // A seat that cannot follow and waits: forcing, unless a human reserved.
  Deal({"KrD PiA", "He9 KaB", "Pi10", "PiK"});
  o->place[1].staerke = 7;
  o->aktPerson = 1;
  EXPECT_EQ(o->CalcReAnsageZeitptWithCheck(1, 1.0, false), 9);
  // The reservation takes the forcing timing away, and the same hand falls back to 2, the value
  // style 7 has in the table above.
  o->menschVorbehalt = 1;
  EXPECT_EQ(o->CalcReAnsageZeitptWithCheck(1, 1.0, false), 2);
}

// A player whose announcement decisions are scripted.
struct Scripted : DopMitPlay8Trumps {
  // Counts the calls to both overrides, which lets a test tell a seat that was never asked from
  // one that was asked and declined.
  int asked = 0;
  // A kind of -1 means no announcement; any other value makes the overrides answer true.
  int16_t kind = -1, timing = 0, k90 = 0;
  bool ShouldISayReOrMore(int16_t, int16_t* k) override {
    ++asked;
    *k = kind;
    return kind != -1;
  }
  // Besides the kind, the alternative strategy reports a timing and a pattern, through which a
  // seat can choose a signal instead of a spoken announcement.
  bool ShouldISayKontraOrMore_Altern(int16_t, int16_t* k, int16_t* t, int16_t* p) override {
    ++asked;
    *k = kind;
    *t = timing;
    *p = k90;
    return kind != -1;
  }
};

TEST(AnnouncementDispatch, OpenWeddingAndQuerySignalsAnnounceNothing) {
  ScopedRecordingSink sink;
  ScopedFakeClock clock(1000);
  Scripted* o = new Scripted();
  o->InitToolbox();
  o->InitForNewGame(0);
  o->stichNr = 1;
  o->ausspieler = 0;
  o->aktPerson = 0;
  for (int s = 0; s < 4; ++s) {
    SetHand(o->place[s], "KrD PiA Pi9 HeA He9 KaB KaD HeD PiD KrB Ka9 KaA");
    o->place[s].staerke = 7;
  }
  o->place[0].istRe = 1;
  o->trumpfInfo = DopTrumpfInfo{0, dopHochzeit};
  // The script would say Re at once, so only the open wedding can keep the seat silent. The count
  // of 0 shows that the dispatch stops before it asks the strategy.
  o->kind = kAnsageRe;
  bool wait = false;
  EXPECT_FALSE(o->ShouldISayAnythink(0, &wait));
  EXPECT_EQ(o->asked, 0);
  o->trumpfInfo = DopTrumpfInfo{0, dopNormal};
  EXPECT_TRUE(o->ShouldISayAnythink(0, &wait));
  EXPECT_EQ(o->asked, 1);
  EXPECT_EQ(o->ansageCount, 1);

  // A Kontra seat of the new strategy that chose the silent query waits.
  o->place[1].staerke = 12;
  o->aktPerson = 1;
  o->kind = kAnsageKontra;
  // The strategy answers true with Kontra, but timing 3 turns this into a silent query. The
  // dispatch answers false, asks for a wait and records the timing and the asking seat, while the
  // list keeps its single Re.
  o->timing = 3;
  EXPECT_FALSE(o->ShouldISayAnythink(1, &wait));
  EXPECT_TRUE(wait);
  EXPECT_EQ(o->kontraZeitpunkt, 3);
  EXPECT_EQ(o->abfragePerson, 1);
  EXPECT_EQ(o->ansageCount, 1);
  // The player was made with new and is released through Free, as the fixtures do in TearDown.
  o->Free();
}

// ---------------------------------------------------------------------------
// Conventions

TEST(Conventions, CountersStayBetween0And5) {
  // The counter is changed in place: true adds one up to 5, false takes one off down to 0.
  int16_t c = 5;
  DoppelCalcSpielart::SetPlayWithVarAtom(c, true);
  EXPECT_EQ(c, 5);
  c = 0;
  DoppelCalcSpielart::SetPlayWithVarAtom(c, false);
  EXPECT_EQ(c, 0);
  c = 2;
  DoppelCalcSpielart::SetPlayWithVarAtom(c, true);
  EXPECT_EQ(c, 3);
}

TEST_F(Table, ComputerSeatsPlayTheConventionsOfTheirStrategy) {
  // A convention takes two neighbouring words of two bytes, the flag and then its counter, hence 2
  // * index. This one has its flag at 5 and its counter at 6, the one set below uses 7 and 8.
  PutPref(dop_pref::kConventions + 2 * 5, 1);  // silent Kontra query on
  o->place[1].staerke = 12;
  o->place[2].staerke = 7;
  o->place[3].istComputer = 0;  // the human follows the preferences
  PutPref(dop_pref::kConventions + 2 * 7, 1);
  PutPref(dop_pref::kConventions + 2 * 8, 3);
  // The call in SetUp saw a zeroed block and other seat settings. It is repeated after the changes
  // so that the conventions of the seats follow them.
  o->SetTypePtr(pref);
  EXPECT_TRUE(o->HePlayWithH10Abfrage(1));
  EXPECT_TRUE(o->HePlayWithEinladNo90(1));
  EXPECT_TRUE(o->HePlayWithHzSpielKaAs10(1));
  // Style 7 does not play the Herz 10 query that style 12 plays, but it does play the silent
  // Kontra query.
  EXPECT_FALSE(o->HePlayWithH10Abfrage(2));
  EXPECT_FALSE(o->HePlayWithKrD1Stich(2));
  EXPECT_TRUE(o->HePlayWithStilleKontraAbfr(2));
  EXPECT_EQ(o->place[2].kvOhneWarten, 5);
  EXPECT_TRUE(o->HePlayWithH10Abfrage(3));
  EXPECT_FALSE(o->HePlayWithStilleKontraAbfr(3));  // flag on, counter 0
}

class Waiting : public Table {
 protected:
  void SetUp() override {
    // The base must run first: it clears the preference block and creates the player, so values
    // written earlier would be lost.
    Table::SetUp();
    PutPref(dop_pref::kWaitQuery, 20);  // 2 seconds
    PutPref(dop_pref::kConventions + 2 * 5, 1);
    PutPref(dop_pref::kConventions + 2 * 6, 3);
    o->place[1].istComputer = 0;
    o->SetTypePtr(pref);
    Deal({"KrD PiA", "Pi9 He9 HeA PiK KaK Ka9 PiK He9 HeK HeA Pi10 Pi9", "Pi10", "PiK"});
    o->ausspieler = 0;
    Put(0, "PiA");
  }
  // Stamps the start of the wait under the fake clock and then advances it, so CheckWaitAbfrage
  // measures exactly ms. No seat is marked as waiting, so the pause belongs to seat 1 alone.
  void WaitThenPlay(uint64_t ms) {
    ScopedFakeClock clock(100000);
    o->warteStart = static_cast<int32_t>(TickCount());
    o->wartePerson = -1;
    clock.Advance(ms);
    o->aktPerson = 1;
    o->CheckWaitAbfrage(1);
  }
};

TEST_F(Waiting, APauseBeforeTheCardIsTheSilentKontraQuery) {
  // Two seconds are exactly the set waiting time, and reaching it is enough. The result is timing
  // 3, the same that a computer seat records for its silent query.
  WaitThenPlay(2000);
  EXPECT_EQ(o->abfragePerson, 1);
  EXPECT_EQ(o->kontraZeitpunkt, 3);
}

TEST_F(Waiting, TooLongOrTooLateIsNoSignal) {
  // Six seconds are three times the set time and no longer count as a signal.
  WaitThenPlay(6000);
  EXPECT_EQ(o->abfragePerson, -1);
  // The pause of two seconds that was a signal in trick 1 means nothing in trick 5.
  o->stichNr = 5;
  WaitThenPlay(2000);
  EXPECT_EQ(o->abfragePerson, -1);
  EXPECT_EQ(o->kontraZeitpunkt, 0);
}

// ---------------------------------------------------------------------------
// Game choice

// Rates every suit solo and the Damen solo as it is told.
struct Rated : DopMitPlay8Trumps {
  // The told ratings replace the evaluation of the hand, so these tests cover only what CheckSolis
  // makes of a rating. A value of 0 means that the solo is not playable.
  DopBlattStaerke farb = 0, damen = 0;
  DopBlattStaerke CheckFarbSoli(DoppelPlayerPlace*, DopTrumpfInfo*, unsigned char, int16_t) override {
    return farb;
  }
  DopBlattStaerke CheckSoloForOne(int16_t, int16_t, DoppelPlayerPlace*, DopTrumpfInfo*,
                                  unsigned char, int16_t) override {
    return damen;
  }
};

class GameChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref, 0, sizeof pref);
    int32_t allowed = 0x04 | 0x10;  // suit solos and the Damen solo
    std::memcpy(pref + dop_pref::kSoloLimit, &allowed, 4);
    o = new Rated();
    o->InitToolbox();
    o->SetTypePtr(pref);
    o->InitForNewGame(0);
  }
  void TearDown() override { o->Free(); }
  uint32_t Choose(const char* hand, int16_t code, bool forced = false) {
    DoppelPlayerPlace& p = o->place[0];
    SetHand(p, hand);
    o->CalcAllCardArts(p);
    p.staerke = code;
    // CheckSolis may leave the choice as it finds it, so each run starts from the normal game and
    // not from the result of the previous one.
    p.spielwahl = DopTrumpfInfo{0, dopNormal};
    o->CheckSolis(0, &p, forced ? 1 : 0);
    return p.spielwahl.spielart;
  }
  char pref[dop_pref::kSize];
  Rated* o = nullptr;
  ScopedRecordingSink sink;
};

TEST_F(GameChoice, WeakSolosGoToTheWeddingForCarefulSeats) {
  o->farb = 32;
  const char* bothQueens = "KrD KrD PiA Pi9 HeA He9 KaB KaD HeD PiD KrB Ka9";
  EXPECT_EQ(Choose(bothQueens, 3), dopHochzeit);  // level 3
  EXPECT_EQ(o->place[0].hatGeantwortet, 1);
  EXPECT_EQ(o->place[0].istRe, 1);
  EXPECT_EQ(Choose(bothQueens, 1), dopFarbsolo);  // level 1: Karo solo, index 1
  EXPECT_EQ(o->place[0].spielwahl.trumpfFarbe, 0);
  o->place[0].pflichtsoloOffen = 1;
  EXPECT_EQ(Choose(bothQueens, 3), dopHochzeit);  // no compulsory mark on a wedding
  // The smaller number is the stronger class: 16 goes before the 32 of the suit solo. It is good
  // enough for a level 3 seat to pass over the wedding, and the open compulsory solo adds 0x4000.
  o->damen = 16;
  EXPECT_EQ(Choose(bothQueens, 3), dopDamenSolo | 0x4000);  // a stronger class comes first
}

TEST_F(GameChoice, CompulsorySoloLateInAFixedSeries) {
  o->farb = 32;
  int16_t on = 1;
  std::memcpy(pref + dop_pref::kPflichtsoli, &on, 2);
  o->place[0].pflichtsoloOffen = 1;
  // With a single Kreuz Dame there is no wedding to fall back on, so a rejected solo leaves the
  // normal game.
  const char* oneQueen = "KrD PiA PiA Pi9 HeA He9 KaB KaD HeD PiD KrB Ka9";
  // For level 4 the share of the series already played decides: 15 of 20 is 0.75 and enough, 14 of
  // 20 is 0.7 and too little. A limit of -1 or 0 gives no series to measure, so the solo is not
  // brought forward.
  struct {
    int16_t limit;
    int16_t played;
    uint32_t word;
  } cases[] = {{20, 15, dopFarbsolo | 0x4000}, {20, 14, dopNormal}, {-1, 19, dopNormal},
               {0, 0, dopNormal}};
  for (const auto& c : cases) {
    o->spielLimit = c.limit;
    o->spielNr = c.played;
    EXPECT_EQ(Choose(oneQueen, 4), c.word) << c.limit << " " << c.played;
  }
  o->spielLimit = 20;
  o->spielNr = 10;
  EXPECT_EQ(Choose(oneQueen, 3), dopFarbsolo | 0x4000);  // share 0.5 for level 3
  // Half of the series is too early for level 4, as 14 of 20 was already too few, so it is the
  // forced flag that brings the solo here.
  EXPECT_EQ(Choose(oneQueen, 4, true), dopFarbsolo | 0x4000);  // forced
}

TEST_F(GameChoice, NothingPlayableKeepsTheCallersChoice) {
  EXPECT_EQ(Choose("KrD PiA PiA Pi9 HeA He9 KaB KaD HeD PiD KrB Ka9", 2), dopNormal);
  // The hand is left sorted even though no solo was chosen. The first eleven characters are the
  // first three cards.
  EXPECT_EQ(FormatCards(o->place[0].hand, 12).substr(0, 11), "He9 HeA Pi9");  // trumps last
}

// ---------------------------------------------------------------------------
// Trick and card queries

TEST_F(Table, HighCardOfTheTrickSoFar) {
  o->ausspieler = 0;
  o->aktPerson = 0;
  Put(0, "Pi9");
  // The acting seat is also the leader, so no card counts as played before it, and the Pi9 lying
  // in its own place is ignored.
  EXPECT_EQ(o->GetHighCardInTrick(), 0);
  Put(1, "He9");
  Put(2, "PiA");
  o->aktPerson = 3;
  EXPECT_EQ(o->GetHighCardInTrick(), C("PiA"));
  // Karo is trump in the normal game, so the Ka9 beats the Pik Ass. The query for the card to
  // serve looks only at the suit led and still answers with the Ass.
  Put(1, "Ka9");
  EXPECT_EQ(o->GetHighCardInTrick(), C("Ka9"));
  EXPECT_EQ(o->GetHighCardInTrickToServe(), C("PiA"));
}

TEST_F(Table, HigherCardsStillOut) {
  Deal({"KrD", "KrD", "", ""});
  EXPECT_EQ(o->GetNotPlayedHigherCount(0, C("KrD")), 2);  // both Herz 10
  EXPECT_EQ(o->GetNotPlayedHigherCount(0, C("PiD")), 3);  // + the other Kreuz Dame
  EXPECT_EQ(o->GetNotPlayedHigherCount(0, C("PiK")), 4);  // Pik 10 and Ass, twice
  // The mask of a rank has two bits for each suit, one for each copy. 0x04 is one Herz 10, which
  // leaves 2 - 1 = 1 higher card.
  o->playedMask[kRang10] = 0x04;
  EXPECT_EQ(o->GetNotPlayedHigherCount(0, C("KrD")), 1);
}

TEST_F(Table, CardCountsOfTheDeal) {
  // The count comes from the trick number, 13 - stichNr, and not from the hand, which is empty
  // here.
  EXPECT_EQ(o->GetRestCardBeforeIPlay(), 12);
  o->stichNr = 12;
  EXPECT_EQ(o->GetRestCardBeforeIPlay(), 1);
  SetHand(o->place[0], "KrD PiA PiA Pi10 HeA He10 KaB KaD HeD PiD");
  EXPECT_EQ(o->GetCardcountInHand(0, 12), 10);
  // A game without nines deals ten cards. The count adds the two missing ones, 10 + 2 = 12, and so
  // reads like that of a full twelve-card hand.
  PutPref(dop_pref::kOhne9, 1);
  EXPECT_EQ(o->GetCardcountInHand(0, 12), 12);
}

TEST_F(Table, FreshVoidSuitsCountUntilTheyArePlayed) {
  int16_t counts[5] = {0, 2, 0, 0, 6};
  // Kreuz is void as well, but it is the suit passed as 3 and is left out of the count.
  EXPECT_EQ(o->GetCountFehlEqual0(counts, 3, 0, 0), 2);  // Karo, Pik
  o->stichNr = 3;
  o->playedMask[kRangAss] = 0x30;   // two Pik
  o->playedMask[kRangKoenig] = 0x10;  // a third
  EXPECT_EQ(o->GetCountFehlEqual0(counts, 3, 0, 0), 1);  // Karo only
}

// ---------------------------------------------------------------------------
// Expected tricks, points and losers

TEST_F(Table, LosersOfHandsNotWorthAnAnnouncement) {
  Deal({"KrD He10 KaA KaK Ka9 KaB PiA", "", "", ""});
  EXPECT_EQ(o->CalcVerlierer(0, false), 1000);  // seven trumps
  Deal({"KrD He10 PiD KaA KaK Ka9 KaB HeB", "", "", ""});
  EXPECT_EQ(o->CalcVerlierer(0, false), 1000);  // Herz 10 with two Damen
  // With true the same hand gets a real estimate. The 1000 is thus a mark for a hand turned away
  // and must not be used as a number of losers.
  EXPECT_LT(o->CalcVerlierer(0, true), 1000);
}

TEST(Estimates, TrumpPointsOfTheNextRuff) {
  // The call uses up what it counts: the one entry at index 1 brings 10 points the first time, and
  // after that the array is empty and a ruff is worth 2.
  int16_t counts[3] = {0, 1, 0};
  EXPECT_EQ(DoppelCalcSpielart::CalcMeineStechAugen(counts), 10);
  EXPECT_EQ(DoppelCalcSpielart::CalcMeineStechAugen(counts), 2);
  EXPECT_EQ(DoppelCalcSpielart::CalcMeineStechAugen(counts), 2);
}

TEST_F(Table, NoTrumpsAnywhereMeansNoTrumpTricks) {
  SetGame(4, dopFleischloser);
  Deal({"PiA He9", "", "", ""});
  // The values start at 9 so that the zeros can only come from the call.
  int16_t sure = 9, expected = 9, held = 9, longest = 9;
  o->GetErwSticheTruempfe(0, &sure, &expected, &held, &longest);
  EXPECT_EQ(sure, 0);
  EXPECT_EQ(expected, 0);
  EXPECT_EQ(held, 0);
  EXPECT_EQ(longest, 0);
}

TEST_F(Table, ExpectedPartyPoints) {
  // Three trumps are too few for an estimate, so the result is just the 25 points already taken.
  o->augenAnzahl[0] = 25;
  Deal({"KrD KrD He10 PiA", "", "", ""});
  EXPECT_EQ(o->GetErwAugen_Alternativ(0), 25);  // five trumps or fewer
}

TEST_F(Table, AnAssWithNoCardOfItsSuitOutsideBringsItsOwnPoints) {
  PutPref(dop_pref::kOhne9, 1);
  // Without nines Pik has six cards: five held, one played.
  o->playedMask[kRangKoenig] |= 0x10;
  Deal({"PiA PiA Pi10 Pi10 PiK KaB KaB HeB HeB PiB", "", "", ""});
  o->playedCount[0][4] = 1;
  o->ausspieler = 0;
  o->aktPerson = 0;
  // No Pik is left outside: 6 - 5 held - 1 played = 0. Each part below loses its fraction before
  // the sum, so 15.3, 19.8 and 2.75 give 15 + 19 + 2 = 36, where rounding down the total of 37.85
  // would give 37.
  ASSERT_EQ(o->place[0].farbCount[2], 5);
  // Herz void: (2 + 15) * 0.9; Kreuz void: (2 + 20) * 0.9; Pik: 11 * 0.25.
  EXPECT_EQ(o->GetErwAugen_Alternativ(0), 15 + 19 + 2);
}


// ---------------------------------------------------------------------------
// Watching the human's conventions

class HumanConventions : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    PutPref(dop_pref::kConventions + 2 * 19, 1);  // Kreuz Dame in trick 1
    // A counter of 2 lies inside the range from 0 to 5, so both a hit (3) and a miss (1) show.
    PutPref(dop_pref::kConventions + 2 * 20, 2);
    o->place[0].istComputer = 0;
    o->place[0].istRe = 1;
    o->SetTypePtr(pref);
  }
};

TEST_F(HumanConventions, KreuzDameLeadWithBothHerz10IsLearned) {
  // A full hand: Re is announced in time.
  Deal({"KrD He10 He10 PiA KaA KaK Kr9 Kr9 KrK KrK He9 He9", "Pi9", "Pi10", "PiK"});
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageRe));
  EXPECT_EQ(o->reZeitpunkt, 1);
  // The lead is judged on the recording path: it raises the counter and also changes the timing of
  // the Re already announced from 1 to 5.
  Play(0, "KrD", kGrundMensch);
  EXPECT_EQ(o->place[0].kvKrD1StichZ, 3);
  EXPECT_EQ(o->reZeitpunkt, 5);
}

TEST_F(HumanConventions, KreuzDameLeadWithoutTheHerz10IsAMiss) {
  Deal({"KrD He10 PiA KaA KaK Kr9 Kr9 KrK KrK He9 He9 HeK", "He10", "Pi10", "PiK"});
  ASSERT_TRUE(o->SetItePlayerThisSay(0, kAnsageRe));
  // The second Herz 10 is with seat 1, so the lead does not fit the convention: the counter drops
  // from 2 to 1 and the Re keeps its timing of 1.
  Play(0, "KrD", kGrundMensch);
  EXPECT_EQ(o->place[0].kvKrD1StichZ, 1);
  EXPECT_EQ(o->reZeitpunkt, 1);
}

// ---------------------------------------------------------------------------
// Trump tricks of a hand

TEST_F(Table, TopTrumpsAreSureTricks) {
  o->place[0].staerke = 7;
  Deal({"He10 He10 KrD KrD PiD PiA", "", "", ""});
  int16_t sure = 0, expected = 0, held = 0, longest = 0;
  o->GetErwSticheTruempfe(0, &sure, &expected, &held, &longest);
  EXPECT_EQ(held, 5);
  // The five trumps are the five highest of the game without a gap, so each of them is a sure
  // trick. The Pik Ass is no trump and is not counted.
  EXPECT_EQ(sure, 5);
  EXPECT_GE(expected, sure);
  EXPECT_GT(longest, 5);
  // Missing the first Herz 10 opens a gap at the top.
  Deal({"He10 KrD KrD PiD PiD PiA", "", "", ""});
  o->GetErwSticheTruempfe(0, &sure, &expected, &held, &longest);
  // The two Kreuz Damen and two Pik Damen all lie below the missing Herz 10, so only the Herz 10
  // held is sure, although the hand again has five trumps.
  EXPECT_EQ(sure, 1);
}

TEST_F(Table, TrumpTricksWithHerz10sPlayed) {
  // No Herz 10 in the hand: one played leaves the first copy's bit of the
  // played Zehnen mask set, and that bit is what both copies are tested
  // against until one of them has been counted missing.
  Deal({"KrD KrD PiD PiD HeD HeD KaD PiA PiA", "", "", ""});
  struct {
    int16_t mask;
    int16_t sure, expected;
  } cases[] = {{0x04, 7, 7}, {0x0C, 7, 7}, {0x00, 0, 0}};  // both out: a gap above every trump held
  for (const auto& c : cases) {
    o->playedMask[kRang10] = c.mask;
    // Starting from -9 shows that a result of 0 was written by the call.
    int16_t sure = -9, expected = -9, held = 0, longest = 0;
    o->GetErwSticheTruempfe(0, &sure, &expected, &held, &longest);
    EXPECT_EQ(held, 7) << c.mask;
    EXPECT_EQ(sure, c.sure) << c.mask;
    EXPECT_EQ(expected, c.expected) << c.mask;
  }
}

TEST_F(Table, AnswerPatternsOfTheAlternativeStrategy) {
  o->place[1].istRe = 1;
  SetHand(o->place[1], "KrD PiA PiA Pi9 HeA He9 KaB KaD HeD PiD KrB Ka9");
  o->aktPerson = 1;
  // The last argument is the answer pattern. Pattern 0 gives no answer and pattern 1 gives one at
  // once; 2 and 3 depend on the position.
  EXPECT_FALSE(o->ShouldISayAnswerYet(1, kAnsageKeine90, 0));
  EXPECT_TRUE(o->ShouldISayAnswerYet(1, kAnsageKeine90, 1));
  // Not yet the last chance: wait and remember that an answer is due.
  o->antwortPerson[1] = -1;
  EXPECT_FALSE(o->ShouldISayAnswerYet(1, kAnsageKeine90, 3));
  EXPECT_EQ(o->antwortPerson[1], 1);
  // The partner leads and has not played: answer now.
  o->rePerson[0] = 3;
  o->aktPerson = 3;
  EXPECT_TRUE(o->ShouldISayAnswerYet(1, kAnsageKeine90, 2));
}


TEST_F(Table, DefendersShowTheirAssesAgainstTheAssSolo) {
  SetGame(4, dopFleischloser);
  o->solistPerson = 0;
  o->place[1].staerke = 12;  // plays the ace-showing convention
  o->SetTypePtr(pref);
  ASSERT_TRUE(o->HePlayWithShowAsByAssolo(1));
  Deal({"PiA PiK", "He9 HeA KrA", "Pi9 Kr9", "Pi10 KrK"});
  Play(0, "PiA", 18);
  // Seat 1 has no Pik and the game has no trumps, so the He9 is a free discard and can serve as a
  // signal. Index 1 below is Herz, the suit of the Ass it holds.
  Play(1, "He9", 59);  // the first discard of a suit shows its Ass
  EXPECT_EQ(o->place[1].asseGezeigt[1], 1);
  EXPECT_EQ(o->place[1].asseSicher[1], 50);
  EXPECT_EQ(o->place[1].asseModus, 0);
  EXPECT_EQ(o->GetShowAsseFromAssolo(2, 1), 0);  // not yet certain
  // An Ass shown once stands at 50, and the query counts it only when it is certain, here set
  // directly to 100.
  o->place[1].asseSicher[1] = 100;
  EXPECT_EQ(o->GetShowAsseFromAssolo(2, 1), 1);
  EXPECT_EQ(o->GetShowAsseFromAssolo(1, 1), 0);  // only the other seats count
}

TEST_F(Table, AnAnnouncingPartyHoldsTheTrumps) {
  o->place[0].istRe = o->place[2].istRe = 1;
  o->rePerson[0] = 2;
  o->aktPerson = 0;
  Deal({"KrD Ka9 PiA", "KaB", "HeD", "KaK"});
  EXPECT_FALSE(o->IsMyGroupTrumpsStrong());
  SetHand(o->place[2], "HeD KrD Ka9 KaK KaA HeB PiB KrB HeD PiD");
  // SetHand only replaces the cards; the classes and counts taken from them must be worked out
  // again.
  Refresh(2);
  o->ansage[0] = DopSayPerson{kAnsageKeine90, 2, 1, 2, 1};
  // Entries are read up to ansageCount, so filling the entry alone would leave the partner's keine
  // 90 unseen.
  o->ansageCount = 1;
  EXPECT_TRUE(o->IsMyGroupTrumpsStrong());
}

}  // namespace
