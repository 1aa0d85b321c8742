// Sure cards: cards that nothing still outstanding can beat, and the counts
// and tests the tactics build on them.

#include "aicore/DoppelPlayBasisProc.h"

// Counts sure cards from the top of the group downwards and stops at the first one an opponent
// might beat. Higher cards known to be with the partner do no harm: with partnerHoehereTruempfe at
// 1, a card with one higher card outstanding still counts. An invalid seat or group gives 0.
int16_t DoppelPlayBasisProc::GetMyTotsicherCard(int16_t seat, int16_t f) {
  if (seat < 0 || seat > 3 || f < 0 || f > 4) return 0;
  int16_t k = partnerHoehereTruempfe < 0 ? 0 : partnerHoehereTruempfe;
  int16_t count = 0;
  int16_t n = GroupCount(seat, f);
  bool listedGegner = meineGegner[0] >= 0 || meineGegner[1] >= 0 || meineGegner[2] >= 0;
  for (int16_t i = static_cast<int16_t>(n - 1); i >= 0; --i) {
    int16_t c = GroupCard(seat, f, i);
    if (c == 0) break;
    int16_t h = GetNotPlayedHigherCount(seat, c);
    bool flag = false;
    if (h <= k) {
      // Under the rule that the second Herz 10 wins, a Herz 10 can be beaten by its twin. Unless
      // the player sits last or both copies are accounted for, it has to pass the opponent check
      // below.
      bool he10 = c == kHerz10 && Prefv2DolleSticht() && GetMySitzpos(seat) < NPersonenSpiel() &&
                  IsHerz10Trumpf(trumpfInfo) && PlayedCopies(kHerz10) + HeldCardCount(seat, kHerz10) != 2;
      if (!he10) {
        ++count;
        continue;
      }
      flag = true;
    }
    // opponent check
    if (!listedGegner || seat == solistPerson) break;
    bool stop = false;
    for (int j = 0; j < 3 && !stop; ++j) {
      int16_t o = meineGegner[j];
      if (o < 0) continue;
      // An unknown maximum (-1) could hide a higher card and ends the count, while 0 means this
      // opponent has nothing in the group and cannot beat the card by following.
      int16_t mx = GetMaxCount(o, f);
      if (mx == -1) {
        stop = true;
        break;
      }
      if (mx == 0) continue;
      int16_t e = GetEstimateHighCard(o, f);
      if (f == 4) {
        if ((e > 0 && IsFirstCardHigher(e, c) && e != c) || (flag && e == kHerz10)) stop = true;
      } else if (e > c) {
        stop = true;
      }
    }
    if (stop) break;
    // The higher cards must lie somewhere if no opponent has them, so the card counts only if the
    // partner can hold cards of this group, or if the sides are settled and there is no partner.
    if ((meinPartner[0] >= 0 && GetMaxCount(meinPartner[0], f) > 0) ||
        (meinPartner[0] < 0 && IsAllParteienKlar()))
      ++count;
  }
  // Announced pairs are used only when nothing was found above, which keeps the same cards from
  // being counted twice.
  if (count == 0) {
    if (superSauPerson == seat) {
      int16_t card = GetSuperSauCard();
      for (int i = 0; i < 12; ++i)
        if (place[seat].hand[i] == card && card != 0) ++count;
    }
    if (sauPerson == seat && (superSauPerson == -1 || superSauPerson == seat))
      count = static_cast<int16_t>(count + HeldCardCount(seat, kKaroAss));
  }
  return count;
}

bool DoppelPlayBasisProc::DidIHaveATotsicherCard(int16_t f) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || f < 0 || f > 4) return false;
  int16_t top = HighestOf(d, f);
  if (top == 0 || HC(top) > 0) return false;
  if (d == ausspieler) return true;
  int16_t high = GetHighCardInTrickToServe();
  int16_t led = aktStich[ausspieler];
  // An equal trump does not take the trick from its twin, hence the extra test that the two cards
  // differ.
  if (f == 4) return high == 0 || (IsFirstCardHigher(top, high) && top != high);
  if (led != 0 && GetCardFarbe(static_cast<DopKarten>(led)) == f) return top > high;
  return true;
}

bool DoppelPlayBasisProc::DidIGetMyTotsicherCardNextStich(int16_t f) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || f < 0 || f > 4) return false;
  int16_t n = GroupCount(d, f);
  if (n < 2) return false;
  if (HC(GroupCard(d, f, static_cast<int16_t>(n - 2))) == 0) return false;
  if (GetRestCardsByOther(4) == 0) return true;
  // Both flags start as true and would stay so with no opponent listed; anyOpp keeps that empty
  // case from deciding anything.
  bool allVoidTrump = true, anyOpp = false;
  bool allHold = true;
  for (int i = 0; i < 3; ++i) {
    int16_t o = meineGegner[i];
    if (o < 0) continue;
    anyOpp = true;
    if (!VMore(o, 4, 40, 50, 60, 70)) allVoidTrump = false;
    if (!(VMore(o, f, 40, 50, 60, 70) && fehlInfo[o].fehlWkt[4] < 20)) allHold = false;
  }
  if (anyOpp && allVoidTrump) return true;
  if (anyOpp && allHold) return false;
  // Takes off the players who still follow in this trick. At position 1 that is three: 8
  // outstanding cards leave 5 and pass, 7 leave 4 and do not.
  return GetRestCardsByOther(f) - (4 - GetMySitzpos(d)) > 4;
}

// Goes through the group from its first card and judges only the first one that takes the trick
// from c; later cards are not considered.
bool DoppelPlayBasisProc::DidIGetTotsicherCardForTakeIt(int16_t f, int16_t c) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || f < 0 || f > 4) return false;
  for (int16_t i = 0; i < GroupCount(d, f); ++i) {
    int16_t x = GroupCard(d, f, i);
    bool takes = f == 4 ? !IsFirstCardHigher(c, x) : x > c;
    if (takes) return HC(x) == 0;
  }
  return false;
}

bool DoppelPlayBasisProc::DidIHaveOnlyTrumps() {
  if (aktPerson < 0 || aktPerson > 3) return false;
  // The left side is the number of cards still in hand before playing to this trick: from 12
  // cards, trick 5 leaves 8, so 8 trumps mean nothing else is held.
  return GetAnfCountCards() + 1 - stichNr <= place[aktPerson].farbCount[4];
}

// Only an opponent who may hold more than n trumps matters. With m = HC(c), a small m of 1 or 2
// needs just to exceed n, a larger one must exceed it by two: n = 3 with m = 4 gives false, with m
// = 5 true. m is computed once, for the first such opponent.
bool DoppelPlayBasisProc::DidMyGegMoreCardsThenThis(int16_t c, int16_t n) {
  int16_t m = -1;
  for (int i = 0; i < 3; ++i) {
    int16_t o = meineGegner[i];
    if (o < 0 || GetMaxCount(o, 4) <= n) continue;
    if (m < 0) m = HC(c);
    if (m > n) return m <= 2 ? true : (n + 1 < m);
  }
  return false;
}

namespace {
// Walk of HaveMyPartnerUseTotsicherCard / HaveMyGegnerUseTotsicherCard.
template <typename IsOwnSide>
bool SideUsesSureCard(DoppelPlayBasisProc* o, IsOwnSide side) {
  int16_t d = o->aktPerson;
  if (d < 0 || d > 3 || o->ausspieler < 0 || o->ausspieler > 3) return false;
  int16_t t = o->GetHighCardInTrick();
  if (t == 0) return false;
  // Counts the copies of the trick's highest card in playing order. Of two equal cards the first
  // wins, so a side's card holds only as copy 1; under the special Herz 10 rule the second copy
  // wins and the count must be 2.
  int16_t seen = 0;
  int16_t s = o->ausspieler;
  for (int i = 0; i < 4 && s != d; ++i, s = o->GetSucc4Player(s)) {
    if (o->aktStich[s] == t) {
      ++seen;
      if (side(s)) {
        // With position 4 nobody plays after d, so what is still outstanding no longer matters.
        if (o->GetMySitzpos(d) >= 4) return seen == 1;
        if (o->HC(t) == 0) {
          if (t == kHerz10 && o->IsHerz10Trumpf(o->trumpfInfo))
            return o->Prefv2DolleSticht() ? seen == 2 : seen == 1;
          return seen == 1;
        }
      }
    }
  }
  return false;
}
}  // namespace

bool DoppelPlayBasisProc::HaveMyPartnerUseTotsicherCard() {
  // With the wedding still open, its player gets true before the trick is looked at, even if no
  // card lies yet.
  if (aktPerson == solistPerson && IsHochzeitNochOffen()) return true;
  return SideUsesSureCard(this, [this](int16_t s) { return IsListedPartner(s); });
}

bool DoppelPlayBasisProc::HaveMyGegnerUseTotsicherCard() {
  return SideUsesSureCard(this, [this](int16_t s) { return IsListedGegner(s); });
}

// Compares the sure trumps s with the t trumps held by others and asks how likely it is that no
// single hand has more than s. Groups other than trump give false. Without a sure trump, only the
// estimate of the partner's length can still give true.
bool DoppelPlayBasisProc::DidWeHaveMoreTotsicherCardThenGeg(bool flag, int16_t f) {
  int16_t d = aktPerson;
  if (f != 4 || d < 0 || d > 3) return false;
  int16_t s = place[d].farbStaerke[4].stiche;
  bool expert = IamMindExpert() != 0;
  if (expert && meinPartner[0] >= 0 && stichNr > GetAnfCountCards() / 2) {
    int16_t own = 0, part = 0;
    GetTotsichereCardsOfMyPartei(d, meinPartner[0], &own, &part);
    s = own;
  }
  int16_t opp = 0, o35 = 0, c35 = 0;
  for (int i = 0; i < 3; ++i)
    if (meineGegner[i] >= 0) ++opp;
  if (s < 1) {
    if (!(flag && expert && opp > 0)) return false;
    int16_t e = 0;
    for (int i = 0; i < 2; ++i) {
      int16_t p = meinPartner[i];
      if (p < 0) continue;
      int16_t x = GetExactCount(p, 4);
      if (x <= e) {
        int16_t mn = GetMinCount(p, 4), mx = GetMaxCount(p, 4);
        // Where no better exact count is known, a third of the way from minimum to maximum is
        // assumed: 1 to 7 gives 3.
        x = static_cast<int16_t>(mn + (mx - mn) / 3);
      }
      if (x > e) e = x;
    }
    // With 9 outstanding trumps, a partner holding 4 and two opponents, (9 - 4) / 2 = 2 is below 4
    // and the answer is true.
    return (GetRestCardsByOther(4) - e) / opp < e;
  }
  int16_t t = GetRestCardsByOther(4);
  if (t < s) return true;
  if (opp == 0) return false;
  // With one Skat opponent out of trump, the other may hold all t of them, which is more than s.
  if (GetGameTyp() == kSpielSkat && d == solistPerson && s < t &&
      (fehlInfo[GetPred4Player(d)].fehlWkt[4] == 100 || fehlInfo[GetSucc4Player(d)].fehlWkt[4] == 100))
    return false;
  for (int16_t x = 0; x < 4; ++x) {
    if (x == d) continue;
    if (NPersonenSpiel() == 3 && GetMySitzpos(x) > 3) continue;
    // A seat counts as a likely trump holder while its chance of being void is below 35. How many
    // there are picks the two-hand or three-hand table; with none, w stays at 100.
    if (fehlInfo[x].fehlWkt[4] < 35) {
      ++c35;
      if (IsListedGegner(x)) ++o35;
    }
  }
  float w = 100.0f;
  // The split tables cover up to 24 cards between two hands and 26 between
  // three. Beyond that (Doppelkopf with nines early in the deal) decide
  // directly: two hands of at most 12 cards holding t > 24 trumps always have
  // a longest holding of at least (t + 1) / 2.
  if (c35 == 2) {
    if (t <= 24)
      w = static_cast<float>(static_cast<int>(WktMaxNCardsBy2(t, s) + 0.5f));
    else
      w = 2 * s >= t ? 100.0f : 0.0f;
  } else if (c35 == 3) {
    if (t <= 26)
      w = static_cast<float>(static_cast<int>(WktMaxNCards(t, s) + 0.5f));
    else
      w = s >= t ? 100.0f : 0.0f;
  } else if (c35 == 1 && o35 > 0) {
    if ((!IsSoloGame() || d == solistPerson) && o35 != 1) {
      if (t <= s)
        w = 100.0f;
      else
        t = place[d].farbCount[4];
    }
    w = s != t ? 0.0f : 100.0f;
  }
  if (s > 1 && s + 2 <= place[d].farbStaerke[4].sticheVorhand) w += 15.0f;
  // If every listed opponent is a likely trump holder, each of the four limits is 10 higher than
  // in the other case.
  if (o35 == opp) return IsWktHigher(place[d].staerke, w, 65, 70, 70, 75) != 0;
  return IsWktHigher(place[d].staerke, w, 55, 60, 60, 65) != 0;
}

// Gives the sure trumps of seat and a figure for those of the partner; either output may be null.
// While the sides are not settled, the partner's figure comes from announcements. Afterwards it
// starts from partnerHoehereTruempfe and is refined from the estimated hand near the end of the
// game.
void DoppelPlayBasisProc::GetTotsichereCardsOfMyPartei(int16_t seat, int16_t partner, int16_t* own,
                                                       int16_t* part) {
  int16_t o = GetMyTotsicherCard(seat, 4);
  int16_t p = 0;
  if (own) *own = o;
  if (part) *part = 0;
  if (seat < 0 || seat > 3) return;
  if (!IsAllParteienKlar() || auswertungAktiv == 0) {
    if (auswertungAktiv == 0 || IsSoloGame()) return;
    bool stop = false;
    // An announcement proves that both copies were held, so a partner who made it still has 2
    // minus the played ones. If a third player made it and a copy is still out, that card could
    // win, so the steps after it add nothing.
    if (superSauPerson >= 0) {
      int16_t ss = GetSuperSauCard();
      if (partner == superSauPerson)
        p = static_cast<int16_t>(p + 2 - PlayedCopies(ss));
      else if (superSauPerson != seat && PlayedCopies(ss) < 2)
        stop = true;
    }
    if (!stop && sauPerson >= 0) {
      if (partner == sauPerson)
        p = static_cast<int16_t>(p + 2 - PlayedCopies(kKaroAss));
      else if (sauPerson != seat && PlayedCopies(kKaroAss) < 2)
        stop = true;
    }
    if (!stop && IsSeatRe(seat) && IsHerz10Trumpf(trumpfInfo)) {
      int16_t left = static_cast<int16_t>(2 - PlayedCopies(kHerz10));
      if (left > 0 && left == HeldCardCount(seat, kHerz10)) ++p;
    }
    if (part) *part = p;
    return;
  }
  if (partnerHoehereTruempfe > p) p = partnerHoehereTruempfe;
  if (part) *part = p;
  // Too early in the game, or without a valid partner, the figure already written to *part stands.
  if (stichNr < GetEndGameCardCount() - 3 || partner < 0 || partner > 3) return;
  if (fehlInfo[partner].fehlBits & FehlBit(4)) return;
  int16_t L = static_cast<int16_t>(GetAnfCountCards() - 1);
  if (L < 1 || L > 11) return;
  const DopKarten* k = schaetzung[partner].karten;
  int16_t c = 0, n = 0, ci = -1;
  // With the top slot unknown, the highest known card is taken as a floor and the empty slots
  // above it are counted: of 12 slots, a known card in slot 8 leaves n = 12 - 8 - 1 = 3.
  if (k[L] == 0) {
    // Search downward for a known card; stop at the first place.
    int16_t i = static_cast<int16_t>(L - 1);
    while (i >= 0 && k[i] == 0) --i;
    if (i < 0) return;  // nothing known: no refinement
    ci = i;
    c = k[i];
    n = static_cast<int16_t>(GetAnfCountCards() - i - 1);
    if (!IsCardTrumpf(static_cast<DopKarten>(c))) return;
  } else {
    // With the top slot known, the walk goes down the unbroken run of known cards. A plain card,
    // or a trump with something higher still out, ends the refinement.
    int16_t i = L;
    for (; i >= 0 && k[i] != 0; --i) {
      int16_t x = k[i];
      if (!IsCardTrumpf(static_cast<DopKarten>(x))) return;
      if (GetNotPlayedHigherCount(seat, x) > 0) return;
    }
    if (i < 0) return;
    ci = static_cast<int16_t>(i + 1);
    c = k[ci];
    n = 1;
    for (int j = 0; j < 2; ++j) {
      int16_t g = meineGegner[j];
      if (g < 0) {
        n = 0;
        break;
      }
      int16_t hc = HighCardsOf(g)[4];
      if (hc <= 0 || (IsFirstCardHigher(hc, c) && hc != c)) {
        n = 0;
        break;
      }
    }
  }
  int16_t m = GetNotPlayedHigherCount(seat, c);
  int16_t below = ci > 0 ? k[ci - 1] : 0;
  // The twin of c counts as another rival unless it has been played or the partner is known to
  // hold it too.
  if (below != c && PlayedCopies(c) == 0) ++m;
  // If all m rivals fit into the n unknown slots, the partner is credited with n; one rival too
  // many costs one. With n = 3, m = 3 gives 3 and m = 4 gives 2, while m = 5 leaves the earlier
  // figure.
  if (m <= n)
    p = n;
  else if (n > 0 && m == n + 1)
    p = static_cast<int16_t>(n - 1);
  if (part) *part = p;
}

bool DoppelPlayBasisProc::HaveMyPartnerSureTrumpCard() {
  if (!IsAllParteienKlar() || auswertungAktiv == 0 || meinPartner[0] < 0) return false;
  int16_t x = 0;
  bool g = false;
  if (meinPartner[1] >= 0) {
    x = GetEstimateHighCard(meinPartner[1], 4);
    g = HC(x) > 0;
  }
  x = GetEstimateHighCard(meinPartner[0], 4);
  if (x == 0) return false;
  if (!g && HC(x) > 0) return false;
  for (int i = 0; i < 3; ++i) {
    int16_t o = meineGegner[i];
    if (o < 0) continue;
    int16_t e = GetEstimateHighCard(o, 4);
    if (e != 0 && HC(e) == 0) return false;
  }
  return true;
}

// Needs at least 10 points on the card in the first hand slot and a partner with a sure trump. If
// the partner still plays after me, nothing higher than c may be outstanding; if not, exactly two
// trumps must be left in hand.
bool DoppelPlayBasisProc::ShouldIPlayMySureCard(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3) return false;
  if (GetAugen(place[seat].hand[0]) < 10 || !HaveMyPartnerSureTrumpCard()) return false;
  int16_t own = 0, part = 0;
  GetTotsichereCardsOfMyPartei(seat, meinPartner[0], &own, &part);
  if (!CanMyPartnerPlayAfterMe()) {
    if (place[seat].farbCount[4] != 2) return false;
  } else if (GetNotPlayedHigherCount(seat, c) != 0) {
    return false;
  }
  return part > 0;
}
