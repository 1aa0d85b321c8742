// What a Schafkopf seat knows of the others: the deals of its view keep what
// the table has been told (the Eichel-Ober with a declarer the rules gave the
// game to, a card of the called suit with the caller), the core's view of the
// seat follows the table card by card while holding nothing of the other
// hands, and neither learns whether the partner cards or the called ace lie
// with the declarer while the table does not know it.
#include <string>

#include "SchafFixture.h"
#include "schafkopf/SchaffCoreSeat.h"

namespace {
constexpr int16_t kEichelOber = 3 * 8 + 5;

struct Counts {
  int positions = 0;
  int eichelViews = 0;
  int calledViews = 0;
  int coreLoads = 0;
  int hiddenPartner = 0;
};

// Cards of the effective suit the seat has played in this game.
int PlayedOfSuit(const SchaffCalcBestCard& a, int16_t seat, int16_t eff) {
  int n = 0;
  for (int16_t t = 0; t < a.stichNr; ++t)
    if (a.Eff(a.tricks[t].cards[seat]) == eff) ++n;
  if (a.aktStich[seat] != 0 && a.Eff(a.aktStich[seat]) == eff) ++n;
  return n;
}

int HeldOfSuit(const SchaffCalcBestCard& a, int16_t seat, int16_t eff) {
  int n = 0;
  for (int i = 0; i < a.handCount[seat]; ++i)
    if (a.Eff(a.hand[seat][i]) == eff) ++n;
  return n;
}
}  // namespace

struct SchafCoreView : SchafFixture {
  // One position: the views the seat deals and its core view.
  void Check(int16_t seat, Counts& n, const char* where) {
    const SchaffCalcBestCard& a = *ai;
    const bool ruf = SchMasked(a.trumpfInfo.spielart) == schRufspiel && !(a.trumpfInfo.spielart & schAllPassBit);
    const bool eichel = ruf && a.declarer >= 0 && a.declarer != seat && (a.eichelForced || a.W(sch_pref::kRuleSet) == 0);
    const bool called = ruf && a.rufart.farbe >= 0 && a.declarer >= 0 && a.declarer != seat;
    for (uint32_t d = 0; d < 6; ++d) {
      SchaffCalcBestCard view;
      ASSERT_TRUE(a.DealSeatView(seat, d, view)) << where;
      if (eichel) {
        EXPECT_EQ(view.HolderOrPlayer(kEichelOber), a.declarer) << where << " deal " << d;
        ++n.eichelViews;
      }
      if (called) {
        EXPECT_GT(HeldOfSuit(view, a.declarer, a.rufart.farbe) + PlayedOfSuit(view, a.declarer, a.rufart.farbe), 0)
            << where << " deal " << d;
        ++n.calledViews;
      }
    }
    // The core's view of the seat in games with a declarer and trumps.
    if (a.declarer < 0 || (a.trumpfInfo.spielart & schAllPassBit) || SchMasked(a.trumpfInfo.spielart) == schBetteln ||
        (SchMasked(a.trumpfInfo.spielart) == schHochzeit && a.partner < 0))
      return;
    SchaffCoreSeat core;
    ASSERT_TRUE(core.Load(a, seat)) << where;
    ++n.coreLoads;
    // While the table does not know the partner, the seat's core does not
    // learn from the hidden holder whether there is one.
    if (!a.partnerKnown && seat != a.declarer && seat != a.partner) {
      SchaffCalcBestCard alone = a;
      alone.partner = -1;
      SchaffCoreSeat other;
      ASSERT_TRUE(other.Load(alone, seat)) << where;
      EXPECT_EQ(other.solistPerson, core.solistPerson) << where;
      for (int i = 0; i < 2; ++i) EXPECT_EQ(other.rePerson[i], core.rePerson[i]) << where;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(other.kontraPerson[i], core.kontraPerson[i]) << where;
      for (int16_t o = 0; o < 4; ++o) EXPECT_EQ(other.place[seat].partnerWkt[o], core.place[seat].partnerWkt[o]) << where;
      // Nor does the card it chooses.
      SchaffCalcBestCard real = a;
      EXPECT_EQ(alone.ChooseCard(seat), real.ChooseCard(seat)) << where;
      ++n.hiddenPartner;
    }
    EXPECT_EQ(core.stichNr, a.stichNr + 1) << where;
    EXPECT_EQ(core.ausspieler, a.ausspieler) << where;
    for (int16_t c = 1; c <= 32; ++c) {
      bool held = false;
      for (int i = 0; i < 12; ++i) held = held || core.place[seat].hand[i] == c;
      bool mine = false;
      for (int i = 0; i < a.handCount[seat]; ++i) mine = mine || a.hand[seat][i] == c;
      EXPECT_EQ(held, mine) << where << " card " << c;
      EXPECT_EQ(core.GetCardFarbe(static_cast<DopKarten>(c)), a.Eff(c)) << where << " card " << c;
    }
    for (int16_t o = 0; o < 4; ++o) {
      if (o == seat) continue;
      for (int i = 0; i < 12; ++i) EXPECT_EQ(core.place[o].hand[i], 0) << where << " seat " << o;
      // A suit the seat has shown void is void in the core's tracking.
      for (int16_t e = 0; e < 5; ++e)
        if (a.ShownVoid(o, e)) {
          EXPECT_NE(core.fehlInfo[o].fehlBits & FehlBit(e), 0) << where << " seat " << o << " group " << e;
        }
    }
    for (int16_t g = 0; g < 5; ++g) EXPECT_EQ(core.place[seat].farbCount[g], HeldOfSuit(a, seat, g)) << where;
    if (a.aktCount > 0) {
      int16_t high = a.aktStich[a.ausspieler];
      for (int16_t k = 1; k < a.aktCount; ++k) {
        const int16_t c = a.aktStich[(a.ausspieler + k) & 3];
        if (SchBeats(c, high, a.trumpfInfo)) high = c;
      }
      EXPECT_EQ(core.GetHighCardInTrick(), high) << where;
    }
    // The core's tactics choose one of the seat's cards or none.
    int16_t why = 0;
    const int16_t c = core.BestTrumpfInLast3St(&why);
    if (c) {
      bool mine = false;
      for (int i = 0; i < a.handCount[seat]; ++i) mine = mine || a.hand[seat][i] == c;
      EXPECT_TRUE(mine && why > 0) << where << " card " << c;
    }
  }

  Counts Play(uint32_t start, int games) {
    Counts n;
    SetRandomSeed(start);
    for (int g = 0; g < games; ++g) {
      m->NewSpiel(false);
      if (!m->DeclarationRound()) continue;
      for (int guard = 0; guard < 64 && !m->FinishGame(); ++guard) {
        const int16_t seat = ai->NextSeat();
        std::string where = "start " + std::to_string(start) + " game " + std::to_string(g) + " trick " +
                            std::to_string(ai->stichNr + 1) + " seat " + std::to_string(seat);
        Check(seat, n, where.c_str());
        if (HasFailure()) return n;
        ++n.positions;
        if (!m->PlayOneCard(seat, nullptr, nullptr, nullptr)) break;
        if (ai->TrickFull()) {
          bool over = false;
          m->EndStich(&over);
        }
      }
      m->GameEnd(false, false);
      if (m->ResultCount() >= 500) m->ClearPlayResult();
    }
    return n;
  }
};

TEST_F(SchafCoreView, ViewsKeepWhatTheTableKnows) {
  struct Rules {
    int16_t ruleSet;
    int16_t allPass;
  };
  // Rule set 0 (the Eichel-Ober declares); the Bavarian rules with the forced
  // Rufspiel when all pass; rule set 1 with its partner cards.
  const Rules table[] = {{0, 0}, {2, 1}, {1, 0}};
  Counts all;
  uint32_t start = 301;
  for (const Rules& r : table) {
    SetWord(block, sch_pref::kRuleSet, r.ruleSet);
    SetWord(block, sch_pref::kAllPassRule, r.allPass);
    const Counts n = Play(start++, 60);
    if (HasFailure()) return;
    all.positions += n.positions;
    all.eichelViews += n.eichelViews;
    all.calledViews += n.calledViews;
    all.coreLoads += n.coreLoads;
    all.hiddenPartner += n.hiddenPartner;
  }
  EXPECT_GE(all.eichelViews, 1000);
  EXPECT_GE(all.calledViews, 1000);
  EXPECT_GE(all.coreLoads, all.positions / 2);
  EXPECT_GE(all.hiddenPartner, 200);
}
