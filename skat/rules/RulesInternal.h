// Helpers shared by the routines of the rule-based player (not for callers).
#pragma once

#include "skat/rules/SkatRules.h"

namespace skatrules {

// Rank positions in trump code.
enum : int { kR7 = 1, kR8 = 2, kR9 = 3, kRDame = 4, kRKoenig = 5, kR10 = 6, kRAss = 7, kRBube = 0 };
// Rank positions in Skat card byte (Null order).
enum : int { kN7 = 1, kN8 = 2, kN9 = 3, kN10 = 4, kNBube = 5, kNDame = 6, kNKoenig = 7, kNAss = 0 };

inline int Suit(int c) { return (c - 1) >> 3; }
inline int Rank(int c) { return c & 7; }
inline bool IsBube(int c) { return c != 0 && (c & 7) == 0; }          // trump code
inline int CodeOf(int suit, int rank) { return suit * 8 + (rank == 0 ? 8 : rank); }
// Order of a rank position inside a suit (trump code), Bube highest.
inline int TOrder(int r) { return r == 0 ? 8 : r; }
// Order in Null (Skat card byte): 7 = 1 .. Ass = 8.
inline int NOrder(int r) { return r == 0 ? 8 : r; }
inline bool IsFull(int c) { int r = c & 7; return c != 0 && (r == kR10 || r == kRAss); }
inline int BubeBitOf(int c) { return 1 << Suit(c); }

// Number of cards in the ten card slots.
int HandCount(const PlayerPlace* h);
// Block of suit s in cards(): first index and number of cards (Bube included).
void SuitBlock(const PlayerPlace* h, int s, int* first, int* n);
// Non-Bube cards of suit s (trump code).
int NonBube(const PlayerPlace* h, int s);
// Index in cards() of the highest non-Bube card of s, -1 if none.
int TopIdx(const PlayerPlace* h, int s);
// Index in cards() of the lowest card of s (may be its Bube), -1 if none.
int LowIdx(const PlayerPlace* h, int s);
// Index of the k-th lowest (0-based) non-Bube card of s, -1 if none.
int NthLowIdx(const PlayerPlace* h, int s, int k);
// Buben held (computed from the cards).
int BubenIn(const PlayerPlace* h, int* mask);
// Index of the card with code c, -1 if not held.
int IndexOf(const PlayerPlace* h, int c);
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
