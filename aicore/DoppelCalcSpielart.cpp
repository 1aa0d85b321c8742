// DoppelCalcSpielart: the per-decision view, the game choice and the parties.
#include "aicore/DoppelCalcSpielart.h"

#include <cstdlib>

namespace {

// Empty slots in the party lists hold -1, so a seat of -1 would match one; callers that can
// receive -1 test for it first.
bool InList(const int16_t* list, int n, int16_t seat) {
  for (int i = 0; i < n; ++i)
    if (list[i] == seat) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Small helpers

int16_t DoppelCalcSpielart::StrengthLevel(int16_t seat) const {
  if (seat < 0 || seat > 3) return 0;
  int16_t code = place[seat].staerke;
  if (code < 1) return 0;
  // Folds the strength code into five repeating levels: 5 gives 5, 6 gives 1 again and 26 gives 1.
  // Level 0 is left for bad seats and codes below 1.
  return static_cast<int16_t>(((code - 1) % 5) + 1);
}

int16_t DoppelCalcSpielart::CardsInTrick() const {
  int16_t n = 0;
  for (int i = 0; i < 4; ++i)
    if (aktStich[i] != 0) ++n;
  return n;
}

// Relies on the playing order alone: the seat before ausspieler plays last, so its filled slot
// means all four cards are down.
bool DoppelCalcSpielart::IsTrickComplete() const {
  if (ausspieler < 0 || ausspieler > 3) return false;
  // The seat before the leader has played.
  int16_t pred = const_cast<DoppelCalcSpielart*>(this)->GetPred4Player(ausspieler);
  return aktStich[pred] != 0;
}

int16_t DoppelCalcSpielart::HandCountOf(int16_t seat, int16_t group) const {
  if (seat < 0 || seat > 3 || group < 0 || group > 4) return 0;
  return place[seat].farbCount[group];
}

// ---------------------------------------------------------------------------
// Per-decision view

void DoppelCalcSpielart::InitTempVariablen(int16_t seat) {
  // The party helpers take their viewpoint from aktPerson, so it is switched to seat for them and
  // put back before the trick evaluation.
  int16_t saved = aktPerson;
  aktPerson = seat;
  GetMyPartner(meinPartner);
  gegnerAnzahl = GetMyGegner(meineGegner);
  GetPartei(true, reListe);
  GetPartei(false, kontraListe);

  // The strongest style sees the true parties late in a normal game.
  if (seat >= 0 && seat < 4 && place[seat].staerke >= 26 && solistPerson == -1 &&
      stichNr >= 7 + (Random() % 3)) {
    // The first trick for this is drawn again on each call: 7, 8 or 9 for a non-negative Random().
    // The lists built above are discarded and refilled from istRe, with -1 in unused slots.
    int16_t own = place[seat].istRe != 0;
    int np = 0, ng = 0, nr = 0, nk = 0;
    for (int i = 0; i < 2; ++i) meinPartner[i] = -1;
    for (int i = 0; i < 3; ++i) meineGegner[i] = reListe[i] = kontraListe[i] = -1;
    for (int16_t s = 0; s < 4; ++s) {
      bool re = place[s].istRe != 0;
      if (s != seat) {
        if (re == (own != 0)) {
          if (np < 2) meinPartner[np++] = s;
        } else if (ng < 3) {
          meineGegner[ng++] = s;
        }
      }
      if (re) {
        if (nr < 3) reListe[nr++] = s;
      } else if (nk < 3) {
        kontraListe[nk++] = s;
      }
    }
  }
  aktPerson = saved;

  SortierungAllAuswertungCounts();

  int16_t h = GetHighCardInTrick();
  int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
  int16_t x;
  // If the highest card has another GetCardFarbe than the led one, the partner is asked about the
  // led card with mode 1, otherwise about the highest card with mode 0. x hands the same card to
  // the opponents' check.
  if (h > 0 && led > 0 &&
      GetCardFarbe(static_cast<DopKarten>(h)) != GetCardFarbe(static_cast<DopKarten>(led))) {
    partnerKannStich = CanGetMyPartnerThisTrick(led, 1) ? 1 : 0;
    x = led;
  } else {
    partnerKannStich = CanGetMyPartnerThisTrick(h, 0) ? 1 : 0;
    x = h;
  }
  gegnerKannStich = CanGetMyGegnerThisTrick(x) ? 1 : 0;

  for (int16_t i = 0; i < 4; ++i) {
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(i, &kind, &code);
    ansageStufe[i] = kind;
  }

  partnerHoehereTruempfe = -1;
  // From here on only partnerHoehereTruempfe is refined, where -1 means no estimate. Bad seats
  // must leave before place[seat] is read.
  if (seat < 0 || seat > 3 || !IamMindProfi() || !ThereAreDoubleCards()) return;
  int16_t partner = meinPartner[0];
  if (partner >= 0 && partner < 4 && !IsSoloGame() && place[seat].istRe) {
    const DopTrumpfSignalEintrag& sig = trumpfSignal[partner].eintrag[0];
    int16_t a = sig.karte;
    if (a > 0 && a <= 32) {
      int16_t value;
      // Once the signal is flagged or a copy of its card has been played, counting starts at the
      // next smaller card, or at the card itself if there is none. Otherwise it is the count above
      // the card plus one, so 3 becomes 4.
      if (sig.flag != 0 || PlayedCopies(a) > 0) {
        int16_t b = GetNextSmallerCard(a);
        if (b <= 0) b = a;
        value = GetNotPlayedHigherCount(seat, b);
      } else {
        value = static_cast<int16_t>(GetNotPlayedHigherCount(seat, a) + 1);
      }
      // Trumps in the seat's own hand cannot be with the partner, so its copies of those above the
      // signalled queen are taken off. For kHerzDame these are kPikDame and kKreuzDame, plus Herz
      // 10 where that is trump.
      if (IsHerz10Trumpf(trumpfInfo)) value -= HeldCardCount(seat, kHerz10);
      const int16_t kPikDame = 21, kHerzDame = 13;
      if (a == kPikDame) {
        value -= HeldCardCount(seat, kKreuzDame);
      } else if (a == kHerzDame) {
        value -= HeldCardCount(seat, kPikDame) + HeldCardCount(seat, kKreuzDame);
      } else if (a == kKaroDame) {
        value -= HeldCardCount(seat, kHerzDame) + HeldCardCount(seat, kPikDame) +
                 HeldCardCount(seat, kKreuzDame);
      }
      partnerHoehereTruempfe = value;
    }
  }
  // In a Hochzeit, a Re seat other than the first Re person gets the fixed value 2 when both
  // copies of Herz 10 are played or in its own hand.
  if (partnerHoehereTruempfe == -1 && MaskedWord() == dopHochzeit && place[seat].istRe &&
      rePerson[0] != seat) {
    if (PlayedCopies(kHerz10) + HeldCardCount(seat, kHerz10) == 2) partnerHoehereTruempfe = 2;
  }
}

void DoppelCalcSpielart::SetTypePtr(char* pref) {
  dopPref = pref;
  for (int16_t i = 0; i < 4; ++i) SetPlayerKonvention(i);
}

// ---------------------------------------------------------------------------
// Game choice

void DoppelCalcSpielart::CheckSolis(int16_t seat, DoppelPlayerPlace* p, unsigned char forced) {
  struct Candidate {
    uint32_t word;
    int32_t suit;
    uint32_t flag;
  };
  // The index is shared with soloBewertung. The scan below takes the lowest acceptable index
  // within a class, so the order breaks ties: suits 0, 2, 3, 1 for dopFarbsolo. Each flag is
  // tested against the kSoloLimit preference, except for entry 25, which is rated separately.
  static const Candidate kCandidates[26] = {
      {0, 0, 0},
      {dopFarbsolo, 0, 4}, {dopFarbsolo, 2, 4}, {dopFarbsolo, 3, 4}, {dopFarbsolo, 1, 4},
      {dopBubenSolo, 4, 8}, {dopDamenSolo, 4, 0x10},
      {dopFarbBubenSolo, 0, 0x20}, {dopFarbBubenSolo, 1, 0x20},
      {dopFarbBubenSolo, 2, 0x20}, {dopFarbBubenSolo, 3, 0x20},
      {dopFarbDamenSolo, 0, 0x40}, {dopFarbDamenSolo, 1, 0x40},
      {dopFarbDamenSolo, 2, 0x40}, {dopFarbDamenSolo, 3, 0x40},
      {dopReinesFarbsolo, 0, 2}, {dopReinesFarbsolo, 1, 2},
      {dopReinesFarbsolo, 2, 2}, {dopReinesFarbsolo, 3, 2},
      {dopFleischloser, 4, 0x80}, {dopBubeKoenigSolo, 4, 0x100},
      {dopDameBubenSolo, 4, 0x200}, {dopBubeDamenSolo, 4, 0x400},
      {dopKoenigSolo, 4, 0x800}, {dopDameBubeKoenigSolo, 4, 0x1000},
      {dopHochzeit, 0, 0},
  };
  enum { kAsse = 0, kZehnen = 1, kDamen = 2, kBuben = 3, kKoenige = 4 };

  aktPerson = -1;
  int16_t places = GetMaxCardsPerPlayer();
  DopTrumpfInfo normal = {0, dopNormal};
  DoSortForUser(p, places, normal);
  checkPlace = *p;

  uint32_t allowed = static_cast<uint32_t>(DopPrefLong(dop_pref::kSoloLimit, 0));
  int16_t kreuzDamen = 0;
  for (int i = 0; i < 12; ++i)
    if (p->hand[i] == kKreuzDame) ++kreuzDamen;

  for (int i = 1; i < 26; ++i) {
    const Candidate& c = kCandidates[i];
    DopTrumpfInfo info = {c.suit, c.word};
    if (i == 25) {
      // No helper rates the Hochzeit: two Kreuz Damen give 32 whatever the preferences allow.
      p->soloBewertung[i] = kreuzDamen >= 2 ? 32 : 0;
      continue;
    }
    bool on = (allowed & c.flag) != 0;
    // A dopFarbsolo that is not allowed still runs through its check, but ends with rating 0
    // because on is false.
    if (!on && c.word != dopFarbsolo) {
      p->soloBewertung[i] = 0;
      continue;
    }
    // Each candidate needs a fresh copy, since sorting and counting depend on its trumps. The hand
    // in p keeps its normal order until the choice is made.
    checkPlace = *p;
    DoSortForUser(&checkPlace, places, info);
    CalcAllCardArts(checkPlace);
    DoppelPlayerPlace* q = &checkPlace;
    DopBlattStaerke r = 0;
    switch (c.word) {
      case dopFarbsolo: r = CheckFarbSoli(q, &info, forced, seat); break;
      case dopBubenSolo:
        r = CheckSoloForOne(q->artMask[kBuben], q->artCount[kBuben], q, &info, forced, seat);
        break;
      case dopDamenSolo:
        r = CheckSoloForOne(q->artMask[kDamen], q->artCount[kDamen], q, &info, forced, seat);
        break;
      case dopFarbBubenSolo:
        r = CheckFarbForOneSoli(q->artMask[kBuben], q->artCount[kBuben], q, &info, forced, seat);
        break;
      case dopFarbDamenSolo:
        r = CheckFarbForOneSoli(q->artMask[kDamen], q->artCount[kDamen], q, &info, forced, seat);
        break;
      case dopReinesFarbsolo: r = CheckReinesFarbSoli(q, &info, forced, seat); break;
      case dopFleischloser: r = CheckFleischloser(q, &info, forced, seat); break;
      case dopBubeKoenigSolo:
        r = CheckSoloForTwo(q->artMask[kBuben], q->artCount[kBuben], q->artMask[kKoenige],
                            q->artCount[kKoenige], q, &info, forced, seat);
        break;
      case dopDameBubenSolo:
        r = CheckSoloForTwo(q->artMask[kDamen], q->artCount[kDamen], q->artMask[kBuben],
                            q->artCount[kBuben], q, &info, forced, seat);
        break;
      case dopBubeDamenSolo:
        r = CheckSoloForTwo(q->artMask[kBuben], q->artCount[kBuben], q->artMask[kDamen],
                            q->artCount[kDamen], q, &info, forced, seat);
        break;
      case dopKoenigSolo:
        r = CheckSoloForOne(q->artMask[kKoenige], q->artCount[kKoenige], q, &info, forced, seat);
        break;
      case dopDameBubeKoenigSolo: r = CheckDaBuKoeSoli(q, &info, forced, seat); break;
      default: break;
    }
    p->soloBewertung[i] = on ? r : 0;
  }

  // These bits last only if no candidate is accepted below, because an accepted one replaces
  // spielwahl as a whole.
  if (ShouldIThrowCardsForChanging(seat)) p->spielwahl.spielart |= dopArmutBit;
  if (ShouldISchmeissen(seat)) p->spielwahl.spielart |= dopSchmeissenBit;

  p->hatGeantwortet = 1;
  p->istRe = kreuzDamen > 0 ? 1 : 0;

  int16_t code = p->staerke;
  int16_t level = code >= 1 ? static_cast<int16_t>(((code - 1) % 5) + 1) : 0;
  static const int16_t kClasses[5] = {8, 16, 24, 32, 40};
  for (int16_t cls : kClasses) {
    for (int i = 1; i < 26; ++i) {
      // Clearing the low three bits gives the class, for example 37 becomes 32. Ratings below 8
      // match none. Classes are tried in ascending order, so a 9 wins over a 33.
      if ((p->soloBewertung[i] & ~7) != cls) continue;
      // Only class 32 is restricted. Without forced, levels 1 and 2 take it and the Hochzeit
      // passes at any level; other seats need the compulsory solo test.
      bool accepted = forced || level == 1 || level == 2 || cls != 32 || i == 25;
      if (!accepted) {
        // A weak solo of a careful seat only to fulfil a compulsory solo late
        // in a series of a fixed length.
        if (PrefvPfliSoli() && spielLimit > 0 && (p->pflichtsoloOffen || PrefvSolistFirst())) {
          // This is the share of the series still to play. With spielLimit 20, level 3 accepts
          // from spielNr 10 (0.5), the other levels that get here from spielNr 15 (0.25).
          double share = static_cast<double>(spielLimit - spielNr) / spielLimit;
          accepted = share <= (level == 3 ? 0.5 : 0.25);
        }
      }
      if (!accepted) continue;
      DopTrumpfInfo info = {kCandidates[i].suit, kCandidates[i].word};
      DoSortForUser(p, places, info);
      p->spielwahl = info;
      if (p->pflichtsoloOffen && info.spielart != dopHochzeit) p->spielwahl.spielart |= 0x4000;
      return;
    }
  }
  // Nothing was accepted, so spielwahl keeps its value apart from the bits added above, and only
  // the sorting of the hand changes.
  DopTrumpfInfo karoSolo = {0, dopFarbsolo};
  DoSortForUser(p, places, karoSolo);
}

// ---------------------------------------------------------------------------
// Parties

int16_t DoppelCalcSpielart::GetWktForPartner(int16_t seat, int16_t other) {
  if (seat < 0 || seat > 3 || other < 0 || other > 3) return 0;
  return place[seat].partnerWkt[other];
}

// Entries of 100 and -100 are settled and stay fixed. All others are held within 95 either way, so
// added hints never become certainty: 90 plus 10 ends at 95.
void DoppelCalcSpielart::AddWktForPartner(int16_t seat, int16_t other, int16_t delta) {
  if (seat < 0 || seat > 3 || other < 0 || other > 3) return;
  int16_t& w = place[seat].partnerWkt[other];
  if (w == 100 || w == -100) return;
  int v = w + delta;
  if (v > 95) v = 95;
  if (v < -95) v = -95;
  w = static_cast<int16_t>(v);
}

void DoppelCalcSpielart::SetNewWktForPartner(int16_t seat, int16_t other, int16_t value) {
  if (seat < 0 || seat > 3 || other < 0 || other > 3) return;
  int16_t* row = place[seat].partnerWkt;
  int16_t w = row[other];
  if (w != 100 && w != -100) {
    // A value further in its own direction replaces the entry, a weaker one only nudges it by 10.
    // With 40 stored, 60 gives 60, 30 gives 50 and -20 gives -20.
    if (value < 0) {
      if (value < w)
        row[other] = value;
      else
        AddWktForPartner(seat, other, -10);
    } else {
      if (value > w)
        row[other] = value;
      else
        AddWktForPartner(seat, other, 10);
    }
  }
  int plus = 0, minus = 0;
  for (int i = 0; i < 4; ++i) {
    if (row[i] == 100) ++plus;
    if (row[i] == -100) ++minus;
  }
  // Four seats split two and two, so two entries at 100 force -100 on the rest, and the reverse.
  // This overwrites guesses, and it runs even if the entry itself was already settled.
  if (plus == 2) {
    for (int i = 0; i < 4; ++i)
      if (row[i] != 100) row[i] = -100;
  } else if (minus == 2) {
    for (int i = 0; i < 4; ++i)
      if (row[i] != -100) row[i] = 100;
  }
}

// Finds seat in its settled party or puts it in the first free slot. The result is true if the
// parties were already clear or seat is in the second slot, which also fixes the other party.
bool DoppelCalcSpielart::SetPartnerZuord(int16_t seat, bool re) {
  if (IsAllParteienKlar()) return true;
  if (seat < 0 || seat > 3) return false;
  int pos = -1;
  int16_t* side = re ? rePerson : kontraPerson;
  for (int j = 0; j < 2; ++j) {
    if (side[j] == seat) {
      pos = j;
      break;
    }
    if (side[j] == -1) {
      side[j] = seat;
      pos = j;
      break;
    }
  }
  if (pos == 1) {
    int16_t others[4];
    int n = 0;
    for (int16_t s = 0; s < 4; ++s)
      if (s != side[0] && s != side[1]) others[n++] = s;
    if (re) {
      for (int j = 0; j < 2 && j < n; ++j) kontraPerson[j] = others[j];
    } else {
      // A known first Re person keeps slot 0. With others {2, 3}, rePerson {2, -1} becomes {2, 3},
      // while {3, -1} becomes {3, 2} through the last branch.
      int ci = 0;
      for (int j = 0; j < 2 && ci < n; ++j) {
        if (rePerson[j] == -1) {
          rePerson[j] = others[ci++];
        } else if (rePerson[j] == others[ci]) {
          ++ci;
        } else {
          rePerson[1] = others[ci];
          break;
        }
      }
    }
  }
  // Each seat's row is updated by its real istRe: 100 if it belongs to the named side, otherwise
  // -100.
  for (int16_t i = 0; i < 4; ++i)
    SetNewWktForPartner(i, seat, ((place[i].istRe != 0) == re) ? 100 : -100);
  return pos == 1;
}

// Starts from the settled members and lets InterpretParteiWkt fill the gaps as aktPerson sees
// them. out needs room for three entries.
void DoppelCalcSpielart::GetPartei(bool re, int16_t* out) {
  if (re) {
    out[0] = rePerson[0];
    out[1] = rePerson[1];
    out[2] = -1;
  } else {
    out[0] = kontraPerson[0];
    out[1] = kontraPerson[1];
    out[2] = kontraPerson[2];
  }
  InterpretParteiWkt(re, out);
}

// Tries elimination before probabilities and leaves the list alone in a solo or while a Hochzeit
// has no second Re person. Only the first two slots count as gaps, so firstEmpty returns 2 when
// both are taken.
void DoppelCalcSpielart::InterpretParteiWkt(bool re, int16_t* list) {
  int16_t d = aktPerson;
  if (IsSoloGame()) return;
  if (MaskedWord() == dopHochzeit && rePerson[1] == -1) return;
  auto firstEmpty = [list]() -> int {
    if (list[0] == -1) return 0;
    if (list[1] == -1) return 1;
    return 2;
  };
  int k = firstEmpty();
  if (k == 2) return;
  if (d < 0 || d > 3) return;

  if (!re && abfragePerson >= 0 &&
      ((kontraZeitpunkt == 3 && HePlayWithStilleKontraAbfr(d)) ||
       (kontraZeitpunkt == 12 && HePlayWithH10Abfrage(d)))) {
    if (!InList(list, 2, abfragePerson)) {
      list[k] = abfragePerson;
      k = firstEmpty();
    }
    if (k == 2) return;
  }

  bool own = (place[d].istRe != 0) == re;
  if (k == 1) {
    // With one member of d's own party known, the second must be d, unless d is the known one.
    if (own) {
      if (list[0] != d) {
        list[1] = d;
        return;
      }
    } else if (parteiRekursion == 0) {
      // parteiRekursion keeps GetPartei and this method from calling each other without end. If
      // the other side has two members, the seat left over is the missing one: list {1} and other
      // {0, 2} give 3.
      int16_t other[3];
      parteiRekursion = 1;
      GetPartei(!re, other);
      parteiRekursion = 0;
      if (other[0] != -1 && other[1] != -1) {
        for (int16_t s = 0; s < 4; ++s) {
          if (s != other[0] && s != other[1] && s != list[0]) {
            list[1] = s;
            return;
          }
        }
      }
    }
  } else if (k == 0 && own) {
    list[0] = d;
    k = 1;
  }

  int16_t cert[3] = {0, 0, 0};
  for (int i = 0; i < k; ++i) cert[i] = 100;
  // Experts settle for weaker evidence as play goes on: with stichNr 4, a is 10 and the limits
  // drop from 60, 64, 70 and 78 to 50, 54, 60 and 68.
  int a = IamMindExpert() ? static_cast<int>(stichNr * 2.5) : 0;
  int16_t code = place[d].staerke;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == d) continue;
    int16_t w = GetWktForPartner(d, s);
    // The weights speak for d's own party, so the sign flips for the opposing list: -80 becomes
    // 80, a likely opponent.
    if (!own) w = static_cast<int16_t>(-w);
    if (!IsWktHigher(code, w, static_cast<int16_t>(60 - a), static_cast<int16_t>(64 - a),
                     static_cast<int16_t>(70 - a), static_cast<int16_t>(78 - a)))
      continue;
    if (InList(list, k, s)) continue;
    int16_t aw = static_cast<int16_t>(std::abs(w));
    if (k < 2) {
      list[k] = s;
      cert[k] = aw;
      ++k;
      continue;
    }
    // Both slots are taken, so a stronger guess displaces the first weaker one, and a tie goes to
    // the third slot. With cert {100, 80}, 90 takes slot 1, 80 goes to list[2] and 70 is dropped.
    // Settled members hold 100 and cannot be displaced.
    int j;
    for (j = 0; j < 2; ++j)
      if (cert[j] < aw) break;
    if (j < 2) {
      list[j] = s;
      cert[j] = aw;
    } else if (cert[0] == aw || cert[1] == aw) {
      list[2] = s;
    }
  }

  // If guesses did not fill both slots, the list is rebuilt as the complement of the other side,
  // provided that side has two members.
  if (k < 2 && parteiRekursion == 0) {
    int16_t other[3];
    parteiRekursion = 1;
    GetPartei(!re, other);
    parteiRekursion = 0;
    if (other[0] != -1 && other[1] != -1) {
      int j = 0;
      for (int16_t s = 0; s < 4 && j < 2; ++s)
        if (s != other[0] && s != other[1]) list[j++] = s;
    }
  }
}

// Removes the viewpoint seat from its own party: for seat 0, {2, 0, -1} gives {2, -1}. Against a
// soloist both slots can be filled.
void DoppelCalcSpielart::GetMyPartner(int16_t* out) {
  int16_t d = aktPerson;
  int16_t list[3];
  GetPartei(IsSeatRe(d), list);
  out[0] = out[1] = -1;
  int j = 0;
  for (int i = 0; i < 3 && j < 2; ++i) {
    if (list[i] == d && d != -1) continue;
    if (i == 2 && list[i] == -1) break;
    out[j++] = list[i];
  }
}

// Builds the opposing party like GetPartei does and returns how many slots are filled; out needs
// three entries.
int16_t DoppelCalcSpielart::GetMyGegner(int16_t* out) {
  if (IsSeatRe(aktPerson)) {
    out[0] = kontraPerson[0];
    out[1] = kontraPerson[1];
    out[2] = kontraPerson[2];
    InterpretParteiWkt(false, out);
  } else {
    out[0] = rePerson[0];
    out[1] = rePerson[1];
    out[2] = -1;
    InterpretParteiWkt(true, out);
  }
  int16_t n = 0;
  for (int i = 0; i < 3; ++i)
    if (out[i] != -1) ++n;
  return n;
}

void DoppelCalcSpielart::GetMyPartnerOhneWkt(int16_t* out, int16_t seat) {
  // Uses settled members only, so an unknown partner comes back as -1 instead of a guess.
  if (IsSeatRe(seat)) {
    out[0] = rePerson[0] == seat ? rePerson[1] : rePerson[0];
    out[1] = -1;
  } else if (seat >= 0 && (kontraPerson[0] == seat || kontraPerson[1] == seat)) {
    out[0] = kontraPerson[0] == seat ? kontraPerson[1] : kontraPerson[0];
    out[1] = kontraPerson[2];
  } else {
    // This also serves the third Kontra seat against a soloist, whose partners are the first two
    // entries.
    out[0] = kontraPerson[0];
    out[1] = kontraPerson[1];
  }
}

// This check and the Kontra one below it read reListe and kontraListe, which include guesses and
// are as old as the last InitTempVariablen. The Klar checks read the settled lists, except
// IsPersonParteiKlarWkt.
bool DoppelCalcSpielart::IsPersonRePartei(int16_t seat) {
  return seat >= 0 && InList(reListe, 2, seat);
}
bool DoppelCalcSpielart::IsPersonKontraPartei(int16_t seat) {
  return seat >= 0 && InList(kontraListe, 3, seat);
}
bool DoppelCalcSpielart::IsPersonReParteiKlar(int16_t seat) {
  return seat >= 0 && InList(rePerson, 2, seat);
}
bool DoppelCalcSpielart::IsPersonParteiKlar(int16_t seat) {
  return seat >= 0 && (InList(rePerson, 2, seat) || InList(kontraPerson, 3, seat));
}
bool DoppelCalcSpielart::IsPersonParteiKlarWkt(int16_t seat) {
  return seat >= 0 && (InList(reListe, 2, seat) || InList(kontraListe, 3, seat));
}
bool DoppelCalcSpielart::IsAllParteienKlar() {
  return IsSoloGame() || (rePerson[1] != -1 && kontraPerson[1] != -1);
}

int16_t DoppelCalcSpielart::GetPlayedAugen(int16_t seat) {
  int16_t list[3];
  // seat only selects the side; its members are those that aktPerson assumes. Repeated seats are
  // skipped below so that their points count once.
  GetPartei(IsSeatRe(seat), list);
  int16_t sum = 0;
  for (int i = 0; i < 3; ++i) {
    if (list[i] < 0 || list[i] > 3) continue;
    bool dup = false;
    for (int j = 0; j < i; ++j) dup = dup || list[j] == list[i];
    if (!dup) sum += augenAnzahl[list[i]];
  }
  return sum;
}

int16_t DoppelCalcSpielart::GetAllPlayedAugen() {
  return static_cast<int16_t>(augenAnzahl[0] + augenAnzahl[1] + augenAnzahl[2] + augenAnzahl[3]);
}
