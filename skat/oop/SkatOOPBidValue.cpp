// The bid value of the object player: the game value of a seat's chosen game
// for the bidding (with the cautious correction) and for the settlement.
// Also the small hand queries the choosers share.
#include "skat/base/SkatDisplayPref.h"
#include "skat/oop/SkatOOP.h"

namespace {
// Works out what a seat's chosen game is worth, as multiplier times base value or as the fixed
// value of a Null game. CalcReizwert collects the announced steps, and CalcReizwertPart adds the
// run of top trumps from CalcMultiFactor, which ShouldIReduceMyMultFac may lower for cautious
// bidding. A choice holding both Null and another game is settled on the way, so the call can
// change spielwahl.
constexpr int16_t kBubeOrder[4] = {28, 20, 12, 4};  // Kreuz, Pik, Herz, Karo
// Ranks of the trump suit from the top, the Bube passed over.
constexpr int16_t kTrumpRanks[7] = {kRangAss, kRang10, kRangKoenig, kRangDame, kRang9, kRang8, kRang7};

// Codes repeat in groups of five, giving levels 1 to 5: code 9 is level 4. The second modulo keeps
// code 0 in range, as level 5.
int16_t Level(int16_t code) { return static_cast<int16_t>(((code - 1) % 5 + 5) % 5 + 1); }

bool HandHolds(const DoppelPlayerPlace& p, int16_t card) { return PlacesHold(p.hand, card); }
}  // namespace

// --- shared queries -----------------------------------------------------------

bool SkatOOPPlayBasisProc::Holds(int16_t s, int16_t card) const {
  if (s < 0 || s > 3 || card <= 0 || card > 32) return false;
  return HandHolds(place[s], card);
}

bool SkatOOPPlayBasisProc::IsOut(int16_t card) const {
  if (card <= 0 || card > 32) return false;
  // The played mask has two bits per suit at index card & 7. Pik 10 (23) is found at index 7 after
  // a shift by 4.
  return ((playedMask[card & 7] >> (2 * DopCardFarbe(card))) & 3) != 0;
}

bool SkatOOPPlayBasisProc::IsTrumpCard(int16_t card) {
  if (card <= 0 || card > 32) return false;
  return GetCardFarbe(static_cast<DopKarten>(card)) == kFarbeTrumpf;
}

int16_t SkatOOPPlayBasisProc::Partner(int16_t s) const {
  int16_t d = static_cast<int16_t>(solistPerson);
  if (s < 0 || s > 2 || d < 0 || d > 2 || s == d) return -1;
  // The seats 0, 1 and 2 add up to 3, so seat 0 with declarer 2 gives partner 1.
  return static_cast<int16_t>(3 - s - d);
}

int16_t SkatOOPPlayBasisProc::BubenHeld(int16_t s) const {
  if (s < 0 || s > 3) return 0;
  int16_t n = 0;
  for (int16_t b : kBubeOrder) n = static_cast<int16_t>(n + (HandHolds(place[s], b) ? 1 : 0));
  return n;
}

// --- bid value ------------------------------------------------------------------

int16_t SkatOOPPlayBasisProc::CalcReizwert(int16_t seat, int16_t* spitzen, int16_t* factor,
                                           unsigned char reduce) {
  // The outputs are cleared before the range test, so a refused seat leaves zeros beside the value
  // 17, one below the lowest bid.
  if (spitzen) *spitzen = 0;
  if (factor) *factor = 0;
  if (seat < 0 || seat > 2) return 17;
  int16_t factorSum = 0, spitzenValue = 0;
  // This is a reference into the seat's choice, so the bits removed below change the game it will
  // play.
  uint32_t& word = place[seat].spielwahl.spielart;
  int16_t w = static_cast<int16_t>(word & 0xFFFF);
  if (w & kOopHand) factorSum += 1;
  if (w & kOopSchneider) factorSum += 2;
  if (w & kOopSchwarz) factorSum += 2;
  // The step count is shared between calls. Rating Null first does no harm, because the Null
  // branch adds nothing to it.
  auto part = [&](int16_t x) {
    return CalcReizwertPart(seat, spitzen, factor, x, factorSum, spitzenValue, reduce);
  };
  if ((w & 5) == 5 || (w & 6) == 6) {
    int16_t gameBit = (w & 5) == 5 ? 1 : 2;
    int16_t a = part(static_cast<int16_t>(w - gameBit));  // the Null value
    int16_t b = part(static_cast<int16_t>(w - 4));        // the suit or Grand value
    // A tie goes to the suit game or Grand. Whichever game loses has its bits removed from the
    // choice.
    if (b >= a) {
      word &= ~uint32_t(kOopNull | kOopNullHand | kOopNullOuvert | kOopNullOuvertHand);
      return b;
    }
    word &= ~uint32_t(gameBit);
    // The second rating has already filled these, and a Null game has neither Spitzen nor
    // multiplier.
    if (spitzen) *spitzen = 0;
    if (factor) *factor = 0;
    return a;
  }
  uint32_t m = word & kOopWordMask;
  if (m == kOopFarbe || m == kOopGrand || m == kOopNull) return part(w);
  return 17;
}

int16_t SkatOOPPlayBasisProc::CalcReizwertPart(int16_t seat, int16_t* outSpitzen, int16_t* outFactor,
                                               int16_t x, int16_t& factorSum, int16_t& spitzenValue,
                                               unsigned char reduce) {
  uint32_t m = static_cast<uint32_t>(static_cast<uint16_t>(x)) & kOopWordMask;
  if (m == kOopFarbe || m == kOopGrand) {
    if (m == kOopFarbe && (x & kOopOuvert)) factorSum += 1;
    spitzenValue = CalcMultiFactor(seat);
    if (reduce) spitzenValue = ShouldIReduceMyMultFac(seat, spitzenValue);
    factorSum = static_cast<int16_t>(factorSum + spitzenValue);
    // The multiplier is handed out here only when the caller asks for the Spitzen as well.
    if (outSpitzen) {
      *outSpitzen = spitzenValue;
      if (outFactor) *outFactor = factorSum;
    }
    if (m == kOopFarbe) {
      // The base values run from Karo to Kreuz. Herz with Kreuz Bube but without Pik Bube has
      // factor 2 and is worth 20, or 30 as a Hand game.
      static const int16_t kBase[4] = {9, 10, 11, 12};
      int32_t suit = place[seat].spielwahl.trumpfFarbe;
      if (suit < 0 || suit > 3) return 17;
      return static_cast<int16_t>(factorSum * kBase[suit]);
    }
    if (x & kOopOuvert) {
      int16_t v = skatPref ? skatPref->grandOuvertValue : 24;
      // Only at a base of 24 does Ouvert add a step of its own; another configured base is
      // multiplied as it is.
      if (v == 24) {
        factorSum += 1;
        if (outFactor) *outFactor = factorSum;
      }
      return static_cast<int16_t>(v * factorSum);
    }
    int16_t base = (skatPref && skatPref->grandValue24) ? 24 : 20;
    return static_cast<int16_t>(base * factorSum);
  }
  if (m == kOopNull) {
    if (x & kOopNullHand) return 35;
    if (x & kOopNullOuvert) return 46;
    if (x & kOopNullOuvertHand) return 59;
    return 23;
  }
  return 17;
}

// Counts the unbroken run of top trumps, held or missing, and adds one for the game. Kreuz and Pik
// Bube without Herz Bube give 2 + 1 = 3.
int16_t SkatOOPPlayBasisProc::CalcMultiFactor(int16_t seat) {
  if (seat < 0 || seat > 2) return 0;
  const DoppelPlayerPlace& p = place[seat];
  uint32_t g = p.spielwahl.spielart & 3;
  if (g != 1 && g != 2) return 0;
  bool mit = HandHolds(p, kKreuzBube);
  int16_t count = 0;
  for (int16_t b : kBubeOrder) {
    if (HandHolds(p, b) != mit) return static_cast<int16_t>(count + 1);
    ++count;
  }
  if (g == 2) return static_cast<int16_t>(count + 1);
  int32_t suit = p.spielwahl.trumpfFarbe;
  if (suit < 0 || suit > 3) return static_cast<int16_t>(count + 1);
  int16_t suitCards = 0;
  for (int i = 0; i < 12; ++i)
    if (p.hand[i] != 0 && DopCardFarbe(p.hand[i]) == suit && DopCardRang(p.hand[i]) != kRangBube) ++suitCards;
  // A hand without trumps misses all eleven, so the factor is 11 + 1.
  if (!mit && suitCards == 0) return 12;
  for (int16_t r : kTrumpRanks) {
    if (HandHolds(p, SuitCard(static_cast<int16_t>(suit), r)) != mit) break;
    ++count;
  }
  return static_cast<int16_t>(count + 1);
}

int16_t SkatOOPPlayBasisProc::ShouldIReduceMyMultFac(int16_t seat, int16_t v) {
  if (seat < 0 || seat > 2) return v;
  const DoppelPlayerPlace& p = place[seat];
  int16_t level = Level(p.staerke);
  // A twelfth card means the Skat is already in the hand, so it can no longer shorten the run of
  // missing trumps.
  if (p.hand[11] != 0) return v;
  if (level == 1) return v;
  int16_t buben = BubenHeld(seat);
  if (buben >= 2) return v;
  if ((p.spielwahl.spielart & kOopWordMask) != kOopFarbe) return v;
  // With four trumps or fewer the bid counts just the smallest factor, however long the run.
  if (p.farbCount[4] <= 4) return 2;
  if (buben == 1 && !HandHolds(p, kKaroBube)) return v;
  if (p.farbCount[4] >= 7) return v;
  // What remains has five or six trumps and either no Bube or Karo Bube alone. At level 2 or 3 the
  // factor stays whole only with Karo Bube, three Asse and a ten.
  if (p.staerke >= 11) {
    if (level == 2 || level == 3) {
      int16_t asse = 0, zehnen = 0;
      for (int i = 0; i < 12; ++i) {
        int16_t c = p.hand[i];
        if (c == 0) continue;
        if (DopCardRang(c) == kRangAss) ++asse;
        if (DopCardRang(c) == kRang10) ++zehnen;
      }
      return (buben == 0 || asse < 3 || zehnen == 0) ? static_cast<int16_t>(v - 1) : v;
    }
    return level == 4 ? static_cast<int16_t>(v - 1) : v;
  }
  // Below code 11 the cut is deeper: a factor of 5 at code 9, which is level 4, becomes 3.
  return level == 4 ? static_cast<int16_t>(v - 2) : static_cast<int16_t>(v - 1);
}
