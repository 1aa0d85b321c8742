// Soak: thousands of Schafkopf games from fixed random starts under several rule sets, each
// checked by a referee of its own that knows nothing of the module's card
// code: every card legal and played once, the trick winners by the game's
// trump order, 120 Augen, the declaring party's win, and rows and money that
// add up.
#include <cstdlib>
#include <algorithm>
#include <string>

#include "SchafFixture.h"

namespace {
constexpr int32_t kEveryBockRule =
    kSchBockAfterSchwarz | kSchBockAfterLostSolo | kSchBockAfterKontraWon | kSchBockAfterKontraRe;

// ---- the referee's own rules ----
int Augen(int card) {
  switch (card & 7) {
    case 0: return 11;
    case 7: return 10;
    case 6: return 4;
    case 5: return 3;
    case 4: return 2;
    default: return 0;
  }
}

// Trump ranks of a game, strongest first, as rank letters: O Ober, U Unter,
// K Koenig; and whether the trump suit's cards are trumps too.
const char* RankGroups(uint32_t m, bool* withSuit) {
  *withSuit = m == 1 || m == 2 || m == 4 || m == 32 || m == 64 || m == 0x2000 || m == 0x20000;
  switch (m) {
    case 1: case 4: case 0x2000: case 0x20000: case 512: return "OU";
    case 8: case 32: return "U";
    case 16: case 64: return "O";
    case 256: return "UK";
    case 1024: return "UO";
    case 2048: return "K";
    case 4096: return "OUK";
    default: return "";
  }
}

struct Referee {
  uint32_t word;
  int suit;

  uint32_t Masked() const { return word & 0x23FFF; }
  char Letter(int card) const { return "A789UOKZ"[card & 7]; }
  // 0 not trump, else strength.
  int Trump(int card) const {
    bool withSuit = false;
    const char* g = RankGroups(Masked(), &withSuit);
    const int cardSuit = (card - 1) / 8;
    for (int i = 0; g[i]; ++i)
      if (g[i] == Letter(card)) return 1000 - 100 * i + cardSuit;
    if (withSuit && cardSuit == suit) {
      const char* order = "789UOKZA";
      return 1 + static_cast<int>(std::string(order).find(Letter(card)));
    }
    return 0;
  }
  int Lane(int card) const { return Trump(card) ? 4 : (card - 1) / 8; }
  int SideRank(int card) const {
    const char* order = Masked() == 128 ? "789ZUOKA" : "789UOKZA";
    return static_cast<int>(std::string(order).find(Letter(card)));
  }
  bool Beats(int a, int b) const {
    int ta = Trump(a), tb = Trump(b);
    if (ta || tb) return ta > tb;
    return (a - 1) / 8 == (b - 1) / 8 && SideRank(a) > SideRank(b);
  }
};

struct RuleSet {
  const char* name;
  std::vector<std::pair<int, int32_t>> words;
  std::vector<std::pair<int, int32_t>> longs;
};

// The dealt hands of a record.
std::vector<std::vector<int>> hand0(const SchafGameRecord& r) {
  std::vector<std::vector<int>> h(4);
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i)
      if (r.deal[12 * s + i]) h[s].push_back(r.deal[12 * s + i]);
  return h;
}

bool Holds(const std::vector<int>& h, int card) { return std::find(h.begin(), h.end(), card) != h.end(); }

// Who declares which game, who leads and what is booked, from the rules of
// the declaration round.
void RulesOfTheDeclaration(const SchafGameRecord& r, const SchafkopfPref& block,
                           const std::vector<std::vector<int>>& hand) {
  auto word16 = [&](int off) {
    int16_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&block) + off, 2);
    return v;
  };
  auto long32 = [&](int off) {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&block) + off, 4);
    return v;
  };
  const int ruleSet = word16(sch_pref::kRuleSet);
  const uint32_t start = r.startGame.spielart, end = r.game.spielart;
  const uint32_t startMasked = start & 0x23FFF;
  const bool soloStart = r.declarer >= 0 && !(start & 0x8000) &&
                         ((start & 0x20000) || (startMasked > 1 && startMasked < 0x2000));
  // A Bock trigger sets the count of Bock games to come, it never adds.
  ASSERT_LE(r.bockLeftAfter, word16(sch_pref::kBockGames));
  // Rule set 1 without the question round: the partner cards decide, and
  // the only solo is the silent one of the seat holding both.
  if (r.played && ruleSet == 1 && !word16(sch_pref::kNoRufspielRuleSet1)) {
    const int c1 = word16(sch_pref::kPartnerCard1), c2 = word16(sch_pref::kPartnerCard2);
    ASSERT_TRUE(startMasked == 1 || startMasked == 0x2000) << "game " << start;
    ASSERT_TRUE(Holds(hand[r.declarer], c1));
    if (!Holds(hand[r.declarer], c2)) {
      ASSERT_TRUE(Holds(hand[r.partner], c2));
      ASSERT_EQ(end & 0x23FFF, 1u);
    }
  }
  // A partner game turns into a Farbsolo only when its declarer plays his
  // own called ace or holds both partner cards; it is booked as a solo.
  if (r.played && (end & 0x23FFF) == 4 && startMasked == 1) {
    const bool ownAce = r.call.farbe >= 0 && Holds(hand[r.declarer], r.call.farbe * 8 + 8);
    const bool both = ruleSet == 1 && r.call.farbe < 0 && Holds(hand[r.declarer], word16(sch_pref::kPartnerCard1)) &&
                      Holds(hand[r.declarer], word16(sch_pref::kPartnerCard2));
    ASSERT_TRUE(ownAce || both);
    ASSERT_EQ(r.partner, -1);
    ASSERT_EQ(r.table.rows[0].value, word16(sch_pref::kTariffSolo));
    if (r.table.winners[0] == r.declarer) {
      ASSERT_EQ(r.table.winners[1], -1);
    } else {
      ASSERT_NE(r.table.winners[2], -1);
    }
  }
  if (r.played && r.call.farbe >= 0 && startMasked == 1 && !(start & 0x8000) &&
      Holds(hand[r.declarer], r.call.farbe * 8 + 8)) {
    ASSERT_EQ(end & 0x23FFF, 4u) << "own called ace not turned into a Farbsolo";
  }
  // Obligatory solos: only a seat that still owes one marks its solo, and a
  // solo is forced only when the games left in the series no longer cover
  // the solos owed.
  const int n = word16(sch_pref::kPflichtsoliCount);
  const bool pflicht = (word16(sch_pref::kPflichtsoli) & 0xFF) != 0;
  if (r.played && (start & 0x4000)) {
    ASSERT_TRUE(pflicht);
    ASSERT_TRUE(soloStart);
    ASSERT_LT(r.soloCountBefore[r.declarer], n);
  }
  if (r.played && soloStart && pflicht && r.soloCountBefore[r.declarer] < n && !(start & 0x20000)) {
    ASSERT_TRUE(start & 0x4000) << "a solo owed is played unmarked";
  }
  int owedPlayed = 0;
  for (int s = 0; s < 4; ++s) owedPlayed += std::min<int>(r.soloCountBefore[s], n);
  const bool mustForce = pflicht && n > 0 && (long32(sch_pref::kSeriesEnd) & 8) &&
                         4 * n + r.gameInSeries - owedPlayed - 1 >= long32(sch_pref::kSeriesGames) && owedPlayed < 4 * n;
  if (ruleSet == 2 || (ruleSet == 1 && word16(sch_pref::kNoRufspielRuleSet1))) {
    ASSERT_EQ(r.forcedSeat >= 0, mustForce) << "game " << r.gameInSeries << " of the series";
  } else {
    ASSERT_EQ(r.forcedSeat, -1);
  }
  if (r.forcedSeat >= 0) {
    ASSERT_TRUE(r.played);
    ASSERT_EQ(r.declarer, r.forcedSeat);
    ASSERT_TRUE(start & 0x4000);
    ASSERT_TRUE(soloStart);
    // The first seat from the leader that still owes one.
    for (int k = 0; k < 4; ++k) {
      const int s = (r.dealer + 1 + k) & 3;
      if (r.soloCountBefore[s] < n) {
        ASSERT_EQ(r.forcedSeat, s);
        break;
      }
    }
  }
}

void Check(const SchafGameRecord& r, const SchafkopfPref& block, int cardsPerHand, int64_t& stock) {
  SCOPED_TRACE("game " + std::to_string(r.n));
  // The deal: every card once, the right number per seat.
  int seen[33] = {};
  std::vector<int> hand[4];
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i)
      if (r.deal[12 * s + i]) {
        ASSERT_GE(r.deal[12 * s + i], 1);
        ASSERT_LE(r.deal[12 * s + i], 32);
        ++seen[r.deal[12 * s + i]];
        hand[s].push_back(r.deal[12 * s + i]);
      }
  int total = 0;
  for (int c = 1; c <= 32; ++c) {
    ASSERT_LE(seen[c], 1);
    if (seen[c]) total += Augen(c);
  }
  ASSERT_EQ(total, 120);
  for (int s = 0; s < 4; ++s) ASSERT_EQ(static_cast<int>(hand[s].size()), cardsPerHand);

  auto word16 = [&](int off) {
    int16_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&block) + off, 2);
    return v;
  };
  const int tariff = word16(sch_pref::kTariffRufspiel);
  if (r.played) {
    Referee ref{r.game.spielart, static_cast<int>(r.game.trumpfFarbe)};
    const bool allPass = (r.game.spielart & 0x8000) != 0;
    const bool rufspiel = ref.Masked() == 1 && !allPass && r.call.farbe >= 0;
    const int calledAce = rufspiel ? r.call.farbe * 8 + 8 : -1;
    bool calledLed = false;
    int augen[4] = {};
    // The first trick: the soloist leads an obligatory solo, and every solo
    // when the rules say so; otherwise the seat after the dealer.
    const uint32_t start = r.startGame.spielart;
    const uint32_t startMasked = start & 0x23FFF;
    const bool solo = r.declarer >= 0 && !(start & 0x8000) &&
                      ((start & 0x20000) || (startMasked > 1 && startMasked < 0x2000));
    int leader = solo && (word16(sch_pref::kDealerKeeps) || (start & 0x4000)) ? r.declarer : (r.dealer + 1) & 3;
    for (int t = 0; t < r.trickCount; ++t) {
      const SchTrick& tr = r.tricks[t];
      ASSERT_EQ(tr.leader, leader);
      const int led = tr.cards[leader];
      const int lane = ref.Lane(led);
      int win = leader;
      for (int k = 0; k < 4; ++k) {
        const int s = (leader + k) & 3;
        const int c = tr.cards[s];
        auto it = std::find(hand[s].begin(), hand[s].end(), c);
        ASSERT_NE(it, hand[s].end()) << "seat " << s << " card " << c;
        int sameLane = 0, calledSuitCards = 0;
        for (int h : hand[s]) {
          if (ref.Lane(h) == lane) ++sameLane;
          if (rufspiel && ref.Lane(h) == r.call.farbe) ++calledSuitCards;
        }
        if (k > 0 && sameLane > 0) {
          ASSERT_EQ(ref.Lane(c), lane) << "seat " << s << " does not follow";
        }
        // The holder of the called ace plays it on the first lead of the
        // called suit, unless he runs away with four (Bavarian rules).
        const bool holdsAce = std::find(hand[s].begin(), hand[s].end(), calledAce) != hand[s].end();
        if (rufspiel && holdsAce && !calledLed && !word16(sch_pref::kFreeCalledAce) && lane == r.call.farbe &&
            calledSuitCards > 1 && !(calledSuitCards >= 4 && word16(sch_pref::kRuleSet) == 2)) {
          ASSERT_EQ(c, calledAce) << "seat " << s << " keeps the called ace";
        }
        hand[s].erase(it);
        if (k > 0 && ref.Beats(c, tr.cards[win])) win = s;
      }
      ASSERT_EQ(tr.winner, win) << "trick " << t;
      if (rufspiel && lane == r.call.farbe) calledLed = true;
      for (int s = 0; s < 4; ++s) augen[win] += Augen(tr.cards[s]);
      leader = win;
    }
    const bool early = (r.game.spielart & 0x10000) || ref.Masked() == 0x20000 || ref.Masked() == 128;
    if (!early) {
      ASSERT_EQ(r.trickCount, cardsPerHand);
    }
    int played = 0;
    for (int s = 0; s < 4; ++s) {
      ASSERT_EQ(r.augen[s], augen[s]);
      played += augen[s];
    }
    if (r.trickCount == cardsPerHand) {
      ASSERT_EQ(played, 120);
    }
    // The declaring party wins with 61 Augen in the ordinary games.
    if (!allPass && !early && r.declarer >= 0) {
      int party = augen[r.declarer] + (r.partner >= 0 ? augen[r.partner] : 0);
      ASSERT_EQ(r.table.winners[0] == r.declarer, party >= 61);
    }
  }
  RulesOfTheDeclaration(r, block, hand0(r));
  if (::testing::Test::HasFatalFailure()) return;
  // Rows: the sum leaves the Stock rows out (and is doubled in Bock).
  if (r.played || r.booked) {
    int sum = 0;
    bool bock = false;
    for (int i = 0; i < r.table.count; ++i) {
      int code = r.table.rows[i].type & 0xFF;
      if (code == kSchRowBock) bock = true;
      if (code != kSchRowStock) sum += r.table.rows[i].value;
    }
    if (r.played) {
      ASSERT_EQ(r.table.sum, bock ? 2 * sum : sum);
    }
    // Money: what the seats pay in, the pot holds (one unit = four tariffs).
    int money = r.points[0] + r.points[1] + r.points[2] + r.points[3];
    ASSERT_EQ(money + (r.stockAfter - r.stockBefore) * 4 * tariff, 0);
  }
  ASSERT_EQ(r.stockBefore, stock);
  stock = r.stockAfter;
}

}  // namespace

class SchafSoakTest : public SchafFixture, public ::testing::WithParamInterface<RuleSet> {};

TEST_P(SchafSoakTest, TenThousandGamesPassTheReferee) {
  for (auto& w : GetParam().words) SetWord(block, w.first, static_cast<int16_t>(w.second));
  for (auto& l : GetParam().longs) SetLong(block, l.first, l.second);
  m->ChgPreference(&block);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(static_cast<int16_t>(2 + 5 * s), s);
  const int cardsPerHand = ai->CardsPerHand();
  SchafSimDriver driver(m);
  SchafGameRecord rec;
  int64_t stock = 0;
  int played = 0, solos = 0, allPass = 0, obligatory = 0, forced = 0, converted = 0;
  int16_t prevDealer = -1;
  bool prevHoldsBack = false;
  for (int g = 0; g < 10000; ++g) {
    rec.n = g;
    ASSERT_TRUE(driver.PlayGame(rec));
    Check(rec, block, cardsPerHand, stock);
    if (::testing::Test::HasFatalFailure()) return;
    // The dealer deals again after an obligatory solo (after every solo
    // under the dealer-keeps rule), but not after one forced at the end of
    // the series; otherwise the deal moves on.
    if (prevDealer >= 0) {
      ASSERT_EQ(rec.dealer, prevHoldsBack ? prevDealer : (prevDealer + 1) & 3) << "game " << g;
    }
    const uint32_t w = rec.game.spielart;
    const bool solo = rec.played && rec.declarer >= 0 && SchIsSoloGame(w) && !(w & schAllPassBit);
    prevDealer = rec.dealer;
    prevHoldsBack = solo && rec.forcedSeat < 0 && ((w & schPflichtBit) || ai->W(sch_pref::kDealerKeeps));
    if (rec.seriesEnd) prevDealer = -1;
    if (rec.forcedSeat >= 0) ++forced;
    if (rec.played && SchMasked(rec.startGame.spielart) == schRufspiel && SchMasked(w) == schFarbsolo) ++converted;
    if (rec.played) ++played;
    if (rec.played && SchIsSoloGame(rec.game.spielart) && !(rec.game.spielart & schAllPassBit)) ++solos;
    if (rec.game.spielart & schAllPassBit) ++allPass;
    if (rec.played && (rec.game.spielart & schPflichtBit)) ++obligatory;
    if (m->ResultCount() >= 500) m->ClearPlayResult();
  }
  // Hands on which every seat passes the partner game are dealt again.
  EXPECT_GT(played, 8500);
  // Obligatory solos: forced near the end of each series of fixed length
  // when not played before; never without the rule.
  if (ai->W(sch_pref::kPflichtsoli)) {
    EXPECT_GT(obligatory, 0);
    if (ai->L(sch_pref::kSeriesEnd) & 8) {
      EXPECT_GT(forced, 0);
    }
  } else {
    EXPECT_EQ(obligatory, 0);
    EXPECT_EQ(forced, 0);
  }
  if (ai->W(sch_pref::kCallAnySuit) || (ai->W(sch_pref::kRuleSet) == 1 && !ai->W(sch_pref::kNoRufspielRuleSet1))) {
    EXPECT_GT(converted, 0);
  }
  RecordProperty("converted", converted);
  // Without bidding every game is the Rufspiel of the Eichel-Ober.
  if (ai->W(sch_pref::kRuleSet) != 0) {
    EXPECT_GT(solos, 0);
  } else {
    EXPECT_EQ(solos, 0);
  }
  RecordProperty("solos", solos);
  RecordProperty("allPass", allPass);
}

INSTANTIATE_TEST_SUITE_P(
    RuleSets, SchafSoakTest,
    ::testing::Values(
        RuleSet{"bavarian_stock_obligatory_solos",
                {{sch_pref::kWithStock, 1}, {sch_pref::kPflichtsoli, 1}, {sch_pref::kPflichtsoliCount, 1},
                 {sch_pref::kDealerKeeps, 1}},
                // Only the partner game is chosen freely, so the obligatory
                // solos are forced at the end of each series of 36 games.
                {{sch_pref::kAllowedGames, 0}, {sch_pref::kSeriesEnd, 8}, {sch_pref::kSeriesGames, 36}}},
        RuleSet{"obligatory_solos_chosen_and_bid",
                {{sch_pref::kPflichtsoli, 1}, {sch_pref::kPflichtsoliCount, 2}, {sch_pref::kBockGames, 2}},
                {{sch_pref::kSeriesEnd, 8}, {sch_pref::kSeriesGames, 24}, {sch_pref::kBockBits, kEveryBockRule}}},
        RuleSet{"soloist_leads_call_any_suit",
                {{sch_pref::kDealerKeeps, 1}, {sch_pref::kCallAnySuit, 1}, {sch_pref::kBockGames, 3}},
                {{sch_pref::kBockBits, kEveryBockRule}}},
        RuleSet{"partner_cards_question_round",
                {{sch_pref::kRuleSet, 1}, {sch_pref::kNoRufspielRuleSet1, 1}, {sch_pref::kRufTrumpf, 0},
                 {sch_pref::kPflichtsoli, 1}, {sch_pref::kPflichtsoliCount, 1}},
                {{sch_pref::kAllowedGames, 0x1F1F}, {sch_pref::kSeriesEnd, 8}, {sch_pref::kSeriesGames, 36}}},
        RuleSet{"ramsch_stock_every_game",
                {{sch_pref::kAllPassRule, 2}, {sch_pref::kWithStock, 1}, {sch_pref::kCountLaufende, 1},
                 {sch_pref::kCatchFuchs, 1}, {sch_pref::kCallBlank, 1}, {sch_pref::kBockGames, 4}},
                {{sch_pref::kAllowedGames, 0x1FFF}, {sch_pref::kBockBits, kEveryBockRule}}},
        RuleSet{"leaster_short_deck",
                {{sch_pref::kAllPassRule, 3}, {sch_pref::kShortDeck, 1}, {sch_pref::kFreeCalledAce, 1},
                 {sch_pref::kCallAnySuit, 1}, {sch_pref::kCountLaufende, 1}},
                {{sch_pref::kAllowedGames, 0x10FF}}},
        RuleSet{"partner_cards",
                {{sch_pref::kRuleSet, 1}, {sch_pref::kNoRufspielRuleSet1, 0}, {sch_pref::kAllPassRule, 1},
                 {sch_pref::kRufTrumpf, 0}, {sch_pref::kCallerMustNotLead, 1}},
                {}},
        RuleSet{"no_bidding", {{sch_pref::kRuleSet, 0}, {sch_pref::kAnnounce, 0}}, {}}),
    [](const ::testing::TestParamInfo<RuleSet>& info) { return std::string(info.param.name); });
