/*
 * Ranks cards and games from a game word and a trump suit. The trump order is the base: zero marks
 * a plain card, anything higher a trump, and it is worked out for the whole deck at once and kept
 * in a per-thread cache. Comparing two cards uses the plain-suit order only when neither is trump,
 * and the trick winner comes from repeating that comparison around the table.
 */
#include "schafkopf/SchafRules.h"

namespace {
// Rank groups of the games with trump ranks, strongest group first.
struct Groups {
  int16_t n;
  int16_t rank[3];
};

// A game left to the default has no trump ranks: in schReinesFarbsolo Ober and Unter stay in their
// suits.
Groups GroupsOf(uint32_t masked) {
  switch (masked) {
    case schRufspiel:
    case schFarbsolo:
    case schHochzeit:
    case schSie:
    case schOberUnter:
      return {2, {kSchOber, kSchUnter, 0}};
    case schWenz:
    case schFarbWenz:
      return {1, {kSchUnter, 0, 0}};
    case schGeier:
    case schFarbGeier:
      return {1, {kSchOber, 0, 0}};
    case schUnterKoenig:
      return {2, {kSchUnter, kSchKoenig, 0}};
    case schUnterOber:
      return {2, {kSchUnter, kSchOber, 0}};
    case schKoenig:
      return {1, {kSchKoenig, 0, 0}};
    case schOberUnterKoenig:
      return {3, {kSchOber, kSchUnter, kSchKoenig}};
    default:
      return {0, {0, 0, 0}};
  }
}

// Side-suit order: Ass, 10, Koenig, Ober, Unter, 9, 8, 7 (index by rank code).
constexpr int16_t kSideOrder[8] = {8, 1, 2, 3, 4, 5, 6, 7};
// Betteln: Ass, Koenig, Ober, Unter, 10, 9, 8, 7.
constexpr int16_t kBettelOrder[8] = {8, 1, 2, 3, 5, 6, 7, 4};
}  // namespace

// The Ass is the eighth card of its suit, so its rank code is 0: card 8 gives 11, card 7 gives 10.
int16_t SchAugen(int16_t card) {
  static constexpr int16_t kAugen[8] = {11, 0, 0, 0, 2, 3, 4, 10};
  return card > 0 && card <= 32 ? kAugen[card & 7] : 0;
}

bool SchIsSoloGame(uint32_t word) {
  if (word & (schAllPassBit | schSie)) return true;
  uint32_t m = SchMasked(word);
  return m > 1 && m < schHochzeit;
}

bool SchHasTrumpSuit(uint32_t word) {
  switch (SchMasked(word)) {
    case schRufspiel:
    case schReinesFarbsolo:
    case schFarbsolo:
    case schFarbWenz:
    case schFarbGeier:
    case schHochzeit:
    case schSie:
      return true;
    default:
      return false;
  }
}

namespace {
int16_t ComputeTrumpOrder(int16_t card, const DopTrumpfInfo& game) {
  const uint32_t m = SchMasked(game.spielart);
  const Groups g = GroupsOf(m);
  const int16_t rank = SchRank(card), suit = SchSuit(card);
  // Ranks go before the suit, so the Unter of the trump suit counts as an Unter. In a Rufspiel
  // Ober get 100 to 103, Unter 90 to 93, other trumps at most 8.
  for (int16_t i = 0; i < g.n; ++i)
    if (g.rank[i] == rank) return static_cast<int16_t>(100 - 10 * i + suit);
  if (SchHasTrumpSuit(m) && suit == game.trumpfFarbe) return kSideOrder[rank];
  return 0;
}

}  // namespace

// The order of every card for the game asked last (per thread).
thread_local SchOrderCache gSchOrderCache;

int16_t SchTrumpOrderFill(int16_t card, const DopTrumpfInfo& game) {
  if (card <= 0 || card > 32) return 0;
  SchOrderCache& c = gSchOrderCache;
  const uint32_t m = SchMasked(game.spielart);
  // The key is the masked word, so games differing only in masked-off bits share one table.
  if (!c.valid || c.suit != game.trumpfFarbe || c.word != m) {
    for (int16_t k = 1; k <= 32; ++k) c.order[k] = ComputeTrumpOrder(k, game);
    c.suit = game.trumpfFarbe;
    c.word = m;
    c.valid = true;
  }
  return c.order[card];
}

int16_t SchEffSuit(int16_t card, const DopTrumpfInfo& game) {
  return SchIsTrump(card, game) ? int16_t(4) : SchSuit(card);
}

int16_t SchSideOrder(int16_t card, const DopTrumpfInfo& game) {
  return SchMasked(game.spielart) == schBetteln ? kBettelOrder[card & 7] : kSideOrder[card & 7];
}

bool SchBeats(int16_t card, int16_t best, const DopTrumpfInfo& game) {
  int16_t tc = SchTrumpOrder(card, game), tb = SchTrumpOrder(best, game);
  if (tc || tb) return tc > tb;
  // A plain card of another suit never wins, so the led suit holds until a trump falls.
  return SchSuit(card) == SchSuit(best) && SchSideOrder(card, game) > SchSideOrder(best, game);
}

int16_t SchTrickWinner(const int16_t cards[4], int16_t leader, const DopTrumpfInfo& game) {
  int16_t win = leader;
  for (int16_t k = 1; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((leader + k) & 3);
    if (SchBeats(cards[s], cards[win], game)) win = s;
  }
  return win;
}

int16_t SchTrumpCount(const DopTrumpfInfo& game) {
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (SchIsTrump(c, game)) ++n;
  return n;
}

int16_t ArtToRangPos(uint32_t word) {
  static constexpr int16_t kRank[14] = {25, 15, 16, 17, 23, 24, 26, 20, 21, 19, 18, 22, 3, 2};
  const uint32_t plain = word & ~uint32_t(schToutBit);
  // This also catches a word with only the Tout bit, on which the bit search below would never
  // end.
  if (plain == 0) return 60;
  // Sie ranks above every Tout form.
  if (plain & schSie) return 14;
  // Lower numbers rank higher. The lowest set bit picks the entry: bit 2 gives 15 with Tout, 45
  // without.
  const int16_t t = (word & schToutBit) ? 0 : 30;
  int n = 0;
  while (!(plain & (1u << n))) ++n;
  if (n == 0) return static_cast<int16_t>(t + 28);
  // Bits past the table (the all-pass mark) name no game one can bid.
  if (n > 14) return 60;
  return static_cast<int16_t>(t + kRank[n - 1]);
}
