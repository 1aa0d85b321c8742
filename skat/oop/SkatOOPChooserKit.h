// Small helpers shared by the card choosers of the Skat object player. Card
// codes are those of the core (suit * 8 + rank, rank 1..7 = 7, 8, 9, Bube,
// Dame, Koenig, 10, Ass = suit * 8 + 8); groups 0..3 are the plain suits,
// 4 is trump.
#pragma once

#include "skat/oop/SkatOOP.h"

namespace skatoop_kit {

constexpr int16_t kReasonHighest = 1;
constexpr int16_t kReasonLittlest = 9;
constexpr int16_t kReasonSingleAs = 10;
constexpr int16_t kReasonToKing = 13;
constexpr int16_t kReasonMitNoHave = 15;
constexpr int16_t kReasonTakeOver = 20;
constexpr int16_t kReasonShortest = 21;
constexpr int16_t kReasonFullCard = 26;
constexpr int16_t kReasonMiddleTrump = 27;
constexpr int16_t kReasonTrumpSuitFirst = 29;
constexpr int16_t kReasonSpareAs = 30;
constexpr int16_t kReasonThisCard = 35;
constexpr int16_t kReasonLowBube = 39;
constexpr int16_t kReasonNextShorter = 47;
constexpr int16_t kReasonLongSuit = 54;
constexpr int16_t kReasonOnlyOne = 55;
constexpr int16_t kReasonEspNoHave = 57;

constexpr int16_t kKaroB = 4, kHerzB = 12, kPikB = 20, kKreuzB = 28;

inline int16_t Rank(int16_t card) { return DopCardRang(card); }
inline bool IsBube(int16_t card) { return card > 0 && DopCardRang(card) == kRangBube; }

// Void probability of seat x in group f (the trump suit reads group 4).
inline int16_t V(const SkatOOPPlayBasisProc& o, int16_t x, int16_t f) {
  if (x < 0 || x > 3 || f < 0 || f > 4) return 0;
  if (f != 4 && f == o.trumpfInfo.trumpfFarbe) f = 4;
  return o.fehlInfo[x].fehlWkt[f];
}

// Cards of group f the seat holds.
inline int16_t N(const SkatOOPPlayBasisProc& o, int16_t s, int16_t f) {
  if (s < 0 || s > 3 || f < 0 || f > 4) return 0;
  return o.place[s].farbCount[f];
}

// Plain suits 0..3 other than the trump suit.
inline bool Plain(const SkatOOPPlayBasisProc& o, int16_t f) {
  return f >= 0 && f < 4 && f != o.trumpfInfo.trumpfFarbe;
}

inline int16_t Ass(int16_t f) { return static_cast<int16_t>(f * 8 + 8); }
inline int16_t Zehn(int16_t f) { return static_cast<int16_t>(f * 8 + 7); }
inline int16_t Koenig(int16_t f) { return static_cast<int16_t>(f * 8 + 6); }
inline int16_t Dame(int16_t f) { return static_cast<int16_t>(f * 8 + 5); }

// Number of Buben played.
inline int16_t BubenOut(const SkatOOPPlayBasisProc& o) {
  int16_t n = 0;
  for (int16_t f = 0; f < 4; ++f)
    if ((o.playedMask[kRangBube] >> (2 * f)) & 3) ++n;
  return n;
}

}  // namespace skatoop_kit
