// Hand and suit analysis: rank masks, suit counts, played cards and the
// expected tricks of each plain suit.
#include "aicore/DopToolkitObj.h"

#include <cstring>

// Lower codes are better classes: 8 is the best and 32 the weakest above 0. A step moves one class
// at most, so 3 acts like 1. Raising 8 leaves it at 8, lowering 32 gives 0, and raising 0 gives
// 32.
DopBlattStaerke AddBlattStaerke(DopBlattStaerke klasse, int16_t step) {
  if (step > 1) step = 1;
  if (step < -1) step = -1;
  if (step == 0) return klasse;
  if (step > 0) {
    switch (klasse) {
      case 32: return 24;
      case 24: return 16;
      case 16: return 8;
      case 8: return 8;
      default: return 32;
    }
  }
  switch (klasse) {
    case 8: return 16;
    case 16: return 24;
    case 24: return 32;
    default: return 0;
  }
}

// Uses two mask bits per suit, the lower for the first copy and the upper for the second. Two
// matching cards of suit 1 set bits 2 and 3, so the mask is 12 and the count 2.
void DopToolkitObj::CalcCardCounts(DopKarten* hand, int16_t places, int16_t rank, int16_t* mask,
                                   int16_t* count) {
  *mask = 0;
  *count = 0;
  for (int i = 0; i < places; ++i) {
    DopKarten c = hand[i];
    // The Ass has rank 0, so an empty place would match it. The test for c == 0 has to exclude
    // those places.
    if (c == 0 || (c & 7) != rank) continue;
    *count = static_cast<int16_t>(*count + 1);
    int bit = 2 * DopCardFarbe(c);
    if (*mask & (1 << bit)) {
      *mask = static_cast<int16_t>(*mask | (1 << (bit + 1)));
    } else {
      *mask = static_cast<int16_t>(*mask | (1 << bit));
    }
  }
}

void DopToolkitObj::CalcAllCardArts(DoppelPlayerPlace& p) {
  // Asse, Zehnen, Damen, Buben, Koenige in one pass over the hand, each as
  // CalcCardCounts counts it.
  // Without a branch per place: the other ranks and empty places are
  // counted into a sixth slot that is not read; a second copy sets the
  // suit's upper bit.
  static const int8_t kArtOfRank[8] = {0, 5, 5, 5, 3, 2, 4, 1};
  int16_t places = GetMaxCardsPerPlayer();
  if (places > 12) places = 12;
  int mask[6] = {0, 0, 0, 0, 0, 0};
  int count[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < places; ++i) {
    DopKarten c = p.hand[i];
    int a = c != 0 ? kArtOfRank[c & 7] : 5;
    ++count[a];
    int bit = c != 0 ? 2 * DopCardFarbe(c) : 0;
    // Shifts by one more when the lower bit is already set. For suit 2 the first copy gives 16 and
    // the second makes it 48.
    mask[a] |= (1 << bit) << ((mask[a] >> bit) & 1);
  }
  for (int a = 0; a < 5; ++a) {
    p.artMask[a] = static_cast<int16_t>(mask[a]);
    p.artCount[a] = static_cast<int16_t>(count[a]);
  }
}

// Counts each card once, under trump or under its plain suit. The slices in CalcAllFarbStaerke
// rely on these counts matching the order of the hand.
void DopToolkitObj::CalcFarbenCounts(DopKarten* hand, int16_t places, DopTrumpfInfo info,
                                     FarbenC* out) {
  std::memset(*out, 0, sizeof(FarbenC));
  int16_t list[8];
  int16_t n;
  GetTrumpfValue(static_cast<int32_t>(info.spielart), list, &n);
  bool suitTrumps = HasTrumpSuit(info);
  // The trump ranks as bits (the list as IsCardTrumpfOhneFarbe reads it).
  unsigned classRanks = 0;
  // The loop has no other limit than the -1 that ends the list.
  for (int i = 0; list[i] != -1; ++i)
    if (list[i] >= 0 && list[i] < 8) classRanks |= 1u << list[i];
  for (int i = 0; i < places; ++i) {
    DopKarten c = hand[i];
    if (c == 0) continue;
    // Trump is decided before suit, so a Dame of the trump suit is not counted a second time.
    bool trump = ((classRanks >> (c & 7)) & 1u) != 0 || (c == kHerz10 && IsHerz10Trumpf(info)) ||
                 (suitTrumps && DopCardFarbe(c) == info.trumpfFarbe);
    int idx = trump ? int(kFarbeTrumpf) : int(DopCardFarbe(c));
    if (idx < 0 || idx > 4) continue;
    (*out)[idx] = static_cast<int16_t>((*out)[idx] + 1);
  }
}

// Reads masks indexed by rank code, not by the art order of CalcAllCardArts. Asking for the trump
// suit or for kFarbeTrumpf gives the same total.
int16_t DopToolkitObj::GetCountPlayedCards(int16_t suit, int16_t* masks, DopTrumpfInfo info) {
  int16_t list[8];
  int16_t n;
  GetTrumpfValue(static_cast<int32_t>(info.spielart), list, &n);
  auto bits = [&](int16_t rank, int16_t s) -> int16_t {
    int v = (masks[rank] >> (2 * s)) & 3;
    return static_cast<int16_t>(v == 3 ? 2 : (v ? 1 : 0));
  };
  auto inList = [&](int16_t rank) {
    for (int i = 0; i < n; ++i)
      if (list[i] == rank) return true;
    return false;
  };
  int16_t count = 0;
  bool herz10 = IsHerz10Trumpf(info);
  if (suit == info.trumpfFarbe || suit == kFarbeTrumpf) {
    int16_t tf = static_cast<int16_t>(info.trumpfFarbe);
    // The whole trump suit is counted first, including its Damen or Buben. The later loop skips
    // this suit and adds the trump ranks of the others, so no card counts twice. Without a trump
    // suit only that loop contributes.
    if (tf >= 0 && tf <= 3)
      for (int16_t r = 0; r < 8; ++r) count = static_cast<int16_t>(count + bits(r, tf));
    if (herz10 && tf != kFarbeHerz) count = static_cast<int16_t>(count + bits(kRang10, kFarbeHerz));
    for (int16_t s = 0; s < 4; ++s) {
      if (s == tf) continue;
      for (int i = 0; i < n; ++i) count = static_cast<int16_t>(count + bits(list[i], s));
    }
    return count;
  }
  for (int16_t r = 0; r < 8; ++r) {
    if (inList(r)) continue;
    if (r == kRang10 && suit == kFarbeHerz && herz10) continue;
    count = static_cast<int16_t>(count + bits(r, suit));
  }
  return count;
}

// The totals are for a double pack, 48 cards or 40 without nines. In the normal game they add up
// as 26 trumps, 8 each in two plain suits and 6 in Herz, which lacks its tens.
int16_t DopToolkitObj::GetMaxFarbCount(int16_t suit, DopTrumpfInfo info) {
  bool ohne9 = PrefvOhne9Cards() != 0;
  uint32_t w = info.spielart & kDopSpielartMask;
  bool trump = suit == kFarbeTrumpf;
  switch (w) {
    case 0:
    case dopNormal:
    case dopFarbsolo:
    case dopHochzeit:
      if (trump || suit == info.trumpfFarbe) {
        int16_t t = ohne9 ? 24 : 26;
        // When Herz itself is trump its two tens are already among the suit's cards, so they must
        // not be added again.
        return static_cast<int16_t>(info.trumpfFarbe == kFarbeHerz ? t - 2 : t);
      }
      if (suit == kFarbeHerz) return ohne9 ? 4 : 6;
      return ohne9 ? 6 : 8;
    case dopReinesFarbsolo:
      return ohne9 ? 10 : 12;
    case dopBubenSolo:
    case dopDamenSolo:
    case dopKoenigSolo:
      if (trump) return 8;
      return ohne9 ? 8 : 10;
    case dopFarbBubenSolo:
    case dopFarbDamenSolo:
      if (trump || suit == info.trumpfFarbe) return ohne9 ? 16 : 18;
      return ohne9 ? 8 : 10;
    case dopBubeKoenigSolo:
    case dopDameBubenSolo:
    case dopBubeDamenSolo:
      if (trump) return 16;
      return ohne9 ? 6 : 8;
    case dopDameBubeKoenigSolo:
      if (trump) return 24;
      return ohne9 ? 4 : 6;
    default:
      if (trump) return 0;
      return ohne9 ? 10 : 12;
  }
}

// Estimates how many of own cards win once k tricks are counted as safe. If k covers every card
// left outside, the rest cannot be followed: k = 2, rest = 2 and own = 4 gives 4.
int16_t DopToolkitObj::AddMoreSticheCount(int16_t k, int16_t rest, int16_t own,
                                          DoppelPlayerPlace* p, int16_t suit) {
  if (k >= rest) return own;
  if (own <= k) return own;
  if ((trumpfInfo.spielart & kDopSpielartMask) != 0) {
    int16_t persons = GetPersonCountToHaveThis(suit);
    if (persons == 1) return own;
    if (persons == 2) return k;
  }
  if (k == 0) return 0;
  bool four = NPersonenSpiel() == 4;
  int16_t code = p ? p->staerke : 0;
  // Copies of the suit's 10 the seat holds.
  int16_t tens = 0;
  int16_t copies = 0;
  if (p && suit >= 0 && suit < 4) {
    // artMask[1] is the slot for tens in the order of CalcAllCardArts, not the rank code 1. Bits 3
    // mean both copies. Without p or a plain suit, copies stays 0 and the cautious result is used
    // below.
    int v = (p->artMask[1] >> (2 * suit)) & 3;
    tens = static_cast<int16_t>(v == 3 ? 2 : (v ? 1 : 0));
    copies = ThereAreDoubleCards() ? 2 : 1;
  }
  if (k == 1) {
    if (rest >= NPersonenSpiel() && tens == 0) return 1;
    float w = four ? WktMaxNCards(rest, 1) : WktMaxNCardsBy2(rest, 1);
    if (IsWktHigher(code, w, 57, 60, 65, 70)) return own;
    if (tens < copies || copies == 0) return 1;
    // Reached with all copies of the 10 in hand. Five cards outside give a second trick, since 5 -
    // 3 is 2; four give only one.
    return static_cast<int16_t>(rest - 3 >= 2 ? 2 : 1);
  }
  float w = four ? WktMaxNCards(rest, k) : WktMaxNCardsBy2(rest, k);
  // The hand's strength code selects which of the four limits the probability has to exceed. The
  // second test asks about a single player and sets stricter limits.
  if (IsWktHigher(code, w, 60, 65, 70, 75)) return own;
  float w2 = WktMaxNCardsOnly1Player(rest, k);
  if (IsWktHigher(code, w2, 75, 80, 85, 90)) return own;
  return k;
}

// Walks a suit from its highest card down and compares it with the ranks expected in plain order.
// stiche is the careful count, sticheVorhand the one for leading the suit. The cards must be
// sorted upwards, and the masks must hold the cards already played.
void DopToolkitObj::CalcFarbStaerke(DopKarten* cards, int16_t n, int16_t* masks,
                                    DopFarbStaerke* out, DoppelPlayerPlace* p, DopTrumpfInfo info,
                                    int16_t suit) {
  std::memset(out, 0, sizeof(*out));
  if (n <= 0 || suit == info.trumpfFarbe || suit < 0 || suit > 3) return;
  int16_t list[8];
  int16_t nl;
  GetTrumpfValue(static_cast<int32_t>(info.spielart), list, &nl);
  unsigned rankBits = 0;  // the trump ranks as bits over the rank codes
  for (int i = 0; i < nl; ++i)
    if (list[i] >= 0 && list[i] < 8) rankBits |= 1u << list[i];
  auto inList = [&](int16_t rank) { return rank >= 0 && rank < 8 && ((rankBits >> rank) & 1u) != 0; };
  bool dk = GetGameTyp() == kSpielDoppelkopf;
  bool doubles = ThereAreDoubleCards() != 0;
  // A rank counts as gone only when both bits are set in a double pack, or the lower one in a
  // single pack.
  int copies = doubles ? (3 << (2 * suit)) : (1 << (2 * suit));
  static const int16_t kOrder[8] = {kRangAss, kRang10, kRangKoenig, kRangDame,
                                    kRangBube, kRang9,  kRang8,      kRang7};
  // Rank position in the plain order (higher value = higher card).
  auto height = [](int16_t rank) -> int {
    static const int kH[8] = {7, 0, 1, 2, 3, 4, 5, 6};  // Ass 7, 7 0, ..., 10 6
    return kH[rank & 7];
  };
  int e = 0;  // index into kOrder
  auto skipTrumpRanks = [&]() {
    while (e < 8 && inList(kOrder[e])) ++e;
  };
  skipTrumpRanks();
  int i = n - 1;
  bool stoppedOutstanding = false;
  while (i >= 0 && e < 8) {
    DopKarten c = cards[i];
    int16_t rank = static_cast<int16_t>(c & 7);
    if (inList(rank) || (c == kHerz10 && IsHerz10Trumpf(info))) {
      --i;
      continue;
    }
    int16_t expected = kOrder[e];
    if (height(rank) < height(expected)) {
      // The held card is lower than the expected rank. If every copy of that rank has been played,
      // the next rank is expected; otherwise a higher card is still out and the safe run ends.
      if ((masks[expected] & copies) == copies) {
        ++e;
        skipTrumpRanks();
        continue;
      }
      stoppedOutstanding = true;
      break;
    }
    bool full = rank == kRangAss || rank == kRang10;
    if (dk && i > 0 && cards[i - 1] == c) {
      out->stiche = static_cast<int16_t>(out->stiche + 2);
      out->sticheVorhand = static_cast<int16_t>(out->sticheVorhand + 2);
      if (full) {
        out->volle = static_cast<int16_t>(out->volle + 2);
        out->volleVorhand = static_cast<int16_t>(out->volleVorhand + 2);
      }
      i -= 2;
    } else {
      out->sticheVorhand = static_cast<int16_t>(out->sticheVorhand + 1);
      if (full) out->volleVorhand = static_cast<int16_t>(out->volleVorhand + 1);
      // A single last card is not counted as a safe trick in a double pack unless two are already
      // safe. A lone Ass in Doppelkopf therefore gives sticheVorhand 1 but stiche 0.
      if (i > 0 || !doubles || out->stiche >= 2) {
        out->stiche = static_cast<int16_t>(out->stiche + 1);
        if (full) out->volle = static_cast<int16_t>(out->volle + 1);
      }
      --i;
      if (dk) {
        // The other copy of this card is still out: stop after it.
        int bit = 1 << (2 * suit);
        int v = masks[rank] & copies;
        if (v == 0 || (v & bit) == 0) {
          stoppedOutstanding = true;
          ++e;
          break;
        }
      }
    }
    ++e;
    skipTrumpRanks();
  }
  if (stoppedOutstanding && out->stiche > 0) {
    int v = (masks[kRang10] >> (2 * suit)) & 3;
    int16_t zehnPlayed = static_cast<int16_t>(v == 3 ? 2 : (v ? 1 : 0));
    // Cards of the suit in other hands. With Ass, Ass, Koenig in a plain suit of 8 and none
    // played, this is 8 - 0 - 3 = 5, and AddMoreSticheCount then starts from 2 safe tricks.
    int16_t rest = static_cast<int16_t>(GetMaxFarbCount(suit, info) -
                                        GetCountPlayedCards(suit, masks, info) - n);
    out->stiche = AddMoreSticheCount(out->stiche, rest, n, p, suit);
    // A suit has four full cards in a double pack. If three are accounted for, the fourth is
    // credited to one of the additional tricks.
    if (zehnPlayed + out->volle == 3 && out->stiche > out->volle)
      out->volle = static_cast<int16_t>(out->volle + 1);
    out->sticheVorhand = AddMoreSticheCount(out->sticheVorhand, rest, n, p, suit);
    if (zehnPlayed + out->volleVorhand == 3 && out->sticheVorhand > out->volleVorhand)
      out->volleVorhand = static_cast<int16_t>(out->volleVorhand + 1);
  }
  if (PrefvSolistFirst()) {
    out->stiche = out->sticheVorhand;
    out->volle = out->volleVorhand;
  }
}

// Needs the hand sorted with suits 0 to 3 before trump, and up-to-date farbCount and artMask.
// Counts of 2, 0, 3 make the slices start at 0, 2, 2 and 5. A seat of -1 leaves the trump entry at
// zero.
void DopToolkitObj::CalcAllFarbStaerke(DoppelPlayerPlace* p, DopTrumpfInfo info, int16_t seat) {
  int pos = 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t cnt = p->farbCount[f];
    if (cnt < 0) cnt = 0;
    if (pos + cnt > 12) cnt = static_cast<int16_t>(12 - pos);
    CalcFarbStaerke(p->hand + pos, cnt, playedMask, &p->farbStaerke[f], p, info, f);
    pos += cnt;
  }
  DopFarbStaerke& t = p->farbStaerke[4];
  if (seat == -1) {
    std::memset(&t, 0, sizeof(t));
    return;
  }
  int16_t a = 0, b = 0, c = 0, d = 0;
  GetErwSticheTruempfe(seat, &a, &b, &c, &d);
  t.stiche = a;
  t.sticheVorhand = b;
  // For trump the volle fields hold expected points, not a number of cards as in the plain suits.
  t.volle = t.volleVorhand = GetErwTrumpfAugen(b, p->farbCount[4], d, seat);
}

void DopToolkitObj::SumSticheStruct(DopFarbStaerke* total, DopFarbStaerke* five) {
  std::memset(total, 0, sizeof(*total));
  for (int i = 0; i < 5; ++i) {
    int16_t v = five[i].volle, vv = five[i].volleVorhand;
    if (i == 4) {
      // Trump points are brought to the scale of full cards by dividing by ten, rounding down: 37
      // points count as 3.
      v = static_cast<int16_t>(v / 10);
      vv = static_cast<int16_t>(vv / 10);
    }
    total->stiche = static_cast<int16_t>(total->stiche + five[i].stiche);
    total->volle = static_cast<int16_t>(total->volle + v);
    total->sticheVorhand = static_cast<int16_t>(total->sticheVorhand + five[i].sticheVorhand);
    total->volleVorhand = static_cast<int16_t>(total->volleVorhand + vv);
  }
}

// Gives the index of the group's last card in the sorted hand. An empty group returns the end of
// the one before it: counts 2, 0, 3 give 1 for group 1 and 4 for group 2. The result is -1 if
// nothing comes before.
int16_t DopToolkitObj::SeekLastFarbPos(int16_t seat, int16_t group) {
  if (seat < 0 || seat > 3) return -1;
  int16_t sum = 0;
  for (int16_t g = 0; g <= group && g < 5; ++g) sum = static_cast<int16_t>(sum + place[seat].farbCount[g]);
  return static_cast<int16_t>(sum - 1);
}
