/*
 * Translates a game between the Spielart word, where each kind of game has its own bit, and the
 * computer player's game byte with a separate Null variant and trump suit. Two converters run in
 * opposite directions, one lookup reduces a byte to its game class, and one check admits only
 * words that name a single game. The functions keep no state between calls.
 */
#include "skat/base/SkatKarten.h"

#include "platform/MACDEFPC.h"

SpielArtAll FromToolkitSpielArt(uint8_t g, uint8_t v, int16_t s, bool h) {
  if (g & (kGbNullFlag | kGbNull)) {
    if (!h) {
      static const SpielArtAll kWords[4] = {kSpNull, kSpNullHand, kSpNullOuvert, kSpNullOuvertHand};
      return v < 4 ? kWords[v] : 0;
    }
    return (v == 2 || v == 3) ? kSpNullOuvertHand : kSpNullHand;
  }
  SpielArtAll w = 0;
  if ((g & kGbHand) || h) w |= kSpHand;
  if (g & kGbSchneider) w |= kSpSchneider;
  if (g & kGbSchwarz) w |= kSpSchwarz;
  if (g & kGbOuvert) w |= kSpOuvert;
  if (g & kGbGrand) w |= kSpGrand;
  if (g & kGbSuit) {
    // A suit outside 0..3 beeps and sets no suit bit, so the word can come back as 0.
    if (s >= 0 && s <= 3)
      w |= static_cast<SpielArtAll>(1u << s);
    else
      SysBeep(1);
  }
  return w;
}

void ToToolkitSpielArt(SpielArtAll w, uint8_t& g, uint8_t& v, int16_t& s) {
  g = 0;
  v = 0;
  s = 0;
  if (w & kSpNull) {
    g = kGbNullGame;
    return;
  }
  if (w & kSpNullHand) { g = kGbNullGame; v = 1; return; }
  if (w & kSpNullOuvert) { g = kGbNullGame; v = 2; return; }
  if (w & kSpNullOuvertHand) { g = kGbNullGame; v = 3; return; }
  // The lowest suit bit wins, and any suit wins over Grand. 0x0028 (Kreuz with Hand) gives g =
  // 0x09 and s = 3.
  if (w & kSpKaro) { g = kGbSuit; s = 0; }
  else if (w & kSpHerz) { g = kGbSuit; s = 1; }
  else if (w & kSpPik) { g = kGbSuit; s = 2; }
  else if (w & kSpKreuz) { g = kGbSuit; s = 3; }
  else if (w & kSpGrand) g = kGbGrand;
  if (w & kSpHand) g |= kGbHand;
  if (w & kSpSchneider) g |= kGbSchneider;
  if (w & kSpSchwarz) g |= kGbSchwarz;
  if (w & kSpOuvert) g |= kGbOuvert;
}

uint8_t GameClassFromByte(uint8_t g) {
  if (g & kGbNullFlag) return kClassNull;
  if (g & kGbGrand) return kClassGrand;
  if (g & kGbSuit) return kClassSuit;
  if (g & kGbNull) return kClassNull;
  return kClassRamsch;
}

static int BitCount(unsigned v) {
  int n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

bool IsValidSpielArt(SpielArtAll w) {
  unsigned kinds = w & (kSpSuitMask | kSpGrand | kSpNullMask | kSpAllePassen | kSpRamsch);
  if (BitCount(kinds) != 1) return false;
  unsigned mods = w & (kSpHand | kSpSchneider | kSpSchwarz | kSpOuvert);
  if (mods != 0 && (w & (kSpSuitMask | kSpGrand)) == 0) return false;
  // Bit 0x8000 lies in neither mask above, so it needs its own test.
  if (w & 0x8000) return false;
  return true;
}
