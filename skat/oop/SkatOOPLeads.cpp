// Lead choosers of the Skat object player: the defenders' leads (through the
// declarer to the partner, back into the partner's suit, into the suit the
// declarer discarded or cannot follow, a long suit to make him trump) and the
// declarer's and shared leads (cashing sure cards, clearing a long suit,
// giving the lead away, the lead of a likely winner).
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

namespace {
int16_t FinishedTricks(const SkatOOPPlayBasisProc& o) {
  // stichNr includes the trick in progress, so one less is the number of complete entries in
  // stiche. The clamp to 0..12 keeps a loop over them from running on a negative or oversized
  // count.
  int16_t n = static_cast<int16_t>(o.stichNr - 1);
  return n < 0 ? 0 : (n > 12 ? 12 : n);
}
}  // namespace

// ---------------------------------------------------------------------------
// Defender leads

bool SkatOOPPlayBasisProc::PlayESPShouldEntwHisCards(int16_t s) {
  if (s < 0 || s > 2 || !IamMindProfi() || stichNr > 4) return false;
  int16_t d = Declarer();
  if (stichNr >= 2) {
    // The trick just finished sits at stichNr - 2, so trick 3 looks at entry 1. If the seat led a
    // plain Ass there, this branch alone decides: it continues the suit with the top card when
    // that is sure, else with a small one, and gives up once more than four cards are played or
    // fewer than two are outstanding.
    const Stichtyp& prev = stiche[stichNr - 2];
    int16_t c = prev.karte[s];
    if (prev.ausspieler == s && c > 0 && Rank(c) == kRangAss && Plain(*this, DopCardFarbe(c))) {
      int16_t f = DopCardFarbe(c);
      if (GetPlayedFarbe(f) > 4 || GetRestCardsByOther(f) < 2) return false;
      return DidIHaveATotsicherCard(f) ? PlayHighestCard(s, f) : PlayLittlestCard(s, f);
    }
  }
  // a counts the Asse, k those backed by the Koenig while the 10 is still with others. dd and l
  // remember suits without the Ass, g a long suit of the Ass-Koenig kind. Later suits overwrite
  // earlier ones, so the highest suit index wins.
  int16_t a = 0, k = 0, g = -1, dd = -1, l = -1;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) == 0) continue;
    if (Holds(s, Ass(f))) {
      ++a;
      if (Holds(s, Koenig(f)) && !IsOut(Zehn(f))) {
        ++k;
        if (N(*this, s, f) > 3) g = f;
      }
    } else {
      dd = f;
      if (N(*this, s, f) > 3) l = f;
    }
  }
  auto playD = [&]() {
    return N(*this, s, dd) > 1 ? PlayZweitHighestCard(s, dd) : PlayHighestCard(s, dd);
  };
  int16_t pos = GetMySitzpos(d);
  if (pos == 2) {
    // a must equal k, so one Ass without that backing stops the plan. With two such suits and a
    // four-card suit without the Ass, the second-highest card of the long suit is led and the Asse
    // stay back to catch the 10s. g serves only if each suit held has its Ass.
    if (k < 2 || a != k) return false;
    if (l >= 0) return PlayZweitHighestCard(s, l);
    if (dd >= 0) return playD();
    if (g >= 0) return PlayZweitHighestCard(s, g);
    return false;
  }
  if (pos == 3) {
    if (k < 1 || a != k) return false;
    if (dd >= 0) return playD();
    if (l >= 0) return PlayZweitHighestCard(s, l);
    if (g >= 0) return PlayZweitHighestCard(s, g);
    return false;
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlaySingle10(int16_t s) {
  if (s < 0 || s > 2) return false;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) != 1 || LowestOf(s, f) != Zehn(f)) continue;
    // No seat may have played a card of the suit yet. The lone 10 is led only into an untouched
    // suit.
    if (playedCount[0][f] || playedCount[1][f] || playedCount[2][f]) continue;
    return PlayHighestCard(s, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlaySingleAs_IfGegnHave(int16_t s) {
  if (s < 0 || s > 2) return false;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) != 1 || LowestOf(s, f) != Ass(f)) continue;
    // The Ass is cashed while an opponent behind the seat should still have to follow and at most
    // two cards of the suit are gone.
    if (!DidMyGegnerThisFarbeAfterMe(f) || GetPlayedFarbe(f) > 2) continue;
    return PlayGroupCard(s, f, 0, kReasonSingleAs);
  }
  return false;
}

// Returns to a suit in which the seat has already led the Ass, going through its finished tricks
// from the earliest on. It applies only with the declarer next to play, so that the partner sits
// behind him. Each trick is first judged by what the partner gave to the Ass, then by the seat's
// other high cards.
bool SkatOOPPlayBasisProc::PlayFarbWhichIPlayAs(int16_t s) {
  int16_t d = Declarer(), p = Partner(s);
  if (s < 0 || s > 2 || p < 0 || GetSucc4Player(aktPerson) != d) return false;
  int16_t done = FinishedTricks(*this);
  for (int16_t t = 0; t < done; ++t) {
    const Stichtyp& st = stiche[t];
    int16_t c0 = st.karte[s];
    if (st.ausspieler != s || c0 <= 0 || Rank(c0) != kRangAss) continue;
    int16_t e = DopCardFarbe(c0);
    if (!Plain(*this, e) || N(*this, s, e) == 0) continue;
    int16_t r = GetRestCardsByOther(e);
    bool qualifies = false;
    if (r < 1) {
      qualifies = true;
    } else {
      int16_t c = st.karte[p];
      // A partner who did not follow suit makes the suit a candidate only if this seat comes
      // directly after him.
      if (c <= 0 || GetCardFarbe(static_cast<DopKarten>(c)) != e) {
        qualifies = GetSucc4Player(p) == s;
      } else if (Rank(c) == kRang7 && r >= GetNotPlayedHigherCount(s, c)) {
        int16_t dc = st.karte[d];
        bool trumped = dc > 0 && IsTrumpCard(dc);
        if (IamMindProfi() && trumped && N(*this, s, e) > 1 && r > 1 && Holds(s, Zehn(e)) &&
            !Holds(s, Ass(e)))
          return PlayZweitHighestCard(s, e);
        return PlayHighestCard(s, e);
      } else {
        qualifies = true;
      }
    }
    if (!qualifies) continue;
    // High cards in the other plain suits speak against going back: with none the suit is led
    // straight away, with one or more the following conditions must allow it. If none of them
    // fits, the search moves on to the seat's next led Ass.
    int16_t tens = 0, asse = 0;
    for (int16_t g = 0; g < 4; ++g) {
      if (g == e || !Plain(*this, g)) continue;
      if (Holds(s, Zehn(g))) ++tens;
      if (Holds(s, Ass(g))) ++asse;
    }
    if (tens == 0 && asse == 0) return PlayHighestCard(s, e);
    if (asse == 0 && r == 1 && GetSucc4Player(p) == s && (tens == 2 || stichNr <= 4))
      return PlayHighestCard(s, e);
    if (tens == 0 && asse == 1) {
      // Looks for a later lead of e on which the declarer discarded another plain suit. One such
      // discard ends the whole search with false, not just the work on this trick.
      for (int16_t u = static_cast<int16_t>(t + 1); u < done; ++u) {
        const Stichtyp& later = stiche[u];
        int16_t lead = later.ausspieler >= 0 && later.ausspieler < 3 ? later.karte[later.ausspieler] : 0;
        int16_t dc = later.karte[d];
        if (lead <= 0 || dc <= 0 || GetCardFarbe(static_cast<DopKarten>(lead)) != e) continue;
        int16_t dg = GetCardFarbe(static_cast<DopKarten>(dc));
        if (dg != e && Plain(*this, dg)) return false;
      }
      return PlayHighestCard(s, e);
    }
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbAfterPartnerPlay10(int16_t s) {
  int16_t d = Declarer(), p = Partner(s);
  if (s < 0 || s > 2 || p < 0 || GetSucc4Player(aktPerson) != d) return false;
  for (int16_t t = 0; t < FinishedTricks(*this); ++t) {
    const Stichtyp& st = stiche[t];
    int16_t c = st.karte[p];
    if (st.ausspieler != p || c <= 0 || Rank(c) != kRang10) continue;
    int16_t f = DopCardFarbe(c);
    // The partner's 10 must have fallen together with this seat's own Ass. The suit is then led
    // again from the top while no more than four of its cards are gone.
    if (!Plain(*this, f) || st.karte[s] <= 0 || Rank(st.karte[s]) != kRangAss) continue;
    if (N(*this, s, f) > 0 && GetPlayedFarbe(f) <= 4) return PlayHighestCard(s, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbAfterPartnerPlayESPMH(int16_t s) {
  int16_t d = Declarer(), p = Partner(s);
  // Counterpart to PlayFarbAfterPartnerPlay for the seat that does not have the declarer next. It
  // runs one trick longer, up to trick 5, but demands that the Ass of the partner's suit is gone.
  if (s < 0 || s > 2 || p < 0 || GetSucc4Player(aktPerson) == d || stichNr > 5) return false;
  for (int16_t t = 0; t < FinishedTricks(*this); ++t) {
    const Stichtyp& st = stiche[t];
    int16_t c = st.karte[p];
    if (st.ausspieler != p || c <= 0 || IsTrumpCard(c)) continue;
    int16_t f = DopCardFarbe(c);
    if (IsOut(Ass(f)) && N(*this, s, f) > 0 && GetPlayedFarbe(f) <= 4) return PlayHighestCard(s, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbAfterPartnerPlay(int16_t s) {
  int16_t d = Declarer(), p = Partner(s);
  if (s < 0 || s > 2 || p < 0 || GetSucc4Player(aktPerson) != d || stichNr > 4) return false;
  for (int16_t t = 0; t < FinishedTricks(*this); ++t) {
    const Stichtyp& st = stiche[t];
    int16_t c = st.karte[p];
    if (st.ausspieler != p || c <= 0 || IsTrumpCard(c)) continue;
    int16_t f = DopCardFarbe(c);
    if (N(*this, s, f) > 0 && GetPlayedFarbe(f) <= 4) return PlayHighestCard(s, f);
  }
  return false;
}

// Shared by the query and the play method below, so both settle on the same suit. A candidate is
// one the partner is known to lack and the declarer very likely holds; -1 means there is none.
static int16_t SuitWitchPartnerNotHave(SkatOOPPlayBasisProc& o, int16_t s) {
  int16_t d = o.Declarer(), p = o.Partner(s);
  if (s < 0 || s > 2 || p < 0 || o.stichNr < 4) return -1;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(o, f) || N(o, s, f) == 0 || V(o, p, f) != 100 || V(o, d, f) > 20) continue;
    // A partner who may still have trump can take the trick himself, so any card of the suit will
    // do. If he is out of trump too, the seat needs a sure card, and a 10 under an outstanding Ass
    // is ruled out.
    if (V(o, p, 4) != 100) return f;
    if (o.Holds(s, Zehn(f)) && !o.Holds(s, Ass(f)) && !o.IsOut(Ass(f))) continue;
    if (o.DidIHaveATotsicherCard(f)) return f;
  }
  return -1;
}

bool SkatOOPPlayBasisProc::IsFarbWitchPartnerNotHave(int16_t s, int16_t& rest) {
  int16_t f = SuitWitchPartnerNotHave(*this, s);
  // rest is left untouched on failure, so a caller may read it only after true.
  if (f < 0) return false;
  rest = GetRestCardsByOther(f);
  return true;
}

bool SkatOOPPlayBasisProc::PlayFarbWitchPartnerNotHave(int16_t s) {
  int16_t f = SuitWitchPartnerNotHave(*this, s);
  return f >= 0 && PlayHighestCard(s, f);
}

bool SkatOOPPlayBasisProc::PlayCardIHaveMore2Cards(int16_t s, unsigned char flag, unsigned char careful) {
  if (s < 0 || s > 2) return false;
  int16_t best = -1, bestT = -1;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n == 0) continue;
    bool asOut = IsOut(Ass(f));
    if (!Holds(s, Ass(f)) && !asOut) continue;
    // Adds the cards already played to those in hand, which gives the seat's original length: two
    // held and one played count as 3 and pass. On equal length the first suit stays, as only a
    // greater t replaces it.
    int16_t t = static_cast<int16_t>(n + playedCount[s][f]);
    if (t < 3 || (flag && !DidMyGegnerThisFarbeAfterMe(f))) {
      // A suit that is too short or fails the flag test can still be led at once if its Ass is
      // gone early and the 10 is now its top card. This return comes before any longer suit found
      // so far is used.
      if (asOut && GetPlayedFarbe(f) <= 2 && Holds(s, Zehn(f)))
        return PlayGroupCard(s, f, static_cast<int16_t>(n - 1), kReasonLongSuit);
      continue;
    }
    if ((asOut || DidIHaveATotsicherCard(f)) && t > bestT) {
      best = f;
      bestT = t;
    }
  }
  if (best >= 0) return PlayGroupCard(s, best, static_cast<int16_t>(N(*this, s, best) - 1), kReasonLongSuit);
  // The demands fall step by step from five cards with four held to three cards with one held. The
  // || chain stops at the first call that plays, so no second card is led.
  return PlayCardFromLongColor(s, flag, 5, 4, careful) || PlayCardFromLongColor(s, flag, 4, 3, careful) ||
         PlayCardFromLongColor(s, flag, 3, 2, careful) || PlayCardFromLongColor(s, flag, 3, 1, careful);
}

bool SkatOOPPlayBasisProc::PlayCardFromLongColor(int16_t s, unsigned char flag, int16_t minTotal,
                                                 int16_t minHeld, unsigned char careful) {
  if (s < 0 || s > 2) return false;
  int16_t p = Partner(s);
  // 100 stands for a partner known to have no trump left. He cannot save an exposed 10 by
  // trumping, and the end of the loop treats that case apart.
  int16_t e = p >= 0 ? V(*this, p, 4) : 0;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n == 0 || n < minHeld || n + playedCount[s][f] < minTotal) continue;
    bool m = DidHeHasThisFarbe(GetPred4Player(s), f);
    // The seat has played the Ass itself and one card is left outside, which must be the 10, being
    // neither out nor held. m is cleared, so the flag test no longer skips the suit.
    if (m && stichNr >= 2 && IsOut(Ass(f)) && !IsOut(Zehn(f)) && !Holds(s, Zehn(f)) &&
        GetRestCardsByOther(f) == 1 && DidHePlayThisCard(s, Ass(f), true))
      m = false;
    if (flag && m && !DidMyGegnerThisFarbeAfterMe(f)) continue;
    int16_t top = HighestOf(s, f);
    if (top != Zehn(f) || IsOut(Ass(f))) return PlayGroupCard(s, f, static_cast<int16_t>(n - 1), kReasonLongSuit);
    // From here the top card is a 10 whose Ass is still outstanding. A lone 10 ends the whole
    // search. With more cards the one below the 10 is led, or the second-lowest if that is the
    // Dame in a four-card suit; only a careful expert whose partner has no trump goes on to the
    // next suit.
    if (m) {
      if (n == 1) return false;
      if (n == 4 && GroupCard(s, f, 1) == Dame(f)) return PlayGroupCard(s, f, 1, kReasonLongSuit);
      if (!(IamMindProfi() && e == 100 && careful)) return PlayZweitHighestCard(s, f);
      continue;
    }
    if (e != 100) return PlayGroupCard(s, f, static_cast<int16_t>(n - 1), kReasonLongSuit);
    if (!careful) return PlayLittlestCard(s, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayCardOnlyOneToKing(int16_t s) {
  if (s < 0 || s > 2) return false;
  for (int16_t f = 0; f < 4; ++f) {
    // The seat must have held just this one card of the suit from the start and still find it
    // nearly untouched. A bare 10 is passed over, a bare Ass is not.
    if (!Plain(*this, f) || N(*this, s, f) != 1 || playedCount[s][f] != 0 || GetPlayedFarbe(f) > 1) continue;
    if (LowestOf(s, f) == Zehn(f)) continue;
    return PlayGroupCard(s, f, 0, kReasonOnlyOne);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbeWhichESPabwerf(int16_t s) {
  int16_t d = Declarer();
  if (s < 0 || s > 2 || d < 0 || stichNr > 4) return false;
  int16_t dSuit = -1, lSuit = -1;
  for (int16_t t = 0; t < FinishedTricks(*this) && dSuit < 0; ++t) {
    const Stichtyp& st = stiche[t];
    // Only tricks that the declarer neither led nor won are of interest. The first one in which he
    // discarded another plain suit fixes both suits, and later discards are not looked at.
    if (st.ausspieler == d || st.gewinner == d || st.ausspieler < 0 || st.ausspieler > 2) continue;
    int16_t lead = st.karte[st.ausspieler], dc = st.karte[d];
    if (lead <= 0 || dc <= 0) continue;
    int16_t lg = GetCardFarbe(static_cast<DopKarten>(lead)), dg = GetCardFarbe(static_cast<DopKarten>(dc));
    if (dg == 4 || dg == lg) continue;
    dSuit = dg;
    lSuit = lg;
  }
  if (dSuit < 0) return false;
  // The discarded suit is tried first, the suit he could not follow second. A miss in the first
  // moves on; in the second it ends the method.
  const int16_t suits[2] = {dSuit, lSuit};
  for (int i = 0; i < 2; ++i) {
    int16_t f = suits[i];
    bool last = i == 1;
    if (!Plain(*this, f) || N(*this, s, f) == 0) {
      if (last) return false;
      continue;
    }
    if (Holds(s, Ass(f)) || (Holds(s, Zehn(f)) && IsOut(Ass(f)))) return PlayHighestCard(s, f);
    if (IsOut(Ass(f)) && IsOut(Zehn(f))) {
      if (last) return false;
      continue;
    }
    int16_t n = N(*this, s, f);
    int16_t top = HighestOf(s, f);
    // The Ass case has returned above, so a top card worth more than 4 points is a 10 under an
    // outstanding Ass. The seat then leads the card below it. A lone 10 is not led and the second
    // suit gets its turn.
    if (GetAugen(top) <= 4) return AusspielenCard(aktPerson, top, kReasonThisCard);
    if (n >= 2) return PlayGroupCard(s, f, static_cast<int16_t>(n - 2), kReasonThisCard);
    if (last) return false;
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbeWithAsAnd10(int16_t s) {
  if (s < 0 || s > 2 || stichNr > 5) return false;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && N(*this, s, f) > 0 && N(*this, s, f) <= 3 && Holds(s, Ass(f)) && Holds(s, Zehn(f)))
      return PlayHighestCard(s, f);
  return false;
}

bool SkatOOPPlayBasisProc::PlayKuerzesteFarbe(int16_t s) {
  if (s < 0 || s > 2 || stichNr > 5) return false;
  int16_t d = Declarer();
  auto fits = [&](int16_t f, int16_t len) {
    return Plain(*this, f) && N(*this, s, f) == len && !Holds(s, Ass(f)) && !Holds(s, Zehn(f)) &&
           Rank(LowestOf(s, f)) != kRangAss && Rank(LowestOf(s, f)) <= kRangDame &&
           DidMyGegnerThisFarbe(f, 33);
  };
  for (int16_t f = 0; f < 4; ++f) {
    if (!fits(f, 2)) continue;
    if (IamMindProfi()) {
      bool anyOut = IsOut(Ass(f)) || IsOut(Zehn(f));
      int16_t hi = HighestOf(s, f);
      // The upper card is led if it can win, or by a defender to drive out a higher one: with
      // Koenig and 7 and both Ass and 10 unplayed he leads the Koenig. Otherwise the lower card
      // goes. The first two-card suit that fits settles the choice, before any three-card suit.
      if ((anyOut || s == d) && DidIHaveATotsicherCard(f)) return PlayGroupCard(s, f, 1, kReasonThisCard);
      if (!anyOut && s != d && Rank(hi) == kRangKoenig) return PlayGroupCard(s, f, 1, kReasonThisCard);
    }
    return PlayGroupCard(s, f, 0, kReasonShortest);
  }
  for (int16_t f = 0; f < 4; ++f)
    if (fits(f, 3)) return PlayGroupCard(s, f, 0, kReasonShortest);
  return false;
}

bool SkatOOPPlayBasisProc::PlayLittleCardToKingOhneAbwurf(int16_t s, int16_t x) {
  if (s < 0 || s > 2) return false;
  // The rank runs in the outer loop, so all suits are compared at one rank before the next is
  // tried. The result is the lowest low card the hand offers outside suit x; on a tie the lower
  // suit index wins.
  for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
    for (int16_t f = 0; f < 4; ++f) {
      if (f == x || !Plain(*this, f) || N(*this, s, f) == 0) continue;
      int16_t c = LowestOf(s, f);
      if (!IsTrumpCard(c) && Rank(c) == r) return PlayGroupCard(s, f, 0, kReasonToKing);
    }
  return false;
}

bool SkatOOPPlayBasisProc::PlayESPMustTrumps(int16_t s) {
  int16_t d = Declarer(), p = Partner(s);
  if (s < 0 || s > 2 || stichNr < 4 || s == d || p < 0 || !IamMindProfi() || DidHeHasThisFarbe(p, 4))
    return false;
  int16_t i = -1;
  // Suit i is the reason for the lead, never the lead itself: its Ass waits for a 10 still
  // outside. The card comes from another suit with an Ass or 10 that the opponents behind the seat
  // no longer seem to hold, so the declarer has to trump or let the trick go.
  for (int16_t f = 0; f < 4 && i < 0; ++f)
    if (Plain(*this, f) && Holds(s, Ass(f)) && !Holds(s, Zehn(f)) && !IsOut(Zehn(f)) && N(*this, s, f) > 1 &&
        GetRestCardsByOther(f) > 2)
      i = f;
  if (i < 0) return false;
  for (int16_t j = 0; j < 4; ++j)
    if (j != i && Plain(*this, j) && (Holds(s, Ass(j)) || Holds(s, Zehn(j))) && !DidMyGegnerThisFarbeAfterMe(j))
      return PlayHighestCard(s, j);
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbWhichEspNoHave(int16_t s, unsigned char allowHigh) {
  int16_t d = Declarer();
  if (s < 0 || s > 2 || d < 0) return false;
  bool c = DidHeHasThisFarbe(d, 4);
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n == 0 || DidMyGegnerThisFarbeAfterMe(f)) continue;
    int16_t low = LowestOf(s, f);
    bool lowSmall = Rank(low) != kRang10 && Rank(low) != kRangAss;
    if (!lowSmall && !allowHigh) continue;
    // A declarer who lacks the suit but has trump can take whatever is led, so the cheapest card
    // goes. Without that danger the top card is led, except a 10 whose Ass is still unplayed when
    // allowHigh is not set.
    if (c && IsSuitGame()) return PlayGroupCard(s, f, 0, kReasonEspNoHave);
    int16_t top = HighestOf(s, f);
    if (!allowHigh && top == Zehn(f) && !IsOut(Ass(f))) {
      if (n < 2) continue;
      return PlayGroupCard(s, f, static_cast<int16_t>(n - 2), kReasonEspNoHave);
    }
    return PlayGroupCard(s, f, static_cast<int16_t>(n - 1), kReasonEspNoHave);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayExtremFarbWhichEspHasAs(int16_t s) {
  int16_t p = Partner(s);
  if (s < 0 || s > 2 || p < 0 || !IamMindProfi() || !DidHeHasThisFarbe(p, 4) || BubenOut(*this) != 0)
    return false;
  for (int16_t f = 0; f < 4; ++f) {
    // One card is outstanding and the Ass is neither held nor out, so that card is the Ass.
    // Leading the 10 draws it and leaves the rest of the long suit high. Any other suit that is
    // headed by a winner cancels the plan.
    if (!Plain(*this, f) || N(*this, s, f) < 5 || !Holds(s, Zehn(f)) || Holds(s, Ass(f)) || IsOut(Ass(f)) ||
        GetRestCardsByOther(f) != 1)
      continue;
    for (int16_t g = 0; g < 4; ++g) {
      if (g == f || !Plain(*this, g)) continue;
      if (Holds(s, Ass(g)) || (Holds(s, Zehn(g)) && IsOut(Ass(g)))) return false;
    }
    return PlayHighestCard(s, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbWhichEspHaveMitNoHave(int16_t s, unsigned char allowHigh) {
  int16_t d = Declarer(), p = Partner(s);
  if (s < 0 || s > 2 || p < 0 || stichNr < 4 || !DidHeHasThisFarbe(p, 4)) return false;
  int16_t k = 0;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && V(*this, d, f) == 100) ++k;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    if (!Plain(*this, f) || n == 0 || DidHeHasThisFarbe(p, f)) continue;
    // The partner lacks the suit and has trump, so he can take the trick. While fewer than two
    // plain suits of the declarer are known void, he must still be expected to hold f; from two on
    // it is enough that cards of f are outstanding.
    if (k < 2 ? !DidMyGegnerThisFarbeAfterMe(f) : GetRestCardsByOther(f) <= 0) continue;
    int16_t top = HighestOf(s, f);
    if ((Rank(top) != kRang10 && Rank(top) != kRangAss) || allowHigh)
      return PlayGroupCard(s, f, static_cast<int16_t>(n - 1), kReasonMitNoHave);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayFarbWhichISchneide(int16_t s) {
  int16_t d = Declarer();
  if (s < 0 || s > 2 || s == d || d < 0 || !IamMindProfi()) return false;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || !Holds(s, Ass(f)) || IsOut(Zehn(f)) || N(*this, s, f) == 0 ||
        GetRestCardsByOther(f) > 4)
      continue;
    int16_t x = GetExactCount(d, f);
    // With one card of f left the declarer cannot protect his 10, so the Ass is led. With two he
    // could give the other card, and the Ass stays back. -1 stands for an unknown count and falls
    // back on the estimate.
    if (x == 1 || (x == -1 && DidMyGegnerThisFarbeAfterMe(f))) return PlayHighestCard(aktPerson, f);
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayTotsCardExcludeMySchneidFarb(int16_t s, unsigned char) {
  if (s < 0 || s > 2 || GetSucc4Player(s) != Declarer()) return false;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && Holds(s, Ass(f)) && Holds(s, Zehn(f)) && GetPlayedFarbe(f) < 4)
      return PlayHighestCard(s, f);
  // Runs only if no suit with both Ass and 10 qualified. A suit of four or more is then led from
  // its winner, provided at most three cards are left outside to be drawn.
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && N(*this, s, f) > 3 && GetRestCardsByOther(f) <= 3 &&
        (Holds(s, Ass(f)) || (Holds(s, Zehn(f)) && IsOut(Ass(f)))))
      return PlayHighestCard(s, f);
  return false;
}

// ---------------------------------------------------------------------------
// Declarer and shared leads

bool SkatOOPPlayBasisProc::PlayTotsichereCardAndGegNoTrump(int16_t s, int16_t mode) {
  if (s < 0 || s > 2) return false;
  int16_t win = -1, best = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) == 0 || !DidIHaveATotsicherCard(f)) continue;
    int16_t st = place[s].farbStaerke[f].stiche;
    if (st <= 0) continue;
    // Adds the seat's played cards to the expected tricks of the suit. Two tricks and one played
    // card give 3 and are led; two tricks in an unplayed suit are led only in mode 1. Once a
    // winning suit exists, the small-card lead of mode 2 is no longer considered.
    int16_t v = static_cast<int16_t>(st + playedCount[s][f]);
    if (win < 0 || v > best) {
      win = f;
      best = v;
    }
  }
  if (win >= 0) {
    if (best > 2 || mode == 1) return PlayHighestCard(s, win);
    return false;
  }
  // Mode 2 gives the lead away from the suit that was longest at the start and has no sure card.
  // It needs a trump in hand, with which the seat can get back in.
  if (mode != 2 || N(*this, s, 4) == 0) return false;
  int16_t lf = -1, ln = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f) || N(*this, s, f) == 0 || DidIHaveATotsicherCard(f)) continue;
    int16_t v = static_cast<int16_t>(N(*this, s, f) + playedCount[s][f]);
    if (v > ln) {
      lf = f;
      ln = v;
    }
  }
  return lf >= 0 && PlayLittlestCard(s, lf);
}

// Walks down from the seat's top card of f while each next lower card has as
// many unplayed cards above it; answers the number of cards passed.
static int16_t WalkRun(SkatOOPPlayBasisProc& o, int16_t s, int16_t f) {
  int16_t n = N(o, s, f);
  if (n == 0) return 0;
  int16_t h = o.GetNotPlayedHigherCount(s, o.GroupCard(s, f, static_cast<int16_t>(n - 1)));
  int16_t passed = 0;
  // Equal counts mean that no outstanding card lies between two of the seat's cards. Koenig and
  // Dame under an unplayed Ass and 10 both count 2, so one card is passed; Koenig and 9 with the
  // Dame outside count 2 and 3, and the walk stops at once.
  for (int16_t k = static_cast<int16_t>(n - 2); k >= 0; --k) {
    if (o.GetNotPlayedHigherCount(s, o.GroupCard(s, f, k)) != h) break;
    ++passed;
  }
  return passed;
}

bool SkatOOPPlayBasisProc::PlayLongFarbKlaeren(int16_t s) {
  if (s < 0 || s > 2 || stichNr > 4) return false;
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f)) continue;
    int16_t c = N(*this, s, f);
    int16_t r = GetRestCardsByOther(f);
    if (c >= 4 && !Holds(s, Ass(f)) && !IsOut(Ass(f))) {
      // Leads the bottom of the top run to draw the Ass cheaply. From 10, Koenig, Dame and 8 with
      // Ass, 9 and 7 outside, passed is 2 and index 4 - 1 - 2 = 1 is the Dame, which forces the
      // Ass as well as the 10 would. If only the Ass is outside, the smallest card does the same.
      if (r > 1) {
        int16_t passed = WalkRun(*this, s, f);
        if (passed >= 1) return PlayThisCard(s, GroupCard(s, f, static_cast<int16_t>(c - 1 - passed)));
      }
      return PlayLittlestCard(s, f);
    }
    // Same idea one step later: the Ass is gone, the 10 is the card to be drawn and the seat has
    // already played the suit. The run must be exactly two cards long, and its lower one is led.
    if (c > 2 && playedCount[s][f] > 0 && !Holds(s, Zehn(f)) && !IsOut(Zehn(f)) && IsOut(Ass(f)) && r > 1) {
      if (WalkRun(*this, s, f) == 1) return PlayThisCard(s, GroupCard(s, f, static_cast<int16_t>(c - 2)));
    }
  }
  return false;
}

bool SkatOOPPlayBasisProc::PlayBestWinCards(int16_t s) {
  if (s < 0 || s > 2) return false;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && Holds(s, Ass(f)) && Holds(s, Zehn(f)) && GetPlayedFarbe(f) < 4)
      return PlayHighestCard(s, f);
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && IsOut(Ass(f)) && Holds(s, Zehn(f)) && DidIPlayThisAs(s, Ass(f)) &&
        GetRestCardsByOther(f) > 1)
      return PlayHighestCard(s, f);
  int16_t t = N(*this, s, 4);
  // h is the number of unplayed trumps above the seat's best one, or all outstanding trumps if it
  // has none. With at most four trumps and h above 1 the seat is weak there and cashes a 10 whose
  // Ass is gone, no matter who played that Ass.
  int16_t h = t > 0 ? GetNotPlayedHigherCount(s, HighestOf(s, 4)) : GetRestCardsByOther(4);
  if (t <= 4 && h > 1)
    for (int16_t f = 0; f < 4; ++f)
      if (Plain(*this, f) && IsOut(Ass(f)) && Holds(s, Zehn(f)) && GetRestCardsByOther(f) > 1)
        return PlayHighestCard(s, f);
  return false;
}

bool SkatOOPPlayBasisProc::PlayBetterGofromTrick(int16_t s, unsigned char flag) {
  if (s < 0 || s > 2 || stichNr > 6 || !IamMindProfi()) return false;
  bool anyAs = false;
  for (int16_t f = 0; f < 4; ++f)
    if (Plain(*this, f) && Holds(s, Ass(f))) anyAs = true;
  if (!anyAs) return false;
  int16_t d = Declarer();
  // k counts short suits with the Ass whose 10 is still outside, suits the seat would rather not
  // open itself. g is the suit to lead instead, and a is a three-card suit of the Ass kind, used
  // only when no g was found.
  int16_t k = 0, g = -1, a = -1;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t c = N(*this, s, f);
    if (!Plain(*this, f) || c == 0) continue;
    bool as = Holds(s, Ass(f)), ten = Holds(s, Zehn(f));
    if (c == 1) {
      // A single card that is neither Ass nor 10 replaces an earlier g, as can a long suit with
      // the Ass below. The other cases only fill an empty g, so the order of the suits matters for
      // them.
      if (!as && !ten) g = f;
    } else if (c == 2) {
      if (as && !ten && !IsOut(Zehn(f))) ++k;
      else if (g < 0) g = f;
    } else if (c == 3) {
      if (flag && as && !ten && !IsOut(Zehn(f))) {
        a = f;
        ++k;
      } else if (g < 0) {
        g = f;
      }
    } else if (as) {
      if (GetSucc4Player(s) == d || (s == d && GetRestCardsByOther(f) >= 2)) g = f;
    } else if (g < 0) {
      g = f;
    }
  }
  int16_t m = g >= 0 ? g : a;
  if (k <= 0 || m < 0) return false;
  int16_t rt = GetRestCardsByOther(4);
  if (DidMyGegnerThisFarbeAfterMe(m)) {
    if (!Holds(s, Ass(m))) return PlayLittlestCard(s, m);
    if (SkatWord() == kOopGrand && s == d && stichNr <= 4 && rt == 0 && GetMyAktAbgeber(s) > 2)
      return PlayLittlestCard(s, m);
    return PlayHighestCard(s, m);
  }
  if (s == d) {
    // The opponents behind are taken to lack suit m, so a declarer goes on only when no trump is
    // outstanding; otherwise they could trump the lead.
    if (rt != 0) return false;
    bool t = DidIHaveATotsicherCard(m);
    if (N(*this, s, 4) == 1 && flag && a >= 0 && t && !IsOut(Ass(a)) && Holds(s, Koenig(a)) &&
        GetPlayedFarbe(a) <= 1 && GetPlayedAugen(kontraPerson[0]) < 46)
      return PlayLittlestCard(s, a);
    int16_t n = N(*this, s, m);
    if (GetRestCardsByOther(m) <= 2 && t && n > 3) return PlayHighestCard(s, m);
    // Looks from the bottom for the first card with exactly one unplayed card above it. Leading it
    // draws that card and makes the remaining ones high.
    if (n > 2 && !t)
      for (int16_t i = 0; i < n; ++i)
        if (GetNotPlayedHigherCount(s, GroupCard(s, m, i)) == 1) return PlayGroupCard(s, m, i, kReasonLongSuit);
    return PlayLittlestCard(s, m);
  }
  int16_t tr = N(*this, s, 4);
  if (tr == 0 || (tr == 1 && k >= 2)) return PlayLittlestCard(s, m);
  // The waiting Asse count 11 points each: k = 2 and 38 points already won make 60, enough to beat
  // the declarer. With the declarer above 30 points the defender then does not give the lead away.
  if (d >= 0 && augenAnzahl[d] > 30 && 11 * k + GetPlayedAugen(s) > 59) return false;
  if (GetSucc4Player(s) == d) return PlayLittlestCard(s, m);
  return false;
}

void SkatOOPPlayBasisProc::GetFehlFarbeFromESP(int16_t& suits, int16_t& voidSuits, int16_t& cards,
                                               int16_t& suitMask) {
  // All results are cleared before the declarer is checked, so they are defined even when there is
  // none.
  suits = voidSuits = cards = suitMask = 0;
  int16_t d = Declarer();
  if (d < 0 || d > 2) return;
  int16_t shown[4] = {0, 0, 0, 0};
  for (int16_t t = 0; t < FinishedTricks(*this); ++t) {
    int16_t c = stiche[t].karte[d];
    if (c <= 0 || IsTrumpCard(c)) continue;
    int16_t f = DopCardFarbe(c);
    ++shown[f];
    // Each suit owns two bits of the mask, set together: suit 2 gives 3 << 4 = 48. The caller
    // tests a suit with the same shift.
    suitMask = static_cast<int16_t>(suitMask | (3 << (2 * f)));
  }
  for (int16_t f = 0; f < 4; ++f) {
    if (!Plain(*this, f)) continue;
    if (shown[f] > 0) {
      cards = static_cast<int16_t>(cards + shown[f]);
      ++suits;
    }
    if (V(*this, d, f) == 100) ++voidSuits;
  }
}

bool SkatOOPPlayBasisProc::PlayTotsCardWithHighestWktForGet(int16_t s, unsigned char onlySure) {
  if (s < 0 || s > 2) return false;
  int16_t d = Declarer(), p = Partner(s);
  int16_t code = place[s].staerke;
  bool profi = IamMindProfi() != 0;
  float value[4] = {0, 0, 0, 0};
  bool sureOf[4] = {false, false, false, false};
  for (int16_t f = 0; f < 4; ++f) {
    int16_t nf = N(*this, s, f);
    if (!Plain(*this, f) || nf == 0) continue;
    bool sure = DidIHaveATotsicherCard(f);
    sureOf[f] = sure;
    // Suits with a sure card are the main candidates. Without onlySure a suit the opponents
    // probably lack is let in too; it gets a much lower value further down.
    if (!(sure || (!onlySure && !DidMyGegnerThisFarbe(f, 70)))) continue;
    int16_t r = GetRestCardsByOther(f);
    // Holders of f: the seat itself and every other seat not known void;
    // e: every opponent may hold it.
    int16_t n = 1;
    bool e = true;
    for (int16_t x = 0; x < 3; ++x) {
      if (x == s) continue;
      bool holds = V(*this, x, f) < 35;
      if (holds) ++n;
      if (x != p && !holds) e = false;
    }
    if (!e) {
      // The holder count is always known here (the parties of Skat are
      // clear), so a sure-only choice keeps the value 0.
      if (onlySure) continue;
      n = 3;
    }
    // Takes the seat itself off again, so n is now the number of others who may hold f. The
    // replacement value 3 above thus becomes 2.
    n = static_cast<int16_t>(n - 1);
    if (!e) e = DidMyGegnerThisFarbe(f, 55);
    // More outstanding cards than possible holders means that all of them can be expected to
    // follow: r = 3 with n = 2 passes. r = 2 with n = 2 passes only if e says that the opponents
    // are likely to have the suit.
    bool good = n < r || (e && r > 0 && n == 2) || (r >= 2 && n == 3);
    if (stichNr >= 6 && e && r == 1 && s != d) good = true;
    float v;
    if (good && sure) {
      // With three players, r = 4 and n = 2 the value is 4 / 2 * 3 / 2 = 3. If nobody else may
      // hold the suit, 100 puts it ahead of the others, and n = 0 is kept out of the division.
      v = n > 0 ? (static_cast<float>(r) / (NPersonenSpiel() - 1)) * 3.0f / n : 100.0f;
      if (nf == 1) v += 2.0f;
      bool full = Holds(s, Ass(f)) || Holds(s, Zehn(f));
      if (IsSuitGame()) {
        if (!onlySure && !e && full && p >= 0 && GetSucc4Player(s) == p) v = 0;
        if (s != d && !(trumpfInfo.spielart & kOopHand) && nf > 1 && profi && full) {
          int16_t suits, voids, cards, mask;
          GetFehlFarbeFromESP(suits, voids, cards, mask);
          // The declarer has shown two plain suits, is void in none, and f is not among them. With
          // enough such cards seen, four for a two-card suit and three for a longer one, f is
          // dropped.
          if (suits == 2 && voids == 0 && !(mask & (3 << (2 * f))) && cards > (nf > 2 ? 2 : 3)) v = 0;
        }
      }
    } else if (sure) {
      v = 0;
    } else {
      // Four outstanding cards give 0.02, which keeps a suit without a sure card behind those
      // valued above and lets it win only when they are missing.
      v = static_cast<float>(r) / 200.0f;
    }
    value[f] = v;
  }
  int16_t best = -1;
  for (int16_t f = 0; f < 4; ++f)
    if (value[f] > 0 && (best < 0 || value[f] > value[best])) best = f;
  int16_t card = best >= 0 ? HighestOf(s, best) : 0;
  // The values are scaled to percent for the test against 60: 0.75 is compared as 75, 0.02 as 2. A
  // suit that fails is chosen again among the values below 1, and there a suit without a sure card
  // is led from the bottom instead of the top.
  if (best >= 0 && !IsWktHigher(code, 100.0f * value[best], 60, 60, 60, 60)) {
    int16_t again = -1;
    for (int16_t f = 0; f < 4; ++f)
      if (value[f] > 0 && value[f] < 1.0f && (again < 0 || value[f] > value[again])) again = f;
    best = again;
    card = 0;
    if (again >= 0) {
      int16_t n = N(*this, s, again);
      if (sureOf[again]) {
        card = HighestOf(s, again);
      } else {
        card = LowestOf(s, again);
        // Two cards are outstanding and the declarer has three or more. He leads the second-lowest
        // if fewer unplayed cards outrank it than the lowest.
        if (s == d && profi && n > 2 && GetRestCardsByOther(again) == 2) {
          int16_t second = GroupCard(s, again, 1);
          if (GetNotPlayedHigherCount(s, second) < GetNotPlayedHigherCount(s, card)) card = second;
        }
      }
    }
  }
  if (best < 0 || value[best] <= 0.0001f || card == 0) {
    // An expert seat leaves the choice to its caller when nothing has value; other seats fall back
    // on the rule of the base class.
    if (profi) return false;
    return DoppelPlayBasisProc::PlayTotsCardWithHighestWktForGet(s, onlySure);
  }
  return PlayCardCode(s, card, kReasonMitNoHave);
}
