// Discard choosers of the Skat object player: which side card a seat that
// cannot follow throws, when a full card (10 or Ass) goes onto a trick, when
// a guarded 10 or a Koenig is kept back, and when a defender trumps in with
// its lowest Bube instead. Two queries about the partner's trumps as well.
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

namespace {
// Gives the zero-based place of a card code within its block of eight: codes 1 to 8 give 0 to 7,
// and code 9 starts again at 0.
constexpr int16_t kOrderPlaceOf(int16_t card) { return static_cast<int16_t>((card - 1) & 7); }
}  // namespace

// Only a defender with a valid seat gets the choices made here; the declarer goes straight to the
// base class, as does a defender for whom no suit qualifies. The flag matters only to that base
// call. Once a suit qualifies, the result of PlayHighestCard is final, even if it is false.
bool SkatOOPPlayBasisProc::PlayAbwHigh_OhneSichereCard(int16_t s, unsigned char flag) {
  int16_t d = Declarer();
  if (d >= 0 && d <= 2 && s >= 0 && s <= 2 && s != d) {
    for (int16_t f = 0; f < 4; ++f) {
      if (!Plain(*this, f) || N(*this, s, f) == 0) continue;
      int16_t r = Rank(HighestOf(s, f));
      if ((r == kRang10 || r == kRangAss) && !DidMyGegnerThisFarbe(f, 40)) return PlayHighestCard(s, f);
    }
    int16_t g = GetMyAktAbgeber(s);
    if (g == 1 || stichNr >= 8) {
      // 10 and Ass are absent because the loop above has already tried them under the same
      // opponent test. Rank is the outer loop, so a Koenig in any suit goes before a Dame, and
      // equal ranks go to the lower suit index.
      for (int16_t rank : {kRangKoenig, kRangDame, kRangBube})
        for (int16_t f = 0; f < 4; ++f)
          if (Plain(*this, f) && N(*this, s, f) > 0 && Rank(HighestOf(s, f)) == rank && !DidMyGegnerThisFarbe(f, 40))
            return PlayHighestCard(s, f);
    }
    if (g == 0) {
      // With no loser counted, the list starts again from the Ass, since the test is now about the
      // declarer alone and may admit a full card that the first loop refused.
      for (int16_t rank : {kRangAss, kRang10, kRangKoenig, kRangDame, kRangBube})
        for (int16_t f = 0; f < 4; ++f)
          if (Plain(*this, f) && N(*this, s, f) > 0 && Rank(HighestOf(s, f)) == rank && V(*this, d, f) == 100)
            return PlayHighestCard(s, f);
    }
  }
  return DoppelPlayBasisProc::PlayAbwHigh_OhneSichereCard(s, flag);
}

bool SkatOOPPlayBasisProc::PlayAbw10orAs(int16_t s) { return PlayAbw10orAs(s, static_cast<unsigned char>(1)) != 0; }

// Gives each plain suit a weight, where lower means a better suit to throw from, then runs passes
// A to E. The first pass that finds a card under its limit plays it and ends the search, even if
// the play itself returns 0.
unsigned char SkatOOPPlayBasisProc::PlayAbw10orAs(int16_t s, unsigned char allowAs) {
  if (s < 0 || s > 2) return 0;
  // These two attempts come before any weighing and do not look at allowAs, so an Ass can go here
  // even when the caller passed 0.
  if (PlayAbwThisCardvalue(s, kRang10, 0) || PlayAbwThisCardvalue(s, kRangAss, 0)) return 1;
  int16_t d = Declarer();
  bool profi = IamMindProfi() != 0;
  float w[4];
  bool safe[4] = {false, false, false, false};
  int16_t n[4], top[4], second[4];
  for (int16_t f = 0; f < 4; ++f) {
    n[f] = N(*this, s, f);
    top[f] = n[f] > 0 ? HighestOf(s, f) : 0;
    second[f] = n[f] > 1 ? GroupCard(s, f, static_cast<int16_t>(n[f] - 2)) : 0;
    // Trump suits and empty suits get a zero count and weight 1.0. Each pass starts with best at
    // 1.0 and compares strictly, so they can never be picked.
    if (f == trumpfInfo.trumpfFarbe || n[f] == 0 || IsTrumpCard(top[f])) {
      w[f] = 1.0f;
      n[f] = 0;
      continue;
    }
    int16_t maxCount = GetMaxFarbCount(f, trumpfInfo);
    // The weight is the share of the suit still with the others: 3 cards of a maximum of 6 give
    // 0.5. For a profi it drops to 0.125 if the opponents fail the test at 55. safe is set only
    // inside that branch, so without profi it stays false for every suit.
    w[f] = maxCount > 0 ? static_cast<float>(GetRestCardsByOther(f)) / static_cast<float>(maxCount) : 1.0f;
    if (profi && !DidMyGegnerThisFarbe(f, 55)) {
      w[f] /= 4.0f;
      safe[f] = !DidMyGegnerThisFarbe(f, 80);
    }
    // A 10 that can still be beaten is pushed to the front. A weight of 0.5 becomes 0.025 for a
    // bare 10 and 0.045 for a longer suit whose second card has one higher card unplayed. A 10
    // with just one companion keeps its plain weight.
    if (top[f] == Zehn(f) && GetNotPlayedHigherCount(s, top[f]) != 0) {
      if (n[f] == 1)
        w[f] = w[f] / 100.0f + 0.02f;
      else if (n[f] > 2 && GetNotPlayedHigherCount(s, second[f]) == 1)
        w[f] = w[f] / 100.0f + 0.04f;
    }
  }
  auto play = [&](int16_t card) { return PlayCardCode(s, card, kReasonFullCard) ? 1 : 0; };
  float best;
  int16_t card;
  // Holding Ass and 10 together, the Ass is thrown and the 10 stays behind as the top card of the
  // suit. This pass also ignores allowAs.
  if (profi) {  // Pass A
    best = 1.0f;
    card = 0;
    for (int16_t f = 0; f < 4; ++f)
      if (n[f] >= 2 && w[f] < best && w[f] <= 0.5f && top[f] == Ass(f) && second[f] == Zehn(f)) {
        best = w[f];
        card = top[f];
      }
    if (card && best < 0.6f) return play(card);
  }
  best = 1.0f;  // Pass B
  card = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (n[f] == 0 || !(w[f] < best)) continue;
    if (top[f] == Zehn(f) || (top[f] == Ass(f) && safe[f])) {
      best = w[f];
      card = top[f];
    } else if (n[f] >= 2 && second[f] == Zehn(f)) {
      // An Ass not marked safe, with the 10 below it, is capped at 0.59 so that it still passes
      // the 0.6 limit: a weight of 0.8 becomes 0.59. allowAs then decides which of the two goes.
      best = w[f] >= 0.6f ? 0.59f : w[f];
      card = allowAs ? top[f] : second[f];
    }
  }
  if (card && best < 0.6f) return play(card);

  int16_t r = GetRestCardBeforeIPlay();
  auto full = [&](int16_t f) { return top[f] == Zehn(f) || top[f] == Ass(f); };
  // Late in the game a defender may throw an Ass without the safe mark that pass B wants. The
  // trump condition compares the cards left with the others' trumps: with r at 4, the others need
  // at least 2.
  if (s != d && stichNr >= 7 && DidMyGegnerThisFarbe(4, 40) && r - 2 <= GetRestCardsByOther(4)) {  // Pass C
    best = 1.0f;
    card = 0;
    // This is asked once, about the first opponent only, and holds for all suits; if it is false
    // the pass finds nothing.
    bool shown = meineGegner[0] >= 0 && DidHeAbwThisFarbe(meineGegner[0]);
    for (int16_t f = 0; f < 4; ++f)
      if (n[f] > 0 && w[f] < best && full(f) && shown) {
        best = w[f];
        card = top[f];
      }
    if (card && best < 0.6f) return play(card);
  }
  if (s == d) {  // Pass D
    int16_t asse = 0;
    for (int16_t f = 0; f < 4; ++f)
      if (Holds(s, Ass(f))) ++asse;
    // The declarer gets here when the number of cards left equals the number of Asse held, so no
    // smaller card is left to throw. The trump Ass counts in asse but cannot be chosen, because
    // its suit was zeroed above.
    if (r == asse) {
      best = 1.0f;
      card = 0;
      for (int16_t f = 0; f < 4; ++f)
        if (n[f] > 0 && w[f] < best && full(f)) {
          best = w[f];
          card = top[f];
        }
      if (card && best < 0.6f) return play(card);
    }
  }
  if (!allowAs) return 0;
  // Throwing an Ass from length is the last resort. It needs four cards in the suit, or five when
  // the declarer sits next after this seat, and the weight limit tightens from 0.6 to 0.5.
  int16_t t = 4;
  if (GetSucc4Player(s) == d) {
    if (IsMyGroupTrumpsStrong()) return 0;
    t = 5;
  }
  best = 1.0f;  // Pass E
  card = 0;
  for (int16_t f = 0; f < 4; ++f)
    if (n[f] >= t && w[f] < best && top[f] == Ass(f)) {
      best = w[f];
      card = top[f];
    }
  if (card && best < 0.5f) return play(card);
  return 0;
}

// Tries the high card choice first, then a 10 or Ass, then a Koenig. The last two change places
// only for a trumpless defender from trick 7 on, under the conditions tested below.
bool SkatOOPPlayBasisProc::PlayAbwSinnvollHighCardKno(int16_t s) {
  if (s < 0 || s > 2) return false;
  if (PlayAbwHigh_OhneSichereCard(s, 0)) return true;
  int16_t d = Declarer();
  if (s == d || stichNr < 7 || N(*this, s, 4) > 0) {
    if (PlayAbw10AsOnlyIGetFarbeToo(s)) return true;
  } else {
    bool dHoldsMine = false, full = false;
    for (int16_t f = 0; f < 4; ++f) {
      if (!Plain(*this, f) || N(*this, s, f) == 0) continue;
      if (DidHeHasThisFarbe(d, f)) dHoldsMine = true;
      if (Holds(s, Ass(f)) || Holds(s, Zehn(f))) full = true;
    }
    // At trick 7 the others must still have at least 2 trumps, at trick 8 at least 1. With no full
    // card in a plain suit and no suit shared with the declarer, the Koenig chooser goes first.
    if (ausspieler == d && GetRestCardsByOther(4) >= 9 - stichNr && !dHoldsMine && !full) {
      if (PlayAbwKingToLitteCard(s)) return true;
      return PlayAbw10AsOnlyIGetFarbeToo(s);
    }
    if (PlayAbw10AsOnlyIGetFarbeToo(s)) return true;
  }
  return PlayAbwKingToLitteCard(s);
}

// Compares two discards by trial before playing one: the choice of PlayAbwFarbeWithAs, and a small
// card from a suit of three or more headed by the 10 without the Ass.
bool SkatOOPPlayBasisProc::PlayAbwWith10SoloNotHave(int16_t s, int16_t limit) {
  int16_t d = Declarer();
  if (s < 0 || s > 2 || (d >= 0 && s == d)) return false;
  int16_t suits[4], places[4], k = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || !Holds(s, Zehn(f)) || Holds(s, Ass(f)) || N(*this, s, f) < 3) continue;
    if (DidMyGegnerThisFarbe(f, 50)) continue;
    suits[k] = f;
    places[k] = SeekFirstFarbPos(s, f);
    ++k;
  }
  if (k == 0) return false;
  int16_t saved = aktStich[s];
  // The slot is cleared before each trial so that a non-zero value proves the trial chose a card.
  // Every path after this must restore both real play and the saved card before it plays or
  // returns.
  aktStich[s] = 0;
  SetPlayVirtual();
  bool chose1 = PlayAbwFarbeWithAs(s, 1) && aktStich[s] != 0;
  if (!chose1) {
    SetPlayReal(s);
    aktStich[s] = saved;
    return PlayLittleCardInAuswahl(s, k, suits, places);
  }
  // The index and reason must be copied now, because the second trial uses the same virtual
  // fields.
  int16_t c1 = aktStich[s], i1 = virtuellIndex, r1 = virtuellGrund;
  aktStich[s] = 0;
  bool chose2 = PlayLittleCardInAuswahl(s, k, suits, places) && aktStich[s] != 0;
  int16_t c2 = chose2 ? aktStich[s] : c1;
  int16_t i2 = virtuellIndex, r2 = virtuellGrund;
  SetPlayReal(s);
  aktStich[s] = saved;
  // The limit is tested on the second choice, or on the first if the second trial found nothing.
  // With limit 4, card code 13 has place 4 and is refused. On equal Augen the first choice is
  // played.
  if (kOrderPlaceOf(c2) >= limit) return false;
  if (chose2 && GetAugen(c1) > GetAugen(c2)) return PlayPlace(s, i2, r2);
  return PlayPlace(s, i1, r1);
}

// Answers 0 when partner is taken to hold no trump above c, and -1 when the tricks do not settle
// it; there is no other result.
int16_t SkatOOPPlayBasisProc::DidMyPartnerHigherTrump(int16_t s, DopKarten c) {
  int16_t d = Declarer(), p = Partner(s);
  if (!IamMindProfi() || !IsTrumpCard(c) || p < 0) return -1;
  if (V(*this, p, 4) == 100) return 0;
  if (IsBube(c)) return -1;
  int16_t b = BubenOut(*this);
  // known means partner is taken to have no Bube left. Either all four are gone, or partner
  // answered a low trump lead of the declarer with the highest Bube still in play, which suggests
  // there was nothing cheaper to give.
  bool known = b == 4;
  for (int16_t t = 0; t < stichNr - 1 && t < 12 && !known; ++t) {
    const Stichtyp& st = stiche[t];
    if (st.ausspieler != d) continue;
    int16_t dc = st.karte[d], pc = st.karte[p];
    if (!IsTrumpCard(dc) || !(dc == kKaroB || !IsBube(dc))) continue;
    if (IsTrumpCard(pc) && (pc == kKreuzB || (pc == kPikB && IsOut(kKreuzB)))) known = true;
  }
  if (!known) return -1;
  if (SkatWord() == kOopGrand) return 0;
  // With two Buben gone, a count of 2 is read as the two Buben left, which partner was just judged
  // not to hold.
  if (GetNotPlayedHigherCount(s, c) == 4 - b) return 0;
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  for (int16_t t = 0; t < stichNr - 1 && t < 12; ++t) {
    const Stichtyp& st = stiche[t];
    if (st.ausspieler != d || !IsBube(st.karte[d])) continue;
    int16_t pc = st.karte[p];
    if (!IsTrumpCard(pc)) continue;
    // Giving the trump Ass or 10 under a led Bube is taken as a forced play, so partner has no
    // further high trump.
    if (pc == Ass(ts)) return 0;
    if (pc == Zehn(ts) && (IsOut(Ass(ts)) || b < 4)) return 0;
  }
  return -1;
}

unsigned char SkatOOPPlayBasisProc::PartnerInHHNoTr(int16_t s, DopKarten c, int16_t group) {
  if (group != 4 || !IsSuitGame()) return 0;
  int16_t d = Declarer(), p = Partner(s);
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  // A trump 10 or Koenig with two or more higher cards unplayed is answered at once, without
  // looking at the tricks, while at most five trumps have been played.
  if ((c == Zehn(ts) || c == Koenig(ts)) && GetNotPlayedHigherCount(s, c) >= 2 && GetPlayedTrumps() <= 5) return 1;
  if (d < 0 || p < 0) return 0;
  int16_t dCard = 0, pCard = 0, m = 0;
  bool fullFound = false;
  for (int16_t t = 0; t < stichNr - 1 && t < 12; ++t) {
    const Stichtyp& st = stiche[t];
    if (st.ausspieler != d || st.gewinner != d) continue;
    int16_t dc = st.karte[d];
    // dCard follows the declarer's winning leads until the first 10 or Ass and then stays fixed,
    // while the search for partner's most valuable card on trump leads continues through all
    // finished tricks.
    if (!fullFound) {
      dCard = dc;
      if (Rank(dc) == kRang10 || Rank(dc) == kRangAss) fullFound = true;
    }
    if (IsTrumpCard(dc)) {
      int16_t pc = st.karte[p];
      int16_t v = GetAugen(pc);
      if (v > 0 && v > m) {
        m = v;
        pCard = pc;
      }
    }
  }
  if (pCard == 0) return 0;
  if (fullFound) return GetNotPlayedHigherCount(s, pCard) <= GetNotPlayedHigherCount(s, dCard) ? 1 : 0;
  // Without a full card from the declarer, partner's card must be worth at least 6 Augen and be
  // unbeatable now. A Koenig with 4 fails, while a 10 or Ass passes.
  return (m >= 6 && GetNotPlayedHigherCount(s, pCard) == 0) ? 1 : 0;
}

// Trumps in with the lowest Bube on a declarer's lead that partner cannot take, from trick 6 on
// and once the declarer has 40 Augen. The check for d below zero also protects the index into
// augenAnzahl.
unsigned char SkatOOPPlayBasisProc::PlayAbwTrumpToGetStich(int16_t s, int16_t othersTrumps, int16_t) {
  int16_t d = Declarer(), p = Partner(s);
  if (othersTrumps != 0 || s < 0 || s > 2 || BubenHeld(s) == 0 || stichNr < 6 || ausspieler != d ||
      partnerKannStich || d < 0)
    return 0;
  int16_t k = 0, a = 0, o = 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t nf = N(*this, s, f == trumpfInfo.trumpfFarbe ? 4 : f);
    if (DidMyGegnerThisFarbe(f, 60)) {
      if ((nf > 0 || (p >= 0 && GetExactCount(p, f) != 0)) && GetPlayedFarbe(f) <= 2) ++k;
    } else {
      a = static_cast<int16_t>(a + nf);
      o = static_cast<int16_t>(o + GetRestCardsByOther(f));
    }
  }
  if (augenAnzahl[d] < 40 || a + o <= 0) return 0;
  if (k == 0) {
    int16_t r = GetRestCardBeforeIPlay();
    // Applies only if no suit counted towards k. With 5 cards left, a at 2, o at 1 and one Bube, 5
    // - 2 - 1 = 2 still allows the trump; 6 cards left would give 3 and refuse it.
    if (r - (a > o ? a : o) - BubenHeld(s) > 2) return 0;
  }
  return PlayKleinstenBuben(s);
}

unsigned char SkatOOPPlayBasisProc::PlayAbwLastAbgeber(int16_t s, int16_t losers) {
  if (losers != 1 || s < 0 || s > 2) return 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    // The first short plain suit with fewer sure tricks than cards decides the result. If neither
    // rule below fits it, the search ends with 0 and later suits are not tried.
    if (!Plain(*this, f) || n == 0 || n > 2 || place[s].farbStaerke[f].stiche >= n) continue;
    if (Holds(s, Ass(f)) && !IsOut(Zehn(f))) return PlayLittlestCard(s, f);
    // Cards held plus cards already played from the suit may be at most two, and the lowest may
    // cost 3 Augen at most, so a Dame can go but a Koenig cannot.
    if (n + playedCount[s][f] <= 2 && GetAugen(LowestOf(s, f)) <= 3) return PlayLittlestCard(s, f);
    return 0;
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayAbwFarbeWith1CardOhnePlayed(int16_t s) {
  if (s < 0 || s > 2) return 0;
  int16_t suits[4], places[4], k = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) != 1) continue;
    int16_t c = LowestOf(s, f);
    // Single full cards are left to other choosers. suits and places are filled in step, so entry
    // k of both describes the same card.
    if (c == Ass(f) || c == Zehn(f) || GetPlayedFarbe(f) > 1) continue;
    suits[k] = f;
    places[k] = SeekFirstFarbPos(s, f);
    ++k;
  }
  return k > 0 && PlayLittleCardInAuswahl(s, k, suits, places);
}

// Throws a bare 10 while the Ass can still catch it. The tests read s but the throw uses
// aktPerson, so both must be the same seat.
unsigned char SkatOOPPlayBasisProc::PlayAbw10IfOnlyOne(int16_t s) {
  if (s < 0 || s > 2) return 0;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && N(*this, s, f) == 1 && LowestOf(s, f) == Zehn(f) && !IsOut(Ass(f)))
      return PlayLittlestCard(aktPerson, f);
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayAbwFarbWith10(int16_t s, int16_t maxRank) {
  if (s < 0 || s > 2) return 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n < 2 || !Holds(s, Zehn(f))) continue;
    // With two cards the Ass must be gone, since throwing the companion would otherwise leave the
    // 10 bare against it. With three or more the Ass must still be in play.
    if (n == 2 ? !IsOut(Ass(f)) : IsOut(Ass(f))) continue;
    if (Rank(LowestOf(s, f)) > maxRank || Rank(LowestOf(s, f)) == kRangAss) continue;
    return PlayLittlestCard(aktPerson, f);
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayAbwFarbWithAs(int16_t s, int16_t maxRank, unsigned char twoAllowed) {
  if (s < 0 || s > 2) return 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n < 2 || !Holds(s, Ass(f))) continue;
    // From a two-card suit the companion is kept while the 10 is in play, unless twoAllowed
    // accepts leaving the Ass bare.
    if (n == 2 && !twoAllowed && !IsOut(Zehn(f))) continue;
    if (Rank(LowestOf(s, f)) > maxRank || Rank(LowestOf(s, f)) == kRangAss) continue;
    return PlayLittlestCard(aktPerson, f);
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayAbwFarbWithMaxDame(int16_t s, int16_t maxRank, unsigned char noKeep) {
  if (s < 0 || s > 2) return 0;
  int16_t d = Declarer(), p = Partner(s);
  auto low = [&](int16_t f) { return Rank(LowestOf(s, f)); };
  auto noFull = [&](int16_t f) { return !Holds(s, Zehn(f)) && !Holds(s, Ass(f)); };
  // k is the suit whose Koenig, or Dame once the Koenig is gone, should keep its small cards. It
  // stays -1 when nothing is protected, and if several suits qualify the last one wins.
  int16_t k = -1;
  if (IamMindProfi() && !noKeep && s != d && p >= 0) {
    for (int16_t f = 0; f < 4; ++f) {
      int16_t n = N(*this, s, f);
      if (!Plain(*this, f) || n == 0 || n + playedCount[s][f] < 3 || !noFull(f)) continue;
      if (low(f) == kRangAss || low(f) > kRangDame) continue;
      if (!(Holds(s, Koenig(f)) || (Holds(s, Dame(f)) && IsOut(Koenig(f))))) continue;
      if (!DidHeHasThisFarbe(d, f)) continue;
      int16_t a1 = IsOut(Ass(f)) ? 1 : 0, z1 = IsOut(Zehn(f)) ? 1 : 0;
      if (!DidHeHasThisFarbe(p, f)) {
        // If partner lacks the suit, with the Ass gone, the 10 in play and 2 cards with the
        // others, 1 + 2 - 2 + 0 = 1 is enough to protect it. Otherwise the hand needs exactly one
        // small card for each of Ass and 10 still in play.
        if (a1 + GetRestCardsByOther(f) - 2 + z1 >= 1) k = f;
      } else if ((n == 2 && a1 + z1 == 1) || (n == 3 && a1 + z1 == 0)) {
        k = f;
      }
    }
  }
  auto small = [&](int16_t f) { return low(f) >= kRang7 && low(f) <= kRang9; };
  for (int16_t f = 0; f < 4; ++f)
    if (f != k && Plain(*this, f) && N(*this, s, f) > 0 && noFull(f) && small(f)) return PlayLittlestCard(s, f);
  // A strong keep cancels the next loop for all suits, because that loop does not exclude k.
  bool keepStrong = k >= 0 && p >= 0 && !DidHeHasThisFarbe(p, k) && GetRestCardsByOther(k) >= 2 && N(*this, s, k) >= 2;
  if (!keepStrong)
    for (int16_t f = 0; f < 4; ++f)
      if (Plain(*this, f) && N(*this, s, f) > 0 && IsOut(Ass(f)) && small(f)) return PlayLittlestCard(s, f);
  auto upTo = [&](int16_t f) { return low(f) != kRangAss && low(f) <= maxRank; };
  for (int16_t f = 0; f < 4; ++f)
    if (f != k && Plain(*this, f) && N(*this, s, f) > 0 && noFull(f) && upTo(f)) return PlayLittlestCard(s, f);
  // The protected suit is given up only at the widest limit, after every other suit has failed.
  if (maxRank == 6 && k >= 0 && N(*this, s, k) > 0 && noFull(k) && upTo(k)) return PlayLittlestCard(s, k);
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayAbwLittleCardForGrand(int16_t s) {
  if (s < 0 || s > 2) return 0;
  if (SkatWord() == kOopGrand && BubenHeld(s) > 0) return 0;
  if (PlayAbwFarbeWith1Card(s, 0)) return 1;
  int16_t d = Declarer();
  if (IamMindProfi()) {
    int16_t g = GetMyAktAbgeber(s);
    if (g == 0 && stichNr == 9 && s != d && d >= 0) {
      int16_t c0 = place[s].hand[0], c1 = place[s].hand[1];
      int16_t f0 = c0 ? GetCardFarbe(static_cast<DopKarten>(c0)) : -1;
      int16_t f1 = c1 ? GetCardFarbe(static_cast<DopKarten>(c1)) : -1;
      // At trick 9 the hand is down to two cards. If the declarer has just one of the suits, the
      // other card goes; if both, the suit the declarer has not yet played from; if neither, the
      // card with fewer Augen, with a tie going to c0.
      if (c0 && c1 && f0 != f1) {
        bool e0 = DidHeHasThisFarbe(d, f0), e1 = DidHeHasThisFarbe(d, f1);
        if (e0 && e1) {
          if (playedCount[d][f0] == 0 && PlayThisCard(s, c0)) return 1;
          if (playedCount[d][f0] != 0 && playedCount[d][f1] == 0 && PlayThisCard(s, c1)) return 1;
        } else if (e0) {
          if (PlayThisCard(s, c1)) return 1;
        } else if (e1) {
          if (PlayThisCard(s, c0)) return 1;
        } else {
          return PlayThisCard(s, GetAugen(c1) < GetAugen(c0) ? c1 : c0) ? 1 : 0;
        }
      }
    } else if (g == 1) {
      if (s == d) {
        if (PlayAbwUnsureCard(s)) return 1;
      } else if (stichNr == 7 || stichNr == 8) {
        int16_t r = GetRestCardsByOther(4);
        bool go = r == 0 || (r == 1 && (GetMySitzpos(s) == 3 || GetPred4Player(aktPerson) == d)) || r == 2;
        if (go && PlayAbwUnsureCard(s)) return 1;
      }
    }
  }
  // The order is the policy, since the first throw stops the chain. Limits widen from 3 to 6
  // before a two-card Ass suit may be broken, and the last call drops the protection of k
  // altogether.
  return PlayAbwFarbWithMaxDame(s, 5, 0) || PlayAbwFarbWith10(s, 3) || PlayAbwFarbWithAs(s, 3, 0) ||
         PlayAbwFarbWith10(s, 5) || PlayAbwFarbWithAs(s, 5, 0) || PlayAbwFarbWith10(s, 6) ||
         PlayAbwFarbWithAs(s, 6, 0) || PlayAbwFarbWithAs(s, 3, 1) || PlayAbwFarbWithAs(s, 5, 1) ||
         PlayAbwFarbWithAs(s, 6, 1) || PlayAbwFarbWithMaxDame(s, 6, 0) || PlayAbwFarbWithMaxDame(s, 6, 1);
}

unsigned char SkatOOPPlayBasisProc::PlayAbwHold10Farbe(int16_t s) {
  if (s < 0 || s > 2 || !IamMindProfi()) return 0;
  int16_t d = Declarer();
  bool throwSuit[4] = {false, false, false, false};
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f)) continue;
    if (!DidHeHasThisFarbe(d, f)) {
      throwSuit[f] = true;
      continue;
    }
    bool guarded10 = Holds(s, Zehn(f)) && !Holds(s, Ass(f)) && !IsOut(Ass(f)) && N(*this, s, f) == 2;
    // Every suit shared with the declarer must be empty here or consist of the 10 and one
    // companion with the Ass in play. Otherwise the method gives up, because it only throws from
    // suits the declarer lacks.
    if (!guarded10 && N(*this, s, f) > 0) return 0;
  }
  for (int16_t r = kRang7; r <= kRang10; ++r)
    for (int16_t f = 0; f < 4; ++f)
      if (throwSuit[f] && N(*this, s, f) > 0) {
        int16_t i = SeekFirstFarbPos(s, f);
        if (i >= 0 && Rank(place[s].hand[i]) == r) return PlayPlace(s, i, kReasonLittlest);
      }
  // Catches hands where no candidate matched a rank in the loop above, so a suit marked for
  // throwing still yields a card.
  for (int16_t f = 0; f < 4; ++f)
    if (throwSuit[f] && N(*this, s, f) > 0) return PlayLittlestCard(s, f);
  return 0;
}
