// The card of the soloist and of the defenders in the four-player solos:
// whole solos from fixed random starts played by the phase entries, and hand-made positions
// for the soloist's and the defenders' choosers and the Essener discard plan.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* t) { return static_cast<int16_t>(CardCode(t)); }

class SoloTable : public Table {
 protected:
  // The solo of seat `solist` with the game word, parties set as the game
  // module sets them (the soloist is the only Re seat and known to all).
  void SoloParties(int solist, uint32_t word, int32_t suit) {
    o->trumpfInfo.trumpfFarbe = suit;
    o->trumpfInfo.spielart = word;
    o->solistPerson = solist;
    o->rePerson[0] = static_cast<int16_t>(solist);
    o->rePerson[1] = -1;
    int k = 0;
    for (int s = 0; s < 4; ++s) {
      o->place[s].istRe = s == solist;
      if (s != solist) o->kontraPerson[k++] = static_cast<int16_t>(s);
    }
  }
  // The card of the deciding seat as the Doppelkopf player's move driver
  // chooses it in a solo: the entry by game word, seat and phase.
  void SoloMove() {
    int16_t s = o->aktPerson;
    uint32_t w = o->trumpfInfo.spielart & kDopSpielartMask;
    int phase = o->stichNr <= 3 ? 0 : o->stichNr <= o->GetEndGameCardCount() ? 1 : 2;
    bool solist = s == o->rePerson[0];
    switch (w) {
      case dopFleischloser:
        if (solist)
          phase == 0 ? o->SoloBeginGameKno() : phase == 1 ? o->SoloMiddleGameKno() : o->SoloEndGameKno();
        else
          phase == 0 ? o->MitBeginGameKno() : phase == 1 ? o->MitMiddleGameKno() : o->MitEndGameKno();
        break;
      case dopBubenSolo:
      case dopDamenSolo:
      case dopKoenigSolo:
        if (solist)
          phase == 0 ? o->SoloBeginGame8Tr() : phase == 1 ? o->SoloMiddleGame8Tr() : o->SoloEndGame8Tr();
        else
          phase == 0 ? o->MitBeginGame8Tr() : phase == 1 ? o->MitMiddleGame8Tr() : o->MitEndGame8Tr();
        break;
      case dopFarbsolo:
      case dopDameBubeKoenigSolo:
        if (solist)
          phase == 0 ? o->SoloBeginGame24Tr() : phase == 1 ? o->SoloMiddleGame24Tr() : o->SoloEndGame24Tr();
        else
          phase == 0 ? o->MitBeginGame24Tr() : phase == 1 ? o->MitMiddleGame24Tr() : o->MitEndGame24Tr();
        break;
      default:
        if (solist)
          phase == 0 ? o->SoloBeginGame16Tr() : phase == 1 ? o->SoloMiddleGame16Tr() : o->SoloEndGame16Tr();
        else
          phase == 0 ? o->MitBeginGame16Tr() : phase == 1 ? o->MitMiddleGame16Tr() : o->MitEndGame16Tr();
        break;
    }
  }
  // The last logged card and reason of a seat ("none" when nothing is logged).
  std::string Last(int seat) {
    const DopReasonLog* log = o->logHandle[seat];
    if (!log || log->count == 0) return "none";
    const uint8_t* e = log->entries[log->count - 1];
    return CardName((e[0] >> 1) & 0x3F) + "/" + std::to_string(e[1]);
  }
  std::string Plan(int seat) {
    std::string r;
    for (int i = 0; i < 6; ++i) {
      int c = o->abwurfSequenz[seat][i];
      if (!r.empty()) r += " ";
      r += c == 255 ? "x" : CardName(c);
    }
    return r;
  }
  void SetPlan(int seat, const std::vector<int>& cards) {
    for (int i = 0; i < 6; ++i)
      o->abwurfSequenz[seat][i] = static_cast<DopKarten>(i < static_cast<int>(cards.size()) ? cards[i] : 0);
  }
};

// ---------------------------------------------------------------------------
// Whole solos: every move of every seat is one legal card

TEST_F(SoloTable, EveryPhaseEntryPlaysOneLegalCardThroughWholeSolos) {
  const uint32_t words[] = {dopFleischloser, dopBubenSolo,      dopDamenSolo,    dopKoenigSolo,
                            dopReinesFarbsolo, dopFarbBubenSolo, dopFarbDamenSolo, dopBubeKoenigSolo,
                            dopDameBubenSolo, dopBubeDamenSolo, dopFarbsolo,     dopDameBubeKoenigSolo};
  int games = 0;
  for (uint32_t start = 1; start <= 240; ++start) {
    uint32_t word = words[start % 12];
    SetRandomSeed(start * 104729u);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 8; ++r) {
        deck.push_back(s * 8 + r);
        deck.push_back(s * 8 + r);
      }
    for (int i = 47; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    PutPref(dop_pref::kPflichtsoli, static_cast<int16_t>(start & 1));
    PutPref(dop_pref::kZweiteDulle, static_cast<int16_t>((start >> 1) & 1));
    o->InitForNewGame(0);
    int solist = static_cast<int>(start % 4);
    bool suitSolo = word == dopReinesFarbsolo || word == dopFarbsolo || word == dopFarbBubenSolo ||
                    word == dopFarbDamenSolo;
    SoloParties(solist, word, suitSolo ? static_cast<int32_t>((start / 4) % 4) : 255);
    o->stichNr = 1;
    o->ausspieler = static_cast<int16_t>((start / 16) % 4);
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) o->place[s].hand[i] = static_cast<DopKarten>(deck[s * 12 + i]);
      // every style, the Essener experts among them
      o->place[s].staerke = static_cast<int16_t>(1 + (start * 7 + s * 11) % 29);
      o->place[s].istComputer = 1;
      o->place[s].kvAssoloAsse = 1;
      o->place[s].kvAssoloAsseZ = 3;
      o->CalcAllCardArts(o->place[s]);
      o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
      o->CalcAllFarbStaerke(&o->place[s], o->trumpfInfo, static_cast<int16_t>(s));
    }
    o->auswertungAktiv = 1;
    std::string where = "start " + std::to_string(start) + " word " + std::to_string(word);
    for (int t = 0; t < 12; ++t) {
      for (int k = 0; k < 4; ++k) {
        int16_t s = o->ausspieler;
        while (o->aktStich[s] != 0) s = o->GetSucc4Player(s);
        o->aktPerson = s;
        o->InitTempVariablen(s);
        std::vector<int> legal;
        int before = 0;
        for (int i = 0; i < 12; ++i) {
          int c = o->place[s].hand[i];
          if (!c) continue;
          ++before;
          if (o->CanHePlayThisCard(s, static_cast<int16_t>(c))) legal.push_back(c);
        }
        ASSERT_FALSE(legal.empty()) << where;
        if ((word == dopFarbsolo || word == dopDameBubeKoenigSolo) && s != o->rePerson[0]) {
          // With the end-game slots playing nothing, a 24-trump solo is
          // defended like an 8-trump solo: the same card in trial play.
          DopMitPlay8Trumps a(*o), b(*o);
          a.SetPlayVirtual();
          b.SetPlayVirtual();
          a.MitBeginGame24Tr();
          b.MitBeginGame8Tr();
          EXPECT_EQ(a.aktStich[s], b.aktStich[s]) << where << " trick " << t + 1 << " seat " << s;
          EXPECT_NE(a.aktStich[s], 0) << where;
        }
        SoloMove();
        int c = o->aktStich[s];
        ASSERT_NE(c, 0) << where << " trick " << t + 1 << " seat " << s << " played nothing; hand "
                        << FormatCards(o->place[s].hand, 12) << " trick " << CardName(o->aktStich[0]) << " "
                        << CardName(o->aktStich[1]) << " " << CardName(o->aktStich[2]) << " "
                        << CardName(o->aktStich[3]) << " leader " << o->ausspieler;
        ASSERT_TRUE(std::find(legal.begin(), legal.end(), c) != legal.end())
            << where << " trick " << t + 1 << " seat " << s << " played " << CardName(c);
        int after = 0;
        for (int i = 0; i < 12; ++i)
          if (o->place[s].hand[i]) ++after;
        ASSERT_EQ(after, before - 1) << where;
      }
      EndTrick();
    }
    int total = o->augenAnzahl[0] + o->augenAnzahl[1] + o->augenAnzahl[2] + o->augenAnzahl[3];
    EXPECT_EQ(total, 240) << where;
    EXPECT_EQ(sink.boxes.size(), 0u) << where;
    ++games;
  }
  EXPECT_EQ(games, 240);
}

// The trump following and the discards of the defenders serve the normal
// game too: whole normal games with them, every card legal.
TEST_F(SoloTable, TheDefendersChoosersPlayLegalCardsInNormalGames) {
  for (uint32_t start = 1; start <= 120; ++start) {
    SetRandomSeed(start * 7877u);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 8; ++r) {
        deck.push_back(s * 8 + r);
        deck.push_back(s * 8 + r);
      }
    for (int i = 47; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    PutPref(dop_pref::kFuchsFangen, static_cast<int16_t>(start & 1));
    PutPref(dop_pref::kKarlchenFangen, static_cast<int16_t>((start >> 1) & 1));
    PutPref(dop_pref::kZweiteDulle, static_cast<int16_t>((start >> 2) & 1));
    o->InitForNewGame(0);
    o->trumpfInfo = DopTrumpfInfo{0, dopNormal};
    o->stichNr = 1;
    o->ausspieler = static_cast<int16_t>(start % 4);
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) o->place[s].hand[i] = static_cast<DopKarten>(deck[s * 12 + i]);
      o->place[s].staerke = static_cast<int16_t>(1 + (start * 5 + s * 13) % 29);
      o->place[s].istComputer = 1;
      o->CalcAllCardArts(o->place[s]);
      o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
      int kd = 0;
      for (int i = 0; i < 12; ++i) kd += o->place[s].hand[i] == kKreuzDame;
      o->place[s].istRe = kd > 0;
    }
    o->auswertungAktiv = 1;
    std::string where = "start " + std::to_string(start);
    for (int t = 0; t < 12; ++t) {
      for (int k = 0; k < 4; ++k) {
        int16_t s = o->ausspieler;
        while (o->aktStich[s] != 0) s = o->GetSucc4Player(s);
        o->aktPerson = s;
        o->InitTempVariablen(s);
        std::vector<int> legal;
        for (int i = 0; i < 12; ++i) {
          int c = o->place[s].hand[i];
          if (c && o->CanHePlayThisCard(s, static_cast<int16_t>(c))) legal.push_back(c);
        }
        if (s == o->ausspieler)
          o->MSoloFirstCard8Tr();
        else if (o->CanIBedienen(s))
          o->MSoloBedienen8Tr(o->aktStich[o->ausspieler]);
        else
          o->MSoloAbwerfen8Tr(o->GetHighCardInTrick());
        int c = o->aktStich[s];
        ASSERT_NE(c, 0) << where << " trick " << t + 1 << " seat " << s;
        ASSERT_TRUE(std::find(legal.begin(), legal.end(), c) != legal.end())
            << where << " trick " << t + 1 << " seat " << s << " played " << CardName(c);
      }
      EndTrick();
    }
    EXPECT_EQ(o->augenAnzahl[0] + o->augenAnzahl[1] + o->augenAnzahl[2] + o->augenAnzahl[3], 240) << where;
    EXPECT_EQ(sink.boxes.size(), 0u) << where;
  }
}

// ---------------------------------------------------------------------------
// The soloist's choosers

TEST_F(SoloTable, ANoTrumpSoloistWithAnAsInEverySuitGivesATrickAwayFirst) {
  SoloParties(0, dopFleischloser, 255);
  Deal({"KaA Ka9 KaK HeA He9 HeK PiA Pi9 PiK KrA Kr9 KrK", "", "", ""});
  SoloParties(0, dopFleischloser, 255);
  o->aktPerson = o->ausspieler = 0;
  o->InitTempVariablen(0);
  o->SoloBeginGameKno();
  int c = o->aktStich[0];
  ASSERT_NE(c, 0);
  EXPECT_NE(c & 7, kRangAss) << CardName(c);
  EXPECT_NE(c & 7, kRang10) << CardName(c);
}

class EndDiscard : public SoloTable {
 protected:
  // Trick 11 of a Damen solo of seat 3: seats 0, 1 and 2 have led and
  // followed Pik worth 12; the soloist holds one plain card and its last
  // Dame, and no Dame is out any more.
  void Position(const char* plain, bool otherAsGone) {
    o->InitForNewGame(0);
    Deal({"", "", "", std::string(plain) + " KrD"});
    SoloParties(3, dopDamenSolo, 255);
    for (int s = 0; s < 4; ++s) Refresh(s);
    for (int suit = 0; suit < 4; ++suit) o->playedMask[kRangDame] |= static_cast<int16_t>(3 << (2 * suit));
    o->playedMask[kRangDame] &= static_cast<int16_t>(~(2 << (2 * kFarbeKreuz)));  // the soloist's Kreuz Dame
    if (otherAsGone) o->playedMask[kRangAss] |= static_cast<int16_t>(3 << (2 * kFarbeKreuz));
    o->stichNr = 11;
    o->ausspieler = 0;
    Put(0, "Pi10");
    Put(1, "Pi9");
    Put(2, "PiB");
    // 30 Augen are still out for the last trick besides the soloist's cards.
    o->augenAnzahl[0] = static_cast<int16_t>(240 - 12 - 30 - o->GetAugen(C(plain)) - 3);
    o->aktPerson = 3;
    o->InitTempVariablen(3);
  }
};

TEST_F(EndDiscard, TheLastTrumpTakesTheTrickOnlyWhenThePlainCardIsSure) {
  Position("KrA", true);  // the Kreuz As is sure
  o->SoloEndGame8Tr();
  EXPECT_EQ(CardName(o->aktStich[3]), "KrD");
  Position("Kr10", false);  // unsure; 12 in the trick, 30 still out
  o->SoloEndGame8Tr();
  EXPECT_EQ(CardName(o->aktStich[3]), "Kr10");
}

TEST_F(SoloTable, AReplacedEndDiscardIsAskedWithTheHighCard) {
  struct Player : DopMitPlay8Trumps {
    int16_t asked = 0;
    void SoloAbwerfenEndG8Tr(int16_t high) override {
      asked = high;
      PlayLittlestCard(aktPerson, 4);
    }
  };
  Player* p = new Player();
  p->InitToolbox();
  p->SetTypePtr(pref);
  p->InitForNewGame(0);
  DopMitPlay8Trumps* table = o;
  o = p;
  Deal({"Pi10", "Pi9", "KaD", "KrD He9"});
  SoloParties(3, dopDamenSolo, 255);
  for (int s = 0; s < 4; ++s) Refresh(s);
  o->stichNr = 11;
  o->ausspieler = 0;
  Put(0, "Pi10");
  Put(1, "Pi9");
  Put(2, "KaD");
  o->aktPerson = 3;
  o->InitTempVariablen(3);
  o->SoloEndGame8Tr();
  EXPECT_EQ(CardName(p->asked), "KaD");
  EXPECT_EQ(CardName(o->aktStich[3]), "KrD");
  o = table;
  p->Free();
}

// ---------------------------------------------------------------------------
// The Essener discard plan

class DiscardPlan : public SoloTable {
 protected:
  // Seat 1, an Essener expert, defends the no-trump solo of seat 0.
  void Defender(const char* hand) {
    Deal({"Ka9 KaK He9 Pi9 Kr9", hand, "", ""});
    SoloParties(0, dopFleischloser, 255);
    for (int s = 0; s < 4; ++s) Refresh(s);
    o->place[1].staerke = 12;
    o->place[1].kvAssoloAsse = 1;
    o->place[1].kvAssoloAsseZ = 3;
    o->aktPerson = 1;
  }
};

TEST_F(DiscardPlan, ASingleAsSuitShowsItsLowCardFirstAndTheEndPairLast) {
  struct {
    const char* hand;
    const char* plan;
  } cases[] = {
      // one spare Herz card: its lowest first, then the end pair lower card first
      {"HeA He9 HeK HeB Pi9 PiK PiB PiD Kr9 KrK KrB KrD", "He9 Pi9 PiB - - -"},
      // no spare Herz card: the end pair higher card first
      {"HeA He9 Pi9 Pi9 PiB PiD PiK Kr9 Kr9 KrB KrD KrK", "PiB Pi9 - - - -"},
  };
  for (const auto& c : cases) {
    Defender(c.hand);
    o->CalcAbwurfSequenz(1);
    EXPECT_EQ(Plan(1), c.plan) << c.hand;
  }
  // Below the Essener experts nobody plans.
  Defender(cases[0].hand);
  o->place[1].staerke = 10;
  SetPlan(1, {});
  o->CalcAbwurfSequenz(1);
  EXPECT_EQ(Plan(1), "- - - - - -");
}

TEST_F(DiscardPlan, PlannedDiscardsArePlayedInOrderWhileTheSoloistLeads) {
  struct {
    std::vector<int> plan;
    int16_t counter;
    const char* played;
    const char* after;
  } cases[] = {
      {{255, 255, CardCode("He9"), CardCode("PiB")}, 3, "He9/59", "x x x PiB - -"},
      {{255, 255, 255, 255, 255, 255}, 3, "none", "x x x x x x"},
      {{0, CardCode("He9")}, 3, "none", "- He9 - - - -"},  // 0 ends the walk
      {{CardCode("He9")}, 2, "none", "He9 - - - - -"},      // the convention is not followed
  };
  for (const auto& c : cases) {
    Defender("HeA He9 HeK PiB PiD Kr9 KrK");
    o->place[1].kvAssoloAsseZ = c.counter;
    o->ausspieler = 0;
    Put(0, "KaK");
    SetPlan(1, c.plan);
    bool played = o->PlayAbwerfCardWithAsInfo(1, C("KaK"));
    EXPECT_EQ(played ? Last(1) : std::string("none"), c.played);
    EXPECT_EQ(Plan(1), c.after);
  }
}

TEST_F(DiscardPlan, FollowingSuitRevisesThePlan) {
  // The Herz end of the plan goes when Herz has no spare card left.
  Defender("HeA He9 Pi9 PiB PiD Kr9 KrK");
  SetPlan(1, {CardCode("He9"), CardCode("Pi9"), CardCode("PiB")});
  o->ausspieler = 0;
  Put(0, "HeK");
  o->InitTempVariablen(1);
  o->MSoloBedienenKno(C("HeK"));
  ASSERT_NE(o->aktStich[1], 0);
  EXPECT_EQ(Plan(1), "PiB Pi9 - - - -");
  // Nothing of the led suit planned: the plan stays.
  Defender("HeA He9 Pi9 PiB PiD Kr9 KrK");
  SetPlan(1, {CardCode("He9"), CardCode("Pi9"), CardCode("PiB")});
  o->ausspieler = 0;
  Put(0, "KrA");
  o->InitTempVariablen(1);
  o->MSoloBedienenKno(C("KrA"));
  EXPECT_EQ(Plan(1), "He9 Pi9 PiB - - -");
}

// A plan whose end pair is its sixth entry: the revision reads and writes
// the entry after it, which is the next seat's plan (or, after the last
// seat, the owed compulsory solos). It stays within the six entries.
TEST_F(DiscardPlan, TheRevisionStaysWithinTheSixEntries) {
  struct {
    int seat;
    std::vector<int> plan;
  } cases[] = {
      // the end marker is the first Karo entry: its pair is renewed
      {0, {CardCode("He9"), CardCode("HeK"), CardCode("Pi9"), CardCode("PiK"), CardCode("Kr9"), CardCode("Ka9")}},
      {3, {CardCode("He9"), CardCode("HeK"), CardCode("Pi9"), CardCode("PiK"), CardCode("Kr9"), CardCode("Ka9")}},
      // an earlier Karo entry: the end pair is rebuilt from the hand
      {0, {CardCode("Ka9"), CardCode("He9"), CardCode("HeK"), CardCode("Pi9"), CardCode("PiK"), CardCode("KaK")}},
      {3, {CardCode("Ka9"), CardCode("He9"), CardCode("HeK"), CardCode("Pi9"), CardCode("PiK"), CardCode("KaK")}},
  };
  for (const auto& c : cases) {
    o->InitForNewGame(0);
    int d = c.seat;
    std::vector<std::string> hands(4, "");
    hands[d] = "Ka9 KaB KaD KaK Ka10 He9 HeK Pi9 PiK Kr9";
    Deal(hands);
    int solist = (d + 1) % 4;
    SoloParties(solist, dopFleischloser, 255);
    for (int s = 0; s < 4; ++s) Refresh(s);
    o->place[d].staerke = 12;
    SetPlan(d, c.plan);
    int next = (d + 1) % 4;
    if (d != 3) SetPlan(next, {CardCode("KrA"), CardCode("KrK"), CardCode("Kr10")});
    for (int i = 0; i < 5; ++i) o->pflichtsoloGespielt[i] = static_cast<int16_t>(0x3131 + i);
    o->ausspieler = static_cast<int16_t>(solist);
    Put(solist, "KaA");
    Put(d, "Ka9");
    o->aktPerson = static_cast<int16_t>(d);
    o->RecalcAbwurfSequenz(static_cast<int16_t>(d));
    if (d != 3) {
      EXPECT_EQ(Plan(next), "KrA KrK Kr10 - - -") << "seat " << d;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o->pflichtsoloGespielt[i], 0x3131 + i) << "seat " << d;
    for (int i = 0; i < 6; ++i) {
      int e = o->abwurfSequenz[d][i];
      EXPECT_TRUE(e == 0 || e == 255 || (e >= 1 && e <= 32)) << "seat " << d << " entry " << i;
    }
  }
}

}  // namespace
