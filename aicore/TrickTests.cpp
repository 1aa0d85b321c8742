// Trick-winning tests of the card player: can my partner or an opponent
// still take the trick, will the opponents behind me follow a suit, who has
// shown a void. They read the object's state only and never play a card.

#include <cstdlib>

#include "aicore/DoppelPlayBasisProc.h"

namespace {
// Unused slots in the seat lists are negative, so a negative seat is refused first; otherwise an
// unknown seat of -1 would match an empty slot and pass as listed.
bool InSeatList(const int16_t* list, int n, int16_t seat) {
  if (seat < 0) return false;
  for (int i = 0; i < n; ++i)
    if (list[i] == seat) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------------------
// Small helpers shared by the tactics

int16_t DoppelPlayBasisProc::HC(int16_t card) { return GetNotPlayedHigherCount(aktPerson, card); }

// Tests the chance that seat is void in suit (4 is trump) against four limits, with aktPerson's
// staerke passed along. A bad seat or suit answers false here and in VMore alike, so a false VLess
// does not mean that VMore holds.
bool DoppelPlayBasisProc::VLess(int16_t seat, int16_t suit, int16_t t1, int16_t t2, int16_t t3,
                                int16_t t4) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4 || aktPerson < 0 || aktPerson > 3) return false;
  return IsWktSmaller(place[aktPerson].staerke, fehlInfo[seat].fehlWkt[suit], t1, t2, t3, t4) != 0;
}

bool DoppelPlayBasisProc::VMore(int16_t seat, int16_t suit, int16_t t1, int16_t t2, int16_t t3,
                                int16_t t4) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4 || aktPerson < 0 || aktPerson > 3) return false;
  return IsWktHigher(place[aktPerson].staerke, fehlInfo[seat].fehlWkt[suit], t1, t2, t3, t4) != 0;
}

bool DoppelPlayBasisProc::IsListedPartner(int16_t seat) const { return InSeatList(meinPartner, 2, seat); }
bool DoppelPlayBasisProc::IsListedGegner(int16_t seat) const { return InSeatList(meineGegner, 3, seat); }

// In a three-seat game position 2 becomes 3 and position 3 becomes 4. Callers can then read 2 as
// two seats still to play and 3 as exactly one, whatever the size of the game.
int16_t DoppelPlayBasisProc::TacticPos() {
  int16_t pos = GetMySitzpos(aktPerson);
  if (NPersonenSpiel() == 3 && pos > 1) ++pos;
  return pos;
}

int16_t DoppelPlayBasisProc::GroupCount(int16_t seat, int16_t group) const {
  if (seat < 0 || seat > 3 || group < 0 || group > 4) return 0;
  return place[seat].farbCount[group];
}

// Cards of one group lie side by side in the hand in rising order, so k = 0 is the lowest. A
// result of 0 means no such card, which is also what an empty group gives in HighestOf and
// LowestOf.
int16_t DoppelPlayBasisProc::GroupCard(int16_t seat, int16_t group, int16_t k) {
  if (k < 0 || k >= GroupCount(seat, group)) return 0;
  int16_t i = static_cast<int16_t>(SeekFirstFarbPos(seat, group) + k);
  if (i < 0 || i > 11) return 0;
  return place[seat].hand[i];
}

int16_t DoppelPlayBasisProc::HighestOf(int16_t seat, int16_t group) {
  return GroupCard(seat, group, static_cast<int16_t>(GroupCount(seat, group) - 1));
}

int16_t DoppelPlayBasisProc::LowestOf(int16_t seat, int16_t group) { return GroupCard(seat, group, 0); }

// Derived from the deal and the trick number, not from the hand: with 10 cards dealt, trick 8
// gives 10 + 1 - 8 = 3. The number includes the card played to this trick.
int16_t DoppelPlayBasisProc::CardsBeforeTrick(int16_t seat) {
  (void)seat;
  return static_cast<int16_t>(GetAnfCountCards() + 1 - stichNr);
}

bool DoppelPlayBasisProc::TwoTensRule() {
  return Prefv2DolleSticht() && IsHerz10Trumpf(trumpfInfo);
}

// False means nothing was played, so a tactic can go on to its next choice; true means Ausspielen
// has run and the caller has to stop choosing.
bool DoppelPlayBasisProc::PlayPlace(int16_t seat, int16_t index, int16_t reason) {
  if (seat < 0 || seat > 3 || index < 0 || index > 11) return false;
  int16_t card = place[seat].hand[index];
  // A chooser never plays a card the rules forbid here (a lead chooser asked
  // while following answers false instead).
  if (card == 0 || !CanHePlayThisCard(seat, card)) return false;
  Ausspielen(seat, index, reason);
  return true;
}

bool DoppelPlayBasisProc::PlayCardCode(int16_t seat, int16_t card, int16_t reason) {
  if (seat < 0 || seat > 3 || card <= 0 || card > 32) return false;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  for (int16_t i = 0; i < n; ++i)
    if (place[seat].hand[i] == card) return PlayPlace(seat, i, reason);
  return false;
}

bool DoppelPlayBasisProc::PlayGroupCard(int16_t seat, int16_t group, int16_t k, int16_t reason) {
  if (k < 0 || k >= GroupCount(seat, group)) return false;
  return PlayPlace(seat, static_cast<int16_t>(SeekFirstFarbPos(seat, group) + k), reason);
}

// Fills out in playing order and stops at the leader. The array needs room for three entries, the
// case where seat itself leads. Without a valid leader the result is 0, as if nobody followed.
int16_t DoppelPlayBasisProc::SeatsAfter(int16_t seat, int16_t* out) {
  int16_t n = 0;
  if (seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return 0;
  int16_t s = GetSucc4Player(seat);
  for (int i = 0; i < 3 && s != ausspieler && s != seat; ++i, s = GetSucc4Player(s)) out[n++] = s;
  return n;
}

// ---------------------------------------------------------------------------

bool DoppelPlayBasisProc::CanGetMyPartnerThisTrick(int16_t c, unsigned char strict) {
  // c is the card to be beaten, h the number of higher cards still out. The answer is split by how
  // many seats follow: two at position 2, one at position 3. A partner can win with a higher card
  // of suit f or by being void in f and trumping, so void chances are tested for both f and group
  // 4.
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || c <= 0 || c > 32) return false;
  // No trick begun (no leader): the seat leads.
  if (d == solistPerson || d == ausspieler || ausspieler < 0 || ausspieler > 3 || !CanMyPartnerPlayAfterMe())
    return false;
  int16_t partner = meinPartner[0];
  int16_t h = HC(c);
  if (strict && partner >= 0 && !IsSoloGame() && h == 0) return false;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(c));
  int16_t pos = TacticPos();
  bool skat = GetGameTyp() == kSpielSkat;
  bool skatGrand = skat && (trumpfInfo.spielart & 0x407) == 2;
  bool skatSuit = skat && (trumpfInfo.spielart & 0x407) == 1;
  int16_t r = GetRestCardsByOther(f);
  bool afterSolist = solistPerson >= 0 && d == GetSucc4Player(static_cast<int16_t>(solistPerson));
  if (partner < 0) return false;
  if (pos == 2 && (meinPartner[1] < 0 || !afterSolist)) {
    int16_t next = GetSucc4Player(d);
    // Partner plays next and another seat last: the partner has to be probably void in f and hold
    // trump, and the last seat has to follow suit, since it could otherwise trump higher.
    if (next == partner) {
      int16_t n = GetSucc4Player(partner);
      return VLess(n, f, 25, 20, 20, 15) && VMore(partner, f, 65, 75, 75, 80) &&
             VLess(partner, 4, 25, 20, 20, 15);
    }
    int16_t n = next;
    if (f == 4) {
      if (h == 0 || !VLess(partner, 4, 20, 20, 15, 15)) return false;
      return IsFirstCardHigher(GetEstimateHighCard(partner, 4), GetEstimateHighCard(n, 4)) != 0;
    }
    if (!(VMore(partner, f, 65, 75, 75, 80) && VLess(partner, 4, 20, 15, 15, 10))) return false;
    // The partner's ruff stands if the seat in between probably follows suit and has no trump.
    // Failing that, a better estimated trump or a signal from the partner is enough.
    if (VLess(n, f, 25, 20, 20, 15) && VMore(n, 4, 35, 40, 40, 45)) return true;
    if (IsFirstCardHigher(GetEstimateHighCard(partner, 4), GetEstimateHighCard(n, 4))) return true;
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(partner, &kind, &code);
    if (code != -1) return true;
    if (StrengthLevel(d) > 3 || !(MaskedWord() & dopHochzeit)) return false;
    return IsSeatRe(d);
  }
  if (pos == 2) {  // directly after the soloist with two known partners
    int16_t p1 = meinPartner[0], p2 = meinPartner[1];
    // No higher card of the suit is out, so only a ruff can help. That needs at most one card of f
    // left with the others and trump in one of the two seats behind.
    if (h == 0) {
      if (f == 4) return false;
      uint32_t w = MaskedWord();
      bool kinds = w == 2 || w == 4 || w == 0x20 || w == 0x40 || w == 0x100 || w == 0x200 ||
                   w == 0x400 || w == 0x1000;
      if (!IamMindProfi() || !kinds || r > 1) return false;
      int16_t a = GetSucc4Player(d), b = GetSucc4Player(a);
      return DidHeHasThisFarbe(a, 4) || DidHeHasThisFarbe(b, 4);
    }
    if (stichNr == 2 && f == 4 && stiche[0].ausspieler == solistPerson &&
        stiche[0].gewinner == solistPerson &&
        IsCardTrumpf(static_cast<DopKarten>(stiche[0].karte[solistPerson])))
      return false;
    if (h > 1 || c < GetEstimateHighCard(p1, f) || c < GetEstimateHighCard(p2, f)) {
      if (solistPerson >= 0 && c == aktStich[solistPerson] && ausspieler == solistPerson &&
          stichNr <= GetEndGameCardCount() && h == 1 && r > 2 && GetAugen(c) > 9)
        return false;
      // Multiplies the two void chances into the chance that both partners are void: 50 and 40
      // give 50 * 40 / 100 = 20. A small result means at least one of them probably follows suit.
      float both = static_cast<float>(fehlInfo[p1].fehlWkt[f]) * fehlInfo[p2].fehlWkt[f] / 100.0f;
      return IsWktSmaller(place[d].staerke, both, 25, 20, 20, 15) != 0;
    }
    for (int16_t p : {p1, p2})
      if (VMore(p, f, 65, 75, 75, 80) && VLess(p, 4, 25, 20, 20, 15)) return true;
    return false;
  }
  if (pos != 3) return false;
  // n, the last seat, is judged from here on. With two listed partners it need not be
  // meinPartner[0], which partner still stands for below.
  int16_t n = GetSucc4Player(d);
  bool expert = IamMindExpert() != 0;
  bool goTail = false;
  if (f == 4) {
    if (ThereAreDoubleCards() && IamMindProfi() && IsSeatRe(d) && HeldCardCount(n, kKreuzDame) > 0 &&
        (hochzeitKlaerStich != 0 || GetInfoFromPartner(d) > 0) && c != kHerz10)
      return true;
    if (h == 0) return false;
  } else if (h == 0) {
    bool skipCheck = false;
    // With no card of the suit left elsewhere n cannot follow and can win by trumping. An expert
    // also asks HavePersonTrumps, and in the grand case leaves the decision to the trump count at
    // the end.
    if (r == 0 && !VMore(n, 4, 50, 55, 60, 65)) {
      if (!expert) return true;
      if (!skatGrand) {
        if (HavePersonTrumps(n)) return true;
      } else if (HavePersonTrumps(n)) {
        goTail = true;
      }
    }
    if (!goTail && !skipCheck) {
      // suit check
      if (!expert || CardsBeforeTrick(d) > 3) {
        if (VLess(n, f, 65, 75, 75, 80)) return false;
      } else if (VLess(n, f, 47, 50, 50, 57)) {
        return false;
      }
      if (VMore(n, 4, 25, 30, 30, 35)) return false;
    }
  }
  if (!goTail) {
    int16_t before = CardsBeforeTrick(d);
    bool follows = fehlInfo[n].fehlWkt[f] < 20;
    // When nearly as many trumps are out as the seat has cards, n is taken to hold one. With 5
    // cards, 4 trumps out are enough; 3 need a void chance below 43.
    if (skat && f == 4 && (r >= before - 1 || (r == before - 2 && fehlInfo[n].fehlWkt[4] < 43)))
      follows = true;
    if (!follows) {
      if (f == 4) return false;
      if (!skatGrand) return HavePersonTrumps(n);
      if (!HavePersonTrumps(n)) return false;
      goTail = true;
    } else if (f != 4) {
      int16_t t = 0;
      // The partner now has to beat the trump t instead of c. The inner call works on a trump and
      // so cannot come back to this branch, which keeps the recursion one level deep.
      if (HaveEverybodyPlayTrumps(&t)) {
        if (!CanGetMyPartnerThisTrick(t, strict)) return false;
        if (r == 0) return true;
        return !VLess(n, f, 30, 25, 25, 20);
      }
      if (r == 0) {
        int16_t low = GetMinimumTrumpCard(trumpfInfo);
        if (low <= 0) return false;
        return CanGetMyPartnerThisTrick(low, 0);
      }
      if (!IsSoloGame() || solistPerson < 0 || c != aktStich[solistPerson]) return true;
      if (h == 1 && r > 2) {
        if (stichNr <= GetEndGameCardCount() && GetAugen(c) > 9) return false;
        if (skat && stichNr >= 2) {
          // Card codes are suit * 8 + rank, so suit 2 gives 2 * 8 + 7 = 23. If the soloist already
          // led this card in an earlier trick, the answer is false.
          int16_t ten = static_cast<int16_t>(f * 8 + 7);
          for (int j = 0; j < stichNr - 1 && j < 12; ++j)
            if (stiche[j].ausspieler == solistPerson && stiche[j].karte[solistPerson] == ten)
              return false;
        }
      }
      if (!expert) return true;
      if (GetRestCardsByOther(4) > 0 &&
          (DidHeHasThisFarbe(static_cast<int16_t>(solistPerson), 4) || !DidHeHasThisFarbe(partner, 4)))
        return true;
      int16_t k = static_cast<int16_t>(GetAnfCountCards() - stichNr);
      return GetGameTyp() == kSpielDoppelkopf ? k < 4 : k < 3;
    } else {
      if (fehlInfo[n].fehlWkt[4] == 100) return false;
      int16_t kind = -1, code = -1;
      GetInfoFromPlayer(n, &kind, &code);
      int16_t a = (code != -1 && code != 10) ? -1 : 0;
      unsigned char danger = 0;
      // quiet means the trick is poor in points and no valuable card of mine is at stake. The
      // branches for it generally want more higher trumps out before they answer true.
      bool quiet = GetAugenImStich(0) < GetAugenTrans(14) && !HaveIMind10TrumpfAugen() &&
                   !IsMySonderpktInHandInDanger(&danger);
      int16_t nHigh = GetEstimateHighCard(n, 4);
      bool nKnown = GetExactCount(n, 4) >= 0;
      if (quiet) {
        if (!expert || IsSoloGame()) {
          if (IamMindProfi()) {
            if (h > 2 && r > 2) return true;
            if (h > before - 1 && place[d].farbCount[4] == 0) return true;
            if (skat && before == 3 && h == 1 && r == 2) return true;
          }
          if (!(skatSuit && r <= 5 && d != solistPerson)) return false;
          // dd runs from 9 to 12, the base values of the Skat suit games, and m is GetHighRzw
          // divided by it, rounded up: 33 with dd = 10 gives (33 + 9) / 10 = 4.
          int16_t dd = static_cast<int16_t>(9 + (trumpfInfo.trumpfFarbe & 3));
          int16_t m = static_cast<int16_t>((GetHighRzw() + dd - 1) / dd);
          bool pKr = DidHePlayThisCard(partner, kKreuzBube, false);
          bool pPi = DidHePlayThisCard(partner, 20, false);
          bool pHe = DidHePlayThisCard(partner, 12, false);
          // A Skat suit game counts the top trumps held or missing in a row, plus one. If the
          // partner has shown the club or spade jack, a multiple of 3 suggests a soloist missing
          // both, so the other may be with the partner too. After the heart jack alone it takes 4.
          if (!pKr && !pPi && (!pHe || m < 4)) return false;
          if ((pKr || pPi) && m < 3) return false;
          return h > 0;
        }
        if (nKnown && nHigh > 0 && IsFirstCardHigher(c, nHigh) && c != nHigh) return false;
        return h > (IsSeatRe(d) ? 3 : 4) + a;
      }
      if (expert && nKnown && nHigh > 0 && IsFirstCardHigher(c, nHigh) && c != nHigh) return false;
      if (IsSoloGame() && ausspieler == solistPerson && fehlInfo[n].fehlWkt[4] == 0) {
        if (skat && h == 1 && place[d].farbCount[4] > 2 && GetPlayedTrumps() < 4) return false;
        if (skatSuit && d != solistPerson) {
          int16_t lead = aktStich[ausspieler];
          int16_t dd = static_cast<int16_t>(9 + (trumpfInfo.trumpfFarbe & 3));
          int16_t m = static_cast<int16_t>((GetHighRzw() + dd - 1) / dd);
          bool hasPi = HeldCardCount(d, 20) > 0, hasKr = HeldCardCount(d, kKreuzBube) > 0;
          if (hasPi && !hasKr && !IsThisCardPlayed(kKreuzBube, false) && lead != kKreuzBube && m > 2)
            return h > 0;
          if (hasKr && !hasPi && !IsThisCardPlayed(20, false) && lead != 20 && m > 2) return h > 0;
          // Trumps played plus trumps held give my original length: 2 + 3 = 5 is already long.
          // That leaves fewer for the partner, hence the extra conditions.
          if (playedCount[d][4] + place[d].farbCount[4] > 4) {
            if (h < 3 || !IamMindProfi() || playedCount[d][4] > 2 || GetAugen(c) > 3) return false;
          }
        }
        return h > 0;
      }
      int16_t k = (IsSeatRe(d) || (GetGameTyp() == kSpielSchafkopf && !IsSoloGame() && expert)) ? 2 : 3;
      return h > k - a;
    }
  }
  // Skat Grand tail
  if (GetExactCount(n, 4) > 0) return true;
  return GetRestCardsByOther(4) > 2;
}

bool DoppelPlayBasisProc::CanGetMyGegnerThisTrick(int16_t c) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  if (d == solistPerson && IsHochzeitNochOffen()) return false;
  // No trick begun (no leader): the seat leads.
  if (d == ausspieler || ausspieler < 0 || ausspieler > 3) return true;
  bool pw = HaveMyPartnerThisTrick();
  int16_t f = GetCardFarbe(static_cast<DopKarten>(c));
  if (GetMySitzpos(d) >= NPersonenSpiel()) return false;
  int16_t pos = TacticPos();
  if (pos == 1) return true;
  int16_t after[3];
  int16_t na = SeatsAfter(d, after);
  if (pos == 2) {
    if (meinPartner[0] >= 0 && meinPartner[1] >= 0 && IamMindProfi() && solistPerson >= 0 &&
        d == GetSucc4Player(static_cast<int16_t>(solistPerson)))
      return false;
    if (f == 4 && pw && HC(c) == 0) return false;
    if (f != 4 && pw && HaveMyPartnerUseTotsicherCard()) {
      // The partner's card is sure in its suit, so an opponent would have to trump: void chance in
      // f above 30 and in trump below 75. Once no card of f is left, the trump chance alone
      // decides.
      for (int i = 0; i < na; ++i)
        if (IsListedGegner(after[i]) && fehlInfo[after[i]].fehlWkt[f] > 30 &&
            fehlInfo[after[i]].fehlWkt[4] < 75)
          return true;
      if (GetRestCardsByOther(f) > 0) return false;
      if (!IamMindProfi() && NPersonenSpiel() == 4) return false;
      for (int i = 0; i < na; ++i)
        if (IsListedGegner(after[i]) && fehlInfo[after[i]].fehlWkt[4] <= 34) return true;
      return false;
    }
    int16_t next = GetSucc4Player(d);
    if (next != meinPartner[0] || next < 0) return true;
    int16_t n = GetSucc4Player(next);
    return !(VLess(n, f, 25, 20, 20, 15) && VMore(next, f, 70, 80, 80, 85) &&
             VLess(next, 4, 25, 20, 20, 15));
  }
  for (int i = 0; i < na; ++i)
    if (IsListedPartner(after[i])) return false;
  int16_t n = GetSucc4Player(d);
  int16_t led = aktStich[ausspieler];
  int16_t ledSuit = led ? GetCardFarbe(static_cast<DopKarten>(led)) : f;
  if (f != ledSuit && f == 4 && pw && led) {
    c = led;
    f = ledSuit;
  }
  int16_t h = HC(c);
  if (h == 0 && !pw) return true;
  // One seat follows here and it is not a listed partner. Probably void in f, it cannot beat a
  // trump, and it can beat a plain card only by trumping.
  if (fehlInfo[n].fehlWkt[f] > 20) {
    if (f == 4) return false;
    if (GetGameTyp() == kSpielSkat && (trumpfInfo.spielart & 0x407) == 1) {
      if ((playedCount[n][4] < 4 && fehlInfo[n].fehlWkt[4] < 95) ||
          (IamMindProfi() && GetExactCount(n, 4) > 0))
        return true;
    }
    return HavePersonTrumps(n);
  }
  if (f == 4) {
    if (GetAugenImStich(0) < GetAugenTrans(14)) return true;
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(n, &kind, &code);
    int16_t a = (code != -1 && code != 10) ? -1 : 0;
    return h > (IsSeatRe(d) ? 2 : 1) - a;
  }
  if (pw) return h > 0 ? true : GetRestCardsByOther(f) < 2;
  int16_t t = 0;
  // pw is false at this point, so the inner call keeps the trump it is given and returns from the
  // void or trump branch above; the recursion goes one level deep.
  if (HaveEverybodyPlayTrumps(&t)) return CanGetMyGegnerThisTrick(t);
  if (GetRestCardsByOther(f) > 0) return true;
  int16_t low = GetMinimumTrumpCard(trumpfInfo);
  if (low <= 0) return false;
  return CanGetMyGegnerThisTrick(low);
}

bool DoppelPlayBasisProc::DidMyGegnerThisFarbeAfterMe(int16_t f) {
  // For trump, one opponent or unlisted seat behind me with a low void chance is enough. In a
  // plain suit each listed opponent behind has to be below 15, and with none listed the estimate
  // stays true. Experts then check the estimate against the cards left.
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || f < 0 || f > 4) return false;
  int16_t after[3];
  int16_t na = SeatsAfter(d, after);
  bool estimate = false;
  if (f == 4) {
    // t is the void chance below which a seat counts as holding trump. More than 10 points in the
    // trick raise it to 23 and a special point adds 10, so 33 is the most before the two-seat case
    // below sets 100.
    int16_t t = 15;
    if (d != ausspieler && !IsSoloGame()) {
      if (GetAugenImStich(0) > 10) t = 23;
      unsigned char sp = 0;
      if (GibtEsSonderpktImStich(&sp)) t = static_cast<int16_t>(t + 10);
    }
    if (IamMindProfi()) {
      int16_t voids = 0;
      for (int16_t s = 0; s < 4; ++s)
        if (s != d && fehlInfo[s].fehlWkt[4] == 100) ++voids;
      if (NPersonenSpiel() - voids == 2 && fehlInfo[d].fehlWkt[4] != 100) t = 100;
    }
    for (int i = 0; i < na; ++i)
      if ((IsListedGegner(after[i]) || !IsListedPartner(after[i])) &&
          std::abs(fehlInfo[after[i]].fehlWkt[4]) < t)
        estimate = true;
  } else {
    bool any = false;
    estimate = true;
    for (int i = 0; i < na; ++i)
      if (IsListedGegner(after[i])) {
        any = true;
        if (std::abs(fehlInfo[after[i]].fehlWkt[f]) >= 15) estimate = false;
      }
    if (!any) estimate = true;
  }
  if (!estimate) return false;
  if (!IamMindExpert()) return true;
  int16_t r = GetRestCardsByOther(f);
  if (r < 1) return false;
  int16_t q = static_cast<int16_t>(NPersonenSpiel() - GetMySitzpos(d));
  bool skat = GetGameTyp() == kSpielSkat;
  // q is the number of seats behind me. Apart from the special cases inside, more cards of f have
  // to be out than seats follow, since otherwise one of them is easily void. Trump asked by a
  // non-Re player outside Doppelkopf skips these checks.
  if (f != 4 || GetGameTyp() == kSpielDoppelkopf || IsSeatRe(d)) {
    if (skat) {
      uint32_t w = trumpfInfo.spielart & 0x407;
      if (w == 2 || w == 0x400) {
        if ((d == ausspieler && f == 4) ||
            (solistPerson >= 0 && solistPerson != d && GroupCount(static_cast<int16_t>(solistPerson), f) > 1))
          return true;
        if (meinPartner[0] >= 0 && !DidHeHasThisFarbe(meinPartner[0], f)) {
          if (r > 1) return true;
          return true;
        }
      } else if (f != 4) {
        if (r == q && place[d].farbCount[4] <= (GetRestCardsByOther(4) + 1) / 2) return true;
      }
    } else if (NPersonenSpiel() == 4) {
      if (q == 3) {
        if (r < 2) {
          if (IamMindProfi() && r == 1 && place[d].farbCount[4] >= 2) return DidIHaveATotsicherCard(4);
          return false;
        }
        return true;
      }
      if (f == 4) return true;
    }
    if (r <= q) return false;
  }
  return true;
}

bool DoppelPlayBasisProc::CanGegnerPlayAfterMe() {
  // While no opponent is listed the answer is true, as whoever follows may be one. Otherwise an
  // empty SeatsAfter result leaves allPartners true and gives false.
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  int16_t pos = GetMySitzpos(d), n = NPersonenSpiel();
  if (pos >= n) return false;
  int16_t known = 0;
  for (int i = 0; i < 3; ++i)
    if (meineGegner[i] >= 0) ++known;
  if (known == 0) return true;
  int16_t after[3];
  int16_t na = SeatsAfter(d, after);
  bool allPartners = true;
  for (int i = 0; i < na; ++i) {
    if (IsListedGegner(after[i])) return true;
    if (!IsListedPartner(after[i])) allPartners = false;
  }
  if (allPartners) return false;
  if (pos == 2) return true;
  return known == 1;
}

// Ignores the playing order and takes its limit t from the caller: for trump one seat below t is
// enough, while in a plain suit no listed opponent may reach it.
bool DoppelPlayBasisProc::DidMyGegnerThisFarbe(int16_t f, int16_t t) {
  if (f < 0 || f > 4 || aktPerson < 0 || aktPerson > 3) return false;
  bool result;
  if (f == 4) {
    result = false;
    for (int16_t s = 0; s < 4; ++s)
      if (s != aktPerson && (IsListedGegner(s) || !IsListedPartner(s)) &&
          (NPersonenSpiel() == 4 || GetMySitzpos(s) <= 3) && std::abs(fehlInfo[s].fehlWkt[4]) < t)
        result = true;
  } else {
    result = true;
    for (int i = 0; i < 3; ++i)
      if (meineGegner[i] >= 0 && std::abs(fehlInfo[meineGegner[i]].fehlWkt[f]) >= t) result = false;
  }
  if (!result || !IamMindExpert()) return result;
  if (f == 4) {
    // Each opponent known to have no trump adds 1 and each other one takes 1 away, so score equals
    // count only if all are void. Two opponents with one void give 0, not 2, and the answer stays
    // true.
    int16_t score = 0, count = 0;
    for (int i = 0; i < 3; ++i) {
      if (meineGegner[i] < 0) continue;
      ++count;
      score = static_cast<int16_t>(score + (GetExactCount(meineGegner[i], 4) == 0 ? 1 : -1));
    }
    return !(count > 0 && score == count);
  }
  for (int i = 0; i < 3; ++i)
    if (meineGegner[i] >= 0 && GetExactCount(meineGegner[i], f) == 0) return false;
  return true;
}

bool DoppelPlayBasisProc::CanIPlayTrumpHe10(int16_t seat, int16_t c) {
  if (c != kHerz10 || !Prefv2DolleSticht() || !IsHerz10Trumpf(trumpfInfo)) return true;
  if (IsThisCardPlayed(kHerz10, false)) return true;
  if (GetMySitzpos(seat) >= NPersonenSpiel()) return true;
  if (HeldCardCount(seat, kHerz10) >= 2) return true;
  int16_t after[3];
  int16_t na = SeatsAfter(seat, after);
  for (int i = 0; i < na; ++i) {
    if (IsListedPartner(after[i])) continue;
    int16_t e = GetEstimateHighCard(after[i], 4);
    if (e == kHerz10 || e == 0) return false;
  }
  return true;
}

int16_t DoppelPlayBasisProc::HowManyGegnerHaveNotFarbe(int16_t seat, int16_t f, int16_t* n) {
  int16_t count = 0, voids = 0;
  for (int i = 0; i < 3; ++i) {
    int16_t o = meineGegner[i];
    if (o < 0) continue;
    ++count;
    if (seat >= 0 && seat < 4 && f >= 0 && f <= 4 &&
        IsWktHigher(place[seat].staerke, fehlInfo[o].fehlWkt[f], 45, 50, 55, 65))
      ++voids;
  }
  if (n) *n = count;
  return voids;
}

// n counts the holders of f including aktPerson, any tells whether an opponent holds it, and the
// result whether each listed opponent does. Until the parties are clear, n is -1 and any is true,
// so callers have to look at n first.
bool DoppelPlayBasisProc::HowManyPersonHaveFarbe(int16_t* n, bool* any, int16_t f) {
  *any = true;
  *n = -1;
  if (!IsAllParteienKlar() || f < 0 || f > 4 || aktPerson < 0 || aktPerson > 3) return false;
  *n = GroupCount(aktPerson, f) > 0 ? 1 : 0;
  *any = false;
  bool every = true;
  // Only the seats of the game: a three-seat game has no fourth holder.
  int16_t seats = NPersonenSpiel() < 4 ? NPersonenSpiel() : 4;
  for (int16_t s = 0; s < seats; ++s) {
    if (s == aktPerson) continue;
    bool holds = fehlInfo[s].fehlWkt[f] < 35;
    if (holds) ++*n;
    if (IsListedGegner(s)) {
      if (holds)
        *any = true;
      else
        every = false;
    }
  }
  return every;
}

// For a staerke above 10 the count of cards left overrules the estimate: if the others have none,
// the seat cannot hold the suit.
bool DoppelPlayBasisProc::DidHeHasThisFarbe(int16_t seat, int16_t f) {
  if (seat < 0 || seat > 3 || f < 0 || f > 4) return false;
  if (aktPerson >= 0 && aktPerson < 4 && place[aktPerson].staerke > 10 && GetRestCardsByOther(f) == 0)
    return false;
  return fehlInfo[seat].fehlWkt[f] < 35;
}

// Looks through the finished tricks for one where seat did not follow the led suit; trumping
// counts as well as discarding. seat indexes karte directly and has to be 0 to 3.
bool DoppelPlayBasisProc::DidHeAbwThisFarbe(int16_t seat) {
  for (int j = 0; j < stichNr - 1 && j < 12; ++j) {
    const Stichtyp& t = stiche[j];
    if (t.ausspieler == seat || t.ausspieler < 0 || t.ausspieler > 3) continue;
    int16_t lead = t.karte[t.ausspieler], mine = t.karte[seat];
    if (lead == 0 || mine == 0) continue;
    if (GetCardFarbe(static_cast<DopKarten>(mine)) != GetCardFarbe(static_cast<DopKarten>(lead)))
      return true;
  }
  return false;
}

bool DoppelPlayBasisProc::HaveMyPartnerThisTrick() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  if (d == solistPerson && IsHochzeitNochOffen()) return true;
  if (d == ausspieler) return false;
  int16_t w = WhoIsNewPlayer(GetPred4Player(d));
  return IsListedPartner(w);
}

bool DoppelPlayBasisProc::HaveIMind10TrumpfAugen() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  if (GetGameTyp() == kSpielSkat) {
    if ((trumpfInfo.spielart & 0x407) != 1) return false;
  } else {
    uint32_t w = MaskedWord();
    if (!(w == 1 || w == 2 || w == 4 || w == 0x20 || w == 0x40 || w == 0x2000 || w == 0x20000))
      return false;
  }
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  if (tf < 0 || tf > 3) return false;
  // artMask keeps two bits per suit, so trump suit 2 gives 3 << 4 = 48.
  int16_t bits = static_cast<int16_t>(3 << (tf * 2));
  return (place[d].artMask[0] & bits) || (place[d].artMask[1] & bits);
}

bool DoppelPlayBasisProc::IsOnly10AsExceptTrumps(int16_t seat) {
  if (IsSoloGame() || seat < 0 || seat > 3) return false;
  // Plain cards lie before the trumps in the hand, so 5 cards with 2 trumps means looking at
  // places 0 to 2. The count fits only while seat has not yet played to this trick.
  int16_t n = static_cast<int16_t>(CardsBeforeTrick(seat) - place[seat].farbCount[4]);
  if (n < 1) return false;
  for (int16_t i = 0; i < n && i < 12; ++i)
    if (GetAugen(place[seat].hand[i]) < 10) return false;
  return true;
}

bool DoppelPlayBasisProc::ShouldIPlayBetterHighTrump(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].staerke <= 5 || IsSoloGame()) return false;
  int16_t own = 0, other = 0;
  for (int16_t s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i) {
      int16_t c = place[s].hand[i];
      if (c == 0 || !IsCardTrumpf(static_cast<DopKarten>(c))) continue;
      if (GetTheStrongOfThis(c) != 3) continue;
      if (s == seat)
        ++own;
      else
        ++other;
    }
  if (own <= 1) return false;
  int16_t level = StrengthLevel(aktPerson);
  // other / 3 is the average of the three other seats, rounded down. With other = 7 it is 2, so
  // holding 2 is enough up to level 2, while a higher level needs 3.
  return level <= 2 ? other / 3 <= own : other / 3 < own;
}

bool DoppelPlayBasisProc::ShouldIPlayHighTrump(int16_t seat) {
  if (!IamMindProfi()) return false;
  int16_t level = GetInfoFromPartei(IsSeatRe(seat));
  return level >= 2 && level <= 5;
}
