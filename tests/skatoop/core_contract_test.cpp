// The card player's own choosers (lead, trump, follow, discard and last-trick
// tactics) on the Skat object player, over positions from whole games of
// every class: a chooser that answers false leaves the object as it was; one
// that answers true played exactly one legal card of the deciding seat, and
// the reason log got that card and a reason.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/aicore/ChooserContract.h"
#include "tests/skatoop/DealtPositions.h"
#include "tests/skatoop/SkatOopTable.h"

namespace skatoop_test {
namespace {

using chooser_contract::CheckChoosers;
using chooser_contract::CoreChoosers;
using chooser_contract::Snapshot;

TEST_F(Table, CoreChoosersKeepTheContractOnSkatPositions) {
  const auto choosers = CoreChoosers();
  // The Skat members a chooser may touch besides the core's.
  std::function<void(SkatOOPCalcBestCard*, Snapshot&)> skatBytes = [](SkatOOPCalcBestCard* x, Snapshot& s) {
    s.Add(x->espPlayedMask, sizeof x->espPlayedMask);
    s.Add(x->playedMaskSave, sizeof x->playedMaskSave);
    s.Add(x->firstCardCount, sizeof x->firstCardCount);
    s.Add(&x->playAsChosen, sizeof x->playAsChosen);
    s.Add(x->augenAnzahl, sizeof x->augenAnzahl);
    s.Add(x->stichAnzahl, sizeof x->stichAnzahl);
  };
  std::map<std::string, int> played;
  int declined = 0, positions = 0;
  VisitDealtPositions(o, 4711, 320, 4, [&](const DealtPosition& p) {
    int16_t d = p.seat;
    ++positions;
    // The declarer decides with its own view of the played cards (the
    // skat counted), as in the move driver.
    bool declarer = d == o->rePerson[0];
    if (declarer) {
      std::memcpy(o->playedMaskSave, o->playedMask, sizeof o->playedMask);
      std::memcpy(o->playedMask, o->espPlayedMask, sizeof o->playedMask);
    }
    int16_t f = p.led ? o->GetCardFarbe(static_cast<DopKarten>(p.led)) : static_cast<int16_t>(p.game % 5);
    std::vector<int> legal;
    for (int i = 0; i < 12; ++i) {
      int c = o->place[d].hand[i];
      if (c == 0 || !o->CanHePlayThisCard(d, static_cast<int16_t>(c))) continue;
      // The referee agrees: a seat that can follow plays the led group.
      if (p.canFollow && p.ref.Group(c) != p.ref.Group(p.led)) continue;
      legal.push_back(c);
    }
    ASSERT_FALSE(legal.empty()) << "game " << p.game;
    CheckChoosers<SkatOOPCalcBestCard>(o, d, p.high, f, legal, choosers, "game " + std::to_string(p.game),
                                       skatBytes, played, declined);
    if (declarer) {
      std::memcpy(o->espPlayedMask, o->playedMask, sizeof o->playedMask);
      std::memcpy(o->playedMask, o->playedMaskSave, sizeof o->playedMask);
    }
  });
  EXPECT_EQ(positions, 320);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(sink.beeps, 0);
  // The positions reach the playing answer of most choosers, not only false.
  EXPECT_GE(played.size(), 55u);
  EXPECT_GT(declined, 1000);
}

}  // namespace
}  // namespace skatoop_test
