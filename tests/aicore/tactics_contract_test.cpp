// The chooser contract over many random Doppelkopf positions dealt from fixed
// start values of the generator: a chooser that answers false leaves the
// object as it was; one that answers true played exactly one legal card of
// the deciding seat, and the reason log got that card.

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/aicore/ChooserContract.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

class ContractTable : public Table {
 protected:
  // Deals the 48 cards from the start value, plays `tricks` whole tricks and
  // `inTrick` further cards with random legal cards, then prepares the
  // decision of the next seat.
  void RandomPosition(uint32_t start, int tricks, int inTrick) {
    SetRandomSeed(start);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 8; ++r) {
        deck.push_back(s * 8 + r);
        deck.push_back(s * 8 + r);
      }
    for (int i = 47; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    // the rule switches vary with the start value
    PutPref(dop_pref::kSau, static_cast<int16_t>(start & 1));
    PutPref(dop_pref::kFuchsFangen, static_cast<int16_t>((start >> 1) & 1));
    PutPref(dop_pref::kKarlchenFangen, static_cast<int16_t>((start >> 2) & 1));
    PutPref(dop_pref::kKarlchenLastStich, static_cast<int16_t>((start >> 3) & 1));
    PutPref(dop_pref::kZweiteDulle, static_cast<int16_t>((start >> 4) & 1));
    o->InitForNewGame(0);
    o->trumpfInfo.trumpfFarbe = 0;
    o->trumpfInfo.spielart = dopNormal;
    o->stichNr = 1;
    o->ausspieler = 0;
    for (int s = 0; s < 4; ++s) {
      std::memset(o->place[s].hand, 0, 12);
      for (int i = 0; i < 12; ++i) o->place[s].hand[i] = static_cast<DopKarten>(deck[s * 12 + i]);
      o->place[s].staerke = static_cast<int16_t>(1 + Random() % 29);
      o->place[s].istComputer = 1;
      o->CalcAllCardArts(o->place[s]);
      o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
      int kd = 0;
      for (int i = 0; i < 12; ++i)
        if (o->place[s].hand[i] == kKreuzDame) ++kd;
      o->place[s].istRe = kd > 0;
    }
    o->auswertungAktiv = 1;
    for (int t = 0; t < tricks; ++t) {
      for (int k = 0; k < 4; ++k) PlayRandom();
      EndTrick();
    }
    for (int k = 0; k < inTrick; ++k) PlayRandom();
    int16_t d = o->ausspieler;
    for (int k = 0; k < inTrick; ++k) d = o->GetSucc4Player(d);
    o->aktPerson = d;
    o->InitTempVariablen(d);
  }
  void PlayRandom() {
    int16_t s = o->ausspieler;
    while (o->aktStich[s] != 0) s = o->GetSucc4Player(s);
    o->aktPerson = s;
    o->InitTempVariablen(s);
    std::vector<int> legal;
    for (int i = 0; i < 12; ++i) {
      int c = o->place[s].hand[i];
      if (c && o->CanHePlayThisCard(s, static_cast<int16_t>(c))) legal.push_back(c);
    }
    ASSERT_FALSE(legal.empty());
    int c = legal[Random() % legal.size()];
    ASSERT_TRUE(o->AusspielenCard(s, static_cast<int16_t>(c), 9));
  }
};

TEST_F(ContractTable, EveryChooserPlaysOneLegalCardOrChangesNothing) {
  const auto choosers = chooser_contract::CoreChoosers();
  std::map<std::string, int> played;
  int declined = 0;
  for (uint32_t start = 1; start <= 150; ++start) {
    int tricks = static_cast<int>(start % 11);
    int inTrick = static_cast<int>((start / 11) % 4);
    RandomPosition(start * 7919u, tricks, inTrick);
    int16_t d = o->aktPerson;
    int16_t c = o->GetHighCardInTrick();
    int16_t led = o->aktStich[o->ausspieler];
    int16_t f = led ? o->GetCardFarbe(static_cast<DopKarten>(led)) : static_cast<int16_t>(start % 5);
    std::vector<int> legal;
    for (int i = 0; i < 12; ++i) {
      int x = o->place[d].hand[i];
      if (x && o->CanHePlayThisCard(d, static_cast<int16_t>(x))) legal.push_back(x);
    }
    chooser_contract::CheckChoosers<DopMitPlay8Trumps>(o, d, c, f, legal, choosers,
                                                       "start " + std::to_string(start), nullptr, played,
                                                       declined);
    EXPECT_EQ(sink.boxes.size(), 0u) << "no message box during play, start " << start;
  }
  int total = 0;
  for (const auto& p : played) total += p.second;
  EXPECT_GT(total, 200);
  EXPECT_GT(declined, 200);
}

}  // namespace
