// A table that knows only its own cards (a remote server's client) follows
// whole games: every card another seat plays is moved into that seat's hand
// from the places the table does not know, and the table's module accepts it.
// The games come from the simulated play; each is followed from all three
// seats, with the skat told to the seat that declares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "skat/base/PlayModulBasis.h"
#include "skat/module/SimuDriver.h"
#include "tests/skatmodule/ModulFixture.h"

namespace {

int16_t Rel(int16_t seat, int16_t viewer) { return static_cast<int16_t>((seat - viewer + 3) % 3); }

// Follows game `r` at the table of seat `v`; an empty string when every card
// was accepted.
std::string Follow(PlayModul* c, const SimuGameRecord& r, int16_t v) {
  unsigned char deal[32] = {};
  std::memcpy(deal, r.deal + 10 * v, 10);
  if (!PlayModul::FillUnknownCards(deal)) return "the deal";
  std::memcpy(c->savedDeal, deal, 32);
  c->dealer = Rel(r.dealer, v);
  c->NewSpiel(true);
  const uint16_t word = static_cast<uint16_t>(r.word);
  const bool ramsch = (word & kSpRamsch) != 0;
  const bool hand = (word & (kSpHand | kSpNullHand | kSpNullOuvertHand)) != 0;
  const int16_t d = ramsch || r.declarer < 0 ? 0 : Rel(r.declarer, v);
  c->bidValue = ramsch ? 17 : r.bid;
  c->InitAfterReizen(d, hand);
  if (!ramsch && d == 0 && !hand && !c->PlaceSkat(r.skatTaken[0], r.skatTaken[1])) return "the skat";
  const SkatKarten p1 = !ramsch && d == 0 && !hand ? r.skatPushed[0] : c->deck[30];
  const SkatKarten p2 = !ramsch && d == 0 && !hand ? r.skatPushed[1] : c->deck[31];
  if (!c->InitSpielart(p1, p2, ramsch ? 0 : static_cast<int16_t>(word))) return "the declaration";
  for (int t = 0; t < r.trickCount; ++t) {
    const SimuTrick& tr = r.tricks[t];
    for (int k = 0; k < 3; ++k) {
      const SkatKarten card = tr.cards[k];
      if (card == 0) continue;
      const int16_t s = Rel(static_cast<int16_t>((tr.leader + k) % 3), v);
      if (s != 0 && !c->PlaceHiddenCard(s, card))
        return "trick " + std::to_string(t + 1) + ": card " + std::to_string(card) + " of seat " + std::to_string(s);
      const int16_t before = c->rejectedInputs;
      c->DoPlayClientCard(card, s);
      if (c->rejectedInputs != before)
        return "trick " + std::to_string(t + 1) + ": card " + std::to_string(card) + " refused at seat " +
               std::to_string(s) + " leader " + std::to_string(c->trickLeader) + " trick " +
               std::to_string(c->trick[0]) + "," + std::to_string(c->trick[1]) + "," + std::to_string(c->trick[2]) +
               " rec leader " + std::to_string(Rel(tr.leader, v)) + " holds " + std::to_string(c->HoldsCard(s, card));
    }
    if (tr.cards[0] == 0 || tr.cards[1] == 0 || tr.cards[2] == 0) break;
    c->ServerSendEndStich(Rel(tr.winner, v));
    c->ClearStich();
  }
  return std::string();
}

TEST_F(ModulFixture, ATableThatKnowsOnlyItsOwnCardsAcceptsEveryCardOfWholeGames) {
  // The deals are told the order of unknown cards: none of them is held
  // twice, the known ones stay.
  unsigned char deal[32] = {5, 9, 1, 32, 17, 18, 2, 3, 4, 6};
  ASSERT_TRUE(PlayModul::FillUnknownCards(deal));
  EXPECT_EQ(deal[10], 7);
  EXPECT_EQ(deal[31], 31);
  unsigned char twice[32] = {5, 5};
  EXPECT_FALSE(PlayModul::FillUnknownCards(twice));
  unsigned char wrong[32] = {33};
  EXPECT_FALSE(PlayModul::FillUnknownCards(wrong));

  PlayModul* client = new PlayModul();
  ASSERT_TRUE(client->InitModul(pref, false));
  SetRandomSeed(4711);
  SkatSimuDriver driver(m);
  driver.SetStyles(12, 14, 16);
  SimuGameRecord rec;
  int followed = 0, nullGames = 0, declared = 0;
  for (int g = 0; g < 600; ++g) {
    rec.n = g;
    driver.PlayGame(rec);
    if (!rec.played || rec.gaveUp || rec.trickCount == 0) continue;
    nullGames += (rec.word & kSpNullMask) ? 1 : 0;
    for (int16_t v = 0; v < 3; ++v) {
      gClientModus = 1;  // the table plays a server's game
      const std::string fault = Follow(client, rec, v);
      gClientModus = 0;
      ASSERT_TRUE(fault.empty()) << fault << " (game " << g << ", word " << rec.word << ", declarer "
                                 << rec.declarer << ", seat " << v << ")";
      declared += v == rec.declarer ? 1 : 0;
      ++followed;
    }
  }
  client->Free();
  EXPECT_GT(followed, 900);
  EXPECT_GT(nullGames, 0);
  EXPECT_GT(declared, 200);
}

}  // namespace
