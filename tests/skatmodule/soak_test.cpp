// Many games from a fixed random start with the rule-based styles, checked card by card against
// an independent referee.
#include <gtest/gtest.h>

#include <string>

#include "skat/module/SimuDriver.h"
#include "tests/skatmodule/ModulFixture.h"

namespace {

// Null and passed games have no trumps. In all others the Buben are trumps, and bits 0 to 3 of the
// word add a suit; without such a bit the Buben stay the only trumps.
bool IsTrump(SkatKarten c, uint16_t word) {
  if (word & (kSpNullMask | kSpAllePassen)) return false;
  if ((c & 7) == 5) return true;  // a Bube
  for (int s = 0; s < 4; ++s)
    if ((word & (1 << s)) && CardSuit(c) == s) return true;
  return false;
}

// Rank within the trick: trumps first, then the led suit; -1 does not count.
int Rank(SkatKarten c, SkatKarten led, uint16_t word) {
  static const int kSuitOrder[8] = {8, 1, 2, 3, 7, 0, 4, 5};  // Ass, 7, 8, 9, 10, Bube, Dame, Koenig
  static const int kNullOrder[8] = {8, 1, 2, 3, 4, 5, 6, 7};
  bool isNull = (word & kSpNullMask) != 0;
  // Buben from 200 up stand above the other trumps at 101 to 108, and those above plain cards at 1
  // to 8, so one comparison decides the trick.
  if (!isNull && IsTrump(c, word)) return (c & 7) == 5 ? 200 + CardSuit(c) : 100 + kSuitOrder[c & 7];
  // Needed before the suit test: when the Kreuz Bube is led in a Karo game, the Kreuz Ass has the
  // same CardSuit but must not count.
  if (!isNull && IsTrump(led, word)) return -1;
  if (CardSuit(c) != CardSuit(led)) return -1;
  return isNull ? kNullOrder[c & 7] : kSuitOrder[c & 7];
}

bool Follows(SkatKarten c, SkatKarten led, uint16_t word) {
  if (IsTrump(led, word)) return IsTrump(c, word);
  // A Bube does not follow its own suit: on a led Kreuz 9 in a Pik game, the Kreuz Bube is a trump
  // and no answer to Kreuz.
  return !IsTrump(c, word) && CardSuit(c) == CardSuit(led);
}

// Checks one played game; returns an empty string when everything holds.
std::string CheckGame(const SimuGameRecord& r) {
  if (!r.played) return r.trickCount == 0 ? std::string() : "tricks in a deal that was not played";
  uint16_t word = static_cast<uint16_t>(r.word);
  // Indexed by card number 1 to 32; slot 0 stays free.
  bool hands[3][33] = {};
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 10; ++i) hands[s][r.deal[10 * s + i]] = true;
  bool ramsch = (word & kSpRamsch) != 0;
  bool hand = (word & (kSpHand | kSpNullHand | kSpNullOuvertHand)) != 0;
  // Only a declarer who took up the skat changes the dealt hand. Both skat cards go in before the
  // pushed ones come out, because a skat card may be pushed straight back.
  if (!ramsch && !hand && r.declarer >= 0 && r.trickCount > 0) {
    for (SkatKarten c : r.skatTaken) hands[r.declarer][c] = true;
    for (SkatKarten c : r.skatPushed) {
      if (!hands[r.declarer][c]) return "pushed a card the declarer did not hold";
      hands[r.declarer][c] = false;
    }
  }
  if (r.skatPushed[0] == r.skatPushed[1]) return "the same card pushed twice";
  bool seen[33] = {};
  // Pushed cards count as seen, so playing one is a fault, and ten full tricks bring the marks to
  // 30 + 2 = 32.
  seen[r.skatPushed[0]] = seen[r.skatPushed[1]] = true;
  int leader = r.trickCount ? r.tricks[0].leader : 0;
  if (r.trickCount && leader != GetSuccPlayer(r.dealer)) return "Vorhand did not lead";
  int augen[3] = {};
  for (int t = 0; t < r.trickCount; ++t) {
    const SimuTrick& tr = r.tricks[t];
    if (tr.leader != leader) return "wrong leader in trick " + std::to_string(t);
    SkatKarten led = tr.cards[0];
    // The led card ranks at least 1, so winner is set after the first card and is a valid index
    // below.
    int best = -1, winner = -1;
    for (int k = 0; k < 3; ++k) {
      int s = (leader + k) % 3;
      SkatKarten c = tr.cards[k];
      if (c < 1 || c > 32 || !hands[s][c]) return "card not in the hand, trick " + std::to_string(t);
      if (seen[c]) return "card played twice";
      // A card that does not follow is allowed only if nothing else in the hand would. The hands
      // lose their cards after the trick, so this still sees what the seat could choose from.
      if (k > 0 && !Follows(c, led, word))
        for (int o = 1; o <= 32; ++o)
          if (hands[s][o] && Follows(static_cast<SkatKarten>(o), led, word))
            return "did not follow, trick " + std::to_string(t);
      int rank = Rank(c, led, word);
      if (rank > best) {
        best = rank;
        winner = s;
      }
    }
    for (int k = 0; k < 3; ++k) {
      int s = (leader + k) % 3;
      hands[s][tr.cards[k]] = false;
      seen[tr.cards[k]] = true;
      augen[winner] += CardAugen(tr.cards[k]);
    }
    if (winner != tr.winner) return "wrong trick winner, trick " + std::to_string(t);
    // The referee's own winner leads next, so the leader check does not lean on the recorded
    // winner.
    leader = winner;
  }
  // Only a full game accounts for every card; one that ended early leaves cards unplayed, so these
  // two checks would fail for no reason.
  if (r.trickCount == 10) {
    for (int c = 1; c <= 32; ++c)
      if (!seen[c]) return "card " + std::to_string(c) + " never played";
    if (augen[0] + augen[1] + augen[2] + r.skatAugen != 120) return "Augen do not add up to 120";
  }
  // Holds for shortened games too. The skat's Augen are not part of a seat's count here; they
  // enter only the sum of 120 above.
  for (int s = 0; s < 3; ++s)
    if (augen[s] != r.augen[s]) return "Augen of seat " + std::to_string(s) + " differ";
  return std::string();
}

// The rule text picks the preference that the test changes, and an empty text plays with the
// defaults. For "bock" the value is the mask of rules.
struct SoakCase {
  int16_t styles[3];
  const char* rule;
  int32_t value;
};

// Every Bock rule at once.
constexpr int32_t kEveryBockRule = kBockOn | kBockGrand120 | kBock60Augen | kBockGrandHand |
                                   kBockKontraWonByDeclarer | kBockAfterKontraRe | kBockDeclarerSchneider |
                                   kBockDefendersSchneider | kBockKontraLostByDeclarer;

}  // namespace

TEST_F(ModulFixture, SoakOfFixedDealGamesAcrossTheRuleBasedStyles) {
  const SoakCase cases[] = {
      {{9, 10, 11}, "", 0},          {{12, 14, 15}, "", 0},         {{16, 17, 18}, "", 0},
      {{10, 10, 10}, "ramsch0", 0},  {{11, 15, 12}, "bock", kEveryBockRule}, {{9, 12, 16}, "go24", 24},
      {{14, 11, 10}, "jungfrau", 1}, {{17, 9, 15}, "augenloss", 1}, {{10, 16, 12}, "bierlachs", 2},
      {{21, 22, 23}, "", 0},
  };
  const int kGamesPerCase = 1000;
  ResetSkatRulesCorrectionCount();
  int32_t games = 0, tricksPlayed = 0;
  for (const SoakCase& c : cases) {
    // Back to the defaults for each case, so that a rule set for one does not reach the next.
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    std::string rule = c.rule;
    if (rule == "ramsch0") pref->withRamsch = 0;
    if (rule == "bock") pref->bockRules = c.value;
    if (rule == "go24") pref->grandOuvertValue = 24;
    if (rule == "jungfrau") pref->jungfrauWith0 = 1;
    if (rule == "augenloss") pref->augenAsLoss = 1;
    if (rule == "bierlachs") pref->seriesEndRule = 2;
    m->ChgPreference(pref);
    // games stands at a multiple of 1000 here, so the ten cases start from 1000, 2000 and so on up
    // to 10000. Changing kGamesPerCase or the order of the cases changes the deals.
    SetRandomSeed(static_cast<uint32_t>(1000 + games));
    m->ResetModul();
    m->ClearPlayResult();
    SkatSimuDriver driver(m);
    driver.SetStyles(c.styles[0], c.styles[1], c.styles[2]);
    SimuGameRecord rec;
    for (int g = 0; g < kGamesPerCase; ++g, ++games) {
      rec.n = g;
      driver.PlayGame(rec);
      std::string fault = CheckGame(rec);
      ASSERT_TRUE(fault.empty()) << fault << " (case " << c.styles[0] << "," << c.styles[1] << ","
                                 << c.styles[2] << " " << c.rule << ", game " << g << ")";
      tricksPlayed += rec.trickCount;
      // A message box from the module counts as a failure even when the tricks were right.
      ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text << " (game " << g << ")";
    }
    // The sheet was cleared at the start of the case, so its rows are those of this case alone.
    const SpielerResult* sh = m->Sheet();
    for (int s = 0; s < 3; ++s) {
      int32_t sum = 0;
      for (int r = 0; r < sh->count; ++r) sum += m->SheetRow(r)->points[s];
      EXPECT_EQ(sum, sh->points[s]) << c.rule;
    }
  }
  EXPECT_EQ(10000, games);
  // CheckGame also accepts deals that were not played. More than 45000 tricks, or 4.5 a game,
  // shows that the soak really played cards.
  EXPECT_GT(tricksPlayed, 9 * games / 2);
  EXPECT_EQ(0u, SkatRulesCorrectionCount());
  EXPECT_EQ(0u, m->fallbackMoves);
}

TEST_F(ModulFixture, TheSameStartValueGivesTheSameGames) {
  // Both runs use the same module, so each one seeds, resets and clears the sheet before its first
  // deal; otherwise the second would begin with what the first left behind.
  auto run = [&](uint32_t start, SimuGameRecord* out, int n) {
    SetRandomSeed(start);
    m->ResetModul();
    m->ClearPlayResult();
    SkatSimuDriver driver(m);
    driver.SetStyles(10, 11, 12);
    for (int g = 0; g < n; ++g) {
      out[g].n = g;
      driver.PlayGame(out[g]);
    }
  };
  // Static, which keeps a hundred game records off the stack.
  static SimuGameRecord a[50], b[50];
  run(99, a, 50);
  run(99, b, 50);
  for (int g = 0; g < 50; ++g) {
    // Deals, values and cards are compared apart, so a failure tells whether the dealing or the
    // play went another way.
    EXPECT_EQ(0, std::memcmp(a[g].deal, b[g].deal, 32));
    EXPECT_EQ(a[g].value, b[g].value);
    for (int t = 0; t < a[g].trickCount; ++t)
      EXPECT_EQ(0, std::memcmp(a[g].tricks[t].cards, b[g].tricks[t].cards, 3));
  }
}
