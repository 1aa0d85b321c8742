// Trump poverty (card exchange) and throwing in.
#include "aicore/DopToolkitObj.h"

#include <cstring>

namespace {

// Decides whether a seat may hand over its trumps or throw in its cards, and carries out the
// exchange between the poor seat and the taker. The automatic path lists the poor seat's last
// trumps and passes them to the first DoManKartenTausch, which picks the return cards itself; the
// second overload is told which cards come back. Both swap cards directly in the hands, then
// recount the card kinds and sort again. Trumps are group 4 and are expected at the end of a
// sorted hand.
int16_t RankNumber(DopKarten c) { return static_cast<int16_t>(((c - 1) & 7) + 1); }

// Sorting with this makes group 4 count the trumps of the normal game, whatever solo the seat has
// chosen.
const DopTrumpfInfo kNormalGame = {kFarbeKaro, dopNormal};

}  // namespace

unsigned char DopToolkitObj::CanIKartentausch(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  if (!DopPrefWord(dop_pref::kKartentausch)) return 0;
  DoppelPlayerPlace& p = place[seat];
  int16_t t;
  if (IsSoloGame(p.spielwahl)) {
    // The sort is only needed for the count, so the whole place is restored afterwards and the
    // seat keeps its solo order.
    DoppelPlayerPlace copy = p;
    DoSortForUser(&p, GetMaxCardsPerPlayer(), kNormalGame);
    t = p.farbCount[4];
    p = copy;
  } else {
    t = p.farbCount[4];
  }
  return t <= GetTauschTrumpLimit();
}

// No judgement of the hand is added: a seat that may exchange also wants to.
unsigned char DopToolkitObj::ShouldIThrowCardsForChanging(int16_t seat) {
  return CanIKartentausch(seat);
}

unsigned char DopToolkitObj::ShouldIGetCardsFromChanging(int16_t seat, int16_t offered) {
  if (seat < 0 || seat > 3) return 0;
  DoppelPlayerPlace& p = place[seat];
  // CheckFarbSoli works on the place itself, so staerke is set to 1 for the trial and put back
  // before any return.
  int16_t code = p.staerke;
  p.staerke = 1;
  DopTrumpfInfo karoSolo = {kFarbeKaro, dopFarbsolo};
  DopBlattStaerke r = CheckFarbSoli(&p, &karoSolo, 1, seat);
  p.staerke = code;
  if (r != 0) return 1;
  int16_t t = p.farbCount[4];
  // Own and offered trumps together decide: 7 + 2 = 9 refuses, 8 + 3 = 11 accepts in the end, and
  // exactly 10 needs one of the two high-card tests below.
  if (t + offered < 10) return 0;
  int16_t h = CountInArtWMask(p.artMask[1], 0x0C);
  if (h + p.artCount[2] >= 7) return 1;
  if (CountInArtWMask(p.artMask[2], 0xFC) + h >= 5) return 1;
  return t + offered > 10;
}

int16_t DopToolkitObj::GetMax3TauschCards(int16_t seat, DopKarten* out) {
  if (seat < 0 || seat > 3) return 0;
  DoppelPlayerPlace& p = place[seat];
  int16_t limit = GetTauschTrumpLimit();
  int16_t last = static_cast<int16_t>(GetAnfCountCards() - 1);
  for (int16_t i = 0; i < limit; ++i) {
    // Reads backwards from the last card: with 12 cards the places are 11, 10, 9. Slots beyond the
    // trump count become 0, so out needs room for the whole limit.
    int16_t at = static_cast<int16_t>(last - i);
    out[i] = (i < p.farbCount[4] && at >= 0 && at < 12) ? p.hand[at] : 0;
  }
  // This is the full trump count, not the number of slots filled; the caller has to cap it.
  return p.farbCount[4];
}

void DopToolkitObj::DoAutoKartenTausch(int16_t poorSeat, int16_t taker, int16_t& trumpsBack) {
  trumpsBack = 0;
  if (poorSeat < 0 || poorSeat > 3 || taker < 0 || taker > 3) return;
  DoppelPlayerPlace& poor = place[poorSeat];
  // GetMax3TauschCards reads from the end of the hand, so a solo order or a missing game choice
  // must first give way to the normal order.
  if (IsSoloGame(poor.spielwahl) || (poor.spielwahl.spielart & kDopSpielartMask) == 0)
    DoSortForUser(&poor, GetMaxCardsPerPlayer(), kNormalGame);
  DopKarten list[3] = {0, 0, 0};
  int16_t n = GetMax3TauschCards(poorSeat, list);
  // The poor seat hands over at most the cards listed.
  int16_t limit = GetTauschTrumpLimit();
  if (n > limit) n = limit;
  DoManKartenTausch(poorSeat, list, n, taker, trumpsBack);
}

void DopToolkitObj::DoManKartenTausch(int16_t poorSeat, DopKarten* given, int16_t n,
                                      int16_t taker, int16_t& trumpsBack) {
  trumpsBack = 0;
  if (poorSeat < 0 || poorSeat > 3 || taker < 0 || taker > 3) return;
  if (n < 0) n = 0;
  if (n > 3) n = 3;
  DoppelPlayerPlace& t = place[taker];
  DopKarten returned[3] = {0, 0, 0};
  int16_t m = n;
  int16_t p = SeekFirstFarbPos(taker, 4);
  int16_t anf = GetAnfCountCards();
  if (p > 12) p = 12;
  if (anf > 12) anf = 12;
  int16_t low = GetLittlestFaCard();
  // Plain cards before the first trump go back first, from rank number 8 downwards.
  for (int16_t r = 8; r >= low && m > 0; --r) {
    for (int16_t i = 0; i < p && m > 0; ++i) {
      DopKarten c = t.hand[i];
      if (c == 0 || IsCardTrumpf(c) || RankNumber(c) != r) continue;
      // m counts down, so the pairs fill from the back: returned[2] leaves the place that given[2]
      // takes. Equal indexes stay partners for the poor seat's loop.
      --m;
      returned[m] = c;
      t.hand[i] = given[m];
    }
  }
  // Runs only if the plain cards did not suffice. With n = 3 and two plain cards, one trump of
  // rank number below 7 returns and trumpsBack is 1. Starting at p keeps the cards just received
  // out of reach.
  for (int16_t i = p; i < anf && m > 0; ++i) {
    DopKarten c = t.hand[i];
    if (c == 0 || RankNumber(c) >= 7) continue;
    --m;
    returned[m] = c;
    t.hand[i] = given[m];
    ++trumpsBack;
  }
  // The poor seat takes the returned cards in the places of the cards it
  // handed over (its first trump places when it cannot find one of them).
  DoppelPlayerPlace& poor = place[poorSeat];
  int16_t q = SeekFirstFarbPos(poorSeat, 4);
  // The deck holds each card twice; marking used places sends two equal given cards to two
  // different places.
  bool used[12] = {};
  for (int16_t i = 0; i < n; ++i) {
    int16_t at = -1;
    for (int16_t x = 0; x < 12; ++x) {
      if (!used[x] && poor.hand[x] != 0 && poor.hand[x] == given[i]) {
        at = x;
        break;
      }
    }
    if (at < 0) at = static_cast<int16_t>(q + i);
    if (at < 0 || at >= 12) continue;
    used[at] = true;
    poor.hand[at] = returned[i];
  }
  // The hands were written directly, so the kind counts are stale until this runs. The sort then
  // follows the running game, not the normal one.
  CalcAllCardArts(poor);
  CalcAllCardArts(t);
  DoSortForUser(&poor, GetMaxCardsPerPlayer(), trumpfInfo);
  DoSortForUser(&t, GetMaxCardsPerPlayer(), trumpfInfo);
}

void DopToolkitObj::DoManKartenTausch(int16_t poorSeat, DopKarten* given, int16_t n,
                                      int16_t taker, DopKarten* returned) {
  if (poorSeat < 0 || poorSeat > 3 || taker < 0 || taker > 3) return;
  if (n < 0) n = 0;
  if (n > 3) n = 3;
  DoppelPlayerPlace& poor = place[poorSeat];
  DoppelPlayerPlace& t = place[taker];
  int16_t anf = GetAnfCountCards();
  for (int16_t i = 0; i < n; ++i) {
    // The returned cards overwrite the last n places without looking for the given ones, so the
    // handed-over cards must lie at the end of the hand.
    int16_t at = static_cast<int16_t>(anf - 1 - i);
    if (at >= 0 && at < 12) poor.hand[at] = returned[i];
  }
  // Each returned card may cancel only one given card, which matters when both copies of a card
  // are involved.
  bool matched[3] = {false, false, false};
  int16_t k = 0;
  for (int16_t i = 0; i < n; ++i) {
    int16_t j = -1;
    for (int16_t x = 0; x < 12; ++x) {
      if (t.hand[x] != 0 && t.hand[x] == returned[i]) {
        j = x;
        break;
      }
    }
    // A returned card not in the taker's hand opens no place. With given A, B and returned A, C, A
    // is skipped; at C the given A is matched and passed over, and B takes C's place.
    if (j < 0) continue;
    // Given cards the taker sends straight back never enter its hand.
    while (k < n) {
      int16_t hit = -1;
      for (int16_t y = 0; y < n; ++y) {
        if (!matched[y] && returned[y] == given[k]) {
          hit = y;
          break;
        }
      }
      if (hit < 0) break;
      matched[hit] = true;
      ++k;
    }
    // Skipping matched cards can use up the list, and then the place stays as it is.
    if (k < n) {
      t.hand[j] = given[k];
      ++k;
    }
  }
  CalcAllCardArts(poor);
  CalcAllCardArts(t);
  DoSortForUser(&poor, GetMaxCardsPerPlayer(), trumpfInfo);
  DoSortForUser(&t, GetMaxCardsPerPlayer(), trumpfInfo);
}

unsigned char DopToolkitObj::DidICanSchmeissen(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  if (!DopPrefWord(dop_pref::kSchmeissen)) return 0;
  DoppelPlayerPlace& p = place[seat];
  int16_t places = GetMaxCardsPerPlayer();
  if (places > 12) places = 12;
  int16_t nines = 0;
  for (int16_t i = 0; i < places; ++i)
    if (p.hand[i] != 0 && (p.hand[i] & 7) == kRang9) ++nines;
  int16_t koenige = p.artCount[4];
  int16_t needK = DopPrefWord(dop_pref::kSchmeissKoenige, 5);
  int16_t needN = DopPrefWord(dop_pref::kSchmeissNeunen, 5);
  // Mode 1 demands both counts, other modes either one. With both limits at 5, five kings and
  // three nines fail in mode 1 but pass otherwise.
  if (DopPrefWord(dop_pref::kSchmeissMode, 1) == 1) return koenige >= needK && nines >= needN;
  return koenige >= needK || nines >= needN;
}

unsigned char DopToolkitObj::ShouldISchmeissen(int16_t seat) { return DidICanSchmeissen(seat); }
