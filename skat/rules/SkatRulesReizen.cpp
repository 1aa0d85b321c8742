// Hand evaluation, bidding and the skat push of the rule-based player.
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

inline int RI(int c) { return (c - 1) & 7; }  // Null order: 0 = 7 .. 7 = Ass

// Slots 0 and 1 belong to the skat and are 0 until it is picked up; the ten hand cards follow.
bool SkatInHand(const PlayerPlace& h) { return h.slots[0] != 0; }
bool IsNullByte(uint8_t g) { return (g & 0x80) || (g & 4); }

// ---- value of a game when no game module is attached
int CompressBid(int v) {
  // Larger values must fit into one byte: 288 becomes 253, 270 and 324 share 254, and the rest
  // become 255. The original value can't be read back from those codes.
  if (v <= 252) return v;
  if (v == 270 || v == 324) return 254;
  if (v == 288) return 253;
  return 255;
}

int Spitzen(const PlayerPlace& h, bool grand) {
  // trump order from the top: Buben Kreuz..Karo, then Ass, 10, K, D, 9, 8, 7 of T
  int order[11];
  int n = 0;
  for (int s = 3; s >= 0; --s) order[n++] = CodeOf(s, 0);
  if (!grand && h.trumpSuit < 4)
    for (int r = kRAss; r >= kR7; --r) order[n++] = CodeOf(h.trumpSuit, r);
  auto held = [&](int c) {
    for (int i = 0; i < 12; ++i)
      if (h.slots[i] == c) return true;
    return false;
  };
  // The run counts equally for having and for lacking the top trumps: with Kreuz and Pik but not
  // Herz k is 2, and with neither Kreuz nor Pik but with Herz k is 2 as well. In a grand the run
  // ends at the four Buben.
  bool with = held(order[0]);
  int k = 0;
  while (k < n && held(order[k]) == with) ++k;
  return k;
}

int16_t FallbackValue(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  uint8_t g = h.gameByte;
  int value, levels = 0;
  if (IsNullByte(g)) {
    static const int kNull[4] = {23, 35, 46, 59};
    // Bit 1 of nullVariant is Hand and bit 2 is ouvert, which orders the table as plain, Hand,
    // ouvert, ouvert Hand.
    value = kNull[h.nullVariant & 3];
  } else if (g & 3) {
    bool grand = g & 2;
    int base = grand ? (ps->grand24 ? 24 : 20) : 9 + (h.trumpSuit & 3);
    // One level for the game plus the run from Spitzen; the bits tested below add more. A Kreuz
    // game with two Spitzen has 3 levels and is worth 36, and bit 8 raises it to 4 levels and 48.
    levels = 1 + Spitzen(h, grand);
    if (g & 8) ++levels;
    if (g & 0x20) levels += 4;
    else if (g & 0x10) levels += 2;
    if (g & 0x40) levels += (g & 0x20) ? 1 : 5;
    value = base * levels;
  } else {
    // 17 is below the lowest bid of 18, so a byte without a game can't cover a bid.
    value = 17;
  }
  h.reizwert = (uint8_t)CompressBid(value);
  h.multiplier = (uint8_t)levels;
  return h.reizwert;
}

int16_t Value(SkatRulesHost* host, PlaySkatType* ps, int16_t seat) {
  if (host) return host->CalcReizwert(ps, seat);
  return FallbackValue(ps);
}

void RemoveHandLevel(PlayerPlace& h) {
  if (IsNullByte(h.gameByte)) h.nullVariant &= (uint8_t)~1;
  else h.gameByte &= 7;
}

// Non-Bube cards of suit s among the hand's remaining slots (from `from`).
int NB(const PlayerPlace& h, int s) {
  int k = 0;
  for (int i = 0; i < 12; ++i)
    if (h.slots[i] && Suit(h.slots[i]) == s && !IsBube(h.slots[i])) ++k;
  return k;
}

int NBFrom(const PlayerPlace& h, int s, int from) {
  int k = 0;
  for (int i = from; i < 12; ++i)
    if (h.slots[i] && Suit(h.slots[i]) == s && !IsBube(h.slots[i])) ++k;
  return k;
}

// Slot of the k-th lowest non-Bube card of s among slots from..11 (trump code).
int NBSlot(const PlayerPlace& h, int s, int k, int from) {
  // Relies on the slots being in ascending order, so that counting matches from the front is
  // counting from below. The result is -1 if s has k or fewer cards there.
  for (int i = from; i < 12; ++i) {
    int c = h.slots[i];
    if (c && Suit(c) == s && !IsBube(c)) {
      if (k == 0) return i;
      --k;
    }
  }
  return -1;
}

int NBTopSlot(const PlayerPlace& h, int s, int from) {
  int best = -1;
  for (int i = from; i < 12; ++i) {
    int c = h.slots[i];
    if (c && Suit(c) == s && !IsBube(c)) best = i;
  }
  return best;
}

// Pushes the card in slot `slot` (0-based) into the skat; clears Ass/10 flags.
void PushSlot(PlaySkatType* ps, int slot, int* pushed) {
  PlayerPlace& h = ps->espPlace;
  // Pushed cards collect in the front slots, so positions below *pushed are closed. A refused or
  // empty slot returns without raising *pushed.
  if (slot < *pushed || slot > 11) return;
  int c = h.slots[slot];
  if (!c) return;
  int s = Suit(c);
  if (Rank(c) == kRAss && (h.assMask & (1 << s))) {
    h.assMask &= (uint8_t)~(1 << s);
    if (h.assCount) h.assCount--;
  }
  if (Rank(c) == kR10 && (h.zehnMask & (1 << s))) {
    h.zehnMask &= (uint8_t)~(1 << s);
    if (h.zehnCount) h.zehnCount--;
  }
  // argCard is one-based here. The card's flags are adjusted before this call, and slot numbers
  // found earlier must be looked up again after it.
  ps->argCard = (uint8_t)(slot + 1);
  CAssRUECKE(ps);
  ++*pushed;
}

// Last resort: push the highest remaining card that is not a Bube, else any.
void PushAnything(PlaySkatType* ps, int* pushed) {
  PlayerPlace& h = ps->espPlace;
  for (int i = 11; i >= *pushed; --i)
    if (h.slots[i] && !IsBube(h.slots[i])) { PushSlot(ps, i, pushed); return; }
  PushSlot(ps, 11, pushed);
}

bool Holds(const PlayerPlace& h, int c) {
  for (int i = 0; i < 12; ++i)
    if (h.slots[i] == c) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
int16_t GetCountFarbeOhneBube(const PlayerPlace* hand) {
  int len[4];
  for (int s = 0; s < 4; ++s) len[s] = NB(*hand, s);
  if (SkatInHand(*hand)) {
    int removed = 0;
    // With the skat in hand two cards will leave, so the push is tried out on the lengths,
    // shortest suits first. Lengths 1, 2, 3, 4 lose the single card and one of the pair, which
    // leaves three suits; 2, 2, 3, 3 lose a whole pair, which also leaves three.
    for (int L = 1; L <= 6 && removed < 2; ++L)
      for (int s = 0; s < 4 && removed < 2; ++s) {
        if (len[s] != L) continue;
        if (L == 1 || removed == 1) { len[s] -= 1; removed += 1; }
        else { len[s] -= 2; removed += 2; }
      }
  }
  int k = 0;
  for (int s = 0; s < 4; ++s)
    if (len[s] > 0) ++k;
  return (int16_t)k;
}

uint8_t CanGrandPlay(PlaySkatType* ps, uint8_t def, int16_t mode) {
  const PlayerPlace& h = ps->espPlace;
  // The returned byte has 2 for grand, 8 for Hand and 0x10, 0x20, 0x40 for further levels: 10 is
  // grand Hand, 26 adds 0x10, 58 also 0x20 and 122 also 0x40. def comes back if no grand pattern
  // fits, so the caller's own choice survives.
  int A = h.assCount, Z = h.zehnCount, B = h.bubeCount, R = h.risk, T = h.trumpCount;
  bool kreuz = h.bubeMask & 8;
  bool black = (h.bubeMask & 0xC) == 0xC;
  if (A == 3) {
    int g = 0;
    for (int s = 0; s < 4; ++s)
      if (!(h.assMask & (1 << s))) { g = s; break; }
    bool g10 = h.zehnMask & (1 << g);
    if (B >= 2 && Z >= 3 && B == 4) return g10 ? (R == 1 ? 26 : 10) : 122;
    if ((B == 2 || B == 3) && Z >= 3) return (g10 || B != 3) ? 2 : 10;
    if (B >= 2 && Z <= 2) {
      if (Z == 2 || (Z == 1 && B > 2) || (R <= 2 && (B == 4 || (mode == 1 && Z != 0 && T > 6)))) return 2;
      return def;
    }
    if (B < 2 && Z >= 3 && (R < 3 || B != 0)) return 2;
    return def;
  }
  if (A == 4) {
    if (Z >= 3) {
      if (B < 2) return 2;
      if (B == 2) return black ? 26 : 10;
      return kreuz ? (R == 4 ? 58 : 122) : 26;
    }
    if (Z == 2) {
      if (B == 4) return 122;
      if (B != 3) return 2;
      return kreuz ? 26 : 10;
    }
    if (Z == 1 && (R == 1 || B != 0)) return 2;
  }
  return def;
}

void CanFarbePlay(PlaySkatType* ps, int16_t mode, bool withRamsch, uint8_t* bid18,
                  int16_t S, int16_t seat) {
  PlayerPlace& h = ps->espPlace;
  uint8_t game = 0;
  bool tryGrand = false;
  *bid18 = 0;
  const int T = h.trumpCount;
  const int B = h.bubeCount, R = h.risk;
  const bool skat = SkatInHand(h);
  const bool kreuz = h.bubeMask & 8;
  const bool black = (h.bubeMask & 0xC) == 0xC;
  const bool vorhand = seat == ps->leader;
  // Read through lambdas because the five-trump branch changes the trump suit and the masks; T, B
  // and R are fixed copies.
  auto A = [&]() { return (int)h.assCount; };
  auto Z = [&]() { return (int)h.zehnCount; };
  auto tAss = [&]() { return (h.assMask & 0x10) != 0; };
  auto t10 = [&]() { return (h.zehnMask & 0x10) != 0; };

  if (T < 4 || T > 11) {
    tryGrand = true;
  } else if (T == 4) {
    // Aces weigh 3 and tens 2: two Aces and a 10 make 8 and pass, three tens make 6 and fail.
    // bubeMask > 6 needs the Kreuz Bube or all three others. With bid18 set, MakeRZWandSpielart
    // puts the value at 18.
    if (withRamsch && !skat && 3 * A() + 2 * Z() > 7 && B > 1 && h.bubeMask > 6) {
      h.trumpSuit = 0;
      game = 1;
      *bid18 = 1;
    }
    tryGrand = true;
  } else if (T == 5) {
    // A round judges the present trump suit; if no game comes out, the next lower suit of equal
    // length becomes trump and is judged in turn. The suit number can only fall, so the search
    // ends.
    for (int guard = 0; guard < 8; ++guard) {
      tryGrand = false;
      if (R > 1) {
        if (B == 0 && !skat) {
          tryGrand = true;
        } else if (R != 2) {
          if (B < 2) {
            if (A() > 2) game = 1;
            tryGrand = true;
          } else if (R == 4 && !tAss()) {
            tryGrand = true;
          }
        }
      }
      if (!tryGrand) {
        int withAss = 0;
        // Side suits of three or more cards with their Ass also speak for a grand, so a hand that
        // has one goes on to that check.
        for (int s = 0; s < 4; ++s)
          if (s != h.trumpSuit && h.suitCount[s] > 2 && (h.assMask & (1 << s))) ++withAss;
        if (withAss > 0) {
          if (A() > 1) game = 1;
          tryGrand = true;
        } else if (A() >= 3) {
          game = CanGrandPlay(ps, 1, mode);
        } else if (R == 1) {
          game = 1;
        } else if (R == 2 || R == 3) {
          if (B < 3) {
            bool bubenOk = R == 3 ? black : !(h.bubeMask & 1);
            if ((A() == 2 || (A() == 1 && !tAss())) && Z() > 1 && B == 2 && bubenOk) game = 1;
          } else if (R < 3 || A() != 0) {
            game = 1;
            if (!skat) h.trumpSuit = 0;
          }
        }
      }
      if (game != 0) break;
      int len = h.trumpSuit < 4 ? NB(h, h.trumpSuit) : 0;
      int found = -1;
      for (int s = (int)h.trumpSuit - 1; s >= 0; --s)
        if (NB(h, s) == len) { found = s; break; }
      if (found < 0) { tryGrand = true; break; }
      h.trumpSuit = (uint8_t)found;
      h.trumpCount = (uint8_t)(B + len);
      // Bit 0x10 in both masks stands for the trump suit's card. The old suit's bits are cleared
      // before CAssTEIL5 runs for the new one.
      h.assMask &= (uint8_t)~0x10;
      h.zehnMask &= (uint8_t)~0x10;
      CAssTEIL5(ps);
    }
  } else if (T == 6) {
    bool stop = false;
    if ((B > 2 || (B == 2 && R < 2)) && tAss() && A() < 2) {
      if (Z() < 2 && CountFarbenOhneTrumpf(ps) != 2) {
        if (R != 4 && (((R == 1 || !skat) && Z() != 0) || B == 4)) game = 1;
        stop = true;
      } else {
        game = 1;
      }
    }
    if (!stop) {
      if (A() < 2) {
        if (B == 0) {
          if (R < 3 && A() != 0 && (R == 1 || Z() != 0)) game = 1;
        } else if (A() == 0) {
          if (R < 3 && ((Z() > 2 && black) || CountFarbenOhneTrumpf(ps) == 2 ||
                        (mode == 1 && B > 2 && Z() != 0 && black)))
            game = 1;
        } else if (Z() > 1 || (R != 4 && (Z() != 0 || R == 1))) {
          game = 1;
        }
      } else {
        game = 1;
        tryGrand = true;
        // True if every Ass held is backed by the 10 of the same suit: Aces in suits 0 and 2 with
        // just the 10 of suit 0 leave a bit over and fail.
        bool carry = (h.assMask & ~h.zehnMask) == 0;
        if (S >= 9 && S <= 11) {
          if (kreuz && B > 2 && A() == 2 && carry && Z() > 1 && GetCountFarbeOhneBube(&h) < 4) {
            game = 2;
            tryGrand = false;
          }
        }
        if (S > 13) {
          if ((B > 2 || (black && vorhand)) && A() == 2 && carry &&
              (skat || GetCountFarbeOhneBube(&h) < 4)) {
            game = 2;
            tryGrand = false;
          }
        }
      }
    }
  } else if (T == 7) {
    if (B < 3 && !black) {
      bool sideAss = tAss() ? A() > 1 : A() > 0;
      if (R < 4 || kreuz || sideAss) game = 1;
      if (S > 13) tryGrand = true;
    } else if (tAss()) {
      if (A() == 1) {
        int n = GetCountFarbeOhneBube(&h);
        if (S < 14 || ((!skat || n > 3) && n > 2) || (B < 3 && !vorhand)) game = 1;
        else game = 2;
      } else if (A() == 2 && t10()) {
        game = 2;
      } else if (A() == 2) {
        int n = GetCountFarbeOhneBube(&h);
        if (n < 3 && S > 8 && B > 2) game = black ? 2 : 1;
        else game = (S > 13 && ((skat && n < 4) || n < 3) && (B > 2 || vorhand)) ? 2 : 1;
      } else {
        if (mode == 0 && A() != 4 && !t10() && !vorhand) {
          game = 1;
          tryGrand = true;
        } else {
          game = 2;
        }
      }
    } else {
      // Without the trump Ass, three side Aces give 9 or, at risk 1 or 2, 25. Both are suit games
      // with bit 8, and 25 has 0x10 as well.
      if (A() < 3) game = (A() > 0 && S > 8 && B > 2 && GetCountFarbeOhneBube(&h) <= 2) ? 2 : 1;
      else game = R > 2 ? 9 : 25;
    }
  } else if (T == 8) {
    if (B < 3) {
      game = (S > 13 && B <= 1 && tAss() && vorhand) ? 2 : 1;
    } else if (tAss()) {
      game = A() > 2 ? 10 : 2;
    } else if (t10()) {
      if (A() > 0) game = 2;
      else if (kreuz) game = GetCountFarbeOhneBube(&h) > 2 ? 1 : 2;
      else game = 1;
    } else {
      game = 1;
    }
  } else if (T == 9) {
    // Counts the Kreuz and the Pik Bube. With nine trumps these two decide how high the hand goes:
    // without either it stays at 9, a suit game with bit 8.
    int blacks = ((h.bubeMask >> 3) & 1) + ((h.bubeMask >> 2) & 1);
    if (blacks == 2) {
      bool side10 = t10() ? Z() > 1 : Z() > 0;
      if (side10) game = B > 2 ? 2 : ((S < 14 || !vorhand) ? 9 : 10);
      else game = (tAss() && B > 2) ? 26 : 10;
    } else if (blacks == 1) {
      game = B > 2 ? 2 : ((S > 13 && vorhand) ? 10 : 9);
    } else {
      game = 9;
    }
  } else {
    game = (kreuz && tAss()) ? 122 : 26;
  }

  // Mode 0 keeps a settled suit game. Mode 1, which SkatDruecken uses when the first result misses
  // the bid, goes on to the grand check even then.
  if (!tryGrand && mode == 0) {
    h.gameByte = game;
    return;
  }
  if (h.trumpCount == 4 && R < 3 && A() > 2 && Z() > 1) {
    if (tAss() && t10() && B == 0) {
      bool empty = false;
      for (int s = 0; s < 4; ++s) empty |= h.suitCount[s] == 0;
      h.gameByte = CanGrandPlay(ps, empty ? 1 : game, mode);
    } else {
      if (kreuz && !skat) h.trumpSuit = 0;
      h.gameByte = CanGrandPlay(ps, 1, mode);
    }
    return;
  }
  h.gameByte = CanGrandPlay(ps, game, mode);
}

// ---------------------------------------------------------------------------
namespace {

int NullClassOf(const int* ri, int n, int R) {
  // ri: rank indices of the suit's cards ascending (0 = 7 .. 7 = Ass)
  enum { c7 = 0, c8 = 1, c9 = 2, c10 = 3, cB = 4, cD = 5, cK = 6, cA = 7 };
  // The result is packed: cls >> 2 is the weight of the weakness and the low two bits are its
  // kind, with 0 for a suit without fault and 13 as the signal to give up Null. A lone 8 gives 7,
  // weight 1 and kind 3; a lone Ass gives 5, weight 1 and kind 1. A missing or complete suit is no
  // danger.
  if (n == 0 || n >= 8) return 0;
  int c1 = ri[0], c2 = n > 1 ? ri[1] : -1, c3 = n > 2 ? ri[2] : -1, c4 = n > 3 ? ri[3] : -1;
  switch (n) {
    case 1:
      return c1 == c7 ? 0 : (c1 == c8 ? 7 : 5);
    case 2:
      if (c1 == c7) return (c2 == c8 || c2 == c9) ? 0 : (c2 == c10 ? 7 : 5);
      if (c1 == c8) return c2 == c9 ? 11 : (c2 == c10 ? (R > 2 ? 10 : 11) : 5);
      return 9;
    case 3:
      if (c1 == c7) {
        if (c2 == c8 || c2 == c9) {
          if (c3 == cD) return R == 4 ? 5 : 7;
          if (c3 == cK || c3 == cA) return 5;
          return 0;
        }
        return (c3 == cB && R <= 2) ? 11 : 9;
      }
      if (c1 == c8) {
        if (c2 == c9) return (c3 == cB || c3 == c10) ? 10 : 5;
        if (c2 == c10 && c3 == cB && R == 1) return 11;
        return 9;
      }
      return 13;
    case 4:
      if (c1 == c7) {
        if (c2 == c8) {
          if (c3 == cD && c4 == cK) return 11;
          if (c3 == cD || c3 == cK || c3 == cA) return 9;
          return 0;
        }
        if (c2 == c9) {
          if (c3 == c10 || c3 == cB) return c4 == cA ? 7 : 0;
          if (c3 == cD) return 6;
          return 9;
        }
        if (c2 == c10 && R != 4) {
          if (c3 != cB) return 9;
          return c4 == cA ? 5 : 7;
        }
        return 13;
      }
      if (c3 == c10 && R != 4) {
        if (c4 == cB) return 10;
        if ((c4 == cD && R < 3) || (c4 == cK && R == 1)) return 7;
      }
      return 13;
    case 5:
      if (c1 == c7 && (c2 == c8 || c2 == c9)) return ((c3 == cD || c3 == cK || c3 == cA) && R > 2) ? 13 : 0;
      return 13;
    case 6:
      return (c1 == c7 && (c2 == c8 || c2 == c9)) ? 0 : 13;
    default:
      return c1 == c7 ? 0 : 13;
  }
}

}  // namespace

void CAssRZNULL(PlaySkatType* ps, int16_t dealer, int16_t seat, bool) {
  PlayerPlace& h = ps->espPlace;
  for (int s = 0; s < 4; ++s) h.nullClass[s] = 0;
  // RI needs Null order, so the slots are recoded here and turned back by CAssUMDONU before the
  // first return. A return placed between the two would leave the hand in the wrong order.
  CAssUMCODE(ps);
  CAssTEIL0(ps);
  bool H = SkatInHand(h);
  ps->firstSlot = H ? 0 : 2;
  h.nullVariant = 0;
  int R = h.risk;
  int f = 0, D = 0;
  bool single7 = false, has11 = false;
  bool stop = false;
  // Rank indices of each suit in slot order, gathered in one pass.
  int ris[4][12], counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) {
    int c = h.slots[i];
    int s = Suit(c);
    if (c != 0 && s < 4) ris[s][counts[s]++] = RI(c);
  }
  for (int s = 0; s < 4 && !stop; ++s) {
    const int* ri = ris[s];
    int n = counts[s];
    int cls = NullClassOf(ri, n, R);
    if (cls == 13) { stop = true; break; }
    h.nullClass[s] = (uint8_t)cls;
    if (cls) {
      int w = cls >> 2, k = cls & 3;
      f += w;
      // Kinds 1, 2 and 3 count 1, 4 and 16 in D, times the weight, while f adds the plain weights.
      // Classes 7 and 5 together give f = 2 and D = 17; class 11 alone gives f = 2 and D = 32.
      D += w * (k == 1 ? 1 : (k == 2 ? 4 : 16));
      if (cls == 7 && n == 1) single7 = true;
      if (cls == 11) has11 = true;
    }
  }
  CAssUMDONU(ps);
  CAssTEIL0(ps);
  // A hopeless suit or a total weight above 4 leaves gameByte as the suit and grand check set it.
  if (stop || f > 4) return;
  int variant = -1;
  switch (f) {
    case 0:
      variant = 3;
      break;
    case 1:
      variant = (D < 4 && R == 4 && !H) ? 0 : 2;
      break;
    case 2:
      // At f = 2, D reaches 32 just when the whole weight is of kind 3. Without the skat that is
      // played as Null Hand, with it as Null ouvert.
      if (D >= 32) variant = H ? 2 : 1;
      else if (D >= 16) variant = H ? 2 : 0;
      else if (R == 1 || (R == 2 && D > 3)) variant = H ? 2 : 0;
      else if (H) variant = 2;
      break;
    case 3:
      if (!H && R == 4) break;
      if (D >= 48) {
        variant = 0;
        if (R == 1) variant = 1;
        if (R <= 2 && single7) variant = 2;
      } else if (D >= 32) {
        variant = 0;
        if (seat == NextPlayer(dealer) && has11) variant = 2;
      } else if ((R == 1 && D >= 16) || (H && D >= 4)) {
        variant = 0;
      }
      break;
    default:
      if (!H && R == 4) break;
      if (R == 4 || !H || D < 8) {
        if (D > 47 && has11) variant = 0;
      } else if (D >= 32 || R == 1) {
        variant = 0;
      }
      break;
  }
  if (variant >= 0) {
    h.gameByte |= 4;
    h.nullVariant = (uint8_t)variant;
  }
}

void MakeRZWandSpielart(SkatRulesHost* host, PlaySkatType* ps, bool withRamsch,
                        int16_t strength, int16_t seat) {
  CAssTEIL0(ps);
  CAssTEIL1(ps);
  CAssTEIL2(ps);
  CAssTEIL3(ps);
  CAssTEIL4(ps);
  CAssTEIL5(ps);
  uint8_t bid18 = 0;
  CanFarbePlay(ps, 0, withRamsch, &bid18, strength, seat);
  int16_t dealer = ps->leader == 0 ? 2 : ps->leader - 1;
  // Null is tested after the suit games, and its bit is added to their byte. FallbackValue asks
  // IsNullByte first, so a Null found here overrides the suit game there.
  CAssRZNULL(ps, dealer, seat, withRamsch);
  Value(host, ps, seat);
  PlayerPlace& h = ps->espPlace;
  if (h.gameByte & 4) h.gameByte |= 0x80;
  // This has to follow Value, which would otherwise overwrite the 18. A Null found in the meantime
  // keeps its own value.
  if (bid18 && !IsNullByte(h.gameByte)) h.reizwert = 18;
}

void ReduceNullOuvertRzw(SkatRulesHost* host, PlaySkatType* ps, int16_t bid) {
  PlayerPlace& h = ps->espPlace;
  if (!IsNullByte(h.gameByte)) return;
  int v = h.nullVariant;
  // Playing open is reconsidered if the same game closed still covers the bid: 46 may fall to 23
  // for bids up to 23, and 59 to 35 for bids up to 35.
  if (!((v == 2 && bid <= 23) || (v == 3 && bid <= 35))) return;
  for (int s = 0; s < 4; ++s) {
    int n = 0, lowest = 99;
    for (int i = 0; i < 12; ++i) {
      int c = h.slots[i];
      if (!c || Suit(c) != s) continue;
      ++n;
      int ri = RI(RuleNullCode((uint8_t)c));
      if (ri < lowest) lowest = ri;
    }
    // A suit of four or five cards without the 7 is a weak spot once the hand lies open, and one
    // such suit is enough. Subtracting 2 clears the ouvert bit.
    if ((n == 4 || n == 5) && lowest != 0) {
      h.nullVariant = (uint8_t)(v - 2);
      Value(host, ps, ps->espSeat);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
void DrueckeCard(PlaySkatType* ps, int16_t suit, uint8_t, int16_t* pushed) {
  PlayerPlace& h = ps->espPlace;
  int slot = NBTopSlot(h, suit, *pushed);
  if (slot < 0) return;
  int p = *pushed;
  PushSlot(ps, slot, &p);
  *pushed = (int16_t)p;
}

void DrueckeFarbe(PlaySkatType* ps, int16_t S) {
  PlayerPlace& h = ps->espPlace;
  const int T = h.trumpSuit;
  uint8_t w[4];
  int init[4];
  for (int s = 0; s < 4; ++s) { init[s] = NBFrom(h, s, 0); w[s] = (uint8_t)init[s]; }
  // hA counts the side suits that are settled, by an Ass or by being empty, and the first loop
  // pushes until three are. The trump Ass is therefore taken out.
  int hA = h.assCount - ((h.assMask & 0x10) ? 1 : 0);
  int remembered = -1;
  int pushed = 0;
  for (int guard = 0; hA < 3 && pushed < 2 && guard < 16; ++guard) {
    int s = NextKleinsteFarbe(w);
    if (s == T) continue;
    if (h.assMask & (1 << s)) {
      // An Ass with one other card and no 10: that small card may later be pushed in place of one
      // from a longer suit.
      if (S > 23 && !(h.zehnMask & (1 << s)) && init[s] == 2) remembered = s;
      continue;
    }
    w[s] = 10;
    if (NBFrom(h, s, pushed) == 0) {
      ++hA;
    } else {
      while (pushed < 2) {
        if (NBFrom(h, s, pushed) == 0) { ++hA; break; }
        int slot;
        if (remembered >= 0 && init[s] >= 3 && NBFrom(h, remembered, pushed) > 0) {
          slot = NBSlot(h, remembered, 0, pushed);
          remembered = -1;
        } else {
          slot = NBTopSlot(h, s, pushed);
        }
        PushSlot(ps, slot, &pushed);
        if (NBFrom(h, s, pushed) == 0) { ++hA; break; }
      }
    }
    if (hA >= 3)
      for (int k = 0; k < 4; ++k)
        if (w[k] == 11) w[k] = h.suitCount[k];
  }
  if (T < 4) w[T] = 250;
  for (int guard = 0; pushed < 2 && guard < 24; ++guard) {
    bool second = false;
    int s = 0;
    {
      // NextKleinsteFarbe changes w, so the 9 that marks a second visit has to be read beforehand.
      // This scan must arrive at the same suit as that call: smallest value, later index on ties.
      int idx = 0;
      for (int i = 1; i < 4; ++i)
        if (w[i] <= w[idx]) idx = i;
      second = w[idx] == 9;
      s = NextKleinsteFarbe(w);
    }
    if (s == T) continue;
    int n = NBFrom(h, s, pushed);
    if (n == 0) continue;
    auto cardAt = [&](int k) {
      int sl = NBSlot(h, s, k, pushed);
      return sl >= 0 ? (int)h.slots[sl] : 0;
    };
    auto pushK = [&](int k) { PushSlot(ps, NBSlot(h, s, k, pushed), &pushed); };
    if (n <= 2) {
      if (IsFull(cardAt(0))) {
        if (!second) { w[s] = 9; continue; }
        w[s] = 10;
      }
      pushK(0);
    } else if (n == 3) {
      if (second) {
        pushK(Rank(cardAt(1)) == kRKoenig ? 2 : 0);
      } else if (Rank(cardAt(0)) == kRKoenig) {
        // Koenig as the lowest of three means Koenig, 10 and Ass, since nothing else ranks above
        // it; the Ass is the one pushed.
        pushK(2);
        w[s] = 9;
      } else if (Rank(cardAt(1)) == Rank(cardAt(0)) + 1 || Rank(cardAt(1)) == kRDame) {
        pushK(1);
      } else {
        pushK(0);
      }
    } else if (n == 4) {
      bool has10 = Holds(h, CodeOf(s, kR10));
      if (!has10) {
        if (second && !(Rank(cardAt(3)) == kRKoenig && Rank(cardAt(2)) != kRDame)) pushK(3);
        else pushK(2);
      } else {
        pushK(3);
      }
      w[s] = 9;
    } else if (n == 5) {
      pushK(4);
    } else {
      pushK(5);
      w[s] = 9;
    }
  }
  while (pushed < 2) PushAnything(ps, &pushed);
}

void DrueckeGrand(PlaySkatType* ps, int16_t S) {
  PlayerPlace& h = ps->espPlace;
  uint8_t w[4];
  int init[4];
  for (int s = 0; s < 4; ++s) { init[s] = NBFrom(h, s, 0); w[s] = (uint8_t)init[s]; }
  int16_t pushed = 0;
  bool careful = false, longSeen = false, phase2Seen = false;
  const int B = h.bubeCount;
  const bool kreuz = h.bubeMask & 8;
  if ((S > 18 && B == 0) || (S > 23 && B == 1 && !kreuz && h.assCount >= 3 && h.zehnCount >= 3)) {
    for (int s = 0; s < 4 && pushed < 2; ++s)
      if ((h.zehnMask & (1 << s)) && !(h.assMask & (1 << s))) DrueckeCard(ps, (int16_t)s, 0, &pushed);
    for (int L = 7; L >= 1 && pushed < 2; --L)
      for (int s = 0; s < 4 && pushed < 2; ++s)
        if (NBFrom(h, s, pushed) == L && (h.assMask & (1 << s)) && (h.zehnMask & (1 << s))) {
          DrueckeCard(ps, (int16_t)s, 0, &pushed);
          if (h.zehnMask & (1 << s)) {
            h.zehnMask &= (uint8_t)~(1 << s);
            if (h.zehnCount) h.zehnCount--;
          }
        }
    if (pushed >= 2) return;
  }
  int hA = h.assCount;
  bool visited[4] = {false, false, false, false};
  int p = pushed;
  for (int guard = 0; p < 2 && guard < 64; ++guard) {
    // Two phases share this loop. While hA is below 4, suits without an Ass are emptied and
    // counted in hA; from 4 on, the code further down picks single cards. A refused pick can lower
    // hA and lead back here.
    if (hA < 4) {
      int s = NextKleinsteFarbe(w);
      if (h.assMask & (1 << s)) continue;
      // With three Aces and three or more cards in the suit that lacks one, emptying it is not
      // tried; careful then restricts what the second phase may push.
      if (S >= 14 && !careful && h.assCount == 3 && init[s] >= 3) {
        careful = true;
        hA = 4;
      } else {
        w[s] = 10;
        int nb = NBFrom(h, s, p);
        if (nb == 0 || (S < 14 && s == h.trumpSuit && h.trumpCount > 6) ||
            (S >= 14 && init[s] > 4 && !phase2Seen)) {
          ++hA;
        } else {
          while (p < 2) {
            if (NBFrom(h, s, p) == 0) { ++hA; break; }
            if (S >= 14 && !longSeen && NBFrom(h, s, p) >= 4) {
              careful = longSeen = true;
              ++hA;
              break;
            }
            PushSlot(ps, NBTopSlot(h, s, p), &p);
            if (h.zehnMask & (1 << s)) {
              h.zehnMask &= (uint8_t)~(1 << s);
              if (h.zehnCount) h.zehnCount--;
            }
            if (NBFrom(h, s, p) == 0) { ++hA; break; }
          }
        }
      }
      if (hA >= 4) {
        for (int k = 0; k < 4; ++k)
          if (w[k] == 11) w[k] = h.suitCount[k];
      }
      continue;
    }
    if (!phase2Seen) {
      phase2Seen = true;
      for (int k = 0; k < 4; ++k)
        if (init[k] == 0) w[k] = 12;
    }
    int s = NextKleinsteFarbe(w);
    int lowSlot = -1;
    for (int i = p; i < 12; ++i)
      if (h.slots[i] && Suit(h.slots[i]) == s) { lowSlot = i; break; }
    if (lowSlot < 0) continue;
    int low = h.slots[lowSlot];
    int pick = -1;
    bool first = !visited[s];
    visited[s] = true;
    int n = NBFrom(h, s, p);
    if (IsBube(low) || IsFull(low)) {
      if (first) { w[s] = 9; continue; }
      if (Rank(low) == kR10) {
        w[s] = 10;
        pick = lowSlot;
        int next = NBSlot(h, s, 1, p);
        if (next >= 0 && Rank(h.slots[next]) == kRAss && init[s] > 1) pick = next;
      } else {
        w[s] = 11;
        continue;
      }
    } else {
      int r = Rank(low);
      if (n == 0) continue;
      // Equality means that the cards run without a hole from the lowest up to the Ass: three
      // cards from rank 5 are Koenig, 10 and Ass. The top one can go, because the next one takes
      // over its strength.
      if (n + r == 8) {
        if (n == 3 && first) { w[s] = 8; continue; }
        pick = NBTopSlot(h, s, p);
      } else if (h.bubeCount >= 3) {
        pick = lowSlot;
      } else {
        auto rk = [&](int k) { int sl = NBSlot(h, s, k, p); return sl >= 0 ? Rank(h.slots[sl]) : -1; };
        if ((n == 4 && rk(2) == kR10) || (n == 6 && rk(4) == kR10) || (n == 5 && rk(2) == kRKoenig)) {
          pick = NBTopSlot(h, s, p);
        } else if ((S > 18 && n >= 2 && rk(1) == rk(0) + 1) || (longSeen && n == 3 && rk(1) != kR10)) {
          pick = NBSlot(h, s, 1, p);
        } else {
          pick = lowSlot;
        }
      }
    }
    if (pick < 0) continue;
    // In careful mode an Ass or 10 is refused, and until longSeen is set also a card from a suit
    // that did not start with two. The lengths are restored and hA = 3 reopens the first phase,
    // which no longer takes the careful exit because the flag is already set.
    if (careful && (IsFull(h.slots[pick]) || (!longSeen && init[s] != 2))) {
      for (int k = 0; k < 4; ++k) w[k] = (uint8_t)init[k];
      hA = longSeen ? h.assCount : 3;
      continue;
    }
    PushSlot(ps, pick, &p);
  }
  while (p < 2) PushAnything(ps, &p);
}

void DrueckeNull(PlaySkatType* ps) {
  PlayerPlace& h = ps->espPlace;
  int pushed = 0;
  auto count = [&](int s) {
    int n = 0;
    for (int i = pushed; i < 12; ++i)
      if (h.slots[i] && Suit(h.slots[i]) == s) ++n;
    return n;
  };
  auto highSlot = [&](int s) {
    int best = -1;
    for (int i = pushed; i < 12; ++i)
      if (h.slots[i] && Suit(h.slots[i]) == s) best = i;
    return best;
  };
  auto pushHigh = [&](int s) {
    int sl = highSlot(s);
    if (sl < 0) return;
    // Ass and 10 flags don't matter in Null, so this bypasses PushSlot. count and highSlot start
    // at pushed, which keeps cards already in the skat from being seen again.
    ps->argCard = (uint8_t)(sl + 1);
    CAssRUECKE(ps);
    ++pushed;
  };
  auto cls = [&](int s) { return h.nullClass[s] & 3; };
  auto weight = [&](int s) { return (h.nullClass[s] >> 2) & 3; };
  int ones[4], k1 = 0;
  for (int s = 0; s < 4; ++s)
    if (cls(s) == 1) ones[k1++] = s;
  if (k1 >= 2 && weight(ones[0]) + weight(ones[1]) >= 3) {
    int a = ones[0], b = ones[1];
    int single = -1, other = -1;
    if (count(a) == 1 && count(b) >= 2) { single = a; other = b; }
    else if (count(b) == 1 && count(a) >= 2) { single = b; other = a; }
    if (single >= 0) {
      int sc = h.slots[highSlot(single)];
      if (RI(sc) != 2) {
        pushHigh(single);
        pushHigh(other);
        return;
      }
      int top = highSlot(other);
      // Steps down weight(other) - 1 places from the top: weight 2 gives the second-highest card.
      // If that lies between 9 and Koenig, the two highest cards of the longer suit go and the
      // single 9 stays.
      int at = top - (weight(other) - 1);
      if (at >= pushed && h.slots[at] && Suit(h.slots[at]) == other) {
        int ri = RI(h.slots[at]);
        if (ri >= 2 && ri <= 6) {
          pushHigh(other);
          pushHigh(other);
          return;
        }
      }
    }
  }
  if (k1 > 2) {
    bool done = false;
    for (int len = 1; len <= 5 && !done; ++len) {
      int found = 0;
      for (int s = 0; s < 4; ++s) {
        if (cls(s) != 1) continue;
        // Just two cards can go, so two of the shortest suits keep kind 1; further ones of at
        // least this length are cleared to 0 and left alone below.
        if (found >= 2) {
          if (count(s) >= len) h.nullClass[s] = 0;
          continue;
        }
        if (count(s) == len) ++found;
      }
      if (found >= 2) done = true;
    }
  }
  bool ended = false;
  // Kind 1 is mended before 2 and 3. A suit of weight above 1 takes both cards if none is pushed
  // yet, and it ends this search even after a single push.
  for (int k = 1; k <= 3 && !ended && pushed < 2; ++k)
    for (int s = 0; s < 4 && !ended && pushed < 2; ++s) {
      if (cls(s) != k || count(s) == 0) continue;
      if (weight(s) > 1) {
        bool none = pushed == 0;
        pushHigh(s);
        if (none && count(s) > 0) pushHigh(s);
        ended = true;
      } else {
        pushHigh(s);
        h.nullClass[s] = 0;
      }
    }
  if (pushed < 2) {
    for (int s = 0; s < 4 && pushed < 2; ++s)
      if (h.nullClass[s] != 0 && count(s) > 1) {
        bool none = pushed == 0;
        pushHigh(s);
        if (none) pushHigh(s);
      }
  }
  while (pushed < 2) {
    ps->argCard = 12;
    CAssRUECKE(ps);
    ++pushed;
  }
}

// ---------------------------------------------------------------------------
void SkatDruecken(SkatRulesHost* host, PlaySkatType* ps, bool withRamsch, int16_t S, int16_t seat) {
  PlayerPlace& h = ps->espPlace;
  ps->skatState = 0;
  // Null Hand ends here without using the skat: its two slots are cleared so that CAssTEIL0 works
  // on the ten hand cards.
  if (IsNullByte(h.gameByte) && (h.nullVariant & 1)) {
    ps->skatState = 1;
    ps->gameClass = 0;
    h.slots[0] = h.slots[1] = 0;
    CAssUMCODE(ps);
    CAssTEIL0(ps);
    return;
  }
  if (!IsNullByte(h.gameByte) && (h.gameByte & 8)) {
    ps->skatState = 1;
    ps->gameClass = (h.gameByte & 2) ? 1 : 2;
    return;
  }
  // Seeing the skat can change the evaluation. These earlier values allow a return to the
  // announced plan if no new one reaches the bid.
  const uint8_t oldGame = h.gameByte, oldTrump = h.trumpSuit, oldRisk = h.risk, oldRzw = h.reizwert;
  const int bid = ps->bid;
  MakeRZWandSpielart(host, ps, withRamsch, S, seat);
  ReduceNullOuvertRzw(host, ps, (int16_t)bid);
  RemoveHandLevel(h);
  Value(host, ps, seat);
  if (h.reizwert < bid) {
    uint8_t bid18 = 0;
    CanFarbePlay(ps, 1, withRamsch, &bid18, S, seat);
    RemoveHandLevel(h);
    Value(host, ps, seat);
  }
  if (h.reizwert < bid) {
    uint8_t g = h.gameByte;
    if (g & 0x20) g = (uint8_t)((g | 0x48) & ~0xA0);
    else if (g & 0x10) g = (uint8_t)((g | 0x08) & ~0x90);
    if (g != h.gameByte) {
      h.gameByte = g;
      Value(host, ps, seat);
    }
  }
  bool overbid = false;
  if (h.reizwert < bid) {
    // A plain Null is worth 23, so a former Null plan covers such a bid and is kept, without Hand
    // or ouvert.
    if (IsNullByte(oldGame) && bid <= 23 && oldRisk <= 2) {
      ps->gameClass = 0;
      h.gameByte = oldGame;
      h.nullVariant = 0;
    } else if (oldRzw <= 18) {
      overbid = true;
    } else {
      bool reached = false;
      // The hand is evaluated again with risk lowered step by step, until the bid is reached or
      // risk is 1. risk is put back afterwards, but a game that was found stays in h.
      while (h.risk > 1 && !reached) {
        h.risk--;
        MakeRZWandSpielart(host, ps, withRamsch, S, seat);
        RemoveHandLevel(h);
        Value(host, ps, seat);
        reached = h.reizwert >= bid;
      }
      h.risk = oldRisk;
      if (!reached) {
        h.gameByte = oldGame;
        CAssTEIL1(ps);
        CAssTEIL2(ps);
        CAssTEIL3(ps);
        CAssTEIL4(ps);
        int tc = h.bubeCount + (oldTrump < 4 ? NB(h, oldTrump) : 0);
        if (!((oldGame & 1) && h.reizwert == 17 && h.trumpCount > tc)) {
          h.trumpSuit = oldTrump;
          h.trumpCount = (uint8_t)tc;
        }
        CAssTEIL5(ps);
        Value(host, ps, seat);
        if (h.reizwert < bid) overbid = true;
      }
    }
  }
  if (overbid) {
    // 255 and 7 report that no game reaches the bid; the method returns before a card is pushed.
    ps->gameClass = 255;
    ps->skatState = 7;
    return;
  }
  if (IsNullByte(h.gameByte)) {
    ps->gameClass = 0;
    CAssUMCODE(ps);
    CAssTEIL0(ps);
    if (S >= 9) DrueckeNull(ps);
    else CAssDRNULL(ps);
  } else if (h.gameByte & 2) {
    ps->gameClass = 1;
    DrueckeGrand(ps, S);
  } else {
    // A byte without a suit or grand bit becomes a suit game, and a trump number above 3 falls
    // back to the old suit, or to 0, so that DrueckeFarbe gets a real trump suit.
    if (!(h.gameByte & 1)) h.gameByte = (uint8_t)((h.gameByte & ~3) | 1);
    if (h.trumpSuit > 3) h.trumpSuit = oldTrump < 4 ? oldTrump : 0;
    ps->gameClass = 2;
    DrueckeFarbe(ps, S);
  }
  bool nullGame = ps->gameClass == 0;
  // After the push, slots 0 and 1 are the skat. In Null, RuleGrandCode converts the code for
  // trickCards, while argCard gets it as it stands.
  for (int i = 0; i < 2; ++i) {
    ps->argCard = h.slots[i];
    CAssMERAUS(ps);
    ps->trickCards[i] = nullGame ? RuleGrandCode(h.slots[i]) : h.slots[i];
  }
  ps->argCount = 1;
  ps->argSeat = 0;
  CAssSUMAUS(ps);
}
