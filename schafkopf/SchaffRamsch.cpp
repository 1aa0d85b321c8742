// SchaffCalcBestCard: the card play of the games in which a seat wants to
// lose tricks: Ramsch and Leaster (every seat for itself) and Betteln (the
// declarer and its three defenders), built on the give-up estimates.
#include <algorithm>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
constexpr int16_t kNone = 0;
}

// Records the played cards, shown voids and hands as bit sets, so that IsPlayed and ShownVoid need
// not walk the tricks. The snapshot does not follow later changes to tricks, aktStich or hand:
// after a card is played, Freeze(true) has to run again or the answers are stale.
void SchaffCalcBestCard::Freeze(bool on) const {
  frozen_.on = false;
  if (!on) return;
  // One pass over the tricks: the cards played, and for each trick the
  // seats that did not follow the led group.
  uint32_t played = 0, voids = 0;
  auto trick = [&](const int16_t* cards, int16_t leader, int16_t count) {
    const int16_t g = Eff(cards[leader]);
    for (int16_t k = 0; k < count; ++k) {
      // Cards are stored by seat, not by order of play, and seats wrap with & 3: leader 3 and k =
      // 2 give seat 1.
      const int16_t s = static_cast<int16_t>((leader + k) & 3), c = cards[s];
      if (c >= 1 && c <= 32) played |= 1u << (c - 1);
      // Five void bits per seat, one for each effective group: seat 2 failing to follow group 3
      // sets bit 5 * 2 + 3 = 13. The leader (k = 0) chose the group and so shows nothing.
      if (k > 0 && g >= 0 && g < 5 && Eff(c) != g) voids |= 1u << (5 * s + g);
    }
  };
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t) trick(tricks[t].cards, tricks[t].leader, 4);
  // The running trick holds only aktCount cards. With none played there is no led card to read at
  // ausspieler, hence the guard.
  if (aktCount > 0) trick(aktStich, ausspieler, aktCount);
  frozen_.played = played;
  frozen_.voids = voids;
  FreezeHands();
  // Set last, so a half-filled snapshot is never marked as valid.
  frozen_.on = true;
}

void SchaffCalcBestCard::FreezeHands() const {
  for (int16_t s = 0; s < 4; ++s) {
    // Card c sits at bit c - 1, so cards 1 to 32 fill the word exactly. Entries outside that range
    // are skipped, as the shift would be undefined for them.
    uint32_t m = 0;
    for (int i = 0; i < handCount[s]; ++i)
      if (hand[s][i] >= 1 && hand[s][i] <= 32) m |= 1u << (hand[s][i] - 1);
    frozen_.hands[s] = m;
  }
}

// Cards of the running trick count as played too. That is why the counts of outstanding cards
// below leave out what already lies on the table.
bool SchaffCalcBestCard::IsPlayed(int16_t card) const {
  // The range test must come before the shift; a card outside 1 to 32, such as kNone, is reported
  // as not played.
  if (frozen_.on) return card >= 1 && card <= 32 && (frozen_.played >> (card - 1) & 1u);
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
    for (int16_t s = 0; s < 4; ++s)
      if (tricks[t].cards[s] == card) return true;
  for (int16_t k = 0; k < aktCount; ++k)
    if (aktStich[(ausspieler + k) & 3] == card) return true;
  return false;
}

// True only when the seat has failed to follow this group in some trick. False means "not proven",
// not that the seat holds a card of it.
bool SchaffCalcBestCard::ShownVoid(int16_t seat, int16_t effSuit) const {
  if (frozen_.on && seat >= 0 && seat < 4 && effSuit >= 0 && effSuit < 5)
    return frozen_.voids >> (5 * seat + effSuit) & 1u;
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t) {
    const SchTrick& tr = tricks[t];
    // A leader decides the group itself, so its own card says nothing about a void.
    if (tr.leader == seat) continue;
    if (Eff(tr.cards[tr.leader]) == effSuit && Eff(tr.cards[seat]) != effSuit)
      return true;
  }
  if (aktCount > 0 && seat != ausspieler) {
    for (int16_t k = 1; k < aktCount; ++k)
      if (((ausspieler + k) & 3) == seat && Eff(aktStich[ausspieler]) == effSuit &&
          Eff(aktStich[seat]) != effSuit)
        return true;
  }
  return false;
}

namespace {
// The sets BeatsMask answers, for the game asked last (per thread: the views
// of a decision are copies made again and again, each would start empty).
struct BeatsCache {
  // farbe and word together are the key of the cache. Even if the first game happened to equal
  // these start values, nothing stale could be read, because filled and suitsMade start out empty.
  int32_t farbe = -1;
  uint32_t word = 0;
  uint32_t filled[2] = {};  // bit card - 1: the entry of the card is made
  // First index 0 holds the cards this card beats, index 1 the cards that beat it. The second
  // index is the card number itself, which is why there are 33 entries.
  uint32_t mask[2][33] = {};
  bool suitsMade = false;
  uint32_t suit[5] = {};  // the cards of each effective suit
};
thread_local BeatsCache gBeats;
}  // namespace

// Writes the seat's cards of one effective group to out, lowest first, and returns their count.
// Callers rely on the order: out[0] is the lowest and out[n - 1] the highest. The buffer must have
// room for the whole hand, since all cards may fall in one group.
int16_t SchaffCalcBestCard::Group(int16_t seat, int16_t effSuit, int16_t* out) const {
  int16_t n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (Eff(hand[seat][i]) == effSuit) out[n++] = hand[seat][i];
  // From the lowest card up (a card of the group beats another of it as its
  // set of the cards it beats says).
  auto beats = [&](int16_t a, int16_t b) {
    if (a >= 1 && a <= 32 && b >= 1 && b <= 32 && a != b && Eff(a) == Eff(b))
      return ((BeatsMask(a, false) >> (b - 1)) & 1u) != 0;
    return SchBeats(a, b, trumpfInfo);
  };
  // Insertion sort; a hand is short, and a card moves down only while its left neighbour beats it.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && beats(out[j - 1], out[j]); --j) std::swap(out[j], out[j - 1]);
  return n;
}

// Counts the cards of the group that are neither played nor in the seat's own hand. A negative
// seat excludes no hand and so counts every unplayed card of the group.
int16_t SchaffCalcBestCard::OutOfSuit(int16_t seat, int16_t effSuit) const {
  int16_t n = 0;
  // set &= set - 1 clears the lowest set bit, so each pass handles one card: lowest bit 3 means
  // card 4.
  for (uint32_t set = SuitMask(effSuit); set; set &= set - 1) {
    const int16_t c = static_cast<int16_t>(__builtin_ctz(set) + 1);
    if ((seat < 0 || !Holds(seat, c)) && !IsPlayed(c) && DealtCard(c)) ++n;
  }
  return n;
}

bool SchaffCalcBestCard::DealtCard(int16_t card) const {
  return !ShortDeck() || (SchRank(card) != kSch7 && SchRank(card) != kSch8);
}


// The cache for the running game (emptied when the game changes).
static BeatsCache& BeatsFor(const DopTrumpfInfo& game) {
  // One cache serves all objects on the thread, so switching between two games makes it refill
  // each time.
  BeatsCache& b = gBeats;
  if (b.farbe != game.trumpfFarbe || b.word != game.spielart) {
    b.farbe = game.trumpfFarbe;
    b.word = game.spielart;
    // Clearing the filled bits is enough: the old masks stay in memory but are made anew before
    // they are read.
    b.filled[0] = b.filled[1] = 0;
    b.suitsMade = false;
  }
  return b;
}

// Groups 0 to 3 are the side suits and 4 is trump. Any other number gives an empty set, so
// OutOfSuit then returns 0.
uint32_t SchaffCalcBestCard::SuitMask(int16_t effSuit) const {
  if (effSuit < 0 || effSuit > 4) return 0;
  BeatsCache& b = BeatsFor(trumpfInfo);
  if (!b.suitsMade) {
    for (uint32_t& m : b.suit) m = 0;
    for (int16_t c = 1; c <= 32; ++c) {
      const int16_t g = Eff(c);
      if (g >= 0 && g <= 4) b.suit[g] |= 1u << (c - 1);
    }
    b.suitsMade = true;
  }
  return b.suit[effSuit];
}

// Compares only within the effective group, so a trump that would beat a side-suit card is not in
// that card's set. The card must be 1 to 32, because it is used as a shift count and as an index;
// callers test this first.
uint32_t SchaffCalcBestCard::BeatsMask(int16_t card, bool up) const {
  BeatsCache& b = BeatsFor(trumpfInfo);
  const int k = up ? 1 : 0;
  const uint32_t bit = 1u << (card - 1);
  // Each set is made on first request and kept until the game changes; the filled bit also tells a
  // made but empty set from one not yet made.
  if (!(b.filled[k] & bit)) {
    const int16_t g = Eff(card);
    uint32_t m = 0;
    for (int16_t c = 1; c <= 32; ++c)
      if (c != card && Eff(c) == g && (up ? SchBeats(c, card, trumpfInfo) : SchBeats(card, c, trumpfInfo)))
        m |= 1u << (c - 1);
    b.mask[k][card] = m;
    b.filled[k] |= bit;
  }
  return b.mask[k][card];
}

// Reduces a set to the cards the other seats can still hold: not in the seat's hand, not played,
// and part of the deck in use.
int16_t SchaffCalcBestCard::CountOutstanding(int16_t seat, uint32_t set) const {
  int16_t n = 0;
  for (; set; set &= set - 1) {
    const int16_t c = static_cast<int16_t>(__builtin_ctz(set) + 1);
    if (!Holds(seat, c) && !IsPlayed(c) && DealtCard(c)) ++n;
  }
  return n;
}

// Number of cards still out that beat this one within its group. Zero means no other seat can beat
// it with a card of the same group.
int16_t SchaffCalcBestCard::GetHigherCards(int16_t seat, int16_t card) const {
  if (card >= 1 && card <= 32) return CountOutstanding(seat, BeatsMask(card, true));
  const int16_t g = Eff(card);
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (c != card && Eff(c) == g && SchBeats(c, card, trumpfInfo) && !Holds(seat, c) &&
        !IsPlayed(c) && DealtCard(c))
      ++n;
  return n;
}

int16_t SchaffCalcBestCard::GetLowerCards(int16_t seat, int16_t card) const {
  if (card >= 1 && card <= 32) return CountOutstanding(seat, BeatsMask(card, false));
  const int16_t g = Eff(card);
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (c != card && Eff(c) == g && SchBeats(card, c, trumpfInfo) && !Holds(seat, c) &&
        !IsPlayed(c) && DealtCard(c))
      ++n;
  return n;
}

// Counts the seat's cards, from the lowest up, that can still be beaten within the group. The
// number of higher cards out cannot grow as the own cards rise, so the first zero ends the count:
// 4, 1, 0 higher cards out give 2.
int16_t SchaffCalcBestCard::CountGiveupStiche(int16_t seat, int16_t g) const {
  if (OutOfSuit(seat, g) == 0) return 0;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  int16_t k = 0;
  while (k < n && GetHigherCards(seat, cards[k]) > 0) ++k;
  return k;
}

int16_t SchaffCalcBestCard::CountAllGiveupStiche(int16_t seat) const {
  int16_t sum = 0;
  for (int16_t g = 0; g < 5; ++g) sum = static_cast<int16_t>(sum + CountGiveupStiche(seat, g));
  return sum;
}

// Returns a weighted estimate for the group and, through card, the card to play from it. An empty
// group gives 0 and kNone, which RamPlayAbgFarbe uses to skip it. Side-suit estimates run from -1
// to 2; trumps can go higher.
float SchaffCalcBestCard::CountWktGiveupStiche(int16_t seat, int16_t g, int16_t* card) const {
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  *card = kNone;
  if (n == 0) return 0;
  *card = cards[0];
  if (g == 4) {
    int16_t counted = 0, prevLower = -1;
    float est = 0;
    for (int16_t i = 0; i < n; ++i) {
      const int16_t lower = GetLowerCards(seat, cards[i]);
      // A trump counts only while more cards are out below it than above it. As the hand is
      // sorted, the first failure ends the run or, at the lowest trump, leaves the estimate at 0.
      if (!(GetHigherCards(seat, cards[i]) < lower)) break;
      ++counted;
      est += 1;
      // A gap of more than two outstanding cards to the previous trump cancels this trump's point.
      // With 10 trumps out and 6, 7 and 10 of them lower, the estimate goes 1, 2, 2.
      if (prevLower >= 0 && lower - prevLower > 2) est -= 1;
      prevLower = lower;
    }
    if (counted > 1) *card = cards[1];
    return est;
  }
  // Side suits by their length and their lowest cards (rank order of the
  // game: 7, 8, 9, then the higher ranks).
  auto low = [](int16_t c) { int16_t r = SchRank(c); return r == kSch7 || r == kSch8; };
  auto lowNine = [](int16_t c) { int16_t r = SchRank(c); return r == kSch7 || r == kSch8 || r == kSch9; };
  auto full = [](int16_t c) { int16_t r = SchRank(c); return r == kSch10 || r == kSchAss; };
  float est = 0;
  switch (n) {
    case 1:
      est = lowNine(cards[0]) ? 1.f : -1.f;
      break;
    case 2: {
      const int16_t r1 = SchRank(cards[0]);
      if (low(cards[0]) || r1 == kSch9 || r1 == kSchKoenig) {
        // With a low first card, an ace or ten beside it halves the estimate: 8 and ace give 1, 8
        // and 9 give 2.
        est = full(cards[1]) ? 1.f : 2.f;
        *card = cards[1];
      } else {
        est = 0;
      }
      break;
    }
    case 3:
      est = full(cards[1]) ? 0.f : lowNine(cards[1]) ? 2.f : 1.f;
      break;
    case 4:
      est = low(cards[0]) ? 1.f : 0.f;
      break;
    case 5:
      est = SchRank(cards[0]) == kSch7 ? 1.f : 0.f;
      break;
    case 6:
      est = 0;
      break;
    default:
      est = -1;
      break;
  }
  // Overrides the two-card case: with more than two cards of the suit still out, the lowest card
  // is offered instead of the second.
  if (OutOfSuit(seat, g) > 2) *card = cards[0];
  return est;
}

// Without last, offers the top trump if nothing out beats it. With last, exactly one higher trump
// must be out, and the second-highest own trump is offered, or the only one.
int16_t SchaffCalcBestCard::RamPlayHighTrumpf(int16_t seat, bool last) const {
  int16_t t[kMaxCards];
  const int16_t n = Group(seat, 4, t);
  if (n == 0) return kNone;
  const int16_t h1 = GetHigherCards(seat, t[n - 1]);
  if (!last && h1 != 0) return kNone;
  // If the second trump also has just one higher card out, nothing outstanding lies between it and
  // the top trump, and the choice is refused.
  if (last && (h1 != 1 || (n >= 2 && GetHigherCards(seat, t[n - 2]) == 1))) return kNone;
  const int16_t suit = RufTrumpf();
  // Unless ace and ten of the suit are both gone, the seat may hold at most a third of the number
  // of trumps out, rounded down: with 10 out, three pass and four do not.
  if (!(IsPlayed(SchCard(suit, kSchAss)) && IsPlayed(SchCard(suit, kSch10))) && n > OutOfSuit(seat, 4) / 3)
    return kNone;
  return last && n >= 2 ? t[n - 2] : t[n - 1];
}

int16_t SchaffCalcBestCard::RamPlaySingleCard(int16_t seat, const float* est) const {
  for (int16_t g = 0; g < 5; ++g) {
    int16_t cards[kMaxCards];
    if (Group(seat, g, cards) == 1 && est[g] == 0 && OutOfSuit(seat, g) > 2) return cards[0];
  }
  return kNone;
}

// Prefers an estimate of exactly 2, then more than 2, then 1; zero and negative ones never fit.
// Comparing floats with == works because the estimates change in whole steps. Among equals the
// lowest group number wins.
int16_t SchaffCalcBestCard::RamPlayAbgFarbe(const float* est, const int16_t* index) const {
  for (int step = 0; step < 3; ++step)
    for (int16_t g = 0; g < 5; ++g) {
      if (index[g] == kNone) continue;
      const bool fits = step == 0 ? est[g] == 2 : step == 1 ? est[g] > 2 : est[g] == 1;
      if (fits) return index[g];
    }
  return kNone;
}

// Despite the name, gives the highest card that does not beat h, and the lowest card only if all
// of them beat it or h is kNone. Holding 8, 9 and ace against a ten, it picks the 9.
int16_t SchaffCalcBestCard::RamPlayLittlestCard(int16_t seat, int16_t g, int16_t h) const {
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  if (!h) return cards[0];
  int16_t under = kNone;
  for (int16_t i = 0; i < n; ++i)
    if (!SchBeats(cards[i], h, trumpfInfo)) under = cards[i];
  return under ? under : cards[0];
}

int16_t SchaffCalcBestCard::RamPlayUnsafeCard(int16_t seat, const float* est, int16_t ledSuit, int16_t h) const {
  static const int16_t kRanksDown[8] = {kSchAss, kSch10, kSchKoenig, kSchOber, kSchUnter, kSch9, kSch8, kSch7};
  for (int step = 1; step <= 3; ++step)
    for (int16_t r : kRanksDown)
      for (int16_t g = 0; g < 4; ++g) {
        int16_t cards[kMaxCards];
        const int16_t n = Group(seat, g, cards);
        if (n == 0 || SchRank(cards[n - 1]) != r) continue;
        // The cards left after taking off the estimate decide the pass. 8 and ace: 2 - 1 = 1, so
        // the ace goes in the first pass. A lone king: 1 - (-1) = 2, second pass. A lone 9 gives 0
        // and is kept.
        const float left = n - est[g];
        if (step < 3 ? left == step : left > 2) return cards[n - 1];
      }
  return ledSuit >= 0 ? RamPlayLittlestCard(seat, ledSuit, h) : kNone;
}

// Means "may hold", not "holds": no void shown and at least one card of the group unplayed, in
// whichever hand.
bool SchaffCalcBestCard::CountedHolding(int16_t seat, int16_t g) const {
  return !ShownVoid(seat, g) && OutOfSuit(-1, g) > 0;
}

// Finds a side-suit card of the given rank, but only in a suit that some opponent may still hold.
int16_t SchaffCalcBestCard::PlayAbwRamThisCardvalue(int16_t seat, int16_t rank) const {
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    for (int16_t i = 0; i < n; ++i) {
      if (SchRank(cards[i]) != rank) continue;
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && !IsDeclarerPartyOf(seat, o) && CountedHolding(o, g)) return cards[i];
    }
  }
  return kNone;
}

bool SchaffCalcBestCard::IsDeclarerPartyOf(int16_t seat, int16_t other) const {
  // Betteln: the defenders play together; Ramsch and Leaster: nobody.
  if (declarer < 0) return false;
  // True for any two seats on the same side, so also for two defenders: with declarer 2, seats 0
  // and 1 both compare false and match.
  return (seat == declarer) == (other == declarer);
}

// Goes through the suits from 3 down to 0, with trumps first or last as asked. Only an empty hand
// can yield kNone.
int16_t SchaffCalcBestCard::LowestOfHighestSuit(int16_t seat, bool trumpsFirst) const {
  int16_t cards[kMaxCards];
  if (trumpsFirst && Group(seat, 4, cards) > 0) return cards[0];
  for (int16_t g = 3; g >= 0; --g)
    if (Group(seat, g, cards) > 0) return cards[0];
  return Group(seat, 4, cards) > 0 ? cards[0] : kNone;
}

int16_t SchaffCalcBestCard::PlaySingleAs(int16_t seat) const {
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    if (Group(seat, g, cards) == 1 && SchRank(cards[0]) == kSchAss) return cards[0];
  }
  return kNone;
}

int16_t SchaffCalcBestCard::EstimateNextAugen(int16_t seat, int16_t g, int16_t seats) const {
  // The cards the next seats are expected to play in the suit: the highest
  // cards of it still out.
  int16_t vals[32];
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (Eff(c) == g && !Holds(seat, c) && !IsPlayed(c) && DealtCard(c))
      vals[n++] = SchAugen(c);
  std::sort(vals, vals + n, [](int16_t a, int16_t b) { return a > b; });
  int16_t sum = 0;
  // A high guess of the points to come: with ace, ten and king out, two seats count 11 + 10 = 21.
  // If fewer cards are out than seats, only those are added.
  for (int16_t i = 0; i < seats && i < n; ++i) sum = static_cast<int16_t>(sum + vals[i]);
  return sum;
}

int16_t SchaffCalcBestCard::TrickAugen() const {
  int16_t a = 0;
  for (int16_t k = 0; k < aktCount; ++k) a = static_cast<int16_t>(a + SchAugen(aktStich[(ausspieler + k) & 3]));
  return a;
}

// Returns the winning card, not its seat. Needs at least one card in the trick.
int16_t SchaffCalcBestCard::TrickHigh() const {
  int16_t win = ausspieler;
  for (int16_t k = 1; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (SchBeats(aktStich[s], aktStich[win], trumpfInfo)) win = s;
  }
  return aktStich[win];
}

bool SchaffCalcBestCard::GegnerAfterHold(int16_t seat, int16_t g) const {
  // Position aktCount is the seat now to play, so the search starts one later. For the last seat
  // the loop is empty and the answer is false.
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s != seat && !IsDeclarerPartyOf(seat, s) && CountedHolding(s, g)) return true;
  }
  return false;
}

int16_t SchaffCalcBestCard::PlayersHoldingNextTrick(int16_t seat, int16_t g) const {
  int16_t n = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat && CountedHolding(s, g)) ++n;
  // The cap is needed because CountedHolding judges each seat alone: a single card out cannot be
  // with three players.
  return std::min(n, OutOfSuit(seat, g));
}

void SchaffCalcBestCard::Estimates(int16_t seat, float* est, int16_t* index) const {
  for (int16_t g = 0; g < 5; ++g) est[g] = CountWktGiveupStiche(seat, g, &index[g]);
}

// Chains the lead rules: each helper returns kNone, which is 0, when it does not apply, and the
// next one is tried. Having exactly one sure give-up trick puts the single card ahead of the
// second trump and the give-up suits.
int16_t SchaffCalcBestCard::RamFirstCard(int16_t seat) const {
  int16_t c = RamPlayHighTrumpf(seat, false);
  if (c) return c;
  float est[5];
  int16_t idx[5];
  Estimates(seat, est, idx);
  float sum = 0;
  for (float e : est) sum += e;
  const int16_t must = CountAllGiveupStiche(seat);
  int16_t t[kMaxCards];
  const int16_t nt = Group(seat, 4, t);
  auto secondTrump = [&]() -> int16_t {
    return nt >= 2 && GetLowerCards(seat, t[1]) <= 3 ? t[1] : kNone;
  };
  if ((must == 0 && sum > 1) || must != 1) {
    c = secondTrump();
    if (!c) c = RamPlayAbgFarbe(est, idx);
    if (!c) c = RamPlaySingleCard(seat, est);
  } else {
    c = RamPlaySingleCard(seat, est);
    if (!c) c = secondTrump();
    if (!c) c = RamPlayAbgFarbe(est, idx);
  }
  if (!c && nt > 1) c = RamPlayHighTrumpf(seat, true);
  if (!c) c = LowestOfHighestSuit(seat, false);
  return c;
}

// Expects the seat to hold a card of the led group, which ChooseAllPass tests beforehand; with
// none, cards[n - 1] would read before the array.
int16_t SchaffCalcBestCard::RamBedienen(int16_t seat) const {
  const int16_t led = aktStich[ausspieler];
  const int16_t g = Eff(led);
  const int16_t h = TrickHigh();
  const int16_t pos = static_cast<int16_t>(aktCount + 1);
  const int16_t augen = TrickAugen();
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  // Besides saving work, this guarantees that cards[1] exists further down.
  if (n == 1) return cards[0];
  if (g == 4) {
    const int16_t give = CountAllGiveupStiche(seat);
    const int16_t suit = RufTrumpf();
    const bool bigPlayed = IsPlayed(SchCard(suit, kSchAss)) || IsPlayed(SchCard(suit, kSch10));
    // The highest trump is played here only when an ace or ten has already fallen and the trick is
    // worth less than 6; otherwise the seat tries to stay under the winning card.
    if (pos <= 3 && give > 0 && PlayersHoldingNextTrick(seat, 4) == 3) {
      if (!bigPlayed) return RamPlayLittlestCard(seat, 4, h);
      if (augen < 6) return cards[n - 1];
    } else if (pos == 4) {
      if (give == 0) return augen > 9 ? RamPlayLittlestCard(seat, 4, h) : cards[n - 1];
      if (augen < 11 || (CountGiveupStiche(seat, 4) == 0 && n >= 2)) return cards[n - 1];
    }
    const int16_t c = RamPlayLittlestCard(seat, 4, h);
    return c ? c : cards[0];
  }
  // The led suit is not trump here, so once the trick has been trumped no card of the suit can win
  // it, and the highest can go.
  if (IsTrumpCard(h)) return cards[n - 1];
  const int16_t c2 = cards[1];
  // Cards of the suit that stay with the others after this trick.
  int16_t rest = OutOfSuit(seat, g);
  // Takes off one card for each later seat that may follow: 4 cards out and two such seats leave a
  // rest of 2.
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (CountedHolding(s, g) && rest > 0) --rest;
  }
  if (rest == 0) return GetLowerCards(seat, c2) > 0 ? RamPlayLittlestCard(seat, g, h) : c2;
  if (rest == 1) return augen > 9 ? RamPlayLittlestCard(seat, g, h) : c2;
  // The second-lowest card would take the lead but can still be beaten. It is risked only with at
  // most 14 points in the trick, fewer than three possible holders and under two lower cards out.
  if (GetHigherCards(seat, c2) > 0 && SchBeats(c2, h, trumpfInfo)) {
    if (augen <= 14 && PlayersHoldingNextTrick(seat, g) < 3 && GetLowerCards(seat, c2) < 2) return c2;
    return cards[0];
  }
  return c2;
}

int16_t SchaffCalcBestCard::RamAbwerfen(int16_t seat) const {
  int16_t c = PlaySingleAs(seat);
  if (c) return c;
  float est[5];
  int16_t idx[5];
  Estimates(seat, est, idx);
  float sum = 0;
  for (float e : est) sum += e;
  const int16_t h = TrickHigh();
  const int16_t led = aktStich[ausspieler];
  const int16_t g = Eff(led);
  const int16_t pos = static_cast<int16_t>(aktCount + 1);
  const int16_t augen = TrickAugen();
  int16_t t[kMaxCards];
  const int16_t nt = Group(seat, 4, t);
  // Trumping in is considered only if the trick has not been trumped yet and the estimates do not
  // cancel out to zero.
  if (!IsTrumpCard(h) && nt > 0 && sum != 0) {
    bool high = false;
    if (pos == 2) {
      // The second seat reckons with two more high cards: a 9 led with king and ober the best
      // cards out gives 0 + 4 + 3 = 7, within the limit of 12.
      high = GegnerAfterHold(seat, g) && augen + EstimateNextAugen(seat, g, 2) <= 12;
    } else if ((nt > OutOfSuit(seat, 4) / 3 || nt - est[4] > 2.0f) && augen <= 12) {
      // The last seat knows the final points, so the limit of 12 checked above is enough. The
      // third seat allows for one more card, or accepts a trick worth at most 6.
      if (pos == 4)
        high = true;
      else if (GegnerAfterHold(seat, g) && augen + EstimateNextAugen(seat, g, 1) <= 12)
        high = true;
      else
        high = augen <= 6;
    }
    if (high) return t[nt - 1];
  }
  c = RamPlayUnsafeCard(seat, est, -1, h);
  if (c) return c;
  const bool bettel = SchMasked(trumpfInfo.spielart) == schBetteln;
  // Highest rank first. In Betteln the ten stands below the unter, in the other games right after
  // the ace; the -1 entries keep one table for both and are skipped.
  const int ranks[] = {kSchAss, bettel ? -1 : int(kSch10), kSchKoenig, bettel ? int(kSchOber) : -1,
                       bettel ? int(kSchUnter) : -1, bettel ? int(kSch10) : -1, kSch9, kSch8};
  for (int r : ranks) {
    if (r < 0) continue;
    c = PlayAbwRamThisCardvalue(seat, static_cast<int16_t>(r));
    if (c) return c;
  }
  return LowestOfHighestSuit(seat, true);
}

// Looks for the own card that sits next to h, with no outstanding card between them. kNone leaves
// the decision to the caller.
int16_t SchaffCalcBestCard::PlayBetNextHigher(int16_t seat, int16_t h) const {
  const int16_t g = Eff(h);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  const int16_t ref = SchBeats(cards[0], h, trumpfInfo) ? cards[0] : h;
  if (GetLowerCards(seat, ref) == 0) return cards[0];
  // Equal counts of higher cards out mean that nothing outstanding separates the two cards; the
  // match may lie just above or just below h.
  const int16_t hh = GetHigherCards(seat, h);
  for (int16_t i = 0; i < n; ++i)
    if (GetHigherCards(seat, cards[i]) == hh) return cards[i];
  return kNone;
}

int16_t SchaffCalcBestCard::MSoloFirstCardBettel(int16_t seat) const {
  float est[5];
  int16_t idx[5];
  Estimates(seat, est, idx);
  int16_t cards[kMaxCards];
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t n = Group(seat, g, cards);
    // For a defender the only opponent is the declarer, so this keeps suits the declarer may still
    // hold and that have a positive estimate.
    if (n == 0 || OutOfSuit(seat, g) == 0 || !GegnerAfterHold(seat, g) || est[g] <= 0) continue;
    // The declarer can hold at most one card of it.
    const bool declShort = ShownVoid(declarer, g) || OutOfSuit(seat, g) < 2;
    // idx[g] differs from the lowest card only for a two-card suit with at most two cards out.
    return declShort ? cards[0] : idx[g];
  }
  for (int16_t g = 0; g < 4; ++g)
    if (est[g] > 0 && Group(seat, g, cards) > 0) return cards[0];
  for (int16_t g = 0; g < 4; ++g)
    if (Group(seat, g, cards) > 0) return cards[0];
  return kNone;
}

// Follows suit as a defender, trying to leave the trick with the declarer. The choice depends on
// the position, on whether the declarer has played, and on whether the lowest card stays under the
// declarer's.
int16_t SchaffCalcBestCard::MSoloBedienenBettel(int16_t seat) const {
  const int16_t led = aktStich[ausspieler];
  const int16_t g = Eff(led);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  const int16_t low = cards[0], high = cards[n - 1];
  const int16_t pos = static_cast<int16_t>(aktCount + 1);
  const int16_t h = TrickHigh();
  int16_t winner = ausspieler;
  for (int16_t k = 1; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (SchBeats(aktStich[s], aktStich[winner], trumpfInfo)) winner = s;
  }
  // Two entries suffice only because seat is a defender and declarer a valid seat; otherwise the
  // loop would write a third.
  int16_t partners[2];
  int16_t np = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat && s != declarer) partners[np++] = s;
  bool declPlayed = false;
  for (int16_t k = 0; k < aktCount; ++k)
    if (((ausspieler + k) & 3) == declarer) declPlayed = true;
  const int16_t declCard = declPlayed ? aktStich[declarer] : kNone;
  const bool declBeatsLow = declPlayed && SchBeats(declCard, low, trumpfInfo);
  // A partner (another defender) still to play can win the trick over the
  // declarer's card.
  auto partnerCanWin = [&]() {
    for (int16_t k = aktCount + 1; k < 4; ++k) {
      const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
      if (s != declarer && CountedHolding(s, g) && GetHigherCards(seat, h) > 0) return true;
    }
    return winner != declarer;
  };
  if (pos == 2 && ausspieler == declarer) {
    if (declBeatsLow) {
      if (!partnerCanWin()) return low;
      // Low is held back only if the partners would be pressed over the declarer's card: no lower
      // card out while one of them may hold the suit, or a single lower card when both may hold
      // it.
      const int16_t L = GetLowerCards(seat, declCard);
      const bool p0 = CountedHolding(partners[0], g), p1 = CountedHolding(partners[1], g);
      if (L == 0 && !p0 && !p1) return low;
      if (L == 1 && !(p0 && p1)) return low;
      if (L >= 2) return low;
    }
    return high;
  }
  if (pos == 2) {
    int16_t other = partners[0] == ausspieler ? partners[1] : partners[0];
    const int16_t c = PlayBetNextHigher(seat, h);
    if (CountedHolding(other, g)) return c ? c : low;
    return c ? c : high;
  }
  if (pos == 3 && declPlayed) {
    if (winner == declarer && declBeatsLow) {
      // In third position the next seat plays last, and as the declarer has already played it must
      // be a partner.
      const int16_t next = static_cast<int16_t>((seat + 1) & 3);
      if (!CountedHolding(next, g)) {
        const int16_t c = PlayBetNextHigher(seat, h);
        if (c) return c;
      }
      return low;
    }
    if (GetLowerCards(seat, led) > 0) return low;
    return high;
  }
  if (pos == 3) {
    const int16_t c = PlayBetNextHigher(seat, h);
    return c ? c : high;
  }
  // Last to play: if the low card stays under a winning declarer, the declarer keeps the trick.
  // Otherwise the declarer cannot win it whatever is played, so the highest card goes.
  if (winner == declarer && declBeatsLow) return low;
  return high;
}

int16_t SchaffCalcBestCard::MSoloAbwerfenBettel(int16_t seat) const {
  int16_t c = PlaySingleAs(seat);
  if (c) return c;
  float est[5];
  int16_t idx[5];
  Estimates(seat, est, idx);
  const float sum = est[0] + est[1] + est[2] + est[3];
  const int16_t g = Eff(aktStich[ausspieler]);
  // Only the second seat throws its highest card from the highest-numbered suit it holds, and only
  // if the trick is expected to stay at 12 points or less.
  if (sum > 0 && aktCount == 1 && GegnerAfterHold(seat, g) && TrickAugen() + EstimateNextAugen(seat, g, 2) <= 12) {
    int16_t cards[kMaxCards];
    for (int16_t s = 3; s >= 0; --s) {
      const int16_t n = Group(seat, s, cards);
      if (n > 0) return cards[n - 1];
    }
  }
  c = RamPlayUnsafeCard(seat, est, -1, TrickHigh());
  if (c) return c;
  // Here the ten goes before the ace, unlike in RamAbwerfen. Ranks not listed are left to the
  // final fallback.
  for (int16_t r : {kSch10, kSchAss, kSchKoenig, kSch9, kSch8}) {
    c = PlayAbwRamThisCardvalue(seat, r);
    if (c) return c;
  }
  return LowestOfHighestSuit(seat, false);
}

int16_t SchaffCalcBestCard::ChooseAllPass(int16_t seat, const int16_t* legal, int n) const {
  int16_t c;
  if (aktCount == 0)
    c = RamFirstCard(seat);
  else if (CountSuit(seat, Eff(aktStich[ausspieler])) > 0)
    c = RamBedienen(seat);
  else
    c = RamAbwerfen(seat);
  // The rules above do not check legality and may return kNone, so the choice counts only if it is
  // in the list. The list must not be empty, as its first card is the fallback.
  for (int i = 0; i < n; ++i)
    if (legal[i] == c) return c;
  return legal[0];
}

// The declarer shares the trick-avoiding rules of Ramsch, while the defenders use the MSolo
// methods that try to make the declarer win.
int16_t SchaffCalcBestCard::ChooseBetteln(int16_t seat, const int16_t* legal, int n) const {
  const bool follows = aktCount > 0 && CountSuit(seat, Eff(aktStich[ausspieler])) > 0;
  int16_t c;
  if (seat == declarer) {
    if (aktCount == 0) {
      float est[5];
      int16_t idx[5];
      Estimates(seat, est, idx);
      c = RamPlayAbgFarbe(est, idx);
      if (!c) c = LowestOfHighestSuit(seat, false);
    } else if (follows) {
      // Following suit, the declarer plays the highest card that still stays under the winning
      // one.
      c = RamPlayLittlestCard(seat, Eff(aktStich[ausspieler]), TrickHigh());
    } else {
      c = RamAbwerfen(seat);
    }
  } else {
    c = aktCount == 0 ? MSoloFirstCardBettel(seat) : follows ? MSoloBedienenBettel(seat) : MSoloAbwerfenBettel(seat);
  }
  for (int i = 0; i < n; ++i)
    if (legal[i] == c) return c;
  return legal[0];
}
