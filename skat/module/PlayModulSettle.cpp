// The Skat game module: game values, settlement, the score sheet and the
// statistics.
#include <cstdlib>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {
// The score sheet is one resizable block: a SpielerResult with the running totals, then the
// OneResult rows back to back, so row i begins at kSheetHeader + i * kRowSize. Code that resizes
// the block has to fetch its pointers again, because the block may move.
constexpr int32_t kSheetHeader = static_cast<int32_t>(sizeof(SpielerResult));
constexpr int32_t kRowSize = static_cast<int32_t>(sizeof(OneResult));

using HandBits = PlayModul::HandBits;

// Slot by slot without a branch per card; bytes 0 and above 32 count nowhere.
// A card held twice (never in a dealt hand) counts twice.
HandBits ReadHandSlots(const PlayerPlace* p) {
  HandBits h;
  for (int i = 0; i < 12; ++i) {
    // An empty slot wraps to a huge unsigned value in c - 1 and so fails the range test. Cards run
    // in groups of eight per suit: card 7 gives suit 0, rank 7 (the Ass), card 8 gives suit 0,
    // rank 0 (its Bube), card 9 starts suit 1.
    unsigned c = p->slots[i];
    int valid = (c - 1u) < 32u;
    int s = static_cast<int>((c - 1u) >> 3) & 3, r = static_cast<int>(c & 7u);
    int bube = valid & (r == 0);
    int other = valid & (r != 0);
    h.buben |= bube << s;
    h.suitRanks[s] |= other << r;
    h.suitCount[s] += other;
    h.asse += other & (r == 7);
    h.zehnen += other & (r == 6);
  }
  return h;
}

// The cards of each byte of a word, added up byte by byte.
inline uint32_t ByteCounts(uint32_t x) {
  // Adds neighbouring bits in pairs, then in fours, then in bytes. There is no final
  // multiplication, so the four suits stay separate; a full byte 0xFF yields 8.
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return (x + (x >> 4)) & 0x0F0F0F0Fu;
}

// The same from the hand as a card bit set: card c (1..32) is bit c - 1, so
// each suit is one byte with its Bube in the top bit.
HandBits ReadHand(const PlayerPlace* p) {
  uint32_t mask = 0, cards = 0;
  for (int i = 0; i < 12; ++i) {
    // An empty slot becomes 0xFFFFFFFF here and is not valid. Masking the shift with 31 keeps it
    // defined for such slots, and the shifted 0 leaves the mask unchanged.
    uint32_t k = static_cast<uint32_t>(p->slots[i]) - 1u;
    uint32_t valid = k < 32u;
    mask |= valid << (k & 31u);
    cards += valid;
  }
  const uint32_t counts = ByteCounts(mask);
  // The multiplication sums the four byte counts into the top byte. A card held twice sets just
  // one bit, so the sum falls short of the slots counted and the slower reader takes over, keeping
  // both versions in agreement.
  if (((counts * 0x01010101u) >> 24) != cards) return ReadHandSlots(p);
  HandBits h;
  // Gathers bits 7, 15, 23 and 31, the Buben of suits 0 to 3, into bits 0 to 3.
  h.buben = static_cast<int>(((mask >> 7) & 1u) | ((mask >> 14) & 2u) | ((mask >> 21) & 4u) | ((mask >> 28) & 8u));
  // Buben are masked out before counting, so suitCount holds plain suit cards and callers add the
  // Buben themselves when they need the trump length.
  const uint32_t plain = ByteCounts(mask & 0x7F7F7F7Fu);
  for (int s = 0; s < 4; ++s) {
    // Rank r sits at bit r - 1 of its byte, while suitRanks expects it at bit r; hence the shift
    // by one.
    h.suitRanks[s] = static_cast<int>(((mask >> (8 * s)) & 0x7Fu) << 1);
    h.suitCount[s] = static_cast<int>((plain >> (8 * s)) & 0xFFu);
  }
  // Within each suit byte the Ass is bit 6 and the Zehn bit 5. Once those bits are moved to the
  // bottom of their bytes, the multiplication adds the four suits together.
  h.asse = static_cast<int>((((mask >> 6) & 0x01010101u) * 0x01010101u) >> 24);
  h.zehnen = static_cast<int>((((mask >> 5) & 0x01010101u) * 0x01010101u) >> 24);
  return h;
}

int BubenCount(int mask) {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += (mask >> s) & 1;
  return n;
}
}  // namespace

// Spitzen + 1 of a suit game (trumpSuit 0..3) or a Grand (trumpSuit < 0).
static int MultiFactor(const HandBits& h, int trumpSuit) {
  // The Kreuz-Bube decides between "mit" and "ohne"; after that the run goes on as long as the
  // next trump is held, or missing, in the same way. Holding just the two highest Buben stops at
  // the third with count 2 and returns 3.
  bool mit = (h.buben & 8) != 0;
  int count = 0;
  for (int s = 3; s >= 0; --s) {
    bool held = (h.buben >> s) & 1;
    if (held != mit) return count + 1;
    ++count;
  }
  // In a Grand the Buben are the only trumps, so the run ends after four and the highest result is
  // 5.
  if (trumpSuit < 0 || trumpSuit > 3) return count + 1;
  // With no Bube and no card of the trump suit all eleven trumps are missing, which makes 11 + 1 =
  // 12.
  if (!mit && h.suitCount[trumpSuit] == 0) return 12;
  for (int r = 7; r >= 1; --r) {
    bool held = (h.suitRanks[trumpSuit] >> r) & 1;
    if (held != mit) return count + 1;
    ++count;
  }
  return count + 1;
}

int16_t PlayModul::NullValue() const {
  // Bit 0 of the variant stands for Hand and bit 1 for Ouvert: Null 23, Null Hand 35, Null Ouvert
  // 46, Null Ouvert Hand 59. The mask keeps the index inside the table.
  static const int16_t kValues[4] = {23, 35, 46, 59};
  return kValues[work->espPlace.nullVariant & 3];
}

// Prices a hand as factor times base value. On return *levels is the whole factor and *spitzen the
// part from MultiFactor, which already includes the 1 for the game itself. Both stay 0 for a Null
// game. The Null bits are tested first and win over suit or Grand bits, and a game byte with no
// game in it yields 17.
int16_t PlayModul::ValueOfPlace(PlayerPlace* p, uint8_t g, uint8_t trumpSuit, uint8_t nullVariant, bool reduce,
                                int16_t strength, int16_t* levels, int16_t* spitzen) {
  int16_t factorSum = 0;
  if (levels) *levels = 0;
  if (spitzen) *spitzen = 0;
  if (g & (kGbNullFlag | kGbNull)) {
    static const int16_t kValues[4] = {23, 35, 46, 59};
    return kValues[nullVariant & 3];
  }
  if (g & kGbHand) factorSum += 1;
  // An announced Schneider or Schwarz is worth two levels at once, one for reaching it and one for
  // announcing it. AssGEWINN relies on this and adds no further level for an announced one.
  if (g & kGbSchneider) factorSum += 2;
  if (g & kGbSchwarz) factorSum += 2;
  // Reading the hand is skipped while the twelve slots are byte for byte those of the last call.
  // This pays off when one hand is priced for several games in a row, as CalcReizwert does.
  if (!handMemo_.valid || std::memcmp(handMemo_.slots, p->slots, sizeof handMemo_.slots) != 0) {
    std::memcpy(handMemo_.slots, p->slots, sizeof handMemo_.slots);
    handMemo_.bits = ReadHand(p);
    handMemo_.valid = true;
  }
  const HandBits& h = handMemo_.bits;
  int16_t go = pref_ ? pref_->grandOuvertValue : 36;
  if (g & kGbSuit) {
    if (g & kGbOuvert) factorSum += 1;
    int sv = MultiFactor(h, trumpSuit);
    if (reduce) {
      // Folds any strength into a level from 1 to 5, negative values included: strength 12 gives
      // level 2, strength 0 gives level 5. The extra + 5 is needed because % keeps the sign in
      // C++.
      int level = ((strength - 1) % 5 + 5) % 5 + 1;
      int nb = BubenCount(h.buben);
      int trumps = nb + (trumpSuit <= 3 ? h.suitCount[trumpSuit] : 0);
      bool holdsSkat = p->slots[0] != 0;
      // The empty branches of this chain leave the full factor in place; their order matters,
      // since later tests assume the earlier ones failed. From the next branch on, the skat is not
      // in the hand and it holds at most one Bube.
      if (holdsSkat || level == 1 || nb >= 2) {
      } else if (trumps <= 4) {
        // With four trumps or fewer the factor is set to a flat 2, however long the run of missing
        // trumps is.
        sv = 2;
      } else if (h.buben & 0xE) {
      } else if (trumps >= 7) {
      } else if (strength >= 11) {
        // What is left has five or six trumps and either no Bube or just the lowest one, so the
        // factor is a long "ohne" run that a card in the skat could cut short. Levels 2 and 3 keep
        // it in full only with a Bube, three Asse and a Zehn.
        if (level == 2 || level == 3) {
          if (nb == 0 || h.asse < 3 || h.zehnen == 0) sv -= 1;
        } else if (level == 4) {
          sv -= 1;
        }
      } else {
        // Example: the lowest Bube plus four trump cards give a factor of 4 (ohne 3, plus 1).
        // Strength 4 is level 4, so 2 is taken off and 2 remains.
        sv -= level == 4 ? 2 : 1;
      }
      if (sv < 1) sv = 1;
    }
    factorSum = static_cast<int16_t>(factorSum + sv);
    if (spitzen) *spitzen = static_cast<int16_t>(sv);
    if (levels) *levels = factorSum;
    if (trumpSuit > 3) return 17;
    // Suits 0 to 3 have the base values 9 to 12. A factor of 3 in suit 3 is worth 36.
    return static_cast<int16_t>(factorSum * (9 + trumpSuit));
  }
  if (g & kGbGrand) {
    int sv = MultiFactor(h, -1);
    factorSum = static_cast<int16_t>(factorSum + sv);
    if (spitzen) *spitzen = static_cast<int16_t>(sv);
    if (g & kGbOuvert) {
      // With a Grand Ouvert base of 24, Ouvert counts as one more level; with another base, such
      // as 36, the base itself already contains it.
      if (go == 24) factorSum += 1;
      if (levels) *levels = factorSum;
      return static_cast<int16_t>(go * factorSum);
    }
    if (levels) *levels = factorSum;
    return static_cast<int16_t>((pref_ && !pref_->grandValue24 ? 20 : 24) * factorSum);
  }
  return 17;
}

// Prices the hand in ps for bidding, with the cautious reduction of ValueOfPlace steered by the
// seat's playing style. It writes its choice back into espPlace (game byte, trump suit,
// multiplier, reizwert) and returns the compressed value as stored, not the raw game value. A seat
// outside 0 to 2 is treated as style 0.
int16_t PlayModul::CalcReizwert(PlaySkatType* ps, int16_t seat) {
  PlayerPlace& e = ps->espPlace;
  int16_t style = (seat >= 0 && seat <= 2) ? seatStyle[seat] : 0;
  int16_t levels = 0, spitzen = 0;
  int16_t code = ConvertSkatSpielweiseToRero(style);
  const uint8_t trumpGame = kGbSuit | kGbGrand, nullGame = kGbNull | kGbNullFlag;
  if ((e.gameByte & kGbNull) && (e.gameByte & trumpGame)) {
    // Null beside a suit or Grand game: the higher value stands, the trump
    // game when both are worth the same.
    uint8_t asTrump = static_cast<uint8_t>(e.gameByte & ~nullGame);
    int16_t nullValue = ValueOfPlace(&e, kGbNullGame, e.trumpSuit, e.nullVariant, true, code, nullptr, nullptr);
    int16_t trumpValue = ValueOfPlace(&e, asTrump, e.trumpSuit, e.nullVariant, true, code, nullptr, nullptr);
    e.gameByte = trumpValue >= nullValue ? asTrump : static_cast<uint8_t>(e.gameByte & ~trumpGame);
  }
  int16_t v = ValueOfPlace(&e, e.gameByte, e.trumpSuit, e.nullVariant, true, code, &levels, &spitzen);
  if ((e.gameByte & kGbGrand) && !(e.gameByte & (kGbNullFlag | kGbNull))) e.trumpSuit = 5;
  int16_t c = CompressRZW(v);
  // The field is a single byte, so larger values are cut to 255 instead of wrapping round.
  e.reizwert = static_cast<uint8_t>(c > 255 ? 255 : c);
  e.multiplier = static_cast<uint8_t>(levels);
  ps->spitzen = static_cast<uint8_t>(spitzen);
  return e.reizwert;
}

// --- suit and Grand games ------------------------------------------------------------

void PlayModul::LoadDealtHandIntoEsp(int16_t d) {
  // savedDeal holds ten cards per seat and the skat at 30 and 31. In the place the skat goes to
  // slots 0 and 1 and the hand to slots 2 to 11, so the twelve cards are those of the deal,
  // regardless of what was pushed or played since.
  PlayerPlace& e = work->espPlace;
  for (int i = 0; i < 10; ++i) e.slots[2 + i] = ToolGetGrandCode(savedDeal[10 * d + i]);
  e.slots[0] = ToolGetGrandCode(savedDeal[30]);
  e.slots[1] = ToolGetGrandCode(savedDeal[31]);
}

// Works out value, levels, Augen and outcome of a suit or Grand game into the settle fields, which
// CalcGrandFarbWinPt then turns into points, so this has to run first. The game is priced from the
// twelve dealt cards, since the current hand shrinks during play. With keepFlags the Schneider and
// Schwarz flags set by the caller are left alone.
void PlayModul::CalcGrandFarbPt(bool giveUp, bool keepFlags) {
  int16_t d = work->espSeat;
  PlayerPlace keep = work->espPlace;
  PlayerPlace dealt = keep;
  for (int i = 0; i < 10; ++i) dealt.slots[2 + i] = ToolGetGrandCode(savedDeal[10 * d + i]);
  dealt.slots[0] = ToolGetGrandCode(savedDeal[30]);
  dealt.slots[1] = ToolGetGrandCode(savedDeal[31]);
  uint8_t g, v;
  int16_t s;
  ToToolkitSpielArt(spielart, g, v, s);
  if (work->skatState == 1 && (g & (kGbSuit | kGbGrand))) g |= kGbHand;
  int16_t levels = 0, spitzen = 0;
  int16_t value = ValueOfPlace(&dealt, g, static_cast<uint8_t>((g & kGbSuit) ? s : 5), v, false, 0, &levels,
                               &spitzen);
  HandBits h = ReadHand(&dealt);
  work->hasKreuzBube = (h.buben & 8) ? 1 : 0;
  // ValueOfPlace reports Spitzen + 1; the stored number is the plain count of Spitzen.
  work->spitzen = static_cast<uint8_t>(spitzen > 0 ? spitzen - 1 : 0);
  settledMatadors_ = work->spitzen;
  settledMit_ = work->hasKreuzBube;
  settleValue_ = value;
  settleLevels_ = levels;

  // The declarer's Augen: tricks plus pushed cards, or in a Hand game tricks
  // plus the skat, counted exactly once.
  int a = work->augen[0];
  bool hand = (spielart & kSpHand) || work->skatState == 1;
  if (hand) {
    int withSkat = a + CardAugen(deck[30]) + CardAugen(deck[31]);
    // The cap is what stops the skat from counting twice. With 50 Augen in tricks, 14 in the skat
    // and 56 for the defenders, both terms give 64; if augen[0] already holds 64, the sum would be
    // 78 but the cap still gives 64.
    int rest = 120 - work->augen[1];
    a = withSkat < rest ? withSkat : rest;
  }
  settleAugen_ = static_cast<int16_t>(a);
  bool forfeit = giveUp || declarerForfeit_;
  if (forfeit && !claimActive) {
    work->schneiderReached = 0;
  } else if (!keepFlags) {
    // After announcing Schwarz or playing Ouvert the declarer counts as having taken a trick.
    // AssGEWINN then skips its "no trick" case, and Schwarz depends on the defenders' tricks
    // alone.
    if ((g & kGbSchwarz) || (g & kGbOuvert)) work->tookTrick[0] = 1;
    int schneiderAt = (pref_ && pref_->schneiderAt91) ? 91 : 90;
    // Schneider counts for either side: the declarer at 30 or less, or the defenders left with 30
    // or less. The preference moves the upper limit from 90 to 91.
    work->schneiderReached = (a <= 30 || a >= schneiderAt) ? 1 : 0;
    work->schwarzReached = (work->tookTrick[0] == 0 || work->tookTrick[1] == 0) ? 1 : 0;
  }
  uint8_t keepTook = work->tookTrick[0];
  if (forfeit) {
    // Giving up, a wrong card of the declarer or leaving the room: always
    // lost, at the simple level.
    settleAugen_ = 59;
    work->tookTrick[0] = 1;
  }
  AssGEWINN();
  work->tookTrick[0] = keepTook;
  settleAugen_ = static_cast<int16_t>(a);
  // Undoes the changes AssGEWINN made to espPlace; the result lives on in the settle fields.
  work->espPlace = keep;
}

// Adds the levels earned in play and decides who won. It recovers the base value as value /
// levels, changes the levels and multiplies again: 36 at 3 levels with 95 Augen and no
// announcement becomes 4 levels and 48. Since it overwrites its own input, settleValue_ and
// settleLevels_ must be set afresh before every call.
bool PlayModul::AssGEWINN() {
  uint8_t g, v;
  int16_t s;
  ToToolkitSpielArt(spielart, g, v, s);
  int16_t m = settleLevels_;
  int16_t base = m ? static_cast<int16_t>(settleValue_ / m) : 0;
  int a = settleAugen_;
  int schneiderAt = (pref_ && pref_->schneiderAt91) ? 91 : 90;
  bool won;
  // A declarer without a trick is both Schneider and Schwarz, hence two levels; with at most 30
  // Augen but a trick it is one. 60 Augen still lose, 61 win.
  if (work->tookTrick[0] == 0) {
    m += 2;
    won = false;
  } else if (a <= 30) {
    m += 1;
    won = false;
  } else if (a <= 60) {
    won = false;
  } else {
    won = true;
    if (a >= schneiderAt && !(g & kGbSchneider)) m += 1;
    if (work->tookTrick[1] == 0 && !(g & kGbSchwarz)) m += 1;
    // Missing an announced target loses the game even with more than 60 Augen.
    if ((g & kGbSchwarz) && work->tookTrick[1] != 0) won = false;
    if ((g & kGbSchneider) && a < schneiderAt) won = false;
  }
  int16_t value = static_cast<int16_t>(m * base);
  settleValue_ = value;
  settleLevels_ = m;
  settleWon_ = won ? 1 : 0;
  int16_t c = CompressRZW(value);
  work->espPlace.reizwert = static_cast<uint8_t>(c > 255 ? 255 : c);
  work->espPlace.multiplier = static_cast<uint8_t>(m);
  work->firstSlot = settleWon_;
  return won;
}

int16_t PlayModul::CalcPlayPoints() { return settleValue_; }

// Turns the settled game into points and books them. Losses are passed on at double value;
// AddPlayResult may halve them again for a Hand game.
void PlayModul::CalcGrandFarbWinPt() {
  int16_t v = settleValue_;
  int16_t m = settleLevels_;
  int16_t value;
  // A bid above the final value is lost whatever the Augen say. Without levels there is no step to
  // count in, so the doubled bid itself is charged.
  if (bidValue > v) {
    if (m == 0) {
      value = static_cast<int16_t>(-2 * bidValue);
    } else if (!settleWon_ && !(spielart & kSpHand) && bidValue < 2 * v) {
      value = static_cast<int16_t>(-2 * v);
    } else {
      int16_t step = static_cast<int16_t>(v / m);
      int16_t k = 1;
      if (step <= 0) {
        value = static_cast<int16_t>(-2 * bidValue);
      } else {
        while (v + k * step < bidValue) ++k;
        value = static_cast<int16_t>(-2 * (v + k * step));
        overbidShown = k;
      }
    }
  } else if (settleWon_) {
    value = v;
  } else if ((spielart & kSpGrand) && (spielart & kSpOuvert)) {
    value = static_cast<int16_t>(-2 * (pref_ ? pref_->grandOuvertValue : 36) * m);
  } else {
    value = static_cast<int16_t>(-2 * v);
  }
  AddPlayResult(work->espSeat, value, false);
}

// --- game end -------------------------------------------------------------------

void PlayModul::GameEnd(bool giveUp, bool flag) {
  // Ends a game by class: suit and Grand go through CalcGrandFarbPt and CalcGrandFarbWinPt, Null
  // and Ramsch are settled here, and each path books through AddPlayResult. Then the Bock counter
  // and the risk of seats 1 and 2 are updated, both of which need the booked result. The argument
  // flag also serves as keepFlags.
  if (claimActive) {
    work->espPlace.gameByte = static_cast<uint8_t>(claimGameByte);
    work->espPlace.nullVariant = static_cast<uint8_t>(claimNullVariant);
  }
  std::memset(lastTrick, 0, sizeof lastTrick);
  int16_t d = work->espSeat;
  uint8_t cls = work->gameClass;
  settleAugen_ = work->augen[0];
  settleWon_ = 0;
  if (giveUp) {
    if (flag || gameRunning) {
      if (cls == kClassNull) {
        AddPlayResult(d, static_cast<int16_t>(-2 * (bidValue > NullValue() ? bidValue : NullValue())), false);
      } else if (cls == kClassRamsch) {
        AddPlayResult(d, static_cast<int16_t>(-2 * (120 - work->augen[1] - work->augen[2])), false);
      } else {
        CalcGrandFarbPt(true, flag);
        CalcGrandFarbWinPt();
      }
    } else {
      // Given up before play there is no announced game, so the dealt cards are loaded and the
      // cheapest game covering the bid is assumed. spielart must carry the Hand flag before
      // booking, since AddPlayResult looks at it.
      LoadDealtHandIntoEsp(d);
      spielart = work->skatState == 1 ? kSpHand : 0;
      AddPlayResult(d, AutoSetGameForGiveUp(bidValue), false);
    }
  } else if (cls == kClassSuit || cls == kClassGrand) {
    CalcGrandFarbPt(false, flag);
    CalcGrandFarbWinPt();
  } else if (cls == kClassNull) {
    int16_t v = NullValue();
    int16_t result;
    // Overbidding is checked before the tricks, so a Null without a trick is lost too when the bid
    // was higher: a bid of 24 on a Null of 23 costs 48.
    if (bidValue > v) result = static_cast<int16_t>(-2 * bidValue);
    else if (work->tookTrick[0] || declarerForfeit_) result = static_cast<int16_t>(-2 * v);
    else result = v;
    settleWon_ = result > 0;
    AddPlayResult(d, result, false);
  } else if (cls == kClassRamsch) {
    int A[3] = {work->augen[0], work->augen[1], work->augen[2]};
    // In a Ramsch augen is indexed by seat. R is whatever the three seats have not collected of
    // the 120 and is added to the loser's Augen below; n counts the seats with tricks, or with
    // Augen when jungfrauWith0 is on.
    int R = 120 - A[0] - A[1] - A[2];
    int n = 0;
    bool jw0 = pref_ && pref_->jungfrauWith0;
    for (int s = 0; s < 3; ++s) n += jw0 ? (A[s] > 0) : (work->tookTrick[s] != 0);
    int16_t last = lastTrickWinner;
    int16_t L;
    // Finds the seat with the most Augen. When it ties with seat 2, the last trick decides which
    // of the two is named.
    if (A[0] > A[1]) L = (A[0] > A[2] || (A[0] == A[2] && last == 0)) ? 0 : 2;
    else L = (A[1] > A[2] || (A[1] == A[2] && last == 1)) ? 1 : 2;
    if (pref_ && pref_->augenAsLoss && n != 1) {
      for (int k = 0; k < 3; ++k) {
        // Starts with L as the primary booking, which creates the sheet row, and enters the other
        // two seats into that row as secondary ones. The Augen count double when one seat stayed
        // without a trick (n is 2).
        int16_t s = static_cast<int16_t>((L + k) % 3);
        int16_t val = static_cast<int16_t>(n == 2 ? -2 * A[s] : -A[s]);
        work->espSeat = static_cast<uint8_t>(L);
        AddPlayResult(s, val, k != 0);
      }
      work->espSeat = 255;
    } else {
      int w = A[L] + R;
      // One seat with all tricks wins 120. With one seat left without a trick the loss doubles, so
      // 70 Augen cost 140; otherwise they cost 70.
      int16_t val = static_cast<int16_t>(n == 1 ? 120 : n == 2 ? -2 * w : -w);
      work->espSeat = static_cast<uint8_t>(L);
      AddPlayResult(L, val, false);
      // Seats with as many Augen as L lose the same amount, in the same row.
      if (n != 1)
        for (int s = 0; s < 3; ++s)
          if (s != L && A[s] == A[L]) AddPlayResult(static_cast<int16_t>(s), val, true);
    }
  }

  // Counted down after the booking, so the game just finished was still doubled as a Bock game. A
  // trigger below resets the counter to the full number instead of adding to it.
  if (bockGamesLeft > 0) --bockGamesLeft;
  if (pref_ && pref_->bockRules >= 1 && cls != kClassRamsch && !(spielart & kSpAllePassen)) {
    int32_t b = pref_->bockRules;
    // lastResultValue already includes Kontra, Re and Bock, so the limit of 120 for a Grand
    // applies to the doubled value.
    bool won = lastResultValue > 0;
    bool trigger = false;
    if (cls == kClassSuit || cls == kClassGrand) {
      int a = settleAugen_;
      if ((b & kBockGrand120) && (spielart & kSpGrand) && won && lastResultValue >= 120) trigger = true;
      if ((b & kBock60Augen) && a == 60) trigger = true;
      if ((b & kBockGrandHand) && won && (spielart & kSpGrand) && (spielart & kSpHand)) trigger = true;
      if ((b & kBockDeclarerSchneider) && a <= 30) trigger = true;
      if ((b & kBockDefendersSchneider) && a >= 90) trigger = true;
      if ((b & kBockKontraLostByDeclarer) && !won && kontra) trigger = true;
    }
    if ((b & kBockKontraWonByDeclarer) && won && kontra) trigger = true;
    if ((b & kBockAfterKontraRe) && kontra && re) trigger = true;
    if (trigger) bockGamesLeft = pref_->bockGames;
  }

  // Adaptive risk of the computer seats with the styles "Optim." and "Jack".
  const SpielerResult* sh = Sheet();
  for (int s = 1; s <= 2 && sh; ++s) {
    if (seatStyle[s] == 6 || seatStyle[s] == 7) {
      int32_t o1 = sh->points[(s + 1) % 3], o2 = sh->points[(s + 2) % 3];
      // The lead over the mean of the other two seats. With 300 against 100 and 100 it is 200,
      // giving risk 1; near zero it is 2, between -120 and -250 it is 3, and beyond either 250
      // mark it drops back to 2 or 1.
      int32_t dd = sh->points[s] - (o1 + o2) / 2;
      int16_t r;
      if (dd > 250) r = 2;
      else if (dd > 70) r = 1;
      else if (dd > -120) r = 2;
      else if (dd > -250) r = 3;
      else r = 1;
      seatRisk[s] = r;
    } else if (seatStyle[s] == 1) {
      seatRisk[s] = bockGamesLeft > 0 ? 2 : 1;
    }
  }
}

void PlayModul::GameEndAllPassen() {
  // Must be set before booking: it makes AddResultToList leave the won and lost counts and the
  // rating bonus alone for this row of zeros.
  spielart = kSpAllePassen;
  AddPlayResult(0, 0, false);
}

// Picks the cheapest game that covers the bid for a hand given up before play, stores it in
// espPlace and spielart, and returns the doubled loss. If no game covers the bid, spielart stays
// as the caller set it and twice the bid is returned.
int16_t PlayModul::AutoSetGameForGiveUp(int16_t bid) {
  PlayerPlace& e = work->espPlace;
  HandBits h = ReadHand(&e);
  // The longest suit becomes trump; equal lengths go to the higher suit because of the >=.
  int ts = 3;
  for (int s = 0; s < 4; ++s)
    if (h.suitCount[s] >= h.suitCount[ts]) ts = s;
  uint8_t g = kGbSuit | (work->skatState == 1 ? kGbHand : 0);
  int16_t c = 0;
  ValueOfPlace(&e, g, static_cast<uint8_t>(ts), 0, false, 0, &c, nullptr);
  const int grandBase = (pref_ && !pref_->grandValue24) ? 20 : 24;
  const int bases[5] = {9, 10, 11, 12, grandBase};
  int found = 400, which = -1;
  for (int k = 0; k < 5; ++k) {
    // The factor of the longest suit is applied to all five base values. With factor 2 and a bid
    // of 20, 18 is too low, and 20 is taken over 22, 24 and the Grand.
    int val = c * bases[k];
    if (val >= bid && val < found) {
      found = val;
      which = k;
    }
  }
  if (which >= 0) {
    e.gameByte = which == 4 ? kGbGrand : kGbSuit;
    e.trumpSuit = static_cast<uint8_t>(which == 4 ? 5 : which);
    if (work->skatState == 1) e.gameByte |= kGbHand;
  }
  int nullVal = 0;
  uint8_t nullVar = 0;
  // A Null replaces the game found when it covers the bid and is cheaper. As found starts at 400,
  // this also helps when no suit or Grand game was enough.
  if (work->skatState == 1) {
    if (bid < 35 && found > 35) { nullVal = 35; nullVar = 1; }
    else if (bid < 59 && found >= 60) { nullVal = 59; nullVar = 3; }
  } else {
    if (bid < 23 && found > 23) { nullVal = 23; nullVar = 0; }
    else if (bid < 46 && found > 46) { nullVal = 46; nullVar = 2; }
  }
  if (nullVal) {
    e.gameByte = kGbNullGame;
    e.nullVariant = nullVar;
    found = nullVal;
    which = 5;
  }
  if (which >= 0)
    spielart = FromToolkitSpielArt(e.gameByte, e.nullVariant, e.trumpSuit, work->skatState == 1);
  return static_cast<int16_t>(which >= 0 ? -2 * found : -2 * bid);
}

// Prepares tricks and Augen for a game given up by one seat, and returns true only when that seat
// is the declarer. The points are booked later by GameEnd.
bool PlayModul::SpielAufgabe(int16_t seat, bool flag) {
  if (seat < 0 || seat > 2) return false;
  if (work->gameClass == kClassRamsch) {
    int others = 0;
    for (int s = 0; s < 3; ++s)
      if (s != seat) others += work->augen[s];
    // Whoever gives up a Ramsch takes all Augen the others do not have. Marking every seat as
    // having a trick rules out both the Durchmarsch and the doubling.
    work->augen[seat] = static_cast<uint8_t>(120 - others);
    work->tookTrick[0] = work->tookTrick[1] = work->tookTrick[2] = 1;
    return false;
  }
  if (seat == work->espSeat) {
    if (flag) work->augen[0] = 0;
    work->tookTrick[1] = 1;
    // CalcGrandFarbPt and the Null branch of GameEnd read this and count the game as lost,
    // whatever was collected.
    declarerForfeit_ = 1;
    return true;
  }
  if (work->gameClass != kClassNull) {
    // A defender giving up leaves the declarer everything the defenders have not yet won, or all
    // 120 with flag. A Null needs no change, since its outcome rests on the declarer's tricks.
    work->augen[0] = static_cast<uint8_t>(flag ? 120 : 120 - work->augen[1]);
    work->tookTrick[0] = 1;
  }
  return false;
}

bool PlayModul::LoseByPlayedWrongCard(int16_t seat) {
  work->trickNo = 10;
  wrongCardPlayed = 1;
  if (seat == work->espSeat) return SpielAufgabe(seat, false);
  // Remembered first, because SpielAufgabe hands the remaining Augen to the declarer and the level
  // below must follow from what was really won.
  int a = work->augen[0];
  bool result = SpielAufgabe(seat, false);
  if (work->gameClass == kClassNull || work->gameClass == kClassRamsch) return result;
  uint8_t g, v;
  int16_t s;
  ToToolkitSpielArt(spielart, g, v, s);
  if (a > 119 || (g & kGbSchwarz)) {
    work->schneiderReached = 1;
    work->schwarzReached = work->tookTrick[1] == 0;
  } else if (a <= 89 && !(g & kGbSchneider)) {
    // The declarer gets at least the 61 needed to win, but no Schneider that was not announced.
    if (a <= 60) a = 61;
    work->schneiderReached = work->schwarzReached = 0;
    work->tookTrick[1] = 1;
  } else {
    work->schneiderReached = 1;
    work->schwarzReached = 0;
    work->tookTrick[1] = 1;
  }
  work->augen[0] = static_cast<uint8_t>(a);
  work->augen[1] = static_cast<uint8_t>(120 - a);
  PlayerPlace keep = work->espPlace;
  // A trial settlement with the flags just set. If it does not reach the bid, the result is raised
  // to Schneider and then to Schwarz. Example: 36 at 3 levels with a bid of 48 fails, while 91
  // Augen add a level and give exactly 48. 91 satisfies both Schneider limits.
  CalcGrandFarbPt(false, true);
  if (settleValue_ < bidValue || !settleWon_) {
    work->augen[0] = 91;
    work->augen[1] = 29;
    work->schneiderReached = 1;
    work->schwarzReached = 0;
    work->espPlace = keep;
    CalcGrandFarbPt(false, true);
    if (settleValue_ < bidValue || !settleWon_) {
      work->augen[0] = 120;
      work->augen[1] = 0;
      work->schneiderReached = work->schwarzReached = 1;
      work->tookTrick[1] = 0;
    }
  }
  work->espPlace = keep;
  return result;
}

void PlayModul::ServerSendGameEnd(int16_t seat, int16_t value) {
  gameEndSent = 1;
  // The value is booked as received, past AddPlayResult, so no halving for Hand and no doubling
  // for Kontra, Re or Bock is applied here.
  AddEndToStati(seat, value);
  AddResultToList(seat, value, false);
  if (value < 0 && work->gameClass == kClassNone) {
    LoadDealtHandIntoEsp(work->espSeat);
    spielart = work->skatState == 1 ? kSpHand : 0;
    SpielArtAll keep = spielart;
    // Called for the game it stores in espPlace; its return value is ignored and the spielart it
    // may set is put back.
    AutoSetGameForGiveUp(bidValue);
    spielart = keep;
  }
}

void PlayModul::TakeServerSettlement(int16_t mit, int16_t schneider, int16_t schwarz, int16_t matadors,
                                     int16_t grand24) {
  if (work == nullptr) return;
  work->hasKreuzBube = mit != 0 ? 1 : 0;
  work->schneiderReached = schneider != 0 ? 1 : 0;
  work->schwarzReached = schwarz != 0 ? 1 : 0;
  // Eleven is the highest possible number of Spitzen; anything outside 0 to 11 is stored as 0.
  work->spitzen = static_cast<uint8_t>(matadors >= 0 && matadors <= 11 ? matadors : 0);
  work->grand24 = grand24 != 0 ? 1 : 0;
  settledMatadors_ = work->spitzen;
  settledMit_ = work->hasKreuzBube;
}

void PlayModul::TakeServerGameEnd(SkatKarten skat1, SkatKarten skat2, int16_t declarerAugen) {
  // Everything is checked before the first write, so a message with one bad value changes nothing.
  if (work == nullptr || skat1 < 1 || skat1 > 32 || skat2 < 1 || skat2 > 32 || skat1 == skat2 || declarerAugen < 0 ||
      declarerAugen > 120)
    return;
  deck[30] = skat1;
  deck[31] = skat2;
  if (pushedCards[0] || pushedCards[1]) {
    pushedCards[0] = skat1;
    pushedCards[1] = skat2;
  }
  // In a Ramsch augen belongs to the three seats, so a split between declarer and defenders would
  // overwrite their counts.
  if (work->gameClass == kClassRamsch) return;
  work->augen[0] = static_cast<uint8_t>(declarerAugen);
  work->augen[1] = static_cast<uint8_t>(120 - declarerAugen);
}

// --- score sheet ------------------------------------------------------------------

void PlayModul::ClearPlayResult() {
  // An empty sheet keeps room for one row. DelLastPlayResult holds to the same minimum, so
  // clearing this many bytes fits even if resizing fails and the old block stays in use.
  const int32_t size = kSheetHeader + kRowSize;
  if (scoreSheet == nullptr) {
    scoreSheet = NewHandle(size);
  } else {
    char* h = SetHandleSize(scoreSheet, size);
    if (h != nullptr) scoreSheet = h;
  }
  if (scoreSheet == nullptr) {
    ExitToShell();
    return;
  }
  std::memset(scoreSheet, 0, size);
  gameCounter = 0;
  bockGamesLeft = 0;
}

// Empties the sheet like ClearPlayResult but leaves the game counter and the remaining Bock games
// as they are.
void PlayModul::ResetSheetRows() {
  if (scoreSheet == nullptr) return;
  const int32_t size = kSheetHeader + kRowSize;
  char* h = SetHandleSize(scoreSheet, size);
  if (h != nullptr) scoreSheet = h;
  std::memset(scoreSheet, 0, size);
}

// Applies just the rating bonus and the won or lost count; the points themselves are added by the
// caller. A loss costs the declarer 50 and gives each opponent 40.
void PlayModul::CalcLeistungswert(int16_t seat, SpielerResult* sheet, bool won) {
  if (seat < 0 || seat > 2 || sheet == nullptr) return;
  if (won) {
    ++sheet->won[seat];
    sheet->leistung[seat] += 50;
  } else {
    ++sheet->lost[seat];
    sheet->leistung[seat] -= 50;
    for (int s = 0; s < 3; ++s)
      if (s != seat) sheet->leistung[s] += 40;
  }
}

void PlayModul::AddResultToList(int16_t seat, int16_t value, bool secondary) {
  if (scoreSheet == nullptr || seat < 0 || seat > 2) return;
  SpielerResult* sh = reinterpret_cast<SpielerResult*>(scoreSheet);
  bool bierlachs = pref_ && pref_->seriesEndRule == 2;
  if (secondary && recordResults) {
    if (sh->count > 0) {
      // Goes into the latest row, so the primary booking of the same game has to come first.
      OneResult* row = reinterpret_cast<OneResult*>(scoreSheet + kSheetHeader) + (sh->count - 1);
      row->points[seat] = value;
    }
    // A secondary booking adds its points only; the rating bonus belongs to
    // the row's primary booking.
    sh->points[seat] += value;
    sh->leistung[seat] += value;
    return;
  }
  OneResult row;
  std::memset(&row, 0, sizeof row);
  row.spielart = static_cast<int16_t>(spielart);
  for (int s = 0; s < 3; ++s) {
    row.style[s] = seatStyle[s];
    row.risk[s] = static_cast<uint8_t>(seatRisk[s]);
  }
  row.won = value > 0 ? 1 : 0;
  row.points[seat] = value;
  int16_t flags = 0;
  // Bits 0 to 2 name the seat that said Kontra.
  if (kontra && kontraSeat >= 0 && kontraSeat <= 2) flags |= static_cast<int16_t>(1 << kontraSeat);
  if (re) flags |= kRowRe;
  if (bockGamesLeft > 0) flags |= kRowBock;
  row.flags = flags;
  row.declarer = seat;
  row.dealer = dealer;
  bool allPassed = (spielart & kSpAllePassen) != 0;
  if (recordResults) {
    // Room for the row first: when memory fails the sheet stays as it was.
    int32_t newSize = kSheetHeader + (sh->count + 1) * kRowSize;
    if (newSize > GetHandleSize(scoreSheet)) {
      char* h = SetHandleSize(scoreSheet, newSize);
      if (h == nullptr) return;
      scoreSheet = h;
      // The block may have moved, so the old header pointer must not be used after this.
      sh = reinterpret_cast<SpielerResult*>(scoreSheet);
    }
  }
  if (bierlachs && !allPassed) {
    if (row.won) {
      ++sh->won[seat];
      for (int s = 0; s < 3; ++s) {
        if (s == seat) continue;
        // In Bierlachs a won game is charged to the opponents instead of credited to the winner. A
        // win of 48 costs each of them 48 points and 98 in the rating, and the row shows 0 for the
        // declarer and -48 for the others.
        sh->points[s] -= value;
        sh->leistung[s] -= value + 50;
        row.points[s] = static_cast<int16_t>(-value);
      }
      row.points[seat] = 0;
    } else {
      ++sh->lost[seat];
      sh->points[seat] += value;
      sh->leistung[seat] += value - 40;
    }
  } else {
    sh->points[seat] += value;
    sh->leistung[seat] += value;
    if (!allPassed) CalcLeistungswert(seat, sh, row.won != 0);
  }
  if (recordResults) {
    std::memcpy(scoreSheet + kSheetHeader + sh->count * kRowSize, &row, sizeof row);
    ++sh->count;
  }
}

// Takes the last row back by reversing AddResultToList branch by branch, so a change to the
// booking there has to be mirrored here. seriesEndRule must be the same as when the row was
// written, since it selects the branch.
void PlayModul::DelLastPlayResult() {
  if (scoreSheet == nullptr) return;
  SpielerResult* sh = reinterpret_cast<SpielerResult*>(scoreSheet);
  if (sh->count <= 0) return;
  OneResult row;
  std::memcpy(&row, scoreSheet + kSheetHeader + (sh->count - 1) * kRowSize, sizeof row);
  int16_t d = row.declarer;
  bool allPassed = (row.spielart & kSpAllePassen) != 0;
  bool bierlachs = pref_ && pref_->seriesEndRule == 2;
  if (d >= 0 && d <= 2) {
    if (bierlachs && !allPassed) {
      if (row.won) {
        --sh->won[d];
        for (int s = 0; s < 3; ++s) {
          if (s == d) continue;
          sh->points[s] -= row.points[s];
          // The row holds -value, so this gives back value + 50, exactly what the win had taken.
          sh->leistung[s] -= row.points[s] - 50;
        }
      } else {
        --sh->lost[d];
        for (int s = 0; s < 3; ++s) {
          sh->points[s] -= row.points[s];
          sh->leistung[s] -= row.points[s];
        }
        sh->leistung[d] += 40;
      }
    } else {
      // All three seats are reversed because secondary bookings may have filled more than one of
      // them.
      for (int s = 0; s < 3; ++s) {
        sh->points[s] -= row.points[s];
        sh->leistung[s] -= row.points[s];
      }
      if (!allPassed) {
        if (row.won) {
          --sh->won[d];
          sh->leistung[d] -= 50;
        } else {
          --sh->lost[d];
          sh->leistung[d] += 50;
          for (int s = 0; s < 3; ++s)
            if (s != d) sh->leistung[s] -= 40;
        }
      }
    }
  }
  --sh->count;
  char* h = SetHandleSize(scoreSheet, kSheetHeader + (sh->count > 0 ? sh->count : 1) * kRowSize);
  if (h != nullptr) scoreSheet = h;
}

int16_t PlayModul::GetLastPlayPoints() {
  const SpielerResult* sh = Sheet();
  if (sh == nullptr || sh->count <= 0) return 0;
  const OneResult* row = SheetRow(sh->count - 1);
  for (int s = 0; s < 3; ++s) {
    int16_t p = row->points[s];
    if (p != 0) {
      // A Bierlachs win stands in the row as a negative entry of the opponents, so -48 is returned
      // as 48.
      if (pref_ && pref_->seriesEndRule == 2 && p < 0) return static_cast<int16_t>(-p);
      return p;
    }
  }
  return 0;
}

bool PlayModul::IsHumanWinner() {
  const SpielerResult* sh = Sheet();
  if (sh == nullptr || sh->count <= 0) return false;
  // Tells whether the value booked for the last row's declarer was above 0, whichever seat that
  // was.
  return SheetRow(sh->count - 1)->won != 0;
}

// Final step for locally settled games. A lost Hand game arrives doubled and is halved to its
// single value unless lostHandDouble is set; Kontra, Re and Bock then double in turn. A Hand loss
// of 72 becomes 36, and with Kontra 72 again.
void PlayModul::AddPlayResult(int16_t seat, int16_t value, bool secondary) {
  if (value < 0 && (spielart & (kSpHand | kSpNullHand | kSpNullOuvertHand)) && !(pref_ && pref_->lostHandDouble))
    value = static_cast<int16_t>(value / 2);
  if (kontra) value = static_cast<int16_t>(value * 2);
  if (re) value = static_cast<int16_t>(value * 2);
  if (bockGamesLeft > 0) value = static_cast<int16_t>(value * 2);
  // Secondary bookings belong to the same game, so they must not count as another one.
  if (!secondary) AddEndToStati(seat, value);
  lastResultValue = value;
  AddResultToList(seat, value, secondary);
}

// --- statistics -----------------------------------------------------------------

void PlayModul::AddEndToStati(int16_t seat, int16_t value) {
  if (!StatsOn()) return;
  SkatDisplayPref* p = pref_;
  ++p->statGames;
  if (seat == 0) p->statPointSum += value;
  else p->statPointSum -= value / 2;
  if (work->espSeat == 0) {
    ++p->statDeclarerGames;
    if (value >= 0) {
      ++p->statDeclarerWon;
      ++p->statGamesWon;
    }
  } else if (value < 0) {
    ++p->statGamesWon;
  }
  if (gSkatModulHooks) gSkatModulHooks->NotifyInfoUpdate(1, 0);
}

void PlayModul::DoSiegerStati(int16_t place, SpielModus mode) {
  if (!pref_ || !pref_->keepStatistics) return;
  SkatDisplayPref* p = pref_;
  if (mode == 8) {
    ++p->statSeriesCup;
    // A place outside the table still counts the series but enters no placing; DoSiegerMap passes
    // -1 for that.
    if (place >= 0 && place < 3) ++p->statPlacesCup[place];
  } else if (mode == 1) {
    ++p->statSeries3;
    if (place >= 0 && place < 3) ++p->statPlaces3[place];
  } else {
    ++p->statSeriesLeague;
    if (place >= 0 && place < 50) ++p->statPlacesLeague[place];
  }
}

void PlayModul::DoSiegerMap(int16_t first, int16_t second, int16_t seat, SpielModus mode) {
  int16_t place = seat == -1 ? -1 : seat == first ? 0 : seat == second ? 1 : 2;
  DoSiegerStati(place, mode);
}

void PlayModul::DoSiegerStatiMitSeek(const int16_t* rank, int16_t seat, SpielModus mode) {
  if (!pref_ || !pref_->keepStatistics || rank == nullptr) return;
  int16_t first, second;
  // rank holds a score per seat, 2 for the first and 1 for the second. {1, 0, 2} makes seat 2
  // first and seat 0 second, which leaves seat 1 in third place.
  if (rank[0] == 2) {
    first = 0;
    second = rank[1] == 1 ? 1 : 2;
  } else if (rank[1] == 2) {
    first = 1;
    second = rank[0] == 1 ? 0 : 2;
  } else {
    first = 2;
    second = rank[0] == 1 ? 0 : 1;
  }
  DoSiegerMap(first, second, seat, mode);
}
