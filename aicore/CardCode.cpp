// Card code, trump order and sorting of the computer player.
#include "aicore/DopToolkitObj.h"

#include <cstring>

namespace {

// Works out which cards are trump, which of two cards is stronger, what lies directly below a
// card, and how a hand is laid out. A card code is suit * 8 plus rank, with the ace at suit * 8 +
// 8, so code & 7 gives 0 for an ace and code 0 marks an empty place. GetTrumpfValue supplies the
// trump ranks in falling strength, and comparison, next-smaller lookup and sorting all rely on
// that sequence. Two results are cached: the trump table with its next-smaller list, and a ring of
// sort orders keyed by what shapes them.
uint32_t Masked(const DopTrumpfInfo& info) { return info.spielart & kDopSpielartMask; }

// Words whose trump suit is trump with the trump ranks (Doppelkopf, Schafkopf).
bool WordHasTrumpSuit(uint32_t w) {
  // Expects a word already masked with kDopSpielartMask; a bit left over from outside the mask
  // would send a listed game to the default branch.
  switch (w) {
    case dopNormal:
    case dopReinesFarbsolo:
    case dopFarbsolo:
    case dopFarbBubenSolo:
    case dopFarbDamenSolo:
    case dopHochzeit:
    case dopNormalTrumpf:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Rotates four neighbouring ranks: Bube, Dame and König move up one and the 10 drops by three to
// just below the Bube. Suit and all other ranks stay as they are, so the result can still be
// compared within a suit.
int16_t DopCodeToNull(int16_t code) {
  switch (code & 7) {
    case kRangBube:
    case kRangDame:
    case kRangKoenig:
      return static_cast<int16_t>(code + 1);
    case kRang10:
      return static_cast<int16_t>(code - 3);
    default:
      return code;
  }
}

unsigned char DopToolkitObj::HasTrumpSuit(DopTrumpfInfo info) {
  if (GetGameTyp() == kSpielSkat) return (Masked(info) & 0x407) == 1;
  return WordHasTrumpSuit(Masked(info));
}

// The order of the add calls is the order of strength, strongest first, so swapping two of them
// changes who wins a trick. The list needs room for up to three ranks plus the closing -1. count
// may be null, because the -1 alone marks the end.
void DopToolkitObj::GetTrumpfValue(int32_t word, int16_t* list, int16_t* count) {
  int16_t n = 0;
  auto add = [&](int16_t r) { list[n++] = r; };
  switch (static_cast<uint32_t>(word) & kDopSpielartMask) {
    case dopKeinSpiel:
    case dopNormal:
    case dopFarbsolo:
    case dopHochzeit:
    case dopNormalTrumpf:
    case dopDameBubenSolo:
      add(kRangDame);
      add(kRangBube);
      break;
    case dopBubenSolo:
    case dopFarbBubenSolo:
      add(kRangBube);
      break;
    case dopDamenSolo:
    case dopFarbDamenSolo:
      add(kRangDame);
      break;
    case dopBubeKoenigSolo:
      add(kRangBube);
      add(kRangKoenig);
      break;
    case dopBubeDamenSolo:
      add(kRangBube);
      add(kRangDame);
      break;
    case dopKoenigSolo:
      add(kRangKoenig);
      break;
    case dopDameBubeKoenigSolo:
      add(kRangDame);
      add(kRangBube);
      add(kRangKoenig);
      break;
    default:  // pure suit solo, Fleischloser and unknown words: no trump ranks
      break;
  }
  list[n] = -1;
  if (count) *count = n;
}

// Tests the rank only, so a plain card of the trump suit gives 0. The list must end in -1, as
// GetTrumpfValue leaves it, or the loop runs past it.
unsigned char DopToolkitObj::IsCardTrumpfOhneFarbe(DopKarten card, int16_t* list) {
  for (int i = 0; list[i] != -1; ++i) {
    if ((card & 7) == list[i]) return 1;
  }
  return 0;
}

// Narrower than the set of games with Dame and Bube as trump ranks: dopNormalTrumpf has the same
// ranks, yet its Herz 10 stays an ordinary card. A word of 0, before a game is chosen, counts like
// the normal game.
unsigned char DopToolkitObj::IsHerz10Trumpf(DopTrumpfInfo& info) {
  uint32_t w = Masked(info);
  return w == 0 || w == dopNormal || w == dopFarbsolo || w == dopHochzeit;
}

void DopToolkitObj::BuildTrumpTable() {
  TrumpTable& t = trumpTable_;
  t.game = trumpfInfo;
  int16_t list[8];
  int16_t n = 0;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
  if (n < 0) n = 0;
  if (n > 7) n = 7;
  bool rankTrump[8] = {};
  for (int i = 0; i < n; ++i)
    if (list[i] >= 0 && list[i] < 8) rankTrump[list[i]] = true;
  bool herz10 = IsHerz10Trumpf(trumpfInfo) != 0;
  for (int card = 0; card < 256; ++card) {
    int16_t suit = DopCardFarbe(static_cast<int16_t>(card));
    // The suit test does not look at the game word, so a game without a trump suit must carry a
    // trumpfFarbe that matches no suit. Code 0 is excluded first, since its rank bits equal those
    // of an ace.
    bool trump = card != 0 && (suit == trumpfInfo.trumpfFarbe || rankTrump[card & 7] ||
                               (card == kHerz10 && herz10));
    t.isTrump[card] = trump ? 1 : 0;
    t.group[card] = static_cast<int8_t>(trump ? int16_t(kFarbeTrumpf) : suit);
  }
  // The next-smaller list depends on the game too, so it is marked stale here and refilled by
  // NextSmallerTable when next asked for.
  t.nextBuilt = false;
  t.built = true;
}


int16_t DopToolkitObj::UnionTrumpfCard(int16_t a, int16_t b) {
  bool ta = IsCardTrumpf(static_cast<DopKarten>(a));
  bool tb = IsCardTrumpf(static_cast<DopKarten>(b));
  // Between two plain cards the higher code wins whatever the suits are. Whether the second card
  // followed suit is not considered here, so a caller comparing cards of a trick has to deal with
  // that itself.
  if (!ta && !tb) return a >= b ? a : b;
  if (ta && !tb) return a;
  if (tb && !ta) return b;
  // While sauPerson is set, the special cards outrank even the Herz 10: first the card from
  // GetSuperSauCard, if superSauPerson is set as well, then the Karo ace. These tests must
  // therefore stay ahead of the Herz 10 test.
  if (sauPerson != -1) {
    if (superSauPerson != -1) {
      int16_t s = GetSuperSauCard();
      if (b == s) return b;
      if (a == s) return a;
    }
    if (b == kKaroAss) return b;
    if (a == kKaroAss) return a;
  }
  if (IsHerz10Trumpf(trumpfInfo)) {
    if (a == kHerz10) return a;
    if (b == kHerz10) return b;
  }
  int16_t list[8];
  int16_t n;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
  // The first listed rank that either card has decides. In a normal game the Karo Dame beats the
  // Kreuz Bube because Dame is listed first; with two Damen the higher code wins, which means the
  // higher suit.
  for (int i = 0; i < n; ++i) {
    bool ia = (a & 7) == list[i];
    bool ib = (b & 7) == list[i];
    if (ia && ib) return a >= b ? a : b;
    if (ia) return a;
    if (ib) return b;
  }
  return a >= b ? a : b;
}

unsigned char DopToolkitObj::IsFirstCardHigher(int16_t first, int16_t second) {
  if (first != second) return UnionTrumpfCard(first, second) == first;
  // Two equal cards normally leave the first one winning. The exception is a pair of Herz 10 as
  // trumps when Prefv2DolleSticht is set: then the second one takes the trick.
  if (first == kHerz10 && IsHerz10Trumpf(trumpfInfo) && Prefv2DolleSticht()) return 0;
  return 1;
}

int16_t DopToolkitObj::GetMaxHighCard(int16_t suit) {
  // A plain suit number gives its ace, for example 2 * 8 + 8 = 24 for suit 2, without checking
  // whether that ace is trump in the current game.
  if (suit >= 0 && suit <= 3) return static_cast<int16_t>(suit * 8 + 8);
  if (suit != kFarbeTrumpf) {
    SysBeep(2);
    return -1;
  }
  switch (Masked(trumpfInfo)) {
    case dopNormal:
    case dopFarbsolo:
    case dopHochzeit:
    case dopNormalTrumpf:
      return IsHerz10Trumpf(trumpfInfo) ? kHerz10 : kKreuzDame;
    case dopReinesFarbsolo:
      return static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8);
    case dopBubenSolo:
    case dopFarbBubenSolo:
    case dopBubeKoenigSolo:
    case dopBubeDamenSolo:
      return kKreuzBube;
    case dopDamenSolo:
    case dopFarbDamenSolo:
    case dopDameBubenSolo:
    case dopDameBubeKoenigSolo:
      return kKreuzDame;
    case dopKoenigSolo:
      return kKreuzKoenig;
    default:  // no game yet, Fleischloser
      return 0;
  }
}

int16_t DopToolkitObj::GetMinimumTrumpCard(DopTrumpfInfo info) {
  bool ohne9 = PrefvOhne9Cards() != 0;
  int16_t tf = static_cast<int16_t>(info.trumpfFarbe);
  switch (Masked(info)) {
    case dopNormal:
    case dopHochzeit:
    case dopNormalTrumpf:
      return ohne9 ? kKaroKoenig : kKaro9;
    case dopReinesFarbsolo:
    case dopFarbsolo:
    case dopFarbBubenSolo:
    case dopFarbDamenSolo:
      // The code is built from the trump suit: with suit 1 it is 8 + 6 = 14 when playing without
      // nines and 8 + 3 = 11 with them.
      return static_cast<int16_t>(tf * 8 + (ohne9 ? 6 : 3));
    case dopBubenSolo:
    case dopDameBubenSolo:
      return kKaroBube;
    case dopDamenSolo:
    case dopBubeDamenSolo:
      return kKaroDame;
    case dopBubeKoenigSolo:
    case dopKoenigSolo:
    case dopDameBubeKoenigSolo:
      return kKaroKoenig;
    default:
      return 0;
  }
}

int16_t DopToolkitObj::GetMinimumCard(DopTrumpfInfo info, int16_t suit) {
  if (suit == info.trumpfFarbe || suit == kFarbeTrumpf) return GetMinimumTrumpCard(info);
  int16_t base = static_cast<int16_t>(suit * 8);
  if (!PrefvOhne9Cards()) return static_cast<int16_t>(base + kRang9);
  // Without nines the lowest plain card is the lowest rank that is not a trump rank: Bube if it is
  // free, else Dame, else König, and the 10 when all three are trump. A change to the ranks in
  // GetTrumpfValue has to be repeated here.
  switch (Masked(info)) {
    case dopNormal:
    case dopFarbsolo:
    case dopDameBubenSolo:
    case dopBubeDamenSolo:
    case dopHochzeit:
    case dopNormalTrumpf:
      return static_cast<int16_t>(base + kRangKoenig);
    case dopReinesFarbsolo:
    case dopDamenSolo:
    case dopFarbDamenSolo:
    case dopKoenigSolo:
      return static_cast<int16_t>(base + kRangBube);
    case dopBubenSolo:
    case dopFarbBubenSolo:
    case dopBubeKoenigSolo:
      return static_cast<int16_t>(base + kRangDame);
    case dopDameBubeKoenigSolo:
      return static_cast<int16_t>(base + kRang10);
    default:
      return static_cast<int16_t>(base + kRangBube);
  }
}

const int16_t* DopToolkitObj::NextSmallerTable() {
  int16_t ohne9 = PrefvOhne9Cards();
  // BuildTrumpTable clears nextBuilt, so the flag may be read only after this call. The nines
  // setting is compared separately because it changes GetMinimumCard without any change of game.
  Trumps();
  TrumpTable& t = trumpTable_;
  if (!t.nextBuilt || t.nextOhne9 != ohne9) {
    t.next[0] = NextSmallerCardOf(0);
    for (int16_t c = 1; c <= 32; ++c) t.next[c] = NextSmallerCardOf(c);
    t.nextOhne9 = ohne9;
    t.nextBuilt = true;
  }
  return t.next;
}

int16_t DopToolkitObj::GetNextSmallerCard(int16_t card) {
  // The list covers codes 0 to 32; anything else is computed directly instead of indexing outside
  // it.
  if (card < 0 || card > 32) return NextSmallerCardOf(card);
  return NextSmallerTable()[card];
}

int16_t DopToolkitObj::NextSmallerCardOf(int16_t card) {
  int16_t f = GetCardFarbe(static_cast<DopKarten>(card));
  int16_t m = GetMinimumCard(trumpfInfo, f);
  if (f < kFarbeTrumpf) {
    if (card == m) return -1;
    int16_t lowest = static_cast<int16_t>(f * 8 + 1);
    if (m > lowest && DopCardFarbe(m) == f) lowest = m;
    for (int16_t c = static_cast<int16_t>(card - 1); c >= lowest; --c) {
      // Ranks that are trump in this game are stepped over, because they belong to the trump group
      // and not to this suit.
      if (!IsCardTrumpf(static_cast<DopKarten>(c))) return c;
    }
    return -1;
  }
  int16_t list[8];
  int16_t n;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
  if (card == kHerz10 && IsHerz10Trumpf(trumpfInfo)) {
    // Adding 24 picks suit 3, Kreuz, so below the Herz 10 comes the Kreuz card of the strongest
    // trump rank.
    return n > 0 ? static_cast<int16_t>(list[0] + 24) : -1;
  }
  int16_t s = DopCardFarbe(card);
  for (int i = 0; i < n; ++i) {
    if ((card & 7) != list[i]) continue;
    // Within one trump rank the order falls by suit. From suit 0 it moves on to the Kreuz card of
    // the next listed rank, and after the last rank to the ace of the trump suit, or to -1 if the
    // game has none.
    if (s > 0) return static_cast<int16_t>((s - 1) * 8 + list[i]);
    if (i + 1 < n) return static_cast<int16_t>(list[i + 1] + 24);
    uint32_t w = trumpfInfo.spielart & kDopSpielartMask;
    bool ass = GetGameTyp() == kSpielSkat ? (w & 0x407) == 1 : WordHasTrumpSuit(w);
    return ass ? static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8) : -1;
  }
  if (s == trumpfInfo.trumpfFarbe && card != m) {
    int16_t lowest = static_cast<int16_t>(s * 8 + 1);
    if (m > lowest && DopCardFarbe(m) == s) lowest = m;
    for (int16_t c = static_cast<int16_t>(card - 1); c >= lowest; --c) {
      // Cards of the trump suit that rank higher as trumps were passed further up the order. In a
      // Herz Farbsolo the step down from the ace therefore skips the Herz 10 and ends on the
      // König.
      if (IsCardTrumpfOhneFarbe(static_cast<DopKarten>(c), list)) continue;
      if (c == kHerz10 && IsHerz10Trumpf(trumpfInfo)) continue;
      return c;
    }
  }
  return -1;
}

// The returned reference points into the ring and is overwritten once enough other orders have
// been built, so use it at once and do not keep it. Any new input that affects the order must join
// the comparison below, or a stale order will be returned.
const DopToolkitObj::SortOrder& DopToolkitObj::SortOrderFor(const DopTrumpfInfo& info,
                                                           unsigned char herzAfterPik,
                                                           unsigned char trumpSuitWithTrumps) {
  unsigned char sau = sauPerson != -1 ? 1 : 0;
  unsigned char superSau = sau && superSauPerson != -1 ? 1 : 0;
  int16_t superSauCard = superSau ? GetSuperSauCard() : 0;
  int16_t low = GetLittlestFaCard();
  for (const SortOrder& o : sortOrders_.slot) {
    if (o.valid && o.game.trumpfFarbe == info.trumpfFarbe && o.game.spielart == info.spielart &&
        o.herzAfterPik == herzAfterPik && o.trumpSuitWithTrumps == trumpSuitWithTrumps &&
        o.sau == sau && o.superSau == superSau && o.superSauCard == superSauCard && o.low == low)
      return o;
  }
  SortOrder& o = sortOrders_.slot[sortOrders_.nextSlot];
  sortOrders_.nextSlot = (sortOrders_.nextSlot + 1) % SortOrders::kSlots;
  // The slot is emptied first, because take ignores a card that already has a position and would
  // otherwise trip over the old entries.
  o = SortOrder();
  o.game = info;
  o.herzAfterPik = herzAfterPik;
  o.trumpSuitWithTrumps = trumpSuitWithTrumps;
  o.sau = sau;
  o.superSau = superSau;
  o.superSauCard = superSauCard;
  o.low = low;
  uint8_t next = 1;
  auto take = [&](int16_t card) {
    // The first position given to a card stands. That lets takeSuit run over whole suits later
    // without moving the trumps already placed. Positions start at 1, since 0 means the card is
    // not in the order.
    if (card <= 0 || card >= 256 || o.OrderOf(static_cast<DopKarten>(card)) != 0) return;
    if (card <= 32) {
      o.order[card] = next;
    } else {
      int e = o.extraCard[0] == 0 ? 0 : 1;
      if (o.extraCard[e] != 0) return;  // never more than one such code
      o.extraCard[e] = card;
      o.extraOrder[e] = next;
    }
    o.card[next++] = static_cast<DopKarten>(card);
  };
  if (sau) {
    if (superSau) take(superSauCard);
    take(kKaroAss);
  }
  DopTrumpfInfo game = info;
  if (IsHerz10Trumpf(game)) take(kHerz10);
  int16_t list[8];
  int16_t n;
  GetTrumpfValue(static_cast<int32_t>(info.spielart), list, &n);
  for (int i = 0; i < n; ++i) {
    for (int s = 3; s >= 0; --s) take(static_cast<int16_t>(s * 8 + list[i]));
  }
  auto takeSuit = [&](int16_t s) {
    take(static_cast<int16_t>(s * 8 + 8));
    for (int16_t r = 7; r >= low; --r) take(static_cast<int16_t>(s * 8 + r));
  };
  uint32_t w = Masked(info);
  if (trumpSuitWithTrumps && (w == 0 || WordHasTrumpSuit(w)) && info.trumpfFarbe >= 0 &&
      info.trumpfFarbe <= 3) {
    takeSuit(static_cast<int16_t>(info.trumpfFarbe));
  }
  takeSuit(kFarbeKreuz);
  if (herzAfterPik) {
    takeSuit(kFarbePik);
    takeSuit(kFarbeHerz);
  } else {
    takeSuit(kFarbeHerz);
    takeSuit(kFarbePik);
  }
  takeSuit(kFarbeKaro);
  o.valid = true;
  return o;
}

void DopToolkitObj::DoSortCard(DopKarten* hand, int16_t places, DopTrumpfInfo info,
                               unsigned char herzAfterPik, unsigned char trumpSuitWithTrumps) {
  if (!hand || places <= 0) return;
  if (places > 16) places = 16;
  // The hand is filled from its end in the order of the game, strongest
  // first; copies of one card stay together. Cards outside the game's ranks
  // follow in their old order, never dropped.
  const SortOrder& o = SortOrderFor(info, herzAfterPik, trumpSuitWithTrumps);
  // Each position is one bit, so reading the bits from the lowest up yields the cards from
  // strongest to weakest without a comparison sort.
  uint64_t present = 0, twice = 0;  // places in the order held, held more than once
  uint8_t copies[64] = {};
  DopKarten rest[16];
  int nRest = 0, cards = 0;
  for (int i = 0; i < places; ++i) {
    DopKarten c = hand[i];
    if (c == 0) continue;
    ++cards;
    uint8_t k = o.OrderOf(c);
    if (k != 0) {
      uint64_t bit = uint64_t{1} << k;
      twice |= present & bit;
      present |= bit;
      ++copies[k];
    } else {
      rest[nRest++] = c;
    }
  }
  // Without nines the hand keeps two empty places at its end, unless it
  // holds more cards than that leaves room for.
  int p = (PrefvOhne9Cards() && cards <= places - 2) ? places - 3 : places - 1;
  // Filling runs downwards from p, so unused places at the front stay 0. With 12 places, no nines
  // and 10 cards, p starts at 9 and places 10 and 11 stay empty too; with 11 cards it starts at
  // 11.
  DopKarten out[16] = {};
  while (present != 0 && p >= 0) {
    int k = __builtin_ctzll(present);
    present &= present - 1;
    out[p--] = o.card[k];
    if (twice & (uint64_t{1} << k))
      for (int j = 1; j < copies[k] && p >= 0; ++j) out[p--] = o.card[k];
  }
  for (int i = 0; i < nRest && p >= 0; ++i) out[p--] = rest[i];
  // The length counts bytes, so it equals the number of places only while DopKarten is one byte
  // wide.
  std::memcpy(hand, out, places);
}

void DopToolkitObj::DoSortForUser(DoppelPlayerPlace* p, int16_t places, DopTrumpfInfo info) {
  // Sorting comes first because the counts and then the strengths are worked out from the hand as
  // it now lies.
  DoSortCard(p->hand, places, info, 1, 1);
  CalcFarbenCounts(p->hand, places, info, &p->farbCount);
  CalcAllFarbStaerke(p, info, -1);
}

