// Partner signals: after every card that reaches a trick the beliefs of all
// seats about the player's party move by what the card shows.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
bool IsTen(int16_t c) { return c != 0 && (c & 7) == 7; }
// An empty place in a trick holds 0, whose low three bits look like an ace; the first test keeps
// it out.
bool IsAss(int16_t c) { return c != 0 && (c & 7) == 0; }
}  // namespace

// Runs the checks in a fixed order until one returns true. CheckPartnerPlayNachKonvention can move
// beliefs and still return false, so a later check may then add to them.
void DoppelPlayBasisProc::CalcWktForPartner(int16_t s) {
  if (s < 0 || s > 3) return;
  int16_t c = aktStich[s];
  // The seat is already entered as first re player and shows a queen of clubs. If it is the second
  // one, the seat held both and plays alone against three. A marriage is left out, since both
  // queens in one hand are normal there.
  if (c == kKreuzDame && rePerson[0] == s && solistPerson == -1 && trumpfInfo.spielart != dopHochzeit) {
    int16_t count = 1;
    // Only finished tricks are searched, because count starts at 1 for the card on the table. With
    // stichNr 4 the loop reads entries 0 to 2.
    for (int j = 0; j < stichNr - 1 && j < 12; ++j)
      if (stiche[j].karte[s] == kKreuzDame) ++count;
    if (count >= 2) {
      solistPerson = s;
      int16_t k = 0;
      for (int16_t i = 0; i < 4; ++i)
        if (i != s) kontraPerson[k++] = i;
      trumpfInfo.spielart = dopFarbsolo;
      trumpfInfo.trumpfFarbe = 0;
      sonderpktCount = 0;
    }
  }
  // Comes after the switch to a solo, so that it already sees the new solistPerson.
  if (IsPersonParteiKlar(s)) return;
  if (CheckPartnerSonderPktToOther(s)) return;
  if (CheckPartnerPlayKreuzD(s)) return;
  if (CheckPartnerPlayNachKonvention(s)) return;
  if (CheckPartnerPlayHerz10(s)) return;
  if (CheckPartnerIGetAbw10orAs(s)) return;
  if (CheckPartnerItrumpFirstFehlFarb(s)) return;
  if (CheckPartnerPlayHigherTr(s)) return;
  if (CheckPartnerPlayKaroAs(s)) return;
  CheckPartnerLittleCardAfter10orAs(s);
}

bool DoppelPlayBasisProc::CheckPartnerSonderPktToOther(int16_t s) {
  int16_t c = aktStich[s];
  bool ok = (c == kKreuzBube && PrefvKarlchenFangen()) || c == kKaroAss;
  // The ace of the trump suit has the number trumpfFarbe * 8 + 8, so suit 0 gives 8. If the
  // preferences do not reward catching it, laying it gives nothing away.
  if (c == trumpfInfo.trumpfFarbe * 8 + 8 && !PrefvFuchsFangen()) ok = false;
  if (!ok) return false;
  int16_t w = WhoIsNewPlayer(s);
  if (w == s || w < 0) return false;
  // Unless s plays last, the gift counts only when no card higher than the holder's is still out;
  // otherwise s could not tell who would take the trick.
  if (GetMySitzpos(s) != 4 && GetNotPlayedHigherCount(s, aktStich[w]) != 0) return false;
  // A party has two seats. An observer on w's side already has its partner in w, so s drops by 200
  // for it; an observer on the other side takes off 70.
  if (IsPersonParteiKlarWkt(w)) {
    bool wRe = IsPersonRePartei(w);
    for (int16_t i = 0; i < 4; ++i) {
      if (i == w)
        AddWktForPartner(i, s, 75);
      else if (wRe)
        AddWktForPartner(i, s, IsSeatRe(i) ? -200 : -70);
      else
        AddWktForPartner(i, s, IsSeatRe(i) ? -70 : -200);
    }
  } else {
    for (int16_t i = 0; i < 4; ++i) AddWktForPartner(i, s, i == w ? 75 : -45);
  }
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerPlayKreuzD(int16_t s) {
  if (aktStich[s] != kKreuzDame) return false;
  // If SetPartnerZuord settles the parties, nothing is left to estimate. Otherwise the queen
  // speaks for re: 100 for re seats, -100 for the others.
  if (SetPartnerZuord(s, true)) return true;
  for (int16_t i = 0; i < 4; ++i) SetNewWktForPartner(i, s, IsSeatRe(i) ? 100 : -100);
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerPlayHerz10(int16_t s) {
  if (aktStich[s] != kHerz10) return false;
  bool krD = false, h10 = false;
  int16_t hs = -1;
  int16_t x = ausspieler;
  // Walks from the leader up to s, so only cards laid before this ten of hearts count. The loop
  // does not start when s leads or the leader is -1.
  for (int i = 0; i < 4 && x != s && x >= 0; ++i, x = GetSucc4Player(x)) {
    if (aktStich[x] == kKreuzDame) krD = true;
    if (aktStich[x] == kHerz10) {
      h10 = true;
      hs = x;
    }
  }
  // Overtaking a queen of clubs speaks against re. If another ten of hearts lay there before, the
  // queen was not winning anyway and the reading is dropped.
  if (krD && !h10)
    for (int16_t i = 0; i < 4; ++i) SetNewWktForPartner(i, s, IsSeatRe(i) ? -70 : 70);
  // Where the second ten of hearts beats the first, s has taken the trick from hs: seats on hs's
  // side get -100, the other side gets 80.
  if (h10 && Prefv2DolleSticht() && IsPersonParteiKlar(hs)) {
    bool hRe = IsPersonRePartei(hs);
    for (int16_t i = 0; i < 4; ++i)
      SetNewWktForPartner(i, s, (IsSeatRe(i) == hRe) ? -100 : 80);
  }
  // Must follow the two settings above, so that the general lean of 40 towards kontra goes on top
  // of them.
  for (int16_t i = 0; i < 4; ++i) AddWktForPartner(i, s, IsSeatRe(i) ? -40 : 40);
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerIGetAbw10orAs(int16_t s) {
  int16_t c = aktStich[s];
  int16_t pts = GetAugenImStich(0);
  int16_t pos = GetMySitzpos(s);
  bool rich = pos == 4 && pts >= 20;
  if (s == ausspieler || ausspieler < 0 || c == 0) return false;
  int16_t led = aktStich[ausspieler];
  if (!(IsTen(c) || IsAss(c) || rich)) return false;
  int16_t cf = GetCardFarbe(static_cast<DopKarten>(c));
  int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
  // A trump tries for the trick and following suit is forced, so neither is a gift of points.
  if (cf == 4 || cf == lf) return false;
  int16_t b = 0;
  if (pos == 4)
    b = 17;
  else if (GetRestCardsByOther(lf) > 6 - pos)
    b = 7;
  // In the last seat with 26 points in the trick, b is 17 + 15 = 32 and the holder w gets 45 + 32
  // = 77.
  if (rich) b = static_cast<int16_t>(b + (pts >= 25 ? 15 : 9));
  int16_t w = WhoIsNewPlayer(s);
  if (w < 0) return false;
  if (IsPersonParteiKlar(w)) {
    bool wRe = IsPersonRePartei(w);
    for (int16_t i = 0; i < 4; ++i) {
      if (i == w)
        AddWktForPartner(i, s, static_cast<int16_t>(45 + b));
      else if (IsSeatRe(i) == wRe)
        AddWktForPartner(i, s, static_cast<int16_t>(-55 - b));
      else
        AddWktForPartner(i, s, static_cast<int16_t>(-45 - b));
    }
  } else {
    for (int16_t i = 0; i < 4; ++i)
      AddWktForPartner(i, s, static_cast<int16_t>(i == w ? 45 + b : -30 - b));
  }
  return true;
}

// Trumping a plain trick held by a seat of known party puts s on the other side. The signal
// weakens once the suit has run before, which is what d > p tests: more cards of it played than
// seats have had their turn.
bool DoppelPlayBasisProc::CheckPartnerItrumpFirstFehlFarb(int16_t s) {
  bool profi = IamMindProfi() != 0;
  bool late = false;
  if (profi)
    late = stichNr >= 5;
  else if (stichNr >= 5)
    return false;
  if (s == ausspieler || ausspieler < 0 || IsPersonParteiKlar(s)) return false;
  int16_t c = aktStich[s], led = aktStich[ausspieler];
  if (c == 0 || led == 0) return false;
  int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
  if (GetCardFarbe(static_cast<DopKarten>(c)) != 4 || g == 4) return false;
  int16_t d = GetPlayedFarbe(g), p = GetMySitzpos(s);
  if (profi) {
    if (p == 4) {
      if (d > p) late = true;
    } else {
      if (stichNr >= GetAnfCountCards() - 4) return false;
      if (p == 3) {
        if (!DidMyGegnerThisFarbeAfterMe(g) || GetRestCardsByOther(g) < 2) return false;
        if (d > p) late = true;
      } else if (p == 2 && d > p) {
        return false;
      }
    }
  } else if (d > p) {
    return false;
  }
  // Asking from the predecessor gives the holder before s played. The signal needs s to have taken
  // the trick from h, and h's card to have been one that no outstanding card could beat.
  int16_t h = WhoIsNewPlayer(GetPred4Player(s));
  if (h < 0 || !IsPersonParteiKlar(h) || WhoIsNewPlayer(s) != s) return false;
  if (GetNotPlayedHigherCount(s, aktStich[h]) != 0) return false;
  int16_t b = 0;
  if (p == 4)
    b = 17;
  else if (GetRestCardsByOther(g) > 6 - p)
    b = 7;
  // In the last seat b is 17, so h gets -72, its partner -67 and the other side 80. A late signal
  // reaches only observers with a strength code of 16 or more.
  for (int16_t i = 0; i < 4; ++i) {
    if (late && place[i].staerke < 16) continue;
    if (i == h)
      AddWktForPartner(i, s, static_cast<int16_t>(-55 - b));
    else if (IsSeatRe(i) == IsSeatRe(h))
      AddWktForPartner(i, s, static_cast<int16_t>(-50 - b));
    else
      AddWktForPartner(i, s, static_cast<int16_t>(63 + b));
  }
  return true;
}

// A small plain card shows that s had a choice when it earlier laid a ten or ace of that suit on
// another seat's lead. The earlier card is then read as a gift to that trick's winner.
bool DoppelPlayBasisProc::CheckPartnerLittleCardAfter10orAs(int16_t s) {
  int16_t c = aktStich[s];
  if (c == 0 || IsTen(c) || IsAss(c) || s == ausspieler) return false;
  int16_t cf = GetCardFarbe(static_cast<DopKarten>(c));
  if (cf == 4) return false;
  int j = 0;
  for (; j < stichNr - 1 && j < 12; ++j) {
    int16_t x = stiche[j].karte[s];
    // Comparing through GetCardFarbe keeps a ten of hearts that counts as trump from matching a
    // plain heart.
    if ((IsTen(x) || IsAss(x)) && stiche[j].ausspieler != s && GetCardFarbe(static_cast<DopKarten>(x)) == cf)
      break;
  }
  if (j >= stichNr - 1 || j >= 12) return false;
  int16_t w = stiche[j].gewinner;
  if (w < 0 || w > 3) return false;
  if (IsPersonParteiKlar(w)) {
    bool wRe = IsPersonRePartei(w);
    for (int16_t i = 0; i < 4; ++i)
      AddWktForPartner(i, s, i == w ? 75 : (IsSeatRe(i) == wRe ? -200 : -70));
  } else {
    for (int16_t i = 0; i < 4; ++i) AddWktForPartner(i, s, i == w ? 75 : -45);
  }
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerPlayHigherTr(int16_t s) {
  int16_t pos = GetMySitzpos(s);
  if (pos <= 2 || ausspieler < 0) return false;
  int16_t led = aktStich[ausspieler];
  if (led == 0 || IsCardTrumpf(static_cast<DopKarten>(led))) return false;
  int16_t x = GetSucc4Player(ausspieler);
  auto trumpKnown = [&](int16_t seat) {
    int16_t k = aktStich[seat];
    return k != 0 && IsCardTrumpf(static_cast<DopKarten>(k)) && IsPersonParteiKlar(seat);
  };
  // From the third seat only the second can have trumped. From the fourth, the third seat is tried
  // only if the second did not trump or its party is open.
  if (pos == 3) {
    if (!trumpKnown(x)) return false;
  } else if (!trumpKnown(x)) {
    x = GetSucc4Player(x);
    if (!trumpKnown(x)) return false;
  }
  int16_t c = aktStich[s];
  if (c == 0 || !IsCardTrumpf(static_cast<DopKarten>(c)) || IsPersonParteiKlar(s)) return false;
  if (IsFirstCardHigher(aktStich[x], c)) return false;
  for (int16_t i = 0; i < 4; ++i)
    if (IsSeatRe(i) != IsSeatRe(x)) AddWktForPartner(i, s, 35);
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerPlayKaroAs(int16_t s) {
  if (s != ausspieler || aktStich[s] != kKaroAss || MaskedWord() != dopNormal) return false;
  if (stichNr >= GetEndGameCardCount()) return false;
  // Both bits of 0xC0 set means both queens of clubs have fallen, and then the ace of diamonds no
  // longer hints at re.
  if (CountInArtWMask(playedMask[kRangDame], 0xC0) == 2) return false;
  for (int16_t i = 0; i < 4; ++i) AddWktForPartner(i, s, IsSeatRe(i) ? 20 : -20);
  return true;
}

bool DoppelPlayBasisProc::CheckPartnerPlayNachKonvention(int16_t s) {
  if (s != ausspieler || stichNr > 2 || place[s].staerke < 16) return false;
  int16_t c = aktStich[s];
  if (c == 21 || c == kKreuzDame) {
    if (!HePlayWithKrD1Stich(s)) return false;
    // The player and the observer must both follow the convention; other observers keep their
    // belief.
    for (int16_t i = 0; i < 4; ++i)
      if (HePlayWithKrD1Stich(i)) AddWktForPartner(i, s, IsSeatRe(i) ? 60 : -60);
    return true;
  }
  if (c == kHerz10) {
    if (!HePlayWithH101Stich(s)) return false;
    for (int16_t i = 0; i < 4; ++i)
      if (HePlayWithH101Stich(i)) AddWktForPartner(i, s, IsSeatRe(i) ? 80 : -80);
    return true;
  }
  // Any other early lead answers the query open in abfragePerson2. It is cleared even if no belief
  // moved, and false lets the later checks judge the same card.
  if (abfragePerson2 != -1) {
    if (abfragePerson2 >= 0 && abfragePerson2 < 4 && HePlayWithStilleKontraAbfr(abfragePerson2))
      for (int16_t i = 0; i < 4; ++i)
        if (HePlayWithStilleKontraAbfr(i)) AddWktForPartner(i, s, IsSeatRe(i) ? -80 : 80);
    abfragePerson2 = -1;
  }
  return false;
}
