// Helpers shared by the routines of the rule-based player (not for callers).
#pragma once

#include "skat/rules/SkatRules.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skatrules {

// Rank positions in trump code.
enum : int { kR7 = 1, kR8 = 2, kR9 = 3, kRDame = 4, kRKoenig = 5, kR10 = 6, kRAss = 7, kRBube = 0 };
// Rank positions in Skat card byte (Null order).
enum : int { kN7 = 1, kN8 = 2, kN9 = 3, kN10 = 4, kNBube = 5, kNDame = 6, kNKoenig = 7, kNAss = 0 };

inline int Suit(int c) { return (c - 1) >> 3; }
inline int Rank(int c) { return c & 7; }
inline bool IsBube(int c) { return c != 0 && (c & 7) == 0; }          // trump code
inline int CodeOf(int suit, int rank) { return suit * 8 + (rank == 0 ? 8 : rank); }
inline bool IsFull(int c) { int r = c & 7; return c != 0 && (r == kR10 || r == kRAss); }
inline int BubeBitOf(int c) { return 1 << Suit(c); }

// The hand helpers look at the cards before the first empty slot. They work
// on bit masks of the ten slots (bit i: cards()[i]), without a branch per card.

// Bit i set for each card slot before the first empty one.
inline uint32_t LiveSlots(uint32_t filled) { return (~filled & (filled + 1)) - 1; }

#if defined(__SSE2__)
inline __m128i CardBytes(const PlayerPlace* h) {
  // The 16 bytes from cards() lie inside the 34-byte record.
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(h->cards()));
}
inline uint32_t SlotBits(__m128i m) { return static_cast<uint32_t>(_mm_movemask_epi8(m)) & 0x3FFu; }
inline uint32_t LiveSlots(const PlayerPlace* h) {
  return LiveSlots(~SlotBits(_mm_cmpeq_epi8(CardBytes(h), _mm_setzero_si128())) & 0x3FFu);
}
// Slots holding a card lo..hi (0 <= lo <= hi <= 255).
inline uint32_t SlotsInRange(const PlayerPlace* h, int lo, int hi) {
  __m128i x = CardBytes(h);
  __m128i a = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(static_cast<char>(lo))), x);
  __m128i b = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(static_cast<char>(hi))), x);
  return SlotBits(_mm_and_si128(a, b)) & LiveSlots(h);
}
inline uint32_t SlotsEqual(const PlayerPlace* h, int card) {
  return SlotBits(_mm_cmpeq_epi8(CardBytes(h), _mm_set1_epi8(static_cast<char>(card)))) & LiveSlots(h);
}
inline uint32_t BubeSlots(const PlayerPlace* h) {
  __m128i x = CardBytes(h);
  __m128i low = _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(7)), _mm_setzero_si128());
  return SlotBits(low) & LiveSlots(h);  // live slots are not empty
}
#else
inline uint32_t LiveSlots(const PlayerPlace* h) {
  const uint8_t* c = h->cards();
  uint32_t f = 0;
  for (int i = 0; i < 10; ++i) f |= static_cast<uint32_t>(c[i] != 0) << i;
  return LiveSlots(f);
}
inline uint32_t SlotsInRange(const PlayerPlace* h, int lo, int hi) {
  const uint8_t* c = h->cards();
  uint32_t m = 0;
  for (int i = 0; i < 10; ++i) m |= static_cast<uint32_t>(c[i] >= lo && c[i] <= hi) << i;
  return m & LiveSlots(h);
}
inline uint32_t SlotsEqual(const PlayerPlace* h, int card) {
  const uint8_t* c = h->cards();
  uint32_t m = 0;
  for (int i = 0; i < 10; ++i) m |= static_cast<uint32_t>(c[i] == card) << i;
  return m & LiveSlots(h);
}
inline uint32_t BubeSlots(const PlayerPlace* h) {
  const uint8_t* c = h->cards();
  uint32_t m = 0;
  for (int i = 0; i < 10; ++i) m |= static_cast<uint32_t>((c[i] & 7) == 0) << i;
  return m & LiveSlots(h);
}
#endif

// Set bits of a slot mask (SWAR sum: no library call where the processor has
// no population-count instruction).
inline int BitCount(uint32_t m) {
  m = m - ((m >> 1) & 0x55555555u);
  m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
  m = (m + (m >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((m * 0x01010101u) >> 24);
}
inline int LowestBit(uint32_t m) { return m ? __builtin_ctz(m) : -1; }
inline int HighestBit(uint32_t m) { return m ? 31 - __builtin_clz(m) : -1; }

// Slots of suit s (Bube included) / of its non-Bube cards, in trump code.
inline uint32_t SuitSlots(const PlayerPlace* h, int s) {
  return s >= 0 && s <= 31 ? SlotsInRange(h, 8 * s + 1, s == 31 ? 255 : 8 * s + 8) : 0u;
}
inline uint32_t NonBubeSlots(const PlayerPlace* h, int s) {
  return s >= 0 && s <= 31 ? SlotsInRange(h, 8 * s + 1, 8 * s + 7) : 0u;
}

// Number of cards in the ten card slots.
inline int HandCount(const PlayerPlace* h) { return BitCount(LiveSlots(h)); }
// Block of suit s in cards(): first index and number of cards (Bube included).
inline void SuitBlock(const PlayerPlace* h, int s, int* first, int* n) {
  uint32_t m = SuitSlots(h, s);
  *first = LowestBit(m);
  *n = BitCount(m);
}
// Non-Bube cards of suit s (trump code).
inline int NonBube(const PlayerPlace* h, int s) { return BitCount(NonBubeSlots(h, s)); }
// Index in cards() of the highest non-Bube card of s, -1 if none.
inline int TopIdx(const PlayerPlace* h, int s) { return HighestBit(NonBubeSlots(h, s)); }
// Index in cards() of the lowest card of s (may be its Bube), -1 if none.
inline int LowIdx(const PlayerPlace* h, int s) { return LowestBit(SuitSlots(h, s)); }
// Index of the k-th lowest (0-based) non-Bube card of s, -1 if none.
inline int NthLowIdx(const PlayerPlace* h, int s, int k) {
  uint32_t m = NonBubeSlots(h, s);
  if (k < 0) return -1;
  for (; k > 0 && m != 0; --k) m &= m - 1;
  return LowestBit(m);
}
// Buben held (computed from the cards).
inline int BubenIn(const PlayerPlace* h, int* mask) {
  uint32_t b = BubeSlots(h);
  if (mask) {
    int m = 0;
    for (uint32_t r = b; r != 0; r &= r - 1) m |= BubeBitOf(h->cards()[__builtin_ctz(r)]);
    *mask = m;
  }
  return BitCount(b);
}
// Index of the card with code c, -1 if not held.
inline int IndexOf(const PlayerPlace* h, int card) {
  return card >= 1 && card <= 255 ? LowestBit(SlotsEqual(h, card)) : -1;
}
bool IsGone(const uint8_t* table, int c);

// A card of the trump game is trump (T = 0..3, or 5 for none).
inline bool IsTrump(int c, int T) { return c != 0 && (IsBube(c) || Suit(c) == T); }
// c beats d in a trump game when d is the card to beat and led suit is ledSuit.
bool Beats(int c, int d, int T);

// Plays card index idx of hand for the mover; checks the card is legal and
// plays the first legal card when it is not.
void PlayIdx(PlaySkatType* ps, PlayerPlace* h, int idx);
// Plays the highest/lowest Bube (PlayBube) with the same check.
void PlayBubeChecked(PlaySkatType* ps, PlayerPlace* h, bool highest);
// The led card of the trick (trump code), 0 when the mover leads.
int LedCard(const PlaySkatType* ps);
void NoteCorrection();
bool IsLegal(const PlaySkatType* ps, const PlayerPlace* h, int idx, bool nullGame, int T);

}  // namespace skatrules
