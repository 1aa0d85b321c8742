// Work area of the rule-based player: playing, counting, sorting, code
// conversion, void tracking and trick points.
#include "skat/rules/RulesInternal.h"

#include <cstring>

namespace {
// Used by the claim checks to run simulations. The pointer is stored as given and not deleted
// here, so the object must outlive its use; null is allowed, and the claim checks then take the
// cautious answer.
SkatRulesHost* gHost = nullptr;
uint32_t gCorrections = 0;

// Indexed by code & 7 in suit and Grand coding: place 0 is the Bube, places 1 to 7 run 7, 8, 9,
// Dame, Koenig, 10, Ass. Null codes order the places differently and must be converted first.
const uint8_t kAugenTrump[8] = {2, 0, 0, 0, 3, 4, 10, 11};

// Ascending sorts of 10 and 12 slot bytes by fixed networks of
// compare-exchanges (Batcher's odd-even merge), free of a branch per card.
inline void CompareExchange(uint8_t* v, int i, int j) {
  uint8_t x = v[i], y = v[j];
  v[i] = x < y ? x : y;
  v[j] = x < y ? y : x;
}

// The compare order is fixed and does not depend on the cards. Since 0 is the lowest byte, empty
// slots would move to the front, while hand scans stop at the first 0, so the range should be
// full.
void SortTen(uint8_t* a) {
  static const uint8_t kNet[][2] = {
      {0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}, {4, 5}, {6, 7}, {4, 6}, {5, 7}, {5, 6}, {0, 4},
      {2, 6}, {2, 4}, {1, 5}, {3, 7}, {3, 5}, {1, 2}, {3, 4}, {5, 6}, {8, 9}, {0, 8}, {4, 8},
      {2, 4}, {6, 8}, {1, 9}, {5, 9}, {3, 5}, {7, 9}, {1, 2}, {3, 4}, {5, 6}, {7, 8}};
  uint8_t v[10];
  std::memcpy(v, a, 10);
#pragma GCC unroll 48
  for (const auto& p : kNet) CompareExchange(v, p[0], p[1]);
  std::memcpy(a, v, 10);
}

void SortTwelve(uint8_t* a) {
  static const uint8_t kNet[][2] = {
      {0, 1},  {2, 3},  {0, 2},  {1, 3},  {1, 2}, {4, 5}, {6, 7}, {4, 6}, {5, 7}, {5, 6},
      {0, 4},  {2, 6},  {2, 4},  {1, 5},  {3, 7}, {3, 5}, {1, 2}, {3, 4}, {5, 6}, {8, 9},
      {10, 11}, {8, 10}, {9, 11}, {9, 10}, {0, 8}, {4, 8}, {2, 10}, {6, 10}, {2, 4}, {6, 8},
      {1, 9},  {5, 9},  {3, 11}, {7, 11}, {3, 5}, {7, 9}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  uint8_t v[12];
  std::memcpy(v, a, 12);
#pragma GCC unroll 48
  for (const auto& p : kNet) CompareExchange(v, p[0], p[1]);
  std::memcpy(a, v, 12);
}

// Closing the gap keeps the cards sorted and contiguous, which scans that end at the first 0 rely
// on. The suit and Bube counts are left to the caller.
void RemoveSlot(PlayerPlace* h, int slot) {
  for (int i = slot; i < 11; ++i) h->slots[i] = h->slots[i + 1];
  h->slots[11] = 0;
}
}  // namespace

using namespace skatrules;

void SetSkatRulesHost(SkatRulesHost* host) { gHost = host; }
SkatRulesHost* GetSkatRulesHost() { return gHost; }
uint32_t SkatRulesCorrectionCount() { return gCorrections; }
void ResetSkatRulesCorrectionCount() { gCorrections = 0; }

namespace {
// Code conversions add a shift by the card's place (modulo 256); 0 stays 0.
const uint8_t kToGrand[8] = {0xFF, 0, 0, 0, 2, 3, 0xFE, 0xFE};  // 10, Bube, Dame, Koenig, Ass
const uint8_t kToNull[8] = {0xFD, 0, 0, 0, 2, 2, 0xFE, 1};      // Bube, Dame, Koenig, 10, Ass

// An empty slot has place 0 just like the top card of a suit, so without the mask it would turn
// into 0xFF or 0xFD. Example: the Null code 5 becomes 5 + 3 = 8 for Grand, and 8 - 3 leads back to
// 5.
inline uint8_t Shifted(uint8_t c, const uint8_t* shift) {
  return static_cast<uint8_t>((c + shift[c & 7]) & (c != 0 ? 0xFF : 0));
}

// Must run once per hand: a second pass shifts converted codes again, so place 4 goes to 6 and
// then back to 4. The suit stays the same, but the order within it changes, so a sorted hand needs
// sorting again.
void ToGrandCodes(uint8_t* slots) {
  for (int i = 0; i < 12; ++i) slots[i] = Shifted(slots[i], kToGrand);
}
void ToNullCodes(uint8_t* slots) {
  for (int i = 0; i < 12; ++i) slots[i] = Shifted(slots[i], kToNull);
}
}  // namespace

uint8_t RuleGrandCode(uint8_t c) { return Shifted(c, kToGrand); }

uint8_t RuleNullCode(uint8_t c) { return Shifted(c, kToNull); }

// The test for 0 is needed because 0 & 7 would pick the Bube's 2 points.
int RuleAugenTrump(int c) { return c == 0 ? 0 : kAugenTrump[c & 7]; }

// ---------------------------------------------------------------------------
namespace skatrules {

void NoteCorrection() { ++gCorrections; }

bool IsGone(const uint8_t* t, int c) { return (t[c & 7] >> Suit(c)) & 1; }

// Here c is the later card and d the one to beat, so the argument order matters: two plain cards
// of different suits give false both ways and the earlier card stands. Among Buben the higher code
// wins, so 32 beats 24.
bool Beats(int c, int d, int T) {
  bool ct = IsTrump(c, T), dt = IsTrump(d, T);
  if (ct && dt) {
    if (IsBube(c) != IsBube(d)) return IsBube(c);
    return c > d;
  }
  if (ct) return true;
  if (dt) return false;
  return Suit(c) == Suit(d) && c > d;
}

int LedCard(const PlaySkatType* ps) {
  if (ps->leader == ps->mover || ps->leader > 2) return 0;
  return ps->trickCards[ps->leader];
}

// Null compares with trickCardsNull because the hand then holds Null codes. In the other games a
// Bube belongs to trumps, so it neither follows its printed suit nor counts as a card that could
// have.
bool IsLegal(const PlaySkatType* ps, const PlayerPlace* h, int idx, bool nullGame, int T) {
  const uint8_t* c = h->cards();
  if (idx < 0 || idx > 9 || c[idx] == 0) return false;
  if (ps->leader == ps->mover || ps->leader > 2) return true;
  // The card follows, or no card before the first empty slot could.
  int card = c[idx];
  if (nullGame) {
    int led = ps->trickCardsNull[ps->leader];
    if (led == 0) return true;
    int s = Suit(led);
    return Suit(card) == s || SuitSlots(h, s) == 0;
  }
  int led = ps->trickCards[ps->leader];
  if (led == 0) return true;
  if (IsTrump(led, T)) return IsTrump(card, T) || (BubeSlots(h) | SuitSlots(h, T)) == 0;
  int s = Suit(led);
  return (Suit(card) == s && !IsBube(card)) || NonBubeSlots(h, s) == 0;
}

// Classes 1 and 3 get 5, which matches no suit and leaves the Buben as the trumps. The value
// returned for Null plays no part in the legality test.
static int GameTrump(const PlaySkatType* ps) {
  if (ps->gameClass == 3 || ps->gameClass == 1) return 5;
  return ps->espPlace.trumpSuit;
}

// Last guard for the rule code: an illegal index is counted and replaced by the first legal card.
// With an empty hand the index falls to 0 and Ausspielen returns without playing.
void PlayIdx(PlaySkatType* ps, PlayerPlace* h, int idx) {
  bool nullGame = ps->gameClass == 0;
  int T = GameTrump(ps);
  if (!IsLegal(ps, h, idx, nullGame, T)) {
    ++gCorrections;
    int n = HandCount(h);
    idx = 0;
    for (int i = 0; i < n; ++i)
      if (IsLegal(ps, h, i, nullGame, T)) { idx = i; break; }
  }
  int card = h->cards()[idx];
  // The Bube record is updated before the card leaves its slot. Null is left out because place 0
  // is the Ass in Null codes.
  if (IsBube(card) && !nullGame) {
    if (h->bubeCount) h->bubeCount--;
    h->bubeMask &= (uint8_t)~BubeBitOf(card);
  }
  AusspielenCard(ps, h, (int16_t)idx);
}

// Compares codes instead of trusting the slot order, unlike PlayBube, and goes through PlayIdx so
// that legality is checked.
void PlayBubeChecked(PlaySkatType* ps, PlayerPlace* h, bool highest) {
  const uint8_t* c = h->cards();
  int n = HandCount(h);
  int idx = -1;
  if (highest) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (IsBube(c[i]) && (best < 0 || c[i] > c[best])) best = i;
    idx = best;
  } else {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (IsBube(c[i]) && (best < 0 || c[i] < c[best])) best = i;
    idx = best;
  }
  if (idx < 0) idx = 0;  // no Bube: the caller's rule failed, play legally
  PlayIdx(ps, h, idx);
}

}  // namespace skatrules

// ---------------------------------------------------------------------------
uint8_t Ausspielen(PlaySkatType* ps, PlayerPlace* h, int16_t slot) {
  if (slot < 0 || slot > 11) return 0;
  uint8_t card = h->slots[slot];
  if (card == 0) return 0;
  // The card is marked in the coding of the current game, so in Null the tables are indexed by
  // Null places, as IsNullFarbeSicher expects.
  ps->argCard = card;
  CAssMERAUS(ps);
  int m = ps->mover <= 2 ? ps->mover : 0;
  if (ps->gameClass != 0) {
    ps->trickCards[m] = card;
  } else {
    // Null keeps both codings: the Null code decides following suit, the Grand code is what the
    // point table understands.
    ps->trickCardsNull[m] = card;
    ps->trickCards[m] = RuleGrandCode(card);
  }
  int s = Suit(card);
  if (h->suitCount[s]) h->suitCount[s]--;
  RemoveSlot(h, slot);
  return ps->trickCards[m];
}

// The playable hand starts at slot 2; slots 0 and 1 lie in front of it.
uint8_t AusspielenCard(PlaySkatType* ps, PlayerPlace* h, int16_t index) {
  return Ausspielen(ps, h, (int16_t)(index + 2));
}

// Takes the outermost Bube by slot, so the hand must be sorted ascending for it to be the highest
// or lowest.
uint8_t PlayBube(PlaySkatType* ps, PlayerPlace* h, bool highest) {
  int slot = -1;
  if (highest) {
    for (int i = 11; i >= 2; --i)
      if (IsBube(h->slots[i])) { slot = i; break; }
  } else {
    for (int i = 2; i < 12; ++i)
      if (IsBube(h->slots[i])) { slot = i; break; }
  }
  if (slot < 0) return 0;
  if (h->bubeCount) h->bubeCount--;
  h->bubeMask &= (uint8_t)~BubeBitOf(h->slots[slot]);
  return Ausspielen(ps, h, (int16_t)slot);
}

// Points laid by the other two seats. A seat that has not played yet must hold 0, or its old card
// is counted.
int16_t SummeKarten(PlaySkatType* ps) {
  int sum = 0;
  for (int i = 0; i < 3; ++i)
    if (i != ps->mover) sum += RuleAugenTrump(ps->trickCards[i]);
  return (int16_t)sum;
}

int16_t NextPlayer(int16_t seat) { return seat >= 2 ? 0 : seat + 1; }

int16_t CountPlayCard(const PlaySkatType* ps, bool seen, int16_t suit) {
  const uint8_t* t = seen ? ps->seenCards : ps->playedCards;
  int n = 0;
  for (int r = 0; r < 8; ++r) n += (t[r] >> suit) & 1;
  return (int16_t)n;
}

// The Bube's bit sits in row 0 of the table, so one is taken off if it is set. With Ass and Bube
// of a suit marked, CountPlayCard gives 2 and this gives 1.
int16_t CountPlayCardOhneB(const PlaySkatType* ps, bool seen, int16_t suit) {
  const uint8_t* t = seen ? ps->seenCards : ps->playedCards;
  int n = CountPlayCard(ps, seen, suit);
  if ((t[0] >> suit) & 1) --n;
  return (int16_t)n;
}

// In a hand sorted by suit, the running sum is the position just past the last card of the suit.
// With counts 3, 4, 2, 3 and base 0, suit 1 gives 7, so its last card is at index 6.
int16_t SucheFarbkarte(const PlaySkatType* ps, int16_t suit, int16_t base) {
  int n = base;
  for (int s = 0; s <= suit && s < 4; ++s) n += ps->espPlace.suitCount[s];
  return (int16_t)n;
}

int16_t MitSucheFarbkarte(const PlaySkatType* ps, int16_t suit) {
  int n = 2;
  for (int s = 0; s <= suit && s < 4; ++s) n += ps->mitPlace.suitCount[s];
  return (int16_t)n;
}

int16_t SucheFarbkarteA(const PlayerPlace* h, int16_t suit) {
  int n = 0;
  for (int s = 0; s <= suit && s < 4; ++s) n += h->suitCount[s];
  return (int16_t)n;
}

// The Bube has the highest code of its suit and is sorted last there, so stepping back once passes
// it.
int16_t SucheFarbkarteAOhneB(const PlayerPlace* h, int16_t suit) {
  int n = SucheFarbkarteA(h, suit);
  if (n > 0 && n <= 10 && IsBube(h->cards()[n - 1])) --n;
  return (int16_t)n;
}

// Counts suits with at least one card besides the Bube. Two cards in a suit prove that, as there
// is one Bube per suit; a single card has to be looked up.
int16_t CountFarbenOhneTrumpf(const PlaySkatType* ps) {
  const PlayerPlace& h = ps->espPlace;
  int k = 0;
  for (int s = 0; s < 4; ++s) {
    if (h.suitCount[s] > 1) { ++k; continue; }
    if (h.suitCount[s] == 1) {
      for (int i = 0; i < 12; ++i)
        if (h.slots[i] && Suit(h.slots[i]) == s) {
          if (!IsBube(h.slots[i])) ++k;
          break;
        }
    }
  }
  return (int16_t)k;
}

// Ties go to the later suit, and the pick is overwritten with 11 so that the next call moves on.
// Starting from 3, 1, 1, 9 the calls return 2, 1, 0 and then 3; values 8 and 9 are not
// overwritten, so 3 keeps coming back.
int16_t NextKleinsteFarbe(uint8_t v[4]) {
  int idx = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i] <= v[idx]) idx = i;
  if (v[idx] != 8 && v[idx] != 9) v[idx] = 11;
  return (int16_t)idx;
}

int16_t GetFarbeWithPrio(const PlaySkatType* ps, int16_t cls) {
  for (int s = 0; s < 4; ++s)
    if (ps->espPlace.nullClass[s] == cls) return (int16_t)s;
  return -1;
}

// ---------------------------------------------------------------------------
void CAssUMDONU(PlaySkatType* ps) { ToGrandCodes(ps->espPlace.slots); }

void CAssUMCODE(PlaySkatType* ps) { ToNullCodes(ps->espPlace.slots); }

void ToNullUmode(PlaySkatType* ps, bool esp) { ToNullCodes((esp ? ps->espPlace : ps->mitPlace).slots); }

// A card in slot 0 means that the first two slots are filled too and take part in the sort.
void CAssTEIL0(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  if (h.slots[0] != 0)
    SortTwelve(h.slots);
  else
    SortTen(h.slots + 2);
}

// Rebuilds the counts from the slots, Buben included in suitCount. It clears the masks, so
// CAssTEIL5 must run after it to set the trump bit again.
void CAssTEIL1(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  std::memset(h.suitCount, 0, 4);
  h.assMask = h.zehnMask = 0;
  h.assCount = h.zehnCount = 0;
  for (int i = 0; i < 12; ++i) {
    int c = h.slots[i];
    if (!c) continue;
    int s = Suit(c);
    h.suitCount[s]++;
    int ass = Rank(c) == kRAss, zehn = Rank(c) == kR10;
    h.assMask |= (uint8_t)(ass << s);
    h.assCount = (uint8_t)(h.assCount + ass);
    h.zehnMask |= (uint8_t)(zehn << s);
    h.zehnCount = (uint8_t)(h.zehnCount + zehn);
  }
}

void CAssTEIL2(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  h.bubeMask = 0;
  h.bubeCount = 0;
  for (int i = 0; i < 12; ++i) {
    int c = h.slots[i];
    int bube = c != 0 && Rank(c) == 0;
    // The shift count is masked because an empty slot also reaches this line; it adds a zero bit.
    h.bubeMask |= (uint8_t)(bube << (Suit(c) & 31));
    h.bubeCount = (uint8_t)(h.bubeCount + bube);
  }
}

void CAssTEIL3(PlaySkatType*) {}

// Picks the longest suit without its Bube, the higher suit on a tie, and needs the results of
// CAssTEIL1 and CAssTEIL2. With counts 3, 3, 2, 2 and the Bube of suit 0, the lengths are 2, 3, 2,
// 2: trump is suit 1 and trumpCount is 1 + 3 = 4.
void CAssTEIL4(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  int best = 0, bestLen = -1;
  for (int s = 0; s < 4; ++s) {
    int len = h.suitCount[s] - ((h.bubeMask >> s) & 1);
    if (len >= bestLen) { bestLen = len; best = s; }
  }
  h.trumpSuit = (uint8_t)best;
  h.trumpCount = (uint8_t)(h.bubeCount + bestLen);
}

// Bit 4 repeats the trump suit's Ass or 10, so CAssTEIL4 must have chosen the suit. Values above
// 3, such as 5 for Grand, have no such card.
void CAssTEIL5(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  if (h.trumpSuit > 3) return;
  if (h.assMask & (1 << h.trumpSuit)) h.assMask |= 0x10;
  if (h.zehnMask & (1 << h.trumpSuit)) h.zehnMask |= 0x10;
}

// Meant to run once per card: a repeat leaves the table bits as they are but raises the Buben
// counters again. The result 0 stands for a Bube as well as for a code outside 1 to 32.
int16_t CAssMERAUS(PlaySkatType* ps) {
  int c = ps->argCard;
  if (c == 0 || c > 32) return 0;
  int r = c & 7;
  uint8_t bit = (uint8_t)(1 << Suit(c));
  ps->seenCards[r] |= bit;
  ps->playedCards[r] |= bit;
  if (r == 0) { ps->bubenSeen++; ps->bubenPlayed++; }
  return (int16_t)r;
}

// argCount is the index of the last card to add, not a count, so 2 sums the whole trick. The byte
// is wide enough, as a deal has 120 points.
int16_t CAssSUMAUS(PlaySkatType* ps) {
  int last = ps->argCount > 2 ? 2 : ps->argCount;
  int sum = 0;
  for (int i = 0; i <= last; ++i) sum += RuleAugenTrump(ps->trickCards[i]);
  int side = ps->argSeat <= 1 ? ps->argSeat : 2;
  ps->augen[side] = (uint8_t)(ps->augen[side] + sum);
  ps->tookTrick[side] = 1;
  return (int16_t)sum;
}

// Call it once the mover's card is in the trick. A missed trump lead sets the trump bit, which is
// 5 when the Buben alone are trumps; trumping a plain lead sets the bit of the led suit.
void CAssABWE_P(PlaySkatType* ps) {
  int m = ps->mover, l = ps->leader;
  if (m > 2 || l > 2 || m == l) return;
  int led = ps->trickCards[l], own = ps->trickCards[m];
  if (!led || !own) return;
  int ls = Suit(led), os = Suit(own);
  if (ps->gameClass == 0) {
    if (os != ls) ps->voidMask[m] |= (uint8_t)(1 << ls);
    return;
  }
  int T = ps->gameClass == 3 || ps->gameClass == 1 ? 5 : ps->espPlace.trumpSuit;
  if (IsTrump(led, T)) {
    if (!IsTrump(own, T)) ps->voidMask[m] |= (uint8_t)(1 << (T > 5 ? 5 : T));
    return;
  }
  if (IsTrump(own, T) || os != ls) ps->voidMask[m] |= (uint8_t)(1 << ls);
}

// Here argSeat carries a suit and argCard a slot counted from 0. A suit of 4 or more removes the
// card without changing the counts.
void CAssREORGK(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  int slot = ps->argCard;
  if (slot > 11) return;
  if (ps->argSeat < 4 && h.suitCount[ps->argSeat]) h.suitCount[ps->argSeat]--;
  RemoveSlot(&h, slot);
}

// argCard counts from 1. The card moves to slot 0, those before it move up by one, and its suit
// count drops because it no longer belongs to the playing hand.
void CAssRUECKE(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  int idx = ps->argCard - 1;
  if (idx < 0 || idx > 11) return;
  uint8_t c = h.slots[idx];
  if (c == 0) return;
  if (h.suitCount[Suit(c)]) h.suitCount[Suit(c)]--;
  for (int i = idx; i > 0; --i) h.slots[i] = h.slots[i - 1];
  h.slots[0] = c;
}

// Chooses two cards to lay in front, going through the suits by the low two bits of nullClass, 1
// first. It expects twelve sorted cards.
void CAssDRNULL(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  int pushed = 0;
  for (int k = 1; k <= 3 && pushed < 2; ++k) {
    for (int s = 0; s < 4 && pushed < 2; ++s) {
      if ((h.nullClass[s] & 3) != k || h.suitCount[s] == 0) continue;
      // Adding pushed makes up for the cards already moved to the front. With counts 3, 4, 2, 3
      // the first card of suit 1 comes from position 7; then the count is 3, and 6 + 1 = 7 finds
      // the next one, which has moved up.
      ps->argCard = (uint8_t)(SucheFarbkarte(ps, (int16_t)s, 0) + pushed);
      CAssRUECKE(ps);
      ++pushed;
      if (pushed < 2 && ((h.nullClass[s] >> 2) & 3) == 2 && h.suitCount[s] > 0) {
        ps->argCard = (uint8_t)(SucheFarbkarte(ps, (int16_t)s, 0) + pushed);
        CAssRUECKE(ps);
        ++pushed;
      }
    }
  }
  while (pushed < 2) {
    // Nothing else qualified, so the last slot, holding the highest code, is taken.
    ps->argCard = 12;
    CAssRUECKE(ps);
    ++pushed;
  }
}

void CAssBEST_A(PlaySkatType* ps) {
  ps->scratchMask = (uint8_t)(1 << (ps->argSeat & 7));
}

// The order of the tests decides when several bits are set: 0x80 overrides the rest, and 3 gives
// class 1, not 2.
void SetGameArt(PlaySkatType* ps, uint8_t g) {
  if (g & 0x80) ps->gameClass = 0;
  else if (g & 2) ps->gameClass = 1;
  else if (g & 1) ps->gameClass = 2;
  else if (g & 4) ps->gameClass = 0;
  else ps->gameClass = 3;
}
