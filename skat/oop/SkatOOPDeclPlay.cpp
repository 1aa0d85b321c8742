// Declarer play of the object player in suit games and Grand: the phase
// entries, the lead, follow and discard choosers, the trump plan, and the
// end-game routines with two or more cards left (these serve both sides).
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

namespace {
// Picks the card for the seat in aktPerson when it leads, follows or cannot follow. The choosers
// try rules in a fixed order; a helper that returns nonzero ends the search, and the last rule is
// a plain low card. TrialPlay lets a chooser look at the card a rule would take before PlayChosen
// plays it. Leading and following in trumps share a plan built on the trumps still out and the
// strength of the own side. Near the end, routines for the last cards go first and return 0 to
// hand the choice back.
constexpr int16_t kReasonSmallest = 21;
constexpr int16_t kReasonSacrifice = 42;
constexpr int16_t kReasonLongTerm = 52;
}  // namespace

// --- phase entries --------------------------------------------------------------

void SkatOOPPlaySolo::SoloBeginFarb() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  // A leader has no card to beat, so just the other two choosers receive the highest card of the
  // trick.
  if (s == ausspieler) SoloFirstCard();
  else if (CanIBedienen(s)) SoloBedienen(GetHighCardInTrick());
  else SoloAbwerfen(GetHighCardInTrick());
}
void SkatOOPPlaySolo::SoloMiddleFarb() { SoloBeginFarb(); }

void SkatOOPPlaySolo::SoloBeginGrand() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  if (s == ausspieler) SoloFirstCardGrand();
  else if (CanIBedienen(s)) SoloBedienen(GetHighCardInTrick());
  else SoloAbwerfen(GetHighCardInTrick());
}
void SkatOOPPlaySolo::SoloMiddleGrand() { SoloBeginGrand(); }

void SkatOOPPlaySolo::SoloEndFarb() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  // Leading uses the ordinary order even at the end; only following and discarding have routines
  // of their own here.
  if (s == ausspieler) SoloFirstCardEndgame();
  else if (CanIBedienen(s)) SoloBedEndGame(GetHighCardInTrick());
  else SoloAbwerfenEndG(GetHighCardInTrick());
}
void SkatOOPPlaySolo::SoloEndGrand() { SoloEndFarb(); }

// --- leads ------------------------------------------------------------------------

void SkatOOPPlaySolo::SoloFirstCardEndgame() { SoloFirstCard(); }

void SkatOOPPlaySolo::SoloFirstCard() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  // A card from the long-term plan outranks the rules below. If it cannot be played, the search
  // goes on as usual.
  int16_t lang = GetLangFristCard(s);
  if (lang > 0 && AusspielenCard(s, lang, kReasonLongTerm)) return;
  if (PlayTotsTrumpsIfIGetRest(s) || PlaySichereTrumps(s, 1, 1)) return;
  // Both values are filled even when the trump plan plays nothing, and the rules below depend on
  // them.
  int16_t T = 0;
  unsigned char strong = 0;
  if (PlayFirstCardForTrumpfStrategie(s, &T, &strong)) return;
  if (!strong && PlayBestWinCards(s)) return;
  int16_t losers = GetMyAktAbgeber(s);
  // From trick 8 on, a seat with fewer trumps than the others looks for a sure card before the
  // general rules.
  if (stichNr > 7 && N(*this, s, 4) < T && stichNr >= 9 - T && PlayTotsCardWithHighestWktForGet(s, 1)) return;
  if (T == 0 && PlayTotsichereCardAndGegNoTrump(s, losers)) return;
  int16_t idx = 0, reason = 0;
  bool real = false;
  // The sure card is only looked at here, because its Augen decide whether leading it is wise.
  int16_t c = TrialPlay(s, [&] { PlayTotsichereCard(s, 1); }, idx, reason, real);
  if (real) return;
  if (c != 0) {
    // A ten or an Ass is held back when three or more losers remain, trumps are out and no
    // opponent behind is expected to follow. The second search then runs with the other setting.
    if (GetAugen(c) < 10 || losers < 3 || DidMyGegnerThisFarbeAfterMe(GetCardFarbe(static_cast<DopKarten>(c))) ||
        T == 0) {
      if (PlayChosen(s, idx, reason)) return;
    } else if (PlayTotsichereCard(s, 0)) {
      return;
    }
  }
  if (PlayBetterGofromTrick(s, 0)) return;
  if (SkatWord() == kOopGrand && PlayLongFarbKlaeren(s)) return;
  if (PlayTotsCardWithHighestWktForGet(s, 0) || PlaySingleAs(s, 0)) return;
  c = TrialPlay(s, [&] { GiveUpFirstPlay(); }, idx, reason, real);
  if (real) return;
  if (c != 0) {
    int16_t g = GetCardFarbe(static_cast<DopKarten>(c));
    int16_t f = DopCardFarbe(c);
    // With at most one trump and a long suit holding ten and Koenig under a missing Ass, the
    // neighbouring card goes instead. It must lie within the twelve slots and belong to the same
    // group.
    if (g != 4 && N(*this, s, 4) <= 1 && N(*this, s, g) > 2 && Holds(s, Zehn(f)) && Holds(s, Koenig(f)) &&
        !IsOut(Ass(f)) && idx + 1 <= 11 && place[s].hand[idx + 1] != 0 &&
        GetCardFarbe(place[s].hand[idx + 1]) == g) {
      if (PlayChosen(s, static_cast<int16_t>(idx + 1), reason)) return;
    }
    if (PlayChosen(s, idx, reason)) return;
  }
  if (PlayLittleCard(s) || PlayBestTrumpfInLast3St(s)) return;
  // The last resort is the lowest trump, reached when none of the rules above found a lead.
  PlayLittlestCard(s, 4);
}

void SkatOOPPlaySolo::SoloFirstCardGrand() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t lang = GetLangFristCard(s);
  if (lang > 0 && AusspielenCard(s, lang, kReasonLongTerm)) return;
  int16_t aces = 0, tens = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (Holds(s, Ass(f))) ++aces;
    if (Holds(s, Zehn(f))) ++tens;
  }
  // A hand that has had no trump turns to sure cards once its possible Augen reach 53. Three Asse
  // and two tens give 33 + 20 = 53 even with nothing taken yet.
  if (N(*this, s, 4) == 0 && playedCount[s][4] == 0 &&
      GetPlayedAugen(s) + 10 * tens + 11 * aces + skatAugen >= 53 && PlayTotsCardWithHighestWktForGet(s, 1))
    return;
  // With four Asse, a lone Bube is led while another Bube is out, so that it can draw a trump that
  // would cut an Ass.
  if (aces == 4 && BubenHeld(s) == 1 && GetRestCardsByOther(4) >= 1) {
    if (PlayHighestCard(s, 4)) return;
  }
  SoloFirstCard();
}

// Decides whether to lead trumps and which one. Zero means no lead was made, but the trump count
// and strength are still reported to the caller.
unsigned char SkatOOPPlaySolo::PlayFirstCardForTrumpfStrategie(int16_t s, int16_t* outT, unsigned char* outStrong) {
  int16_t T = GetRestCardsByOther(4);
  int16_t d = Declarer();
  // A defender treats the outstanding trumps as none unless an opponent behind may hold one, so
  // the reported count can be lower than the real rest.
  if (s != d && T > 0 && !DidMyGegnerThisFarbeAfterMe(4)) T = 0;
  bool strong = IsMyGroupTrumpsStrong();
  if (outT) *outT = T;
  if (outStrong) *outStrong = strong ? 1 : 0;
  int16_t n = N(*this, s, 4), j = BubenHeld(s);
  int16_t losers = GetMyAktAbgeber(s);
  bool profi = IamMindProfi() != 0;
  auto trump = [&](int16_t k) { return GroupCard(s, 4, k); };  // k from the lowest
  if (!strong && n >= 3) {
    // The declarer, or a seat with two Buben, may draw with as many trumps as are out; others need
    // one more.
    bool enough = (s == d || j > 1) ? n >= T : n > T;
    if (enough) {
      if (T == 1 && PlayLittlestCard(s, 4)) return 1;
      int16_t g = GetNotPlayedHigherCount(s, trump(static_cast<int16_t>(n - 1)));
      // When the two highest trumps have the same number of unplayed cards above them, they are
      // equals. Leading the top one then leaves an equal behind.
      if (profi && n > 3 && j > 0 && T == 2 && GetNotPlayedHigherCount(s, trump(static_cast<int16_t>(n - 2))) == g &&
          PlayHighestCard(s, 4))
        return 1;
      if (n > 3 && PlayLittlestCard(s, 4)) return 1;
      if (g <= 1) {
        if (T == 2 && g == 1) {
          // The search runs down from the second-highest trump for one with a single higher card
          // out. The first match decides, and at 10 Augen or more it is too dear to lead.
          for (int16_t k = static_cast<int16_t>(n - 2); k >= 1; --k) {
            int16_t t = trump(k);
            if (GetNotPlayedHigherCount(s, t) == 1) {
              if (GetAugen(t) < 10 && AusspielenCard(s, t, kReasonThisCard)) return 1;
              break;
            }
          }
        }
        if (PlayLittlestCard(s, 4)) return 1;
      }
    }
    if (losers > 2 && s == d && PlayLittlestCard(s, 4)) return 1;
    // With equal trump counts late on, drawing pays only if both opponents still have trumps,
    // since a lead can then pull two at once.
    if (losers == 0 && stichNr >= 6 && n == T) {
      bool both = true;
      for (int16_t x = 0; x < 3; ++x)
        if (x != s && IsListedGegner(x) && !DidHeHasThisFarbe(x, 4)) both = false;
      if (both && PlayLittlestCard(s, 4)) return 1;
    }
  }
  if (strong && T >= 1) {
    bool sure = DidIHaveATotsicherCard(4);
    if (profi) {
      int16_t aces = 0;
      for (int16_t f = 0; f < 4; ++f)
        if (Holds(s, Ass(f))) ++aces;
      // A defender with fewer than two Asse gains little from removing the last trumps and keeps
      // his own.
      if (s != d && T <= 2 && aces < 2) return 0;
      if (T <= 2 && sure && PlayHighestCard(s, 4)) return 1;
      if (T == 2 && j > 0 && n > 0) {
        int16_t top = trump(static_cast<int16_t>(n - 1));
        int16_t h = GetNotPlayedHigherCount(s, top);
        if (h == 1) {
          int16_t pick = top;
          // The top trump here is a Bube worth 2. An equal card with fewer Augen, such as a nine,
          // is offered to the one higher trump instead.
          for (int16_t k = static_cast<int16_t>(n - 2); k >= 0; --k) {
            int16_t t = trump(k);
            if (GetNotPlayedHigherCount(s, t) != h) break;
            if (GetAugen(t) < GetAugen(top)) {
              pick = t;
              break;
            }
          }
          if (AusspielenCard(s, pick, kReasonThisCard)) return 1;
        } else if (h == 0 && PlayHighestCard(s, 4)) {
          return 1;
        }
      }
      if (sure && s == d && IsSuitGame() && T == 3 && n > 2) {
        int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
        int16_t known = 0;
        // The trump Ass and ten count as known when held or already played. If one is still out,
        // the highest trump is led to catch it.
        for (int16_t c : {Ass(ts), Zehn(ts)})
          if (Holds(s, c) || IsOut(c)) ++known;
        if (known < 2 && PlayHighestCard(s, 4)) return 1;
        bool oneVoid = false;
        // If one seat is certainly void, the three missing trumps sit in one hand and need
        // separate leads.
        for (int16_t x = 0; x < 3; ++x)
          if (x != s && V(*this, x, 4) == 100) oneVoid = true;
        if (oneVoid && PlayBestTrumpfCard(s, 1)) return 1;
      }
    }
    // The declarer draws in any case. A defender whose partner may have trumps allows for one of
    // them: with T = 4 and n = 4, 3 < 4 passes, except in the first three tricks with at most one
    // Ass.
    bool draw;
    int16_t p = Partner(s);
    if (s == d) {
      draw = true;
    } else if (p >= 0 && V(*this, p, 4) != 100) {
      int16_t aces = 0;
      for (int16_t f = 0; f < 4; ++f)
        if (Holds(s, Ass(f))) ++aces;
      draw = T - 1 < n && !(stichNr <= 3 && n <= 4 && n == T && aces <= 1);
    } else {
      draw = T < n;
    }
    if (draw) {
      if (j > 1 && (n > 4 || T < 7)) {
        if (s == d) {
          // With Karo Bube in hand the smallest Bube is enough; without it the second-highest
          // trump is led and the top one stays back.
          if (Holds(s, kKaroB) ? PlayKleinstenBuben(s) : PlayZweitHighestCard(s, 4)) return 1;
        } else if (GetMyTotsicherCard(s, 4) >= 2 && PlayHighestCard(s, 4)) {
          return 1;
        }
      }
      if (T == 1 && !sure && j > 0) {
        int16_t idx = 0, reason = 0;
        bool real = false;
        // The lowest trump is tried out first. A Dame or more costs at least 3 Augen, so a Bube
        // worth 2 is the cheaper way to meet the last trump.
        int16_t c = TrialPlay(s, [&] { PlayLittlestCard(s, 4); }, idx, reason, real);
        if (real) return 1;
        if (c != 0 && IsTrumpCard(c) && GetAugen(c) < 3) {
          if (PlayChosen(s, idx, reason)) return 1;
        } else if (PlayKleinstenBuben(s)) {
          return 1;
        }
      }
      // Two trumps against three or more cannot clear the suit, and the losers would then be left
      // without cover.
      if (losers > 1 && n == 2 && T > 2) return 0;
      if (s == d && IsSuitGame() && n > 2 && PlayBestTrumpfCard(s, sure ? 1 : 0)) return 1;
      if (PlayLittlestCard(s, 4)) return 1;
    }
  }
  if (T >= 1) {
    // Once drawing has been turned down, only a single missing trump with few losers still
    // justifies a trump lead.
    if (!(T == 1 && n >= 2 && losers <= 1)) return 0;
  } else {
    // With no trump out, further trump leads can force discards. They stop after a trump lead that
    // the next seat did not answer with a trump.
    if (n > 2 && !DidIPlayTrumpStichOhneTrumpBed(s) &&
        !(SkatWord() == kOopGrand && stichNr <= 4 && profi && losers >= 3) && PlayLittlestCard(s, 4))
      return 1;
    if (losers > 1) {
      if (!ShouldIPlayTrumpFirstCard(s, losers)) {
        if (losers > 2 && n > 0 && PlayBetterGofromTrick(s, 1)) return 1;
        return 0;
      }
    } else if (n <= 1 && (stichNr < 8 || !DidIHaveATotsicherCard(4))) {
      return 0;
    }
  }
  return PlayLittlestCard(s, 4) ? 1 : 0;
}

bool SkatOOPPlaySolo::ShouldIPlayTrumpFirstCard(int16_t s, int16_t losers) {
  if (losers != 2 || s != Declarer() || N(*this, s, 4) <= 1) return false;
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = N(*this, s, f);
    // Looks for a plain suit with one expected trick whose second-best card has at most one higher
    // card out. Ass and Koenig with the ten missing fit: Koenig has one above it.
    if (!Plain(*this, f) || place[s].farbStaerke[f].stiche != 1 || n <= 1) continue;
    if (GetNotPlayedHigherCount(s, GroupCard(s, f, static_cast<int16_t>(n - 2))) <= 1) return true;
  }
  return false;
}

bool SkatOOPPlaySolo::DidIPlayTrumpStichOhneTrumpBed(int16_t s) {
  // Tricks are stored from index 0, so stichNr - 2 is the last finished one. The newest own trump
  // lead decides, and in trick 1 there is none.
  for (int16_t t = static_cast<int16_t>(stichNr - 2); t >= 0; --t) {
    if (t > 11) continue;
    const Stichtyp& st = stiche[t];
    if (st.ausspieler != s || !IsTrumpCard(st.karte[s])) continue;
    int16_t next = GetSucc4Player(s);
    return !IsTrumpCard(st.karte[next]);
  }
  return false;
}

// Chooses among the three lowest trumps by how many unplayed trumps still beat them. Where the
// next trump passes over outstanding cards, leading it wins more than leading the lowest.
unsigned char SkatOOPPlaySolo::PlayBestTrumpfCard(int16_t s, unsigned char eager) {
  int16_t n = N(*this, s, 4), j = BubenHeld(s);
  if (n == 0) return 0;
  int16_t t0 = GroupCard(s, 4, 0), t1 = GroupCard(s, 4, 1), t2 = GroupCard(s, 4, 2);
  int16_t e = GetNotPlayedHigherCount(s, t0);
  int16_t g = t1 ? GetNotPlayedHigherCount(s, t1) : 0;
  int16_t h2 = t2 ? GetNotPlayedHigherCount(s, t2) : 0;
  if (eager) {
    if (j > 1) {
      // With two Buben the smaller one can be spent, because the other still commands the suit
      // afterwards.
      if (PlayKleinstenBuben(s)) return 1;
    } else if (n > 3 && e > 1) {
      if (g < e) {
        if (GetAugen(t1) <= 4 && AusspielenCard(s, t1, kReasonThisCard)) return 1;
      } else if (t2 && h2 < g) {
        if (GetAugen(t2) < 5) {
          if (AusspielenCard(s, t2, kReasonThisCard)) return 1;
        } else if (j > 0 && PlayHighestCard(s, 4)) {
          return 1;
        }
      }
    }
  }
  // A gap of two, say 4 cards above the lowest and 2 above the next, makes the next trump worth
  // leading. If it costs more than 4 Augen the method gives up instead of trying the third.
  if (t1 && e - g >= 2) return GetAugen(t1) <= 4 && AusspielenCard(s, t1, kReasonThisCard);
  if (t2 && g - h2 >= 2 && GetAugen(t2) <= 4) return AusspielenCard(s, t2, kReasonThisCard);
  if (!(s == ausspieler && IsSuitGame() && IamMindProfi() && g == 1)) return 0;
  // The cheapest trump wins the comparison, and on equal Augen the lower one stays.
  int16_t best = t0;
  for (int16_t k = 1; k < n; ++k)
    if (GetAugen(GroupCard(s, 4, k)) < GetAugen(best)) best = GroupCard(s, 4, k);
  return AusspielenCard(s, best, kReasonThisCard);
}

// --- following -------------------------------------------------------------------

void SkatOOPPlaySolo::SoloBedienen(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || ausspieler < 0 || high <= 0) return;
  int16_t led = aktStich[ausspieler];
  int16_t a = GetCardFarbe(static_cast<DopKarten>(high)), b = GetCardFarbe(static_cast<DopKarten>(led));
  // On a trump lead the drawing plan is asked only if the seat can beat the trick; otherwise the
  // choice falls to the lowest useful trump.
  if (b == 4) {
    if (a == 4) {
      int16_t t = 0;
      unsigned char strong = 0;
      if (DidIHaveHigherCard(high) && PlayBedienForTrumpfStrategie(s, &t, &strong)) return;
      if (PlayTBedUebernehmen(s, high) || PlayTBedSinnvollLittlestCard(s, high)) return;
    }
    PlayLittlestCard(s, 4);
    return;
  }
  // A plain lead already trumped cannot be won by following, so the lowest card is given.
  if (a == 4) {
    PlayLittlestCard(s, b);
    return;
  }
  int16_t pos = GetMySitzpos(s);
  int16_t T = GetRestCardsByOther(4);
  if (PlayBed10Schneiden(s, pos, a, high)) return;
  // False when the others have at least as many trumps and the own side is not strong, because a
  // trick given away is then harder to win back.
  bool keep = !(T >= N(*this, s, 4) && !IsMyGroupTrumpsStrong());
  if (keep && pos == 3) {
    // An empty trick is let go when no trumps are out, while the suit still has cards that may
    // bring Augen later.
    if (T == 0 && GetAugenImStich(0) == 0 && GetRestCardsByOther(b) > 0 && PlayLittlestCard(s, b)) return;
    // In the last seat a ten is brought home now if the Ass backs it or the suit is long enough
    // and can win.
    if (Holds(s, Zehn(b)) && (Holds(s, Ass(b)) || (N(*this, s, b) > 3 && DidIHaveHigherCard(high))) &&
        PlayHighestCard(s, b))
      return;
    if (PlayBedUebernehmen(s, high, pos) || PlayBedSinnvollHighCard(s, high) || PlayBedTakeTotsicher(s, a, high))
      return;
  } else {
    // With trumps still out or players to come, the sure card is asked before the high one, and
    // simply taking over needs all foreign trumps gone.
    if (T == 0 && PlayBedUebernehmen(s, high, pos)) return;
    if (PlayBedTakeTotsicher(s, a, high) || PlayBedSinnvollHighCard(s, high)) return;
  }
  PlayLittlestCard(s, a);
}

unsigned char SkatOOPPlaySolo::PlayBedienForTrumpfStrategie(int16_t s, int16_t* outT, unsigned char* outStrong) {
  int16_t T = GetRestCardsByOther(4);
  bool strong = IsMyGroupTrumpsStrong();
  if (outT) *outT = T;
  if (outStrong) *outStrong = strong ? 1 : 0;
  // A weak side or an exhausted trump suit has nothing to draw, but the caller still receives both
  // values.
  if (!strong || T <= 0) return 0;
  int16_t n = N(*this, s, 4), j = BubenHeld(s);
  if (T <= 2 && DidIHaveATotsicherCard(4) && PlayHighestCard(s, 4)) return 1;
  // This follows the same limit as the trump lead, so that leading and following use up Buben at
  // the same pace.
  if (j > 1 && (n > 4 || T < 7)) {
    if (Holds(s, kKaroB) ? PlayKleinstenBuben(s) : PlayZweitHighestCard(s, 4)) return 1;
  }
  int16_t losers = GetMyAktAbgeber(s);
  if ((losers < 2 || n != 2 || T < 3) && s == Declarer() && IsSuitGame() && n > 2 && PlayBestTrumpfCard(s, 0))
    return 1;
  return 0;
}

void SkatOOPPlaySolo::SoloBedEndGame(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || ausspieler < 0) return;
  int16_t led = aktStich[ausspieler];
  // Only trump on trump has its own last-cards order. Other cases, and a failed search, go to the
  // ordinary follow rules.
  if (IsTrumpCard(high) && IsTrumpCard(led)) {
    if (PlayTBedUebernehmen(s, high) || PlayBedTrumpfInLast3St(s) || PlayTBedSinnvollLittlestCard(s, high) ||
        PlayLittlestCard(s, 4))
      return;
  }
  SoloBedienen(high);
}

// --- when the declarer cannot follow ---------------------------------------------

void SkatOOPPlaySolo::SoloAbwerfenIHaveNoTrumps() {
  int16_t s = aktPerson;
  int16_t pos = GetMySitzpos(s);
  bool played = (pos == 2 || pos == 3) ? PlayAbwUnimportantCard(s, 1) : PlayAbw10orAs(s, static_cast<unsigned char>(0)) != 0;
  if (played) return;
  // If no discard rule applied, the lowest card of the first group that is not empty goes, so a
  // seat with cards still gets a choice.
  for (int16_t g = 4; g >= 0; --g)
    if (N(*this, s, g) > 0 && PlayLittlestCard(s, g)) return;
}

void SkatOOPPlaySolo::SoloAbwerfen(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || high <= 0) return;
  int16_t pos = GetMySitzpos(s);
  int16_t T = GetRestCardsByOther(4);
  int16_t n = N(*this, s, 4);
  int16_t losers = GetMyAktAbgeber(s);
  bool profi = IamMindProfi() != 0;
  int16_t minTrump = GetMinimumTrumpCard(trumpfInfo);
  // A filled slot in the trick shows that a rule has placed a card, whichever branch it came from.
  auto chosen = [&] { return aktStich[s] != 0; };
  if (pos == 2) {
    if (n == 0) {
      SoloAbwerfenIHaveNoTrumps();
      return;
    }
    bool closing = false;
    // The outstanding trumps and the answer about a trump behind are set before the branch,
    // because the rules after it also run when the trick is already trumped.
    int16_t o = T;
    bool m = true;
    // Against a trump in the trick the choice is simple: go over it or give a small card.
    if (IsTrumpCard(high)) {
      if (DidIHaveHigherCard(high) && PlayTBedUebernehmen(s, high)) return;
      if (PlayLittleCard(s)) return;
    } else {
      int16_t f = GetCardFarbe(static_cast<DopKarten>(high));
      int16_t t = GetAugenImStich(0);
      bool l = DidMyGegnerThisFarbeAfterMe(f);
      m = DidMyGegnerThisFarbeAfterMe(4);
      // Here the seat behind either may follow suit or holds no trump, so the danger of being
      // overtrumped is small.
      if (l || !m) {
        int16_t v = GetAugenNotPlayed(f, s);
        if (profi) {
          if (!(l && !m && t >= 10 && v >= 10) && PlayBedHighCardIfWeWin(s, 4, minTrump)) return;
          if (PlayAbwFarbeWith1CardIfLessStich(s, t, 2)) return;
          if (o == 1 && l && v + t >= 8 && n >= 2 && GetMyTotsicherCard(s, 4) >= 1 && PlayLittlestCard(s, 4)) return;
        }
        // The trick must be worth a trump: 4 Augen if no opponent behind follows, or 8 counting
        // the suit's open Augen. With 3 in the trick and 4 open the sum is 7, and trumping is left
        // out.
        if ((t >= 4 && !l) || (l && v + t >= 8)) {
          if (PlayChooseBestTrump(s, o, t, v, l, m)) return;
          if (IsMyGroupTrumpsStrong() && GetRestCardsByOther(f) <= 2 && PlayTBedHighFarbeFirstThenLittle(s, 0)) return;
        } else {
          if (PlayAbwFarbeWith1Card(s, 0)) return;
          if (v + t < 8) {
            if (losers >= 2) {
              if (PlayAbwLittleCardForGrand(s)) return;
              if (o == 0 && t < 4 && n == 1 && PlayAbw10IfOnlyOne(s)) return;
            } else if (losers == 1 && o == 0 && PlayAbwLastAbgeber(s, losers)) {
              return;
            }
            // Setting this skips the trump attempt that ends the branch, because the trick is too
            // poor to spend a trump on.
            closing = true;
          } else if (o == 1 && !m && DidIHaveATotsicherCard(4) && PlayLittlestCard(s, 4)) {
            return;
          }
        }
        if (!closing && PlayTBedHighFarbeFirstThenLittle(s, 1)) return;
      } else {
        // The opponent behind cannot follow but may overtrump. A strong side cuts in only with
        // three trumps or more than the others hold.
        bool keep = IsMyGroupTrumpsStrong() && (n >= 3 || o < n);
        if (keep || t >= 10) {
          // Against two trumps out, three own ones with a single sure trump are not spent on an
          // empty trick.
          if (profi && o == 2 && t == 0 && n == 3 && GetMyTotsicherCard(s, 4) == 1) {
            closing = true;
          } else {
            if (t < 5) {
              // A cheap trick gets a middle trump, which tempts an overtrump without risking a
              // sure one; dearer tricks go straight to the sure trumps.
              if (PlayMiddleTrumps(s, 1, 1)) return;
              if (profi && IsSuitGame() && PlayBedSinnvollHighCard(s, minTrump)) return;
            }
            if (PlaySichereTrumps(s, 0, 1)) return;
          }
        } else if (o < 1 || o < n) {
          closing = true;
        } else if (PlayAbwFarbeWith1Card(s, 0)) {
          return;
        }
      }
    }
    (void)closing;
    // Holding more trumps than the others, with a sure one among them, the seat can afford its
    // lowest trump here.
    if (o >= 1 && o < n && DidIHaveATotsicherCard(4) && PlayLittlestCard(s, 4)) return;
    if (!m && o == 1 && n >= 3 && BubenHeld(s) >= 1 && PlayTBedHighFarbeFirstThenLittle(s, 1)) return;
    if (PlayAbwDurchTrumpf(s, high) || PlayLittleCard(s)) return;
  } else if (pos == 3) {
    if (n == 0) {
      SoloAbwerfenIHaveNoTrumps();
      return;
    }
    // In the last seat the trick's value is final, so it can be weighed directly against the cards
    // still to be lost.
    int16_t t = GetAugenImStich(0);
    if (!DidIHaveHigherCard(high)) {
      if (PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s, static_cast<unsigned char>(0))) return;
    } else {
      // With Schwarz announced a lost trick decides the game, so value does not matter.
      if ((trumpfInfo.spielart & kOopSchwarz) && PlayTBedUebernehmen(s, high)) return;
      if (profi && (PlayBedHighCardIfWeWin(s, 4, minTrump) || PlayAbwFarbeWith1CardIfLessStich(s, t, 3))) return;
    }
    // A trick of up to 3 Augen is a cheap place to get rid of a loser.
    if (t <= 3) {
      if (losers > 0 && PlayAbwUnsureCard(s)) return;
    } else if (t <= 11 && ((t <= 7 && losers == 2) || losers == 1)) {
      int16_t f = GetMyAktAbgeberFarbe(s);
      if (f >= 0) {
        int16_t v = GetAugenNotPlayed(f, s);
        bool tight = profi && f < 4 && Holds(s, Ass(f)) && stichNr <= 7;
        // Giving the trick away pays if the loser's suit could cost more. At 5 Augen that takes 8
        // open ones, or 6 for a strong player with the Ass before trick 8.
        if ((tight ? v > t : v > t + 2) && PlayAbwUnsureCard(s)) return;
      }
    }
    if (IsMyGroupTrumpsStrong() || t >= 10) {
      if (PlayTrumpfSchoneAs(s, static_cast<DopKarten>(high))) return;
      // On a plain card the lowest trump already wins, and the sure trump is saved for the one
      // still out.
      if (!IsTrumpCard(high) && n >= 2 && T == 1 && GetMyTotsicherCard(s, 4) >= 1 && PlayLittlestCard(s, 4)) return;
      if (PlayTBedUebernehmen(s, high) || PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s)) return;
    } else {
      if (PlayAbwRetteLittleTrumpf(s, high)) return;
      // Without plain cards a trump must go anyway, so it may as well be one that takes the trick.
      bool onlyTrumps = true;
      for (int16_t f = 0; f < 4; ++f)
        if (N(*this, s, f) > 0) onlyTrumps = false;
      if (onlyTrumps) {
        if (PlayAbwDurchTrumpf(s, high)) return;
      } else {
        if (losers == 0 && t >= 1 && n >= 4 && PlayAbwDurchTrumpf(s, high)) return;
        if (PlayAbwUnimportantCard(s, 1)) return;
        int16_t idx = 0, reason = 0;
        bool real = false;
        int16_t c = TrialPlay(s, [&] { PlayLittleCard(s); }, idx, reason, real);
        if (real) return;
        if (c != 0) {
          // If the discard would hand over a ten or an Ass, trumping is the cheaper way out.
          if (GetAugen(c) >= 10 && PlayAbwDurchTrumpf(s, high)) return;
          if (PlayChosen(s, idx, reason)) return;
        }
      }
    }
  }
  // Safety net for positions and branches that placed nothing, so that the turn does not end
  // without a card.
  if (!chosen() && !PlayAbwDurchTrumpf(s, high)) PlayLittleCard(s);
}

void SkatOOPPlaySolo::SoloAbwerfenEndG(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t k = GetRestCardBeforeIPlay();
  // Only seats with a strength code above 5 use the last-cards routines; the others go on with the
  // simpler rules.
  if (place[s].staerke > 5) {
    if (k == 2 && PlayCardByRest2(s, high, 0)) return;
    if (k > 2 && PlayCardByMoreRest2End(s, high, 0)) return;
  }
  if (GetMySitzpos(s) == 3 && N(*this, s, 4) == 1 && GetRestCardsByOther(4) == 0 && k == 2) {
    int16_t c0 = place[s].hand[0], c1 = place[s].hand[1];
    // If the plain card is sure, trumping now leaves it to win the last trick too.
    if (c0 && DidIHaveATotsicherCard(GetCardFarbe(static_cast<DopKarten>(c0))) && PlayTBedUebernehmen(s, high)) return;
    int16_t t = GetAugenImStich(0);
    int16_t won = static_cast<int16_t>(augenAnzahl[0] + augenAnzahl[1] + augenAnzahl[2]);
    // The trick is set against what is left of 120. With 80 taken, 4 in the trick and 2 in hand,
    // 34 remain, so the trump waits for the last trick.
    if (t < 120 - won - GetAugen(c0) - GetAugen(c1) - t) {
      if (PlayThisCard(s, c0)) return;
    } else if (PlayTBedUebernehmen(s, high)) {
      return;
    }
  }
  SoloAbwerfen(high);
}

// --- the last cards (both sides) ---------------------------------------------------

unsigned char SkatOOPPlaySolo::PlayIGetStichWithMostAugen(int16_t s, int16_t high, unsigned char follow) {
  if (s < 0 || s > 2) return 0;
  int16_t c0 = place[s].hand[0], c1 = place[s].hand[1];
  // Weighs taking this trick against keeping the trump for the next one, by estimating the Augen
  // that are still to come.
  int16_t e = static_cast<int16_t>(augenAnzahl[0] + augenAnzahl[1] + augenAnzahl[2]);
  int16_t d = GetAugenImStich(0);
  int16_t decl = Declarer();
  // A defender who wins the game with this trick and his second card takes it without further
  // estimate.
  if (!follow && s != decl && GetAugenToWinGame(s) - d - GetAugen(c1) <= 0 && PlayTBedUebernehmen(s, high)) return 1;
  int16_t u;
  if (s == decl) {
    // The declarer knows his own Skat, so its Augen can be left out of the coming trick exactly.
    u = skatAugen;
    if (IamMindProfi() && GetMySitzpos(s) == 3) {
      bool allAsses = true;
      for (int16_t f = 0; f < 4; ++f)
        if (!IsOut(Ass(f)) && !Holds(s, Ass(f))) allAsses = false;
      int16_t left = static_cast<int16_t>(120 - e - GetAugen(c0) - GetAugen(c1) - d - u);
      // The extra tilts the choice towards taking now. With 11 left, rest drops to 8 and d + 3
      // reaches it from 5 Augen on, where 11 would be needed otherwise.
      if (allAsses && left == 11) d = static_cast<int16_t>(d + 3);
      else if (allAsses && left == 12) d = static_cast<int16_t>(d + 4);
    }
  } else if (skatAugen < 10) {
    // A defender sets aside half of a small Skat, so 8 Augen count as 4.
    u = static_cast<int16_t>(skatAugen / 2);
  } else {
    u = 0;
    int16_t p = Partner(s);
    for (int16_t f = 0; f < 4; ++f) {
      // For a rich Skat the unseen tens and Asse in suits the partner lacks are taken as possibly
      // lying there, capped at one Ass.
      if (!Plain(*this, f) || p < 0 || V(*this, p, f) != 100) continue;
      if (!IsOut(Zehn(f)) && !Holds(s, Zehn(f))) u = static_cast<int16_t>(u + 10);
      if (!IsOut(Ass(f)) && !Holds(s, Ass(f))) u = static_cast<int16_t>(u + 11);
    }
    if (u > 11) u = 11;
  }
  int16_t rest = static_cast<int16_t>(120 - e - GetAugen(c0) - GetAugen(c1) - d - u);
  // Even a rich trick is not taken here if the second card would lose to its highest card.
  if (d >= rest && !(c1 && IsFirstCardHigher(high, c1) && high != c1) && PlayTBedUebernehmen(s, high)) return 1;
  if (!follow && PlayLittleCard(s)) return 1;
  int16_t low = GroupCard(s, 4, 0);
  return low && PlayThisCard(s, low) ? 1 : 0;
}

namespace {
// The two trumps of a seat holding two: the richer one has more Augen (the
// higher on equal Augen), the poorer one fewer (the lower on equal).
struct TwoTrumps {
  int16_t low = 0, high = 0;
  // Rank and Augen differ among trumps: with the Ass as low and a Bube as high, the richer one is
  // the Ass.
  int16_t Richer() const { return DoppelCalcSpielart::GetAugen(high) >= DoppelCalcSpielart::GetAugen(low) ? high : low; }
  int16_t Poorer() const { return DoppelCalcSpielart::GetAugen(low) <= DoppelCalcSpielart::GetAugen(high) ? low : high; }
};
}  // namespace

// Handles the situation where two cards remain, for either side. Zero means no rule fitted and the
// caller's ordinary choosers decide.
unsigned char SkatOOPPlaySolo::PlayCardByRest2(int16_t s, int16_t high, unsigned char follow) {
  if (s < 0 || s > 2 || ausspieler < 0 || ausspieler > 2) return 0;
  int16_t n = N(*this, s, 4);
  if (n == 0) return PlayCardByRest2IhaveNoTrump(s, high, follow);
  int16_t led = aktStich[ausspieler];
  if (follow) {
    if (!IsTrumpCard(led)) return 0;
    if (n == 1) return PlayLittlestCard(s, 4);
  }
  int16_t d = Declarer(), p = Partner(s);
  int16_t k = 0;
  for (int16_t g = 0; g < 5; ++g) k = static_cast<int16_t>(k + N(*this, s, g));
  int16_t mine = 0, partners = 0;
  // The sure cards of both partners steer what follows: without one of his own, a seat plays to
  // help the partner's.
  GetTotsichereCardsOfMyPartei(s, p, &mine, &partners);
  int16_t T = GetRestCardsByOther(4), losers = GetMyAktAbgeber(s);
  TwoTrumps tt;
  tt.low = GroupCard(s, 4, 0);
  tt.high = n >= 2 ? GroupCard(s, 4, 1) : tt.low;
  // Missing cards are 0 and a seat with one trump has the same card twice; neither may count as a
  // win.
  auto beats = [&](int16_t a, int16_t b) { return a > 0 && b > 0 && a != b && IsFirstCardHigher(a, b); };
  bool higher = DidIHaveHigherCard(high);
  int16_t pos = GetMySitzpos(s);
  if (pos == 2) {
    if (mine == 0 && partners > 0 && n == 2) {
      if (CanMyPartnerPlayAfterMe() || HaveMyPartnerThisTrick()) return 0;
      // A higher trump of at most 3 Augen takes the trick cheaply; otherwise the poorer trump is
      // given up to keep the loss small.
      if (GetAugen(tt.high) >= GetAugen(tt.low) && GetAugen(tt.high) <= 3 && higher) return PlayTBedUebernehmen(s, high);
      return AusspielenCard(s, tt.Poorer(), kReasonSacrifice);
    }
    if (mine == 0) {
      if (follow) return 0;
      if (!higher) {
        int16_t pc = p >= 0 ? aktStich[p] : 0;
        // The partner's sure trump already holds the trick, so the richer card is added to it. The
        // second card must be beatable twice, or it would be worth keeping.
        if (s != d && HaveMyPartnerUseTotsicherCard() && IsTrumpCard(pc) && k == 2 &&
            GetNotPlayedHigherCount(s, place[s].hand[1]) >= 2) {
          int16_t c0 = place[s].hand[0], c1 = place[s].hand[1];
          return AusspielenCard(s, GetAugen(c1) > GetAugen(c0) ? c1 : c0, kReasonThisCard);
        }
        return 0;
      }
      // A lone trump that something can still beat is used now, since it would not be sure later.
      if (n == 1) return GetNotPlayedHigherCount(s, tt.low) >= 1 && PlayHighestCard(s, 4);
      if (CanMyPartnerPlayAfterMe() || DidMyGegnerThisFarbeAfterMe(4) || beats(high, tt.low)) return 0;
      // Both trumps win and no opponent with trumps follows, so the one with more Augen is brought
      // home.
      int16_t pick = GetAugen(tt.high) > GetAugen(tt.low) ? tt.high : tt.low;
      return AusspielenCard(s, pick, kReasonThisCard);
    }
    if (higher) {
      if (partners > 0) {
        // With the partner still to play and both trumps high enough, the lower one saves the
        // higher.
        if (n == 2 && CanMyPartnerPlayAfterMe() && !beats(high, tt.low)) return PlayLittlestCard(s, 4);
        return PlayHighestCard(s, 4);
      }
      if (!CanMyPartnerPlayAfterMe()) {
        // If trumps or losers remain, the two last tricks are compared; with nothing left to lose
        // the lowest trump is enough.
        if ((T > 0 || losers > 0) && PlayIGetStichWithMostAugen(s, high, follow)) return 1;
        return PlayLittlestCard(s, 4);
      }
      if (GetAugen(led) == 0) {
        // An opening card without Augen is not worth a trump when the partner can still act.
        if (k == 2 && !follow) return AusspielenCard(s, place[s].hand[0], kReasonSmallest);
        return 0;
      }
      if (n == 2) {
        if (!beats(high, tt.low)) return PlayLittlestCard(s, 4);
        if (IamMindProfi() && IsSuitGame()) {
          int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
          // Once the trump Ass and ten are played, or one is held, the highest trump is used at
          // once. Otherwise a next seat almost certainly out of trumps lets the lower one win.
          if ((IsOut(Ass(ts)) && IsOut(Zehn(ts))) || Holds(s, Ass(ts)) || Holds(s, Zehn(ts))) return PlayHighestCard(s, 4);
          if (V(*this, GetSucc4Player(s), 4) > 95) return PlayLittlestCard(s, 4);
        }
      }
      return PlayHighestCard(s, 4);
    }
    if (ShouldIPlayMySureCard(s, high)) return AusspielenCard(s, HighestOf(s, 4), kReasonSacrifice);
    return 0;
  }
  if (pos == 3) {
    if (mine == 0 && !HaveMyPartnerSureTrumpCard()) {
      if (n != 2) return 0;
      if (higher) {
        if (partners > 0) return PlayTBedUebernehmen(s, high);
        // Both trumps beat the trick and nobody follows, so the richer one is secured.
        if (k == 2 && beats(tt.low, high)) return AusspielenCard(s, tt.Richer(), kReasonThisCard);
        return 0;
      }
      if (!follow) return 0;
      // When the higher trump has fewer Augen it is given instead, which keeps an Ass out of a
      // lost trick and costs a Bube's 2 rather than 11.
      if (GetAugen(tt.high) < GetAugen(tt.low) && k < 4 &&
          (!IamMindProfi() || partners > 0 || GetAugen(tt.low) >= 10 || GetNotPlayedHigherCount(s, tt.high) > 2))
        return AusspielenCard(s, tt.high, kReasonThisCard);
      return AusspielenCard(s, tt.low, kReasonThisCard);
    }
    if (mine == 0) {
      if (higher) return PlayTBedUebernehmen(s, high);
      if (n != 2) return 0;
    } else {
      // The trick already belongs to the partner, so the higher trump is not wasted on it.
      if (s != d && HaveMyPartnerThisTrick() && (n == 2 || !follow)) return AusspielenCard(s, tt.low, kReasonThisCard);
      if (higher) {
        if (partners == 0) {
          if (mine > 1) return PlayHighestCard(s, 4);
          // A declarer without losers and with no trumps out wins the rest anyway and can skip the
          // comparison.
          if (!(s == d && losers == 0 && T == 0)) {
            if (n == 2 && GetAugen(tt.high) > 3 && PlayTotsCardIfSheNotSure(s)) return 1;
            if (T > 0 || losers > 0) {
              if (k != 2) return 0;
              if (PlayIGetStichWithMostAugen(s, high, follow)) return 1;
            }
          }
          return PlayLittlestCard(s, 4);
        }
        if (beats(high, tt.low)) return PlayHighestCard(s, 4);
        return AusspielenCard(s, tt.low, kReasonThisCard);
      }
      if (ShouldIPlayMySureCard(s, high)) return AusspielenCard(s, n >= 2 ? tt.high : tt.low, kReasonSacrifice);
      if (n == 1 && !follow) return 0;
    }
  }
  // A free seat with plain cards left goes back to the discard rules; one that must follow, or
  // holds nothing but trumps, gives the lowest.
  if (!follow && n != k) return 0;
  return PlayLittlestCard(s, 4);
}

unsigned char SkatOOPPlaySolo::PlayCardByRest2IhaveNoTrump(int16_t s, int16_t high, unsigned char follow) {
  // Covers a defender in the middle seat who has no trump on a trump lead, and so can only choose
  // what the trick will be worth.
  if (follow || s < 0 || s > 2 || s == Declarer() || GetMySitzpos(s) != 2 || ausspieler < 0 || ausspieler > 2)
    return 0;
  if (!IsTrumpCard(aktStich[ausspieler])) return 0;
  int16_t h = GetNotPlayedHigherCount(s, high);
  if (ausspieler == Declarer()) {
    if (!HaveMyPartnerSureTrumpCard()) return 0;
    // The partner behind has a sure trump. If something can still beat the present card, a ten or
    // an Ass is offered; otherwise a smaller card is enough.
    if (h > 0 && PlayAbw10orAs(s)) return 1;
    return PlayAbwKingToLitteCard(s);
  }
  if (ausspieler == Partner(s) && h > 0 && HaveMyPartnerSureTrumpCard())
    return PlayAbwKingToLitteCard(s) || PlayAbw10orAs(s);
  return 0;
}

// Plans for more than two remaining cards by comparing the sure tricks of the own side with the
// cards left. Zero returns the choice to the caller.
unsigned char SkatOOPPlaySolo::PlayCardByMoreRest2End(int16_t s, int16_t high, unsigned char follow) {
  if (s < 0 || s > 2 || ausspieler < 0 || ausspieler > 2) return 0;
  int16_t n = N(*this, s, 4);
  int16_t k = 0;
  for (int16_t g = 0; g < 5; ++g) k = static_cast<int16_t>(k + N(*this, s, g));
  int16_t d = Declarer(), p = Partner(s);
  int16_t pos = GetMySitzpos(s);
  int16_t T = GetRestCardsByOther(4);
  int16_t mine = 0, partners = 0;
  GetTotsichereCardsOfMyPartei(s, p, &mine, &partners);
  if (n > 0) {
    // A trick the partner has already won needs no trump, and one that cannot be beaten gains
    // nothing from it.
    if (pos == 3 && HaveMyPartnerThisTrick()) return 0;
    if (!DidIHaveHigherCard(high)) return 0;
    if (CanMyPartnerPlayAfterMe()) {
      if (HaveMyPartnerUseTotsicherCard()) return 0;
      // More sure cards between the partners than tricks left means one can be spent here.
      return (k < mine + partners && mine > 0) ? PlaySichereTrumps(s, 0, 1) : 0;
    }
    if (mine == 0 && pos == 2 && !follow && n == 3 && T > 3) {
      int16_t t2 = GroupCard(s, 4, 1), t3 = GroupCard(s, 4, 2);
      // A trump worth 10 or more with two higher ones out would probably be lost later, so it is
      // used now if the next seat is likely to follow suit.
      if (GetAugen(t2) >= 10 && GetNotPlayedHigherCount(s, t2) >= 2) {
        int16_t hg = GetCardFarbe(static_cast<DopKarten>(high));
        if (!DidMyGegnerThisFarbeAfterMe(hg) && V(*this, GetSucc4Player(s), hg) > 60) return 0;
        return AusspielenCard(s, GetNotPlayedHigherCount(s, t3) > GetNotPlayedHigherCount(s, t2) ? t3 : t2,
                              kReasonThisCard);
      }
    }
    // If as many trumps as the seat holds can beat even its best one, waiting could lose them all,
    // so they are used while the last seat allows it.
    if (mine == 0 && pos == 3 && !follow && GetNotPlayedHigherCount(s, HighestOf(s, 4)) >= n)
      return PlayTBedHighFarbeFirstThenLittle(s, 1);
    if (mine >= 1 && !follow) {
      if (mine + partners >= k) return PlaySichereTrumps(s, 0, 1);
      int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
      // With the trump Ass and ten gone and Augen in a plain trick, the lowest of two trumps takes
      // it, as two higher ones could catch it later.
      if (IsSuitGame() && pos == 3 && n == 2 && !HaveMyPartnerThisTrick() && !IsTrumpCard(high) &&
          GetAugenImStich(0) > 0 && IsOut(Ass(ts)) && IsOut(Zehn(ts)) &&
          GetNotPlayedHigherCount(s, GroupCard(s, 4, 0)) >= 2)
        return PlayLittlestCard(s, 4);
    }
    if (mine >= 1 && follow && mine < partners && k < mine + partners) return PlaySichereTrumps(s, 0, 1);
    return 0;
  }
  if (!IamMindProfi() || k != 3 || s == d || !IsSuitGame() || d < 0) return 0;
  if (!follow && ausspieler == d && T == 2) {
    // A higher trump than the declarer's is still out, perhaps with the partner, so Augen are
    // added in the hope that he takes the trick.
    if (GetNotPlayedHigherCount(s, high) >= 1)
      return PlayAbwHighCardIfWeWin(s) || PlayAbw10orAs(s, static_cast<unsigned char>(1)) ||
             PlayAbwSinnvollHighCardKno(s);
    return 0;
  }
  int16_t f = GetCardFarbe(static_cast<DopKarten>(aktStich[ausspieler]));
  if (follow && pos == 3 && f < 4 && N(*this, s, f) == 2 && HaveMyPartnerThisTrick() && GetMyTotsicherCard(s, f) > 0 &&
      T == 1) {
    if (PlayBedHighCardIfWeWin(s, f, GetMinimumCard(trumpfInfo, f))) return 1;
    int16_t open = 0;
    // Counts the plain suits the declarer may still hold. If the suit led is the only one, the
    // sure card stays back for it and the lower one is given.
    for (int16_t g = 0; g < 4; ++g)
      if (Plain(*this, g) && V(*this, d, g) < 100) ++open;
    if (V(*this, d, f) < 100 && open == 1) return PlayLittlestCard(s, f);
  }
  return 0;
}
