// Ramsch play of the object player: every seat for itself, the Buben the
// only trumps, as few Augen as possible.
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

// Picks a seat's card in Ramsch from lists of rules tried from top to bottom. The three game
// phases all go through RamschBeginGame, which splits into leading, following suit and discarding;
// a led Bube passes from following to RamTrumpfBedienen. Leading and discarding both have
// RamBewertFarbForAbwurf score the side suits and then read its W, S and B arrays. KARTOLAN_TRY
// leaves the calling function as soon as a play reports success, so a later rule runs only if the
// earlier ones did not apply or played nothing, and reordering them changes the choice.
#define KARTOLAN_TRY(x) \
  do {                  \
    if (x) return;      \
  } while (0)

void SkatOOPRamsch::RamschBeginGame(int16_t s) {
  if (s < 0 || s > 2) return;
  if (s == ausspieler) RamFirstCard(s);
  else if (CanIBedienen(s)) RamBedienenGame(s, aktStich[ausspieler], GetHighCardInTrick());
  else RamAbwerfen(s, GetHighCardInTrick());
}
void SkatOOPRamsch::RamschMiddleGame(int16_t s) { RamschBeginGame(s); }
void SkatOOPRamsch::RamschEndGame(int16_t s) { RamschBeginGame(s); }

// Entries 0..3 are the side suits, entry 4 their sum. W 0 marks a suit in which others still hold
// cards and the seat's lowest card can still be beaten. With n 3, r 4 and higher counts of 3 for
// both lowest cards, W is 0, S is 2 and B is 1.
void SkatOOPRamsch::RamBewertFarbForAbwurf(int16_t s, int16_t* W, int16_t* S, int16_t* B) {
  W[4] = S[4] = B[4] = 0;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t n = N(*this, s, g);
    W[g] = S[g] = B[g] = 0;
    if (n == 0) {
      // The 9 keeps an empty suit out of the tests for W 0, and the continue keeps it out of the
      // sums.
      W[g] = 9;
      continue;
    }
    int16_t r = GetRestCardsByOther(g);
    int16_t h0 = GetNotPlayedHigherCount(s, GroupCard(s, g, 0));
    if (r == 0 || h0 == 0) W[g] = n;
    if (h0 > 1) ++S[g];
    if (n > 1 && r > 2 && GetNotPlayedHigherCount(s, GroupCard(s, g, 1)) > 2) ++S[g];
    B[g] = h0 > 0 ? 1 : 0;
    W[4] = static_cast<int16_t>(W[4] + W[g]);
    S[4] = static_cast<int16_t>(S[4] + S[g]);
    B[4] = static_cast<int16_t>(B[4] + B[g]);
  }
}

void SkatOOPRamsch::RamFirstCard(int16_t s) {
  int16_t buben = N(*this, s, 4);
  if (buben > 0 && DidMyGegnerThisFarbeAfterMe(4) && GetRestCardsByOther(4) >= 2) KARTOLAN_TRY(PlayLittlestCard(s, 4));
  int16_t W[5], S[5], B[5];
  RamBewertFarbForAbwurf(s, W, S, B);
  // A lone card that can still be beaten is led to empty the suit, but not a 10 or an Ass, which
  // would put 10 or 11 Augen into the trick.
  for (int16_t g = 0; g < 4; ++g) {
    if (W[g] != 0 || N(*this, s, g) != 1) continue;
    int16_t r = Rank(GroupCard(s, g, 0));
    if (r != kRang10 && r != kRangAss) KARTOLAN_TRY(PlayGroupCard(s, g, 0, kReasonThisCard));
  }
  if (buben > 0 && GetRestCardsByOther(4) == 1 && GetNotPlayedHigherCount(s, GroupCard(s, 4, 0)) >= 1)
    KARTOLAN_TRY(PlayLittlestCard(s, 4));
  for (int16_t g = 0; g < 4; ++g)
    if (W[g] == 0 && S[g] > 0 && GetRestCardsByOther(g) > 2) KARTOLAN_TRY(PlayGroupCard(s, g, 0, kReasonThisCard));
  // If equally many higher cards stand against the two lowest cards, the second is led and the
  // lowest kept; with counts 3 and 2 the lowest goes.
  auto lowOrSecond = [&](int16_t g) {
    int16_t n = N(*this, s, g);
    if (n >= 2 && GetNotPlayedHigherCount(s, GroupCard(s, g, 0)) == GetNotPlayedHigherCount(s, GroupCard(s, g, 1)))
      return PlayGroupCard(s, g, 1, kReasonThisCard);
    return PlayGroupCard(s, g, 0, kReasonThisCard);
  };
  for (int16_t g = 0; g < 4; ++g)
    if (W[g] == 0 && S[g] > 0) KARTOLAN_TRY(lowOrSecond(g));
  for (int16_t g = 0; g < 4; ++g)
    if (W[g] == 0 && B[g] > 0) KARTOLAN_TRY(lowOrSecond(g));
  for (int16_t g = 0; g < 4; ++g)
    if (W[g] == 0) KARTOLAN_TRY(PlayGroupCard(s, g, 0, kReasonThisCard));
  // The || calls PlayLittleCard only when GiveUpFirstPlay has returned false.
  KARTOLAN_TRY(GiveUpFirstPlay() || PlayLittleCard(s));
  PlayLittlestCard(s, 4);
}

void SkatOOPRamsch::RamBedienenGame(int16_t s, int16_t led, int16_t high) {
  if (led <= 0 || high <= 0) return;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  if (f == 4) {
    RamTrumpfBedienen(s, high);
    return;
  }
  int16_t n = N(*this, s, f);
  if (n == 1) KARTOLAN_TRY(PlayLittlestCard(s, f));
  int16_t stich = GetAugenImStich(0);
  int16_t rest = GetRestCardsByOther(f);
  auto beats = [&](int16_t a, int16_t b) { return a != b && IsFirstCardHigher(a, b); };
  auto h = [&](int16_t c) { return GetNotPlayedHigherCount(s, c); };
  int16_t top = HighestOf(s, f), low = GroupCard(s, f, 0), second = GroupCard(s, f, 1);
  if (GetSucc4Player(s) == ausspieler) {  // s plays last
    // A trump already holds the trick, so the highest card of the suit can go without winning it.
    if (IsTrumpCard(high)) KARTOLAN_TRY(PlayHighestCard(s, f));
    if (stich >= 7 || rest == 0 || !DidHeHasThisFarbe(GetSucc4Player(ausspieler), f)) {
      KARTOLAN_TRY(PlayNextShorterCard(s, high));
    } else {
      KARTOLAN_TRY(PlayLittlestCard(s, f));
    }
    if (beats(high, top)) KARTOLAN_TRY(AusspielenCard(s, top, kReasonNextShorter));
    // If the lowest card wins, so does each other card of the suit. From 8 and Ass over a 7, with
    // higher counts 3 and 0, rest 3 and no Augen in the trick, the Ass goes and the 8 stays for
    // ducking later.
    if (beats(low, high)) {
      if (n == 2 && rest >= 3 && stich <= 4 && h(low) > 0 && h(second) == 0)
        KARTOLAN_TRY(AusspielenCard(s, second, kReasonThisCard));
      // From the König (4 Augen) upwards the low card itself goes, since the next one up would add
      // 10 or 11.
      KARTOLAN_TRY(AusspielenCard(s, GetAugen(low) < 4 && h(low) != h(second) ? second : low, kReasonThisCard));
    }
    KARTOLAN_TRY(AusspielenCard(s, h(low) != h(second) ? second : low, kReasonThisCard));
    return;
  }
  // s plays second
  if (stich >= 10 || rest <= 1 || !DidMyGegnerThisFarbeAfterMe(f)) {
    KARTOLAN_TRY(PlayNextShorterCard(s, high));
  } else {
    KARTOLAN_TRY(PlayLittlestCard(s, f));
  }
  if (beats(high, top)) KARTOLAN_TRY(AusspielenCard(s, top, kReasonThisCard));
  // An Ass on top is set aside, and if three or more cards remain, the highest of them is passed
  // over too. With Ass, König, 9 and 7, k runs 3, 2, 1, so c is the 9 and below the 7; with Ass
  // and 8, k is 0 and below stays 0.
  int16_t k = static_cast<int16_t>(n - 1);
  bool counted = false;
  int16_t remaining = n;
  if (Rank(GroupCard(s, f, k)) == kRangAss && k > 0) {
    counted = true;
    --remaining;
    --k;
  }
  if (remaining >= 3 && k > 0) --k;
  if (remaining == 1 || n >= 4) {
    KARTOLAN_TRY(PlayNextShorterCard(s, high));
  } else {
    KARTOLAN_TRY(PlayLittlestCard(s, f));
  }
  int16_t c = GroupCard(s, f, k);
  int16_t below = k > 0 ? GroupCard(s, f, static_cast<int16_t>(k - 1)) : 0;
  if (below == 0) KARTOLAN_TRY(AusspielenCard(s, c, kReasonThisCard));
  // Higher counts of 5 for below and 2 for c make a wide gap, 4 and 2 do not.
  if (h(below) > h(c) + 2) {
    if (counted && remaining == 2 && GetPlayedFarbe(f) <= 1) KARTOLAN_TRY(AusspielenCard(s, c, kReasonThisCard));
    KARTOLAN_TRY(AusspielenCard(s, (beats(high, below) || GetAugen(c) == 10) ? below : c, kReasonThisCard));
  }
  if (Rank(c) == kRangKoenig && stich < 3) KARTOLAN_TRY(AusspielenCard(s, c, kReasonThisCard));
  KARTOLAN_TRY(AusspielenCard(s, counted ? c : below, kReasonThisCard));
  PlayLittlestCard(s, f);
}

void SkatOOPRamsch::RamTrumpfBedienen(int16_t s, int16_t high) {
  int16_t n = N(*this, s, 4);
  // Only a pair of Buben leaves something to weigh; any other number goes straight to the
  // smallest.
  if (n != 2) KARTOLAN_TRY(PlayKleinstenBuben(s));
  if (BubenOut(*this) >= 2) KARTOLAN_TRY(PlayKleinstenBuben(s));
  if (!DidIHaveHigherCard(high)) KARTOLAN_TRY(PlayHighestCard(s, 4));
  // The Karo Bube is the lowest, so either Bube of the pair takes this trick; the higher one is
  // spent on it.
  if (GetSucc4Player(s) == ausspieler && high == kKaroB) KARTOLAN_TRY(PlayHighestCard(s, 4));
  if (!Holds(s, kKreuzB)) KARTOLAN_TRY(PlayKleinstenBuben(s));
  if (Holds(s, kKaroB)) KARTOLAN_TRY(PlayHighestCard(s, 4));
  // The pair is now Kreuz and Herz, and the Herz Bube stays under the Pik Bube.
  if (high == kPikB) KARTOLAN_TRY(PlayKleinstenBuben(s));
  KARTOLAN_TRY(PlayHighestCard(s, 4));
  PlayLittlestCard(s, 4);
}

void SkatOOPRamsch::RamAbwerfen(int16_t s, int16_t high) {
  int16_t W[5], S[5], B[5];
  RamBewertFarbForAbwurf(s, W, S, B);
  int16_t buben = N(*this, s, 4);
  int16_t stich = GetAugenImStich(0);
  if (buben > 0 && S[4] > 0) {
    bool allowed = false;
    int16_t out = GetPlayedTrumps();
    if (GetSucc4Player(s) == ausspieler) {
      allowed = buben >= 2 || out >= 2 || GetNotPlayedHigherCount(s, HighestOf(s, 4)) <= 1;
    } else {
      int16_t gh = GetCardFarbe(static_cast<DopKarten>(high));
      allowed = stich <= 4 && DidMyGegnerThisFarbeAfterMe(gh) && GetAugenNotPlayed(gh, s) < 10 && (buben >= 2 || out >= 2);
    }
    if (allowed && stich <= 7) KARTOLAN_TRY(PlayHighestCard(s, 4));
  }
  int16_t top[4];
  for (int16_t g = 0; g < 4; ++g) top[g] = N(*this, s, g) > 0 ? HighestOf(s, g) : 0;
  // Maps a code to 0..7 within its block of eight; a multiple of 8 becomes 7, where c & 7 would
  // give 0.
  auto rankOrder = [](int16_t c) { return static_cast<int16_t>((c - 1) & 7); };
  for (int16_t g = 0; g < 4; ++g)
    if (N(*this, s, g) == 1 && W[g] == 0 && S[g] == 0 && rankOrder(top[g]) >= rankOrder(Dame(g)))
      KARTOLAN_TRY(AusspielenCard(s, top[g], kReasonThisCard));
  // Rank is the outer loop, so an Ass in the last suit goes before a 10 in the first. S equal to
  // the card count means each card held can still duck, and such a suit is left alone.
  for (int16_t r : {kRangAss, kRang10, kRangKoenig})
    for (int16_t g = 0; g < 4; ++g)
      if (top[g] && Rank(top[g]) == r && W[g] == 0 && N(*this, s, g) <= 2 && S[g] != N(*this, s, g))
        KARTOLAN_TRY(AusspielenCard(s, top[g], kReasonThisCard));
  for (int16_t r : {kRangAss, kRang10})
    for (int16_t g = 0; g < 4; ++g)
      if (top[g] && Rank(top[g]) == r && W[g] == 0 && N(*this, s, g) == 3)
        KARTOLAN_TRY(AusspielenCard(s, top[g], kReasonThisCard));
  // W is no longer asked here, so a lone Ass that nothing can beat (W 1), which the loops above
  // pass over, is thrown now.
  for (int16_t r : {kRangAss, kRang10, kRangKoenig, kRangDame})
    for (int16_t g = 0; g < 4; ++g)
      if (top[g] && Rank(top[g]) == r) KARTOLAN_TRY(AusspielenCard(s, top[g], kReasonThisCard));
  for (int16_t g = 0; g < 4; ++g)
    if (top[g]) KARTOLAN_TRY(AusspielenCard(s, top[g], kReasonThisCard));
  PlayHighestCard(s, 4);
}
