// DoppelCalcSpielart: trick and card queries, and the expected tricks, points
// and losers of a hand.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "aicore/DoppelCalcSpielart.h"

namespace {

// The bits of every byte value, from a table.
struct ByteBits {
  uint8_t n[256];
  constexpr ByteBits() : n() {
    // The bits of v are those of v >> 1 plus the lowest one, and the smaller entry is already
    // filled: n[6] = n[3] + 0 = 2.
    for (int v = 1; v < 256; ++v) n[v] = static_cast<uint8_t>(n[v >> 1] + (v & 1));
  }
};
constexpr ByteBits kByteBits;

// Values outside a byte, negative ones included, miss the table and go to the loop, where v &= v -
// 1 clears one set bit per round.
int16_t BitCount(int v) {
  if (static_cast<unsigned>(v) < 256u) return kByteBits.n[v];
  int16_t n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

// Trump ranks of a four-player game word (masked), as a bit set over rank codes.
int TrumpRankBits(uint32_t w) {
  const int B = 1 << kRangBube, D = 1 << kRangDame, K = 1 << kRangKoenig;
  switch (w) {
    case 1: case 4: case 512: case 1024: case 8192: case 0x20000: return B | D;
    case 8: case 32: return B;
    case 16: case 64: return D;
    case 256: return B | K;
    case 2048: return K;
    case 4096: return B | D | K;
    // Zero stands for no trump rank at all, which is true of a game without trumps and of a plain
    // suit solo alike; callers have to tell the two apart.
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Trick queries

int16_t DoppelCalcSpielart::GetHighCardInTrick() {
  if (ausspieler < 0 || ausspieler > 3) return 0;
  int16_t best = 0, bestTrump = 0;
  int16_t s = ausspieler;
  int16_t n = NPersonenSpiel();
  // Stops before aktPerson, so the result is what this seat has to beat, and it is 0 when
  // aktPerson leads.
  for (int i = 0; i < n && s != aktPerson; ++i, s = GetSucc4Player(s)) {
    int16_t c = aktStich[s];
    if (c == 0) continue;
    if (IsCardTrumpf(static_cast<DopKarten>(c))) {
      bestTrump = bestTrump ? UnionTrumpfCard(bestTrump, c) : c;
    } else if (best == 0) {
      // The first plain card sets the suit, and others count against it just within that suit.
      // Codes rise with strength there, the Ass being suit * 8 + 8.
      best = c;
    } else if (DopCardFarbe(c) == DopCardFarbe(best) && c > best) {
      best = c;
    }
  }
  return bestTrump ? bestTrump : best;
}

// Gives the best card of the led kind alone. If a plain Ass is led and then trumped, this returns
// the Ass, while GetHighCardInTrick returns the trump.
int16_t DoppelCalcSpielart::GetHighCardInTrickToServe() {
  if (ausspieler < 0 || ausspieler > 3) return 0;
  int16_t led = aktStich[ausspieler];
  if (led == 0 || ausspieler == aktPerson) return 0;
  bool trumpLed = IsCardTrumpf(static_cast<DopKarten>(led));
  int16_t best = 0;
  int16_t s = ausspieler;
  int16_t n = NPersonenSpiel();
  for (int i = 0; i < n && s != aktPerson; ++i, s = GetSucc4Player(s)) {
    int16_t c = aktStich[s];
    if (c == 0) continue;
    bool trump = IsCardTrumpf(static_cast<DopKarten>(c));
    if (trumpLed) {
      if (trump) best = best ? UnionTrumpfCard(best, c) : c;
    } else if (!trump && DopCardFarbe(c) == DopCardFarbe(led) && c > best) {
      best = c;
    }
  }
  return best;
}

// Compares the strongest card of the same group with the given one. An equal plain card is not
// higher, and it is not checked whether the rules allow the card to be played now.
bool DoppelCalcSpielart::DidIHaveHigherCard(int16_t card) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || card <= 0) return false;
  int16_t g = GetCardFarbe(static_cast<DopKarten>(card));
  int16_t best = 0;
  bool trumps = false;
  for (int i = 0; i < 12; ++i) {
    int16_t c = place[d].hand[i];
    if (c == 0) continue;
    int16_t cg = GetCardFarbe(static_cast<DopKarten>(c));
    if (cg == 4) trumps = true;
    if (cg != g) continue;
    if (g == 4)
      best = best ? UnionTrumpfCard(best, c) : c;
    else if (c > best)
      best = c;
  }
  // Without a card of that group, a trump in hand beats a plain card, but nothing beats a trump.
  if (best == 0) return g < 4 && trumps;
  if (g < 4) return best > card;
  // The Karo Ass of the sauPerson ranks above the other trumps in hand, so it replaces whatever
  // the loop found.
  if (d == sauPerson && HeldCardCount(d, kKaroAss) > 0) best = kKaroAss;
  return !IsFirstCardHigher(card, best);
}

// Counts the copies of stronger cards that are neither played nor in the seat's hand. For a trump
// it goes down the ranking from the top and returns at the level of the card itself. A seat
// outside 0 to 3 has no hand taken off.
int16_t DoppelCalcSpielart::GetNotPlayedHigherCount(int16_t seat, int16_t card) {
  if (card <= 0 || card > 32) return 0;
  int16_t copies = ThereAreDoubleCards() ? 2 : 1;
  // How many places of the seat hold a code (asked for a few codes only).
  const DopKarten* own = seat >= 0 && seat <= 3 ? place[seat].hand : nullptr;
  auto heldCount = [&](int16_t c) -> int16_t {
    int16_t n = 0;
    for (int i = 0; i < 12; ++i) n = static_cast<int16_t>(n + (own[i] == c));
    return n;
  };
  auto out = [&](int16_t c) -> int16_t {
    int16_t held = own != nullptr && c >= 1 && c <= 255 ? heldCount(c) : 0;
    int16_t n = static_cast<int16_t>(copies - PlayedCopies(c) - held);
    // A count below zero is cut off so that one code cannot lower the total of the others.
    return n > 0 ? n : 0;
  };
  int16_t count = 0;
  int16_t suit = DopCardFarbe(card);
  if (!IsCardTrumpf(static_cast<DopKarten>(card))) {
    // For a plain card just the rest of its suit counts, not the trumps that would also beat it.
    // For code 22 these are 23 and 24, up to four cards when copies is 2.
    for (int16_t c = static_cast<int16_t>(card + 1); c <= suit * 8 + 8; ++c)
      if (!IsCardTrumpf(static_cast<DopKarten>(c))) count += out(c);
    return count;
  }
  int16_t superSau = superSauPerson != -1 ? GetSuperSauCard() : 0;
  if (superSau) {
    // The special trumps are tested from the strongest down: the super Sau, the Karo Ass, then
    // Herz 10. Each is added before the next level is looked at.
    if (card == superSau) return 0;
    count += out(superSau);
  }
  if (sauPerson != -1) {
    if (card == kKaroAss) return count;
    count += out(kKaroAss);
  }
  bool h10 = IsHerz10Trumpf(trumpfInfo) != 0;
  if (h10) {
    if (card == kHerz10) return count;
    count += out(kHerz10);
  }
  int16_t list[16];
  int16_t n = 0;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
  int16_t rank = DopCardRang(card);
  for (int i = 0; i < n && list[i] != -1; ++i) {
    if (list[i] == rank) {
      // Within one rank the higher suit wins, so for the card's own rank just the suits above it
      // are added. Ranks earlier in the list were added with all four suits.
      for (int16_t s = static_cast<int16_t>(suit + 1); s < 4; ++s) {
        int16_t c = static_cast<int16_t>(s * 8 + rank);
        // The super Sau was counted at the top and must not be counted again with its rank.
        if (c != superSau) count += out(c);
      }
      return count;
    }
    for (int16_t s = 3; s >= 0; --s) {
      int16_t c = static_cast<int16_t>(s * 8 + list[i]);
      if (c != superSau) count += out(c);
    }
  }
  // A card of the trump suit below every class.
  for (int16_t c = static_cast<int16_t>(card + 1); c <= suit * 8 + 8; ++c) {
    if (IsCardTrumpfOhneFarbe(static_cast<DopKarten>(c), list)) continue;
    if (h10 && c == kHerz10) continue;
    if (c == superSau || (sauPerson != -1 && c == kKaroAss)) continue;
    count += out(c);
  }
  return count;
}

unsigned char DoppelCalcSpielart::IsSoloGame(DopTrumpfInfo info) {
  // This value is tested before the mask is applied, because the range below works on the masked
  // word.
  if (info.spielart == dopSoloOffen) return 1;
  uint32_t w = info.spielart & kDopSpielartMask;
  return w >= 2 && w <= 8191;
}

bool DoppelCalcSpielart::IsSoloGame() { return IsSoloGame(trumpfInfo) != 0; }

bool DoppelCalcSpielart::IsHochzeitNochOffen() {
  return MaskedWord() == dopHochzeit && hochzeitKlaerStich == 0;
}

// Counts the filled places among the first n, with n cut to 12. With the two conditions below met,
// two are added, so that a hand of ten counts as twelve.
int16_t DoppelCalcSpielart::GetCardcountInHand(int16_t seat, int16_t n) {
  if (seat < 0 || seat > 3) return 0;
  if (n > 12) n = 12;
  int16_t count = 0;
  for (int i = 0; i < n; ++i)
    if (place[seat].hand[i] != 0) ++count;
  if (PrefvOhne9Cards() && DC() == 2) count += 2;
  return count;
}

int16_t DoppelCalcSpielart::GetRestCardBeforeIPlay() {
  // Includes the card about to be played: with twelve cards at the start, trick 3 gives 12 - 3 + 1
  // = 10.
  return static_cast<int16_t>(GetAnfCountCards() - stichNr + 1);
}

// Adds up the groups that come before the given one. Counts of 3, 2 and 4 put the start of group 2
// at index 5, which fits a hand sorted by group.
int16_t DoppelCalcSpielart::GetFirstCardInd(const int16_t* counts, int16_t group) {
  int16_t sum = 0;
  for (int i = 0; i < group && i < 5; ++i) sum += counts[i];
  return sum;
}

// Where a suit is trump, farbCount[4] already holds the answer; the games with trump ranks alone
// add up artCount for those ranks. A word not listed counts as having no trumps.
int16_t DoppelCalcSpielart::GetMyTrumpfCount(const DoppelPlayerPlace* p, DopTrumpfInfo info) {
  enum { kDamen = 2, kBuben = 3, kKoenige = 4 };
  if (NPersonenSpiel() == 3) {
    uint32_t w = info.spielart & 0x407;
    if (w == 1) return p->farbCount[4];
    if (w == 4) return 0;
    return p->artCount[kBuben];
  }
  switch (info.spielart & kDopSpielartMask) {
    case 0: case 1: case 2: case 4: case 32: case 64: case 8192: case 0x20000:
      return p->farbCount[4];
    case 8: return p->artCount[kBuben];
    case 16: return p->artCount[kDamen];
    case 256: return static_cast<int16_t>(p->artCount[kKoenige] + p->artCount[kBuben]);
    case 512:
    case 1024: return static_cast<int16_t>(p->artCount[kDamen] + p->artCount[kBuben]);
    case 2048: return p->artCount[kKoenige];
    case 4096:
      return static_cast<int16_t>(p->artCount[kDamen] + p->artCount[kBuben] + p->artCount[kKoenige]);
    default: return 0;
  }
}

bool DoppelCalcSpielart::HasAktGameTrumps() {
  switch (GetGameTyp()) {
    case kSpielSkat: return (trumpfInfo.spielart & 0x407) != 4;
    case kSpielDoppelkopf:
    case kSpielSchafkopf: return MaskedWord() != dopFleischloser;
    default: return false;
  }
}

// Counts the played cards of a suit that are not trumps in the current game. Trump ranks and a
// trump Herz 10 are left out here, which lets GetPlayedTrumps add them without counting a card
// twice.
int16_t DoppelCalcSpielart::GetOnlyPlayedFarb(int16_t suit) {
  if (suit < 0 || suit > 3) return 0;
  int16_t n = 0;
  if (NPersonenSpiel() == 3) {
    bool null = (trumpfInfo.spielart & 0x407) == 4;
    int sh = 2 * suit;
    // The suit's bit of the eight rank masks, four masks to a word: shifted
    // to the lowest bit of each mask and added up across the word.
    uint64_t lo, hi;
    std::memcpy(&lo, playedMask, 8);
    std::memcpy(&hi, playedMask + 4, 8);
    // Multiplying by this pattern adds the four 16-bit lanes into the top one, and the shift by 48
    // brings the sum down: lanes 1, 0, 1, 1 give 3.
    const uint64_t lanes = 0x0001000100010001ull;
    uint64_t bits = ((lo >> sh) & lanes) + ((hi >> sh) & lanes);
    n = static_cast<int16_t>((bits * lanes) >> 48);
    // The Bube belongs to the trumps unless the game is the null one, where it stays an ordinary
    // card of its suit.
    if (!null) n = static_cast<int16_t>(n - ((playedMask[kRangBube] >> sh) & 1));
    return n;
  }
  // The ranks that are no trump: the suit's two bits of each such rank mask,
  // four masks to a word, each bit counted once across the lanes.
  int skip = TrumpRankBits(MaskedWord()) & 0xFF;
  if (suit == kFarbeHerz && IsHerz10Trumpf(trumpfInfo)) skip |= 1 << kRang10;
  uint64_t keepLo = 0, keepHi = 0;
  for (int r = 0; r < 4; ++r) {
    // Rank r is expected in the lane at bit 16 * r, which is how a little-endian machine loads the
    // masks. The 0x3 keeps both copies of the suit after the shift.
    if (!((skip >> r) & 1)) keepLo |= 0x3ull << (16 * r);
    if (!((skip >> (r + 4)) & 1)) keepHi |= 0x3ull << (16 * r);
  }
  uint64_t lo, hi;
  std::memcpy(&lo, playedMask, 8);
  std::memcpy(&hi, playedMask + 4, 8);
  const int sh = 2 * suit;
  const uint64_t a = (lo >> sh) & keepLo, b = (hi >> sh) & keepHi;
  const uint64_t lanes = 0x0001000100010001ull;
  // Each lane holds at most four here and the whole sum at most sixteen, so no lane runs over into
  // the next.
  const uint64_t bits = (a & lanes) + ((a >> 1) & lanes) + (b & lanes) + ((b >> 1) & lanes);
  n = static_cast<int16_t>((bits * lanes) >> 48);
  return n;
}

int16_t DoppelCalcSpielart::GetPlayedTrumps() {
  if (NPersonenSpiel() == 3) {
    uint32_t w = trumpfInfo.spielart & 0x407;
    // The three-player deck has one copy of each card, so one bit per suit is enough.
    int16_t buben = BitCount(playedMask[kRangBube] & 0x55);
    if (w == 1) return static_cast<int16_t>(buben + GetOnlyPlayedFarb(static_cast<int16_t>(trumpfInfo.trumpfFarbe)));
    if (w == 4) return 0;
    return buben;
  }
  uint32_t w = MaskedWord();
  if (w == dopFleischloser) return 0;
  int ranks = TrumpRankBits(w);
  // A word without trump ranks still has trumps in the plain suit solo, whose suit is added
  // further down.
  if (ranks == 0 && w != dopReinesFarbsolo) return 0;
  int16_t n = 0;
  for (int r = 0; r < 8; ++r)
    if (ranks & (1 << r)) n += BitCount(playedMask[r] & 0xFF);
  if (HasTrumpSuit(trumpfInfo)) n += GetOnlyPlayedFarb(static_cast<int16_t>(trumpfInfo.trumpfFarbe));
  // 0x0C covers both copies in the Herz pair of bits, as suit 1 starts at bit 2.
  if (IsHerz10Trumpf(trumpfInfo)) n += BitCount(playedMask[kRang10] & 0x0C);
  return n;
}

int16_t DoppelCalcSpielart::GetPlayedFarbe(int16_t group) {
  // The trump suit is answered with all trumps, its class cards and those of other suits included,
  // not with the cards of that colour alone.
  if (group == 4 || group == trumpfInfo.trumpfFarbe) return GetPlayedTrumps();
  return GetOnlyPlayedFarb(group);
}

// Takes the played cards and those of aktPerson from the size of the group. The own hand is always
// that of aktPerson, so a caller asking for another seat has to switch it first.
int16_t DoppelCalcSpielart::GetRestCardsByOther(int16_t group) {
  if (group < 0 || group > 4) return 0;
  int16_t own = (aktPerson >= 0 && aktPerson < 4) ? HandCountOf(aktPerson, group) : 0;
  return static_cast<int16_t>(GetMaxFarbCount(group, trumpfInfo) - GetPlayedFarbe(group) - own);
}

int16_t DoppelCalcSpielart::DidIPlayedFirstCard(int16_t seat) {
  int16_t n = 0;
  // The running trick is left out: in trick 4 the entries 0 to 2 are looked at.
  for (int t = 0; t < stichNr - 1 && t < 12; ++t)
    if (stiche[t].ausspieler == seat) ++n;
  return n;
}

// Counts the suits with a zero count, apart from the excluded one, that are still fairly fresh.
// Before the seat's first card each of them qualifies, afterwards those with at most two cards
// played.
int16_t DoppelCalcSpielart::GetCountFehlEqual0(int16_t* counts, int16_t excluded, int16_t,
                                               int16_t seat) {
  int16_t n = 0;
  bool fresh = stichNr == 1 && seat >= 0 && seat < 4 && !HasPlayedInTrick(seat);
  for (int16_t i = 0; i < 4; ++i) {
    if (i == excluded || counts[i] != 0) continue;
    if (fresh || GetPlayedFarbe(i) <= 2) ++n;
  }
  return n;
}

// Trumps form a group of their own, so a trump of the led colour does not follow a plain lead. The
// answer is false as well when nothing has been led.
bool DoppelCalcSpielart::CanIBedienen(int16_t seat) {
  if (seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return false;
  int16_t led = aktStich[ausspieler];
  if (led == 0) return false;
  int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
  for (int i = 0; i < 12; ++i) {
    int16_t c = place[seat].hand[i];
    if (c && GetCardFarbe(static_cast<DopKarten>(c)) == g) return true;
  }
  return false;
}

// As the plain opposite, this is also true when there is no led card yet.
bool DoppelCalcSpielart::CanIAbwerfen(int16_t seat) { return !CanIBedienen(seat); }

int16_t DoppelCalcSpielart::GetAugen(int16_t card) {
  if (card <= 0) return 0;
  static const int16_t kAugen[8] = {11, 0, 0, 0, 2, 3, 4, 10};
  // The low three bits give the rank, and the Ass, at suit * 8 + 8, wraps round to 0: 16 & 7 = 0
  // gives 11, 15 & 7 = 7 gives 10.
  return kAugen[card & 7];
}

int16_t DoppelCalcSpielart::GetAugenImStich(unsigned char all) {
  int16_t sum = 0;
  if (all) {
    for (int i = 0; i < 4; ++i) sum += GetAugen(aktStich[i]);
    return sum;
  }
  if (ausspieler < 0 || ausspieler > 3) return 0;
  int16_t s = ausspieler;
  for (int i = 0; i < NPersonenSpiel(); ++i, s = GetSucc4Player(s)) {
    sum += GetAugen(aktStich[s]);
    // The card of aktPerson itself is included, unlike in GetHighCardInTrick; the break comes
    // after the addition.
    if (s == aktPerson) break;
  }
  return sum;
}

// Adds the points of the suit's plain cards that have not been played, less those the given seat
// holds. With a seat outside 0 to 3 the own cards stay in.
int16_t DoppelCalcSpielart::GetAugenNotPlayed(int16_t suit, int16_t seat) {
  if (suit < 0 || suit > 3) return 0;
  int16_t copies = ThereAreDoubleCards() ? 2 : 1;
  int16_t sum = 0;
  // Ranks below the Bube have no points and can be skipped; 8 is the Ass.
  for (int16_t r = kRangBube; r <= 8; ++r) {
    int16_t c = static_cast<int16_t>(suit * 8 + r);
    if (IsCardTrumpf(static_cast<DopKarten>(c))) continue;
    sum += static_cast<int16_t>((copies - PlayedCopies(c)) * GetAugen(c));
  }
  if (seat >= 0 && seat < 4) {
    for (int i = 0; i < 12; ++i) {
      int16_t c = place[seat].hand[i];
      if (c && GetCardFarbe(static_cast<DopKarten>(c)) == suit) sum -= GetAugen(c);
    }
  }
  return sum;
}

void DoppelCalcSpielart::GetFehlfarbeInfo(DoppelPlayerPlace* p, DopTrumpfInfo info, int16_t* count,
                                          int16_t* aces) {
  int64_t w = static_cast<int64_t>(info.spielart);
  // For other words both results are set to -1, which a caller must keep apart from a true count
  // of zero.
  if ((w - 1) % 5 != 0) {
    *count = -1;
    *aces = -1;
    return;
  }
  *count = 0;
  *aces = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == info.trumpfFarbe || p->farbCount[s] <= 0) continue;
    ++*count;
    // Two copies of the Ass in one suit count once, because this asks for suits with an Ass and
    // not for Asse.
    if (p->artMask[0] & (3 << (2 * s))) ++*aces;
  }
}

void DoppelCalcSpielart::GetFehlfarbeInfo(int16_t seat, int16_t* count, int16_t* aces) {
  if (seat < 0 || seat > 3) {
    *count = *aces = -1;
    return;
  }
  GetFehlfarbeInfo(&place[seat], trumpfInfo, count, aces);
}

// ---------------------------------------------------------------------------
// Expected tricks, points and losers

void DoppelCalcSpielart::GetErwSticheTruempfe(int16_t seat, int16_t* sure, int16_t* expected,
                                              int16_t* held, int16_t* longest) {
  *sure = *expected = *held = *longest = 0;
  if (seat < 0 || seat > 3) return;
  int16_t T = GetMaxFarbCount(4, trumpfInfo);
  int16_t h = GetMyTrumpfCount(&place[seat], trumpfInfo);
  // The trumps still in other hands; r drives the rest of the estimate.
  int16_t r = static_cast<int16_t>(T - GetPlayedTrumps() - h);
  if (r < 0) r = 0;
  *held = h;
  if (r == 0 && h == 0) return;
  // When a partner has given information, two of the outside trumps are no longer counted against
  // the seat.
  if (r > 5 && IamMindProfi() && !IsSoloGame() && GetInfoFromPartner(seat) != -1) r -= 2;

  int16_t code = place[seat].staerke;
  bool smallDeck = T < 8 * DC();
  int16_t L = static_cast<int16_t>(r + 1);
  // L is the number of trump rounds reckoned with before the others run out. The search starts at
  // r / 3, since three players cannot share r trumps with fewer each: r = 7 starts at 2. If no
  // value is likely enough, L stays at r + 1.
  for (int16_t s = static_cast<int16_t>(r / 3); s <= r; ++s) {
    if (s == 0) {
      L = 1;
      if (IamMindExpert()) {
        int others = 0;
        for (int16_t o = 0; o < 4; ++o)
          if (o != seat && o < NPersonenSpiel() && fehlInfo[o].fehlWkt[4] != 100) ++others;
        // When one other seat alone can still hold trumps, it may have all r of them, so r = 2
        // needs two rounds and not one.
        if (others == 1) L = r;
      }
      break;
    }
    float p = WktMaxNCards(r, s);
    // A small set of trumps is content with lower percentages.
    bool ok = smallDeck ? IsWktHigher(code, p, 62, 67, 70, 75) : IsWktHigher(code, p, 70, 75, 80, 85);
    if (ok) {
      L = s;
      break;
    }
  }
  // Nobody else has a trump left, so each one held is a sure trick.
  if (r == 0) {
    *sure = *expected = h;
    *longest = 0;
    return;
  }

  // How many places of the seat hold each code, counted once.
  uint8_t heldCount[256] = {};
  // Empty places are counted under code 0, which heldOf never reports.
  for (DopKarten c : place[seat].hand) ++heldCount[c];
  auto heldOf = [&](int16_t c) -> int16_t { return c <= 0 || c > 255 ? 0 : heldCount[c]; };

  // su counts sure tricks, ex expected ones and C the own trumps passed so far. gap is set once a
  // stronger trump may be outside and is never cleared, so from then on su no longer grows.
  int16_t su = 0, ex = 0, C = 0;
  bool gap = false;
  bool seatRe = place[seat].istRe != 0;
  int16_t asTrump = static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8);
  if (sauPerson >= 0 && sauPerson < 4 && (place[sauPerson].istRe != 0) != seatRe &&
      PlayedCopies(asTrump) == 1) {
    gap = true;
    --ex;
  }
  if (superSauPerson >= 0 && superSauPerson < 4 &&
      (place[superSauPerson].istRe != 0) != seatRe && PlayedCopies(GetSuperSauCard()) == 1) {
    gap = true;
    --ex;
  }
  int16_t copies = ThereAreDoubleCards() ? 2 : 1;
  bool h10Top = IsHerz10Trumpf(trumpfInfo) != 0;
  if (h10Top) {
    // A copy the seat does not hold is taken as played while the played
    // Zehnen mask has the test bit: the first Herz copy's bit until a Herz 10
    // has been counted missing, the second copy's from then on.
    int16_t own = heldOf(kHerz10);
    int16_t testBit = 0x04;
    for (int16_t j = 0; j < copies; ++j) {
      if (j < own) {
        ++ex;
        if (!gap) ++su;
        ++C;
      } else if (playedMask[kRang10] & testBit) {
        // played already
      } else {
        testBit = 0x08;
        gap = true;
        if (Prefv2DolleSticht())
          --su;
        else
          --ex;
      }
    }
  }
  int16_t list[16];
  int16_t n = 0;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
  // Goes through the trump classes from the strongest card down and stops after L own trumps,
  // because by then the others should have none left.
  for (int i = 0; i < n && list[i] != -1 && C < L; ++i) {
    for (int16_t s = 3; s >= 0 && C < L; --s) {
      int16_t c = static_cast<int16_t>(s * 8 + list[i]);
      int16_t own = heldOf(c), played = PlayedCopies(c);
      if (own >= copies) {
        if (!gap) su += copies;
        ex += copies;
        C += copies;
      } else if (own > 0) {
        if (!gap) ++su;
        ++ex;
        ++C;
        // The second copy is still outside and can contest this trick. For a first single top card
        // su and ex both reach 1, then ex falls back to 0. The old gap has to be tested before it
        // is set here.
        if (copies == 2 && played == 0) {
          if (su <= 1 || gap) --ex;
          gap = true;
        }
      } else if (played < copies) {
        gap = true;
        // Each stronger copy outside costs one expected trick.
        ex = static_cast<int16_t>(ex - (copies - played));
      }
    }
  }
  if (HasTrumpSuit(trumpfInfo)) {
    int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
    // The seat's cards of the trump suit below the classes, highest first.
    int16_t own[12];
    int16_t no = 0;
    // Which of the suit's cards (by their place 1..8 above tf * 8) belong to
    // the classes; asked once for each card.
    // The ranks of the classes as bits (the list as IsCardTrumpfOhneFarbe
    // reads it, up to its end mark).
    unsigned classRanks = 0;
    // The list must end with -1, as this loop has no other limit.
    for (int i = 0; list[i] != -1; ++i)
      if (list[i] >= 0 && list[i] < 8) classRanks |= 1u << list[i];
    bool inClasses[9] = {};
    for (int16_t c = static_cast<int16_t>(tf * 8 + 8); c > tf * 8; --c) {
      bool inClass = ((classRanks >> (c & 7)) & 1u) != 0;
      inClasses[c - tf * 8] = inClass;
      // Without a branch for the usual one copy or two.
      int16_t k = inClass || (h10Top && c == kHerz10) ? 0 : heldOf(c);
      // Writes two places at once and moves on by k, so spare writes are overwritten or lie behind
      // no, where nothing reads them. The limit of 10 keeps the second write inside the array.
      if (k <= 2 && no <= 10) {
        own[no] = own[no + 1] = c;
        no = static_cast<int16_t>(no + k);
      } else {
        for (; k > 0 && no < 12; --k) own[no++] = c;
      }
    }
    static const int16_t kRanks[6] = {kRangAss, kRang10, kRangKoenig, kRangDame, kRangBube, kRang9};
    // own and kRanks both run from high to low, so one index is enough to match the held cards
    // against the suit.
    int16_t idx = 0;
    for (int ri = 0; ri < 6 && idx < no && C <= L; ++ri) {
      int16_t c = static_cast<int16_t>(kRanks[ri] == kRangAss ? tf * 8 + 8 : tf * 8 + kRanks[ri]);
      if (inClasses[c - tf * 8]) continue;
      if (h10Top && c == kHerz10) continue;
      // The first missing copies are put down to those already played. With two copies, one played
      // and none held, the first miss is free and the second counts as outside.
      int16_t played = PlayedCopies(c), missingSeen = 0;
      for (int16_t j = 0; j < copies && idx < no && C <= L; ++j) {
        if (own[idx] == c) {
          ++ex;
          ++C;
          if (!gap) ++su;
          ++idx;
        } else if (missingSeen++ >= played) {
          if (su <= 1 || gap) --ex;
          gap = true;
        }
      }
    }
  }
  // The sure tricks already use up the rounds in which others have trumps, so the remaining ones
  // win too.
  if (su >= L) {
    ex = h;
  } else {
    // With several rounds still open, a share of them is added to ex, smaller in a solo. For L = 6
    // and su = ex = 3 the difference is 3, and a code with remainder 1 adds 3 / 2 = 1.
    if (su > 2 && L - su >= 2 && L - ex >= 2) {
      int16_t q = IsSoloGame() ? 1 : 0;
      int16_t diff = static_cast<int16_t>(L - su);
      if (su == ex) {
        if (code % 5 == 1)
          ex += diff / 2;
        else if (code % 5 == 2)
          ex += diff / (2 + q);
        else
          ex += diff / (3 + q);
      } else if (su == ex + 1) {
        ex += diff / (3 + q);
      }
    }
    // Losses taken off above can push ex below su, but a sure trick is also an expected one.
    if (ex < su) ex = su;
    // Trumps the walk did not reach come after the L rounds: held 8 and L = 5 add three tricks.
    if (C < h) ex = static_cast<int16_t>(ex + h - L);
  }
  *sure = su;
  *expected = ex;
  *longest = L;
}

int16_t DoppelCalcSpielart::GetErwTrumpfAugen(int16_t e, int16_t held, int16_t L, int16_t seat) {
  int16_t r = static_cast<int16_t>(GetMaxFarbCount(4, trumpfInfo) - held - GetPlayedTrumps());
  // Each trick draws at most three outside trumps, so e = 2 with nine outside limits r to 6.
  if (e < r / 3) r = static_cast<int16_t>(3 * e);
  uint32_t w = MaskedWord();
  switch (w) {
    case 0: case 1: case 2: case 4: case 32: case 64: case 8192: case 0x20000: {
      int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
      int16_t as = static_cast<int16_t>(tf * 8 + 8), zehn = static_cast<int16_t>(tf * 8 + 7);
      int16_t P = static_cast<int16_t>(2 * r);
      if (L < e) {
        // Starts from ten points for each of the two Asse and two Zehnen of the trump suit and
        // takes off ten for each one played.
        P = static_cast<int16_t>(P + 40 - 10 * (PlayedCopies(as) + PlayedCopies(zehn)));
      } else if (IsSoloGame()) {
        if (L + 2 < held) {
          e += 2;
          if (L / 3 < e) P = static_cast<int16_t>(HeldCardCount(seat, as) + HeldCardCount(seat, zehn));
        }
      } else if (L < held && L / 3 < e) {
        P = static_cast<int16_t>(HeldCardCount(seat, as) + HeldCardCount(seat, zehn));
      }
      if (IsHerz10Trumpf(trumpfInfo)) P += HeldCardCount(seat, kHerz10);
      return P;
    }
    // From here each trump gets one flat value. It matches GetAugen where a single rank is trump,
    // with 2 for Buben, 3 for Damen and 4 for Könige, and is an estimate for the mixed games.
    case 8: case 256: case 1024: return static_cast<int16_t>(2 * (e + r));
    case 16: case 512: case 4096: return static_cast<int16_t>(3 * e + 3 * r);
    case 2048: return static_cast<int16_t>(4 * (e + r));
    default: return 0;
  }
}

// Estimates the losing tricks in steps of a half. A result of 1000 means that the hand does not
// qualify: fewer than eight trumps, counting those already played, or top trumps too weak in the
// first trick.
double DoppelCalcSpielart::CalcVerlierer(int16_t seat, bool later) {
  if (seat < 0 || seat > 3) return 1000;
  const DoppelPlayerPlace& p = place[seat];
  if (playedCount[seat][4] + p.farbCount[4] < 8) return 1000;
  const int16_t kPikDame = 21;
  int16_t H = HeldCardCount(seat, kHerz10);
  int16_t D = p.artCount[2], Dm = p.artMask[2];
  if (stichNr == 1 && !later) {
    // The Damen mask has two bits per suit with the higher suits further up, so a larger value at
    // the same count means stronger Damen.
    if (H > 0 && (D < 3 || (D == 3 && Dm < 28))) return 1000;
    if (H == 0 && (D < 4 || (D == 4 && Dm < 71))) return 1000;
  }
  // One loser for each Herz 10 that is neither held nor played.
  double v = 2 - H - PlayedCopies(kHerz10);
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  for (int16_t s = 0; s < 4; ++s) {
    // Herz is left to the second loop, where a missing Ass costs half a trick.
    if (s == tf || s == kFarbeHerz) continue;
    if (p.farbCount[s] > 0 && HeldCardCount(seat, static_cast<int16_t>(s * 8 + 8)) == 0)
      v += (later && GetPlayedFarbe(s) >= 2) ? 0.5 : 1.0;
  }
  v += 0.5 * (2 - HeldCardCount(seat, kKreuzDame) - PlayedCopies(kKreuzDame));
  // Without istRe each Pik Dame outside costs a half; with it, the cost is a single half, and that
  // just when the seat holds none.
  if (!p.istRe)
    v += 0.5 * (2 - HeldCardCount(seat, kPikDame) - PlayedCopies(kPikDame));
  else if (HeldCardCount(seat, kPikDame) == 0)
    v += 0.5;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == tf) continue;
    int16_t asse = HeldCardCount(seat, static_cast<int16_t>(s * 8 + 8));
    if (s == kFarbeHerz) {
      if (p.farbCount[s] > 0 && asse == 0) v += 0.5;
    } else if (p.farbCount[s] == 2 && asse < 2) {
      v += (later && GetPlayedFarbe(s) >= 2) ? 1.0 : 0.5;
    }
  }
  if (ausspieler >= 0 && ausspieler < 4 && seat != ausspieler) {
    int16_t led = aktStich[ausspieler];
    if (led && (led & 7) == kRangAss) {
      int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
      // An Ass has been led by another seat and this one must follow, which costs half a trick
      // more.
      if (p.farbCount[g] > 0) v += 0.5;
    }
  }
  return v;
}

double DoppelCalcSpielart::GetVerlierer(int16_t seat) {
  if (seat < 0 || seat > 3) return 1000;
  // Stored in tenths, so 25 reads as 2.5; the 1000 above matches the mark used by CalcVerlierer.
  return place[seat].verliererZehntel / 10.0;
}

int16_t DoppelCalcSpielart::CalcFehlAbgeber(int16_t seat, int16_t* plainCards) {
  *plainCards = 0;
  if (seat < 0 || seat > 3) return 0;
  int16_t sum = 0;
  for (int s = 0; s < 4; ++s) {
    // Cards not expected to win in their suit: three cards with one expected trick leave two to
    // lose.
    sum += place[seat].farbCount[s] - place[seat].farbStaerke[s].stiche;
    *plainCards += place[seat].farbCount[s];
  }
  return sum;
}

// Gives the points of the next trump to be used for taking a trick, the richest first, and takes
// it out of the caller's counts. Counts of 1, 0, 1 yield 11, then 4, then 2 on each further call.
int16_t DoppelCalcSpielart::CalcMeineStechAugen(int16_t* counts) {
  if (counts[0] > 0) {
    --counts[0];
    return 11;
  }
  if (counts[1] > 0) {
    --counts[1];
    return 10;
  }
  if (counts[2] > 0) {
    --counts[2];
    return 4;
  }
  return 2;
}

// Forecasts the final points of a seat: those already won, plus tricks taken by trumping empty
// suits, by plain Asse and by the top trumps, scaled down at the end by level. With five trumps or
// fewer from the start, just the points already won are returned.
int16_t DoppelCalcSpielart::GetErwAugen_Alternativ(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  const DoppelPlayerPlace& p = place[seat];
  int32_t E = GetPlayedAugen(seat);
  if (playedCount[seat][4] + p.farbCount[4] <= 5) return static_cast<int16_t>(E);

  int16_t saved = aktPerson;
  // The helpers below look at the hand of aktPerson, so the seat is put in its place for the time
  // being. The code must not return before the old value is back.
  aktPerson = seat;
  bool lead = seat == ausspieler;
  // This applies when the seat is next to play. Its lead then depends on whether it can take the
  // running trick and still have a sure card to go on with.
  if (!lead && ausspieler >= 0 && ausspieler < 4 && aktStich[GetPred4Player(seat)] != 0 &&
      aktStich[seat] == 0) {
    int16_t led = aktStich[ausspieler];
    int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
    int16_t high = GetHighCardInTrick();
    if (lf == 4) {
      lead = p.farbCount[4] > 0 && DidIHaveHigherCard(high) && DidIHaveATotsicherCard(4);
    } else if (lf != kFarbeHerz) {
      int16_t inTrick = 0;
      for (int i = 0; i < 4; ++i)
        if (aktStich[i] && GetCardFarbe(static_cast<DopKarten>(aktStich[i])) == lf) ++inTrick;
      // Taking off the cards of the running trick leaves those of earlier ones, so this holds in
      // the first round of the suit.
      if (GetPlayedFarbe(lf) - inTrick <= 0 && DidIHaveHigherCard(high)) {
        if (p.farbCount[lf] > 0)
          lead = DidIHaveATotsicherCard(lf);
        else
          lead = p.farbCount[4] > 0 && DidIHaveATotsicherCard(4);
      }
    }
  }

  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  // The Asse, Zehnen and Könige of trumps are shared by all suits in the loop, so a card used for
  // one empty suit is gone for the next.
  int16_t stech[3] = {HeldCardCount(seat, static_cast<int16_t>(tf * 8 + 8)),
                      HeldCardCount(seat, static_cast<int16_t>(tf * 8 + 7)),
                      HeldCardCount(seat, static_cast<int16_t>(tf * 8 + 6))};
  for (int16_t s = 0; s < 4; ++s) {
    if (s == tf) continue;
    int16_t played = GetPlayedFarbe(s);
    if (p.farbCount[s] == 0) {
      int16_t c = CalcMeineStechAugen(stech);
      // The trumping card plus an average for what the others put in, less for Herz. With an Ass
      // and an untouched suit other than Herz this is (11 + 20) * 0.9, cut to 27.
      int16_t base = static_cast<int16_t>(c + (s == kFarbeHerz ? 15 : 20));
      if (played == 0)
        E += static_cast<int32_t>(base * 0.9);
      else if (played == 1)
        E += static_cast<int32_t>(base * 0.75);
      else if ((played == 3 || played == 4) && s != kFarbeHerz)
        E += static_cast<int32_t>((c + 20) * 0.5);
      continue;
    }
    int16_t as = static_cast<int16_t>(s * 8 + 8);
    int16_t ownAs = HeldCardCount(seat, as);
    if (played > 1 || ownAs < 1) continue;
    // Unless the other Ass is accounted for, the own one counts just when the seat has the lead.
    if (ownAs + PlayedCopies(as) != 2 && !lead) continue;
    int16_t rest = GetRestCardsByOther(s);
    // With no card of the suit left outside, the Ass brings only itself.
    double a = (rest > 0 ? GetAugenNotPlayed(s, seat) * 3.0 / rest : 0.0) + 11.0;
    // The longer the own suit, the likelier that someone trumps the Ass, so its weight falls and
    // ends at zero, sooner for Herz. A value of 26 with two cards adds 19.
    double weight = 0;
    switch (p.farbCount[s]) {
      case 1: weight = 0.9; break;
      case 2: weight = 0.75; break;
      case 3: weight = 0.66; break;
      case 4: weight = s == kFarbeHerz ? 0 : 0.5; break;
      case 5: weight = s == kFarbeHerz ? 0 : 0.25; break;
      default: break;
    }
    E += static_cast<int32_t>(a * weight);
  }
  aktPerson = saved;

  const int16_t kPikDame = 21;
  int16_t H = HeldCardCount(seat, kHerz10), K = HeldCardCount(seat, kKreuzDame),
          P = HeldCardCount(seat, kPikDame);
  if (IsHerz10Trumpf(trumpfInfo)) {
    // The top trumps bring flat bonuses on top of the suit estimates; the one for the Damen is
    // smaller when a Herz 10 is held too.
    E += 25 * H;
    if (K > 0 && P > 0)
      E += H > 0 ? 17 : 22;
    else
      E += H > 0 ? 12 * K : 17 * K;
  } else if (K > 0 && P > 0) {
    E += 10 * P + 12 * K;
  } else {
    E += 17 * K + 8 * P;
  }
  // Reduces the strength code to a level from 0 to 4. A code of 8 gives 7 % 5 = 2 and keeps 95
  // percent, levels 3 and 4 keep 90, and a code below 1 is treated as level 0.
  int16_t level0 = p.staerke >= 1 ? static_cast<int16_t>((p.staerke - 1) % 5) : 0;
  if (level0 == 2)
    E = E * 95 / 100;
  else if (level0 > 2)
    E = E * 90 / 100;
  return static_cast<int16_t>(E);
}
