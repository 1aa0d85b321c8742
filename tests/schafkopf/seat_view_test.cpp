// The Schafkopf computer player sees only what its seat sees. Over many
// positions from games of numbered random starts, the unseen cards are
// exchanged between the other seats, keeping every card played, every suit a
// seat has shown void and the called ace's rules; the card the seat chooses
// never changes.
#include <algorithm>
#include <vector>

#include "SchafFixture.h"

namespace {
// A small generator of the test's own.
struct TestRandom {
  uint32_t state;
  int Below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

bool HoldsCard(const SchaffCalcBestCard& a, int16_t seat, int16_t card) {
  for (int i = 0; i < a.handCount[seat]; ++i)
    if (a.hand[seat][i] == card) return true;
  return false;
}

// Exchanges unseen cards between the seats other than `seat` as far as the
// table's rules allow; answers the number of cards moved.
int Exchange(SchaffCalcBestCard& a, int16_t seat, TestRandom& rnd) {
  const bool called = SchMasked(a.trumpfInfo.spielart) == schRufspiel && a.rufart.farbe >= 0 &&
                      !(a.trumpfInfo.spielart & schAllPassBit);
  const int16_t ace = called ? SchCard(a.rufart.farbe, kSchAss) : 0;
  const bool cardGame = a.PartnerCardGame();
  const int16_t card1 = a.W(sch_pref::kPartnerCard1), card2 = a.W(sch_pref::kPartnerCard2);
  const bool eichel = SchMasked(a.trumpfInfo.spielart) == schRufspiel && a.declarer >= 0 &&
                      (a.eichelForced || a.W(sch_pref::kRuleSet) == 0);
  int moved = 0;
  for (int round = 0; round < 12; ++round) {
    int16_t s1 = static_cast<int16_t>(rnd.Below(4)), s2 = static_cast<int16_t>(rnd.Below(4));
    if (s1 == seat || s2 == seat || s1 == s2 || a.handCount[s1] == 0 || a.handCount[s2] == 0) continue;
    const int i1 = rnd.Below(a.handCount[s1]), i2 = rnd.Below(a.handCount[s2]);
    const int16_t c1 = a.hand[s1][i1], c2 = a.hand[s2][i2];
    if (a.ShownVoid(s2, a.Eff(c1)) || a.ShownVoid(s1, a.Eff(c2))) continue;
    // The Eichel-Ober stays with a declarer the rules gave the game to.
    if (eichel && (c1 == SchCard(3, kSchOber) || c2 == SchCard(3, kSchOber))) continue;
    // The partner cards of rule set 1 stay where they are.
    if (cardGame && (c1 == card1 || c1 == card2 || c2 == card1 || c2 == card2)) continue;
    if (c1 == ace || c2 == ace) {
      // The called ace moves only while its holder is unknown, and never to
      // the caller.
      if (a.partnerKnown || s1 == a.declarer || s2 == a.declarer) continue;
    }
    // The caller keeps a card of the called suit until it has been led.
    if (called && !a.calledSuitLed && (s1 == a.declarer || s2 == a.declarer)) {
      const int16_t out = s1 == a.declarer ? c1 : c2, in = s1 == a.declarer ? c2 : c1;
      if (a.Eff(out) == a.rufart.farbe && a.Eff(in) != a.rufart.farbe) continue;
    }
    a.hand[s1][i1] = c2;
    a.hand[s2][i2] = c1;
    moved += 2;
  }
  // The parties follow the called ace.
  if (called && !a.partnerKnown)
    for (int16_t s = 0; s < 4; ++s)
      if (HoldsCard(a, s, ace)) a.partner = s;
  int k = 0;
  a.gegner[0] = a.gegner[1] = a.gegner[2] = -1;
  if (a.declarer >= 0)
    for (int16_t s = 0; s < 4; ++s)
      if (s != a.declarer && s != a.partner) a.gegner[k++] = s;
  return moved;
}
}  // namespace

struct SchafSeatView : SchafFixture {
  // Plays `games` games from start number `start` under the block as set;
  // at every card the seat to move chooses on the real table and on
  // exchanged ones. Answers the positions compared.
  int Compare(uint32_t start, int games, int* changed) {
    SetRandomSeed(start);
    TestRandom rnd{start};
    SchafSimDriver driver(m);
    int positions = 0;
    for (int g = 0; g < games; ++g) {
      m->NewSpiel(false);
      if (!m->DeclarationRound()) continue;
      for (int guard = 0; guard < 64 && !m->FinishGame(); ++guard) {
        const int16_t seat = ai->NextSeat();
        SchaffCalcBestCard real = *ai;
        const int16_t chosen = real.ChooseCard(seat);
        for (int e = 0; e < 2; ++e) {
          SchaffCalcBestCard other = *ai;
          if (Exchange(other, seat, rnd) == 0) continue;
          ++*changed;
          const int16_t again = other.ChooseCard(seat);
          EXPECT_EQ(again, chosen) << "start " << start << " game " << g << " trick " << ai->stichNr + 1
                                   << " seat " << seat << " word " << ai->trumpfInfo.spielart;
          if (again != chosen) return positions;
        }
        ++positions;
        const int16_t trick = ai->stichNr;
        if (!m->PlayOneCard(seat, nullptr, nullptr, nullptr)) break;
        // Every card carries its reason.
        EXPECT_NE(ai->PlayReason(seat, trick), 0) << "start " << start << " game " << g << " seat " << seat;
        if (ai->TrickFull()) {
          bool over = false;
          m->EndStich(&over);
        }
      }
      m->GameEnd(false, false);
      if (m->ResultCount() >= 500) m->ClearPlayResult();
    }
    return positions;
  }
};

TEST_F(SchafSeatView, ExchangingUnseenCardsNeverChangesTheChosenCard) {
  struct Rules {
    int16_t ruleSet;
    int16_t allPass;
    int32_t allowed;
    int16_t shortDeck;
    int16_t freeCalledAce;
  };
  // The Bavarian rules; every game with Ramsch when all pass; the short
  // deck with a free called ace; rule set 1 with its partner cards; rule
  // set 0 (the Eichel-Ober declares); the forced Rufspiel when all pass.
  const Rules table[] = {{2, 0, 0x1F1F, 0, 0}, {2, 2, 0x1FFF, 0, 0}, {2, 0, 0x1F1F, 1, 1},
                         {1, 0, 0, 0, 0},      {0, 0, 0x1F1F, 0, 0}, {2, 1, 0x1F1F, 0, 0}};
  int positions = 0, changed = 0;
  uint32_t start = 101;
  for (const Rules& r : table) {
    SetWord(block, sch_pref::kRuleSet, r.ruleSet);
    SetWord(block, sch_pref::kAllPassRule, r.allPass);
    SetLong(block, sch_pref::kAllowedGames, r.allowed);
    SetWord(block, sch_pref::kShortDeck, r.shortDeck);
    SetWord(block, sch_pref::kFreeCalledAce, r.freeCalledAce);
    for (int k = 0; k < 4; ++k) positions += Compare(start++, 40, &changed);
    if (HasFailure()) return;
  }
  EXPECT_GE(positions, 10000);
  EXPECT_GE(changed, positions);
}
