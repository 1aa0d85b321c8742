// DoppelCalcSpielart: the playing conventions of each seat and their
// observation.
#include "aicore/DoppelCalcSpielart.h"

namespace {

// The convention fields of a seat record with the entry of the human's
// preference list that sets them; flags are set by strategy for computer
// seats, counters to 5.
struct KonventionsFeld {
  // A pointer to a member lets one loop in SetPlayerKonvention fill fields of the seat record that
  // have no common array.
  int16_t DoppelPlayerPlace::*feld;
  int16_t eintrag;
  bool zaehler;
};

// Each entry number from 0 to 37 occurs once and fixes where the value lies in the preferences, so
// a row can be moved but not renumbered. Entry 5 is also named directly in SetPlayerKonvention.
const KonventionsFeld kKonventionen[] = {
    {&DoppelPlayerPlace::kvAssoloAsse, 0, false},
    {&DoppelPlayerPlace::kvAssoloAsseZ, 1, true},
    {&DoppelPlayerPlace::kvOhneWarten, 2, true},
    {&DoppelPlayerPlace::kvStarkSofort, 3, false},
    {&DoppelPlayerPlace::kvStarkSofortZ, 4, true},
    {&DoppelPlayerPlace::kvStilleKontra, 5, false},
    {&DoppelPlayerPlace::kvStilleKontraZ, 6, true},
    {&DoppelPlayerPlace::kvH10Abfrage, 7, false},
    {&DoppelPlayerPlace::kvH10AbfrageZ, 8, true},
    {&DoppelPlayerPlace::kvVorErsterKarte, 9, false},
    {&DoppelPlayerPlace::kvVorErsterKarteZ, 10, true},
    {&DoppelPlayerPlace::kvForceNo90, 11, false},
    {&DoppelPlayerPlace::kvForceNo90Z, 12, true},
    {&DoppelPlayerPlace::kvEinladNo90, 13, false},
    {&DoppelPlayerPlace::kvEinladNo90Z1, 14, true},
    {&DoppelPlayerPlace::kvEinladNo90Z2, 15, true},
    {&DoppelPlayerPlace::kvEinladNo90Z3, 16, true},
    {&DoppelPlayerPlace::kvUnused17, 17, false},
    {&DoppelPlayerPlace::kvUnused18, 18, true},
    {&DoppelPlayerPlace::kvKrD1Stich, 19, false},
    {&DoppelPlayerPlace::kvKrD1StichZ, 20, true},
    {&DoppelPlayerPlace::kvKrD1StichZ2, 21, true},
    {&DoppelPlayerPlace::kvH101Stich, 22, false},
    {&DoppelPlayerPlace::kvH101StichZ, 23, true},
    {&DoppelPlayerPlace::kvH101StichZ2, 24, true},
    {&DoppelPlayerPlace::kvHzKaAs10, 25, false},
    {&DoppelPlayerPlace::kvHzKaAs10Z, 26, true},
    {&DoppelPlayerPlace::kvHzKaAs10Z2, 27, true},
    {&DoppelPlayerPlace::kvHzPiD, 28, false},
    {&DoppelPlayerPlace::kvHzPiDZ, 29, true},
    {&DoppelPlayerPlace::kvHzAbwurf, 30, false},
    {&DoppelPlayerPlace::kvHzAbwurfZ, 31, true},
    {&DoppelPlayerPlace::kvHzH10, 32, false},
    {&DoppelPlayerPlace::kvHzH10Z, 33, true},
    {&DoppelPlayerPlace::kvHzH10PiD, 34, false},
    {&DoppelPlayerPlace::kvHzH10PiDZ, 35, true},
    {&DoppelPlayerPlace::kvHzKrD, 36, false},
    {&DoppelPlayerPlace::kvHzKrDZ, 37, true},
};

// Both codes follow suit * 8 + rank with rank 5: 21 is 2 * 8 + 5 and 13 is 1 * 8 + 5.
const int16_t kPikDame = 21;
const int16_t kHerzDame = 13;

}  // namespace

// A human's fields all come from the preferences, with 0 as default. A computer gets its flags
// from its strength and its counters at 5, above the limit of 2 in the queries, so for it the flag
// alone decides.
void DoppelCalcSpielart::SetPlayerKonvention(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  DoppelPlayerPlace& p = place[seat];
  bool computer = p.istComputer != 0;
  int16_t strat = IsNewAnsageStrategie(seat) ? 1 : 0;
  for (const KonventionsFeld& k : kKonventionen) {
    // Entries are two apart in the preferences, so entry 5 lies at offset 10.
    int16_t pref = DopPrefWord(dop_pref::kConventions + 2 * k.eintrag, 0);
    if (!computer)
      p.*k.feld = pref;
    else if (k.eintrag == 5)
      p.*k.feld = pref;  // the silent Kontra query follows the preferences
    else
      p.*k.feld = k.zaehler ? 5 : strat;
  }
}

// The strengths 11 to 15 and those above 20 use the newer strategy; 16 to 20 do not.
bool DoppelCalcSpielart::IsNewAnsageStrategie(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  int16_t c = place[seat].staerke;
  return (c >= 11 && c <= 15) || c > 20;
}

// The counter stays between 0 and 5 when it starts there. Queries need more than 2, so from 0
// three sightings switch a convention on, and from 5 three misses switch it off. One odd play
// therefore changes little.
void DoppelCalcSpielart::SetPlayWithVarAtom(int16_t& counter, bool seen) {
  if (seen) {
    if (counter < 5) ++counter;
  } else if (counter > 0) {
    --counter;
  }
}

// A convention holds for a seat when its flag is set and its counter is above 2. The range test
// comes first, so a seat of -1 gives false without touching the array.
#define KV(seat, flag, z) (seat >= 0 && seat < 4 && place[seat].flag && place[seat].z > 2)
bool DoppelCalcSpielart::HePlayWithShowAsByAssolo(int16_t s) { return KV(s, kvAssoloAsse, kvAssoloAsseZ); }
bool DoppelCalcSpielart::HePlayWithH10Abfrage(int16_t s) { return KV(s, kvH10Abfrage, kvH10AbfrageZ); }
bool DoppelCalcSpielart::HePlayWithStilleKontraAbfr(int16_t s) {
  return KV(s, kvStilleKontra, kvStilleKontraZ);
}
bool DoppelCalcSpielart::HePlayWithForceNo90(int16_t s) { return KV(s, kvForceNo90, kvForceNo90Z); }
// The invitation is watched in three situations with a counter each, and one of them above 2 is
// enough.
bool DoppelCalcSpielart::HePlayWithEinladNo90(int16_t s) {
  return s >= 0 && s < 4 && place[s].kvEinladNo90 &&
         (place[s].kvEinladNo90Z1 > 2 || place[s].kvEinladNo90Z2 > 2 || place[s].kvEinladNo90Z3 > 2);
}
bool DoppelCalcSpielart::HePlayWithKrD1Stich(int16_t s) { return KV(s, kvKrD1Stich, kvKrD1StichZ); }
bool DoppelCalcSpielart::HePlayWithH101Stich(int16_t s) { return KV(s, kvH101Stich, kvH101StichZ); }
bool DoppelCalcSpielart::HePlayWithHzSpielKaAs10OnlyPlay(int16_t s) {
  return KV(s, kvHzKaAs10, kvHzKaAs10Z);
}
// Asks for the second counter too, which CheckPlayKonvention moves by the soloist's answer, while
// the query above needs only the lead itself.
bool DoppelCalcSpielart::HePlayWithHzSpielKaAs10(int16_t s) {
  return KV(s, kvHzKaAs10, kvHzKaAs10Z) && place[s].kvHzKaAs10Z2 > 2;
}
bool DoppelCalcSpielart::HePlayWithHzSpielPiD(int16_t s) { return KV(s, kvHzPiD, kvHzPiDZ); }
bool DoppelCalcSpielart::HePlayWithHzSpielH10(int16_t s) { return KV(s, kvHzH10, kvHzH10Z); }
bool DoppelCalcSpielart::HePlayWithHzSpielH10orPiD(int16_t s) {
  return KV(s, kvHzH10PiD, kvHzH10PiDZ);
}
bool DoppelCalcSpielart::HePlayWithHzSpielKrD(int16_t s) { return KV(s, kvHzKrD, kvHzKrDZ); }
#undef KV

// Notes the meaning of a human's announcement as a time code for that side; computer seats are
// ignored. For Kontra, a code with one of its two lowest bits set, such as 3 or 10, also names the
// seat as the one asking, while 4 or 8 does not.
void DoppelCalcSpielart::SetSayKonventionForHuman(int16_t seat, int16_t value) {
  if (seat < 0 || seat > 3 || place[seat].istComputer != 0) return;
  if (place[seat].istRe) {
    reZeitpunkt = value;
  } else {
    kontraZeitpunkt = value;
    if (value & 3) abfragePerson = abfragePerson2 = seat;
  }
}

int16_t DoppelCalcSpielart::GetShowAsseFromAssolo(int16_t seat, int16_t suit) {
  if (suit < 0 || suit > 3) return 0;
  int16_t sum = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == seat || !HePlayWithShowAsByAssolo(s)) continue;
    // A certainty of 50 is a single unconfirmed signal, so only suits at 100 or more add to the
    // sum.
    if (place[s].asseSicher[suit] >= 100) sum += place[s].asseGezeigt[suit];
  }
  return sum;
}

// Watches announcements made before the first card of the game. Computer seats of strength 11 or
// more are skipped, so their counters stay as set.
void DoppelCalcSpielart::CheckAnsageKonvention(int16_t seat, int16_t kind) {
  if (seat < 0 || seat > 3) return;
  DoppelPlayerPlace& p = place[seat];
  if (p.istComputer && p.staerke >= 11) return;
  if ((kind == kAnsageRe || kind == kAnsageKontra) && stichNr == 1 && seat != ausspieler &&
      ausspieler >= 0 && ausspieler < 4 && aktStich[ausspieler] == 0 && p.kvVorErsterKarte) {
    // The announcement fits the convention when the seat holds both Herz 10, or one of them while
    // sitting second.
    int16_t h10 = HeldCardCount(seat, kHerz10);
    bool seen = h10 == 2 || (h10 == 1 && GetMySitzpos(seat) == 2);
    SetPlayWithVarAtom(p.kvVorErsterKarteZ, seen);
    if (p.kvVorErsterKarteZ > 2) SetSayKonventionForHuman(seat, 10);
  }
}

// Compares a played card with the seat's real hand to learn which conventions it follows. The card
// must already be in aktStich. A normal game, a Hochzeit and a game without trumps each have their
// own part, and other games change nothing.
void DoppelCalcSpielart::CheckPlayKonvention(int16_t seat) {
  if (seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return;
  DoppelPlayerPlace& p = place[seat];
  uint32_t w = MaskedWord();
  int16_t card = aktStich[seat];
  int16_t led = aktStich[ausspieler];
  bool hasLed = seat == ausspieler;
  // Two copies of a card exist, so when played and own copies add up to 2, the seat knows that
  // nobody else can hold one.
  auto bothGone = [this, seat](int16_t c) { return PlayedCopies(c) + HeldCardCount(seat, c) >= 2; };
  // Played trumps plus those in hand give the number the seat was dealt, whatever the trick.
  auto trumpsEver = [this, seat, &p]() { return playedCount[seat][4] + p.farbCount[4]; };
  int16_t kind = -1, code = -1;

  if (w == dopNormal) {
    CheckAnsageKonventionAfterPlay(seat);
    // In a normal game only leads in the first two tricks are read as signals.
    if (stichNr > 2 || !hasLed) return;
    GetInfoFromPlayer(seat, &kind, &code);
    if (p.kvKrD1Stich && p.istRe && (card == kPikDame || card == kKreuzDame)) {
      // Leading such a Dame counts as a sighting if no other seat can have a Herz 10 above it, and
      // as a miss otherwise. The time code is set only once the counter is above 2 and Re has been
      // announced.
      SetPlayWithVarAtom(p.kvKrD1StichZ, bothGone(kHerz10));
      if (p.kvKrD1StichZ > 2 && kind == kAnsageRe) SetSayKonventionForHuman(seat, 5);
    }
    if (p.kvH101Stich && card == kHerz10) {
      SetPlayWithVarAtom(p.kvH101StichZ, p.istRe != 0);
      if (p.kvH101StichZ > 2 && kind == kAnsageRe) SetSayKonventionForHuman(seat, 4);
    }
    return;
  }

  if (w == dopHochzeit) {
    // Once the partner is found, the search signals below have lost their meaning and only
    // announcements are checked.
    if (hochzeitKlaerStich != 0) {
      CheckAnsageKonventionAfterPlay(seat);
      return;
    }
    bool isSolist = seat == solistPerson;
    // stiche starts at 0 and stichNr at 1, so the previous trick is at stichNr - 2. The range 2 to
    // 13 keeps the index within 0 to 11.
    const Stichtyp* prev = stichNr >= 2 && stichNr <= 13 ? &stiche[stichNr - 2] : nullptr;
    bool trumpLed = led && IsCardTrumpf(static_cast<DopKarten>(led));
    if (p.kvHzKaAs10 && hasLed) {
      if (!isSolist && (card == kKaro10 || card == kKaroAss))
        SetPlayWithVarAtom(p.kvHzKaAs10Z, bothGone(kHerz10));
      // The soloist's answer is judged one trick late: after another seat's lead it now leads
      // trump, and the counter rises if its previous card was the Karo 10 or Ass.
      if (isSolist && trumpLed && prev && prev->ausspieler != seat) {
        int16_t pc = prev->karte[seat];
        SetPlayWithVarAtom(p.kvHzKaAs10Z2, pc == kKaro10 || pc == kKaroAss);
      }
    }
    if (p.kvHzPiD && hasLed) {
      if (card == kPikDame)
        SetPlayWithVarAtom(p.kvHzPiDZ, bothGone(kHerz10));
      else if (card == kHerzDame)
        SetPlayWithVarAtom(p.kvHzPiDZ, bothGone(kHerz10) && bothGone(kPikDame));
    }
    if (p.kvHzAbwurf && ausspieler == solistPerson && !isSolist && trumpsEver() >= 8 && led &&
        card) {
      int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
      int16_t cf = GetCardFarbe(static_cast<DopKarten>(card));
      // With at least eight trumps dealt, a discard on the soloist's plain lead counts as a
      // sighting only when it empties the discarded suit.
      if (lf < 4 && cf < 4 && lf != cf) SetPlayWithVarAtom(p.kvHzAbwurfZ, p.farbCount[cf] == 0);
    }
    if (p.kvHzH10 && isSolist && hasLed && trumpLed && prev && prev->ausspieler == seat &&
        prev->karte[seat] == kHerz10)
      SetPlayWithVarAtom(p.kvHzH10Z, trumpsEver() >= 8);
    return;
  }

  if (w != dopFleischloser || !p.kvAssoloAsse || !card || !led) return;
  int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
  // Only leads in about the first third of the game show a suit choice: with 12 cards these are
  // the tricks up to 12 / 3 + 1 = 5.
  if (hasLed && seat != solistPerson && stichNr <= GetAnfCountCards() / 3 + 1) {
    // Cards already played are added, so the suits are compared by their length at the deal. Equal
    // lengths still count as longest.
    int16_t len = static_cast<int16_t>(p.farbCount[lf] + playedCount[seat][lf]);
    bool longest = true;
    for (int f = 0; f < 4; ++f)
      if (p.farbCount[f] + playedCount[seat][f] > len) longest = false;
    SetPlayWithVarAtom(p.kvLangeFarbeZ, longest);
  }
  if (ausspieler != solistPerson || seat == solistPerson) return;
  int16_t g = GetCardFarbe(static_cast<DopKarten>(card));
  // From here on only discards on the soloist's leads matter, since following suit is forced and
  // tells nothing.
  if (g == lf || g > 3) return;

  // The latest earlier trick the soloist led, and the seat's card in it.
  int16_t prevCard = 0;
  for (int t = stichNr - 2; t >= 0; --t) {
    if (t >= 12) continue;
    if (stiche[t].ausspieler == solistPerson) {
      prevCard = stiche[t].karte[seat];
      int16_t pl = stiche[t].karte[solistPerson];
      // The earlier card counts only if it too was a discard from the same suit. Whatever the
      // answer, the search stops at this trick, so a signal must come in two successive leads of
      // the soloist.
      bool discard = prevCard && pl &&
                     GetCardFarbe(static_cast<DopKarten>(prevCard)) == g &&
                     GetCardFarbe(static_cast<DopKarten>(pl)) != g;
      if (!discard) prevCard = 0;
      break;
    }
  }
  bool repeated = prevCard != 0;
  bool highLow = repeated && prevCard > card;

  // In the first mode a single discard shows an Ass in its suit. It is held at 50 and becomes 100
  // with the next discard, unless that one repeats the suit and withdraws it.
  if (p.asseModus == 0) {
    for (int f = 0; f < 4; ++f)
      if (p.asseGezeigt[f] == 1) p.asseSicher[f] = 100;
    if (!repeated) {
      if (p.asseSicher[g] == 0) {
        p.asseGezeigt[g] += 1;
        p.asseSicher[g] = 50;
      } else if (p.asseSicher[g] == 100) {
        p.asseModus = 1;
      }
      return;
    }
    // Two discards from one suit switch to the second mode for good. A high card followed by a low
    // one points at other suits: with two suits already shown, the remaining one is marked,
    // otherwise it is kept as a count of 1.
    p.asseModus = 1;
    if (highLow) {
      int shown = 0;
      for (int f = 0; f < 4; ++f)
        if (p.asseGezeigt[f] == 1) ++shown;
      if (shown == 2) {
        for (int f = 0; f < 4; ++f) {
          if (f == lf || f == g || p.asseGezeigt[f]) continue;
          p.asseGezeigt[f] = 1;
          p.asseSicher[f] = 100;
        }
      } else {
        p.asseZaehler += 1;
      }
    }
    p.asseGezeigt[g] = 0;
    p.asseSicher[g] = 0;
    // Compare the signals with the hand: an unshown single Ass of a long
    // suit, or a shown suit without an Ass, is a miss.
    bool miss = false;
    for (int16_t f = 0; f < 4; ++f) {
      // The Ass has the top code of its suit, for example 1 * 8 + 8 = 16 for suit 1.
      int16_t asse = HeldCardCount(seat, static_cast<int16_t>(f * 8 + 8));
      int16_t ever = static_cast<int16_t>(p.farbCount[f] + playedCount[seat][f]);
      if (asse == 1 && !p.asseGezeigt[f] && ever > 2) miss = true;
      if (p.asseGezeigt[f] && asse == 0) miss = true;
    }
    SetPlayWithVarAtom(p.kvAssoloAsseZ, !miss);
    return;
  }

  bool anyShown = p.asseZaehler != 0;
  for (int f = 0; f < 4; ++f) anyShown = anyShown || p.asseGezeigt[f] != 0;
  // In the second mode, once something is shown, only a suit set to 200 by a high-low pair is
  // still followed; a single further discard from it brings it back to 100.
  if (anyShown && p.asseSicher[g] != 200) return;
  if (!repeated) {
    if (p.asseSicher[g] == 200) p.asseSicher[g] = 100;
    return;
  }
  if (!highLow) return;
  p.asseGezeigt[g] = 1;
  p.asseSicher[g] = 200;
  p.asseZaehler += 1;
  // Two high-low pairs are needed before the remaining suits are marked. The count then returns to
  // 0, so the next pair starts afresh.
  if (p.asseZaehler >= 2) {
    // The suits in which the seat has shown itself void are the ones whose
    // Asse it cannot hold; mark the remaining plain suits shown.
    for (int16_t f = 0; f < 4; ++f) {
      if (f == lf || p.asseGezeigt[f]) continue;
      if (fehlInfo[seat].fehlBits & (1 << f)) continue;
      p.asseGezeigt[f] = 1;
      p.asseSicher[f] = 100;
    }
    p.asseZaehler = 0;
  }
  SetPlayWithVarAtom(p.kvAssoloAsseZ, true);
}

// Judges a human's announcement after the card is played, by expected points e and losers l of the
// real hand. Whether the player waited decides which convention was meant: at once means own
// strength, after a pause a question or a demand to the partner.
void DoppelCalcSpielart::CheckAnsageKonventionAfterPlay(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].istComputer != 0) return;
  if (ausspieler < 0 || ausspieler > 3) return;
  DoppelPlayerPlace& p = place[seat];
  double e = GetErwAugen_Alternativ(seat);
  double l = GetVerlierer(seat);
  bool strong = e > 74 || l <= 3.5;
  bool partnerStrong = e > 59 || l <= 4.0;
  // In a Hochzeit play with known sides begins after the clearing trick, so with trick 3 clearing,
  // trick 4 counts as the first.
  int16_t firstTrick = hochzeitKlaerStich != 0 ? static_cast<int16_t>(hochzeitKlaerStich + 1) : 1;
  int16_t led = aktStich[ausspieler];
  int16_t lf = led ? GetCardFarbe(static_cast<DopKarten>(led)) : -1;
  int16_t high = GetHighCardInTrick();
  bool trumped = high && lf >= 0 && lf < 4 && IsCardTrumpf(static_cast<DopKarten>(high));
  int16_t card = aktStich[seat];
  bool notFollowed = card && lf >= 0 && GetCardFarbe(static_cast<DopKarten>(card)) != lf;
  bool waited = warteErkannt != 0;
  bool isRe = p.istRe != 0;

  // The seat's newest announcement, when made in this trick before its card.
  int n = ansageCount > 12 ? 12 : ansageCount;
  const DopSayPerson* mine = nullptr;
  for (int i = n - 1; i >= 0; --i)
    if (ansage[i].person == seat) {
      mine = &ansage[i];
      break;
    }
  // Announcements from earlier tricks or made after the own card carry no timing signal.
  bool saidNow = mine && mine->ansageStich == stichNr && mine->vorEigenerKarte &&
                 (mine->ansageArt == kAnsageRe || mine->ansageArt == kAnsageKontra);
  // The invitation has one counter for the second trick, one for a trump lead and one for a plain
  // lead. The pointer lets the code below move the right one.
  int16_t* inviting = stichNr == 2 ? &p.kvEinladNo90Z3
                      : lf == 4   ? &p.kvEinladNo90Z2
                                  : &p.kvEinladNo90Z1;

  int16_t winner = WhoIsNewPlayer(seat);
  int16_t partner[2];
  GetMyPartnerOhneWkt(partner, seat);
  // The partner's counters move by the partner's own hand.
  auto partnerHand = [this](int16_t p, double eBound, double lBound) {
    return GetErwAugen_Alternativ(p) > eBound || GetVerlierer(p) <= lBound;
  };

  if (saidNow) {
    if (!waited) {
      // Clearing the two lowest bits accepts the time codes 4 to 7.
      if (p.kvStarkSofort && stichNr == firstTrick && (mine->zeitCode & ~3) == 4) {
        SetPlayWithVarAtom(p.kvStarkSofortZ, strong);
        if (p.kvStarkSofortZ > 2) SetSayKonventionForHuman(seat, 2);
      }
      if (isRe && seat != ausspieler) {
        // The hand called for code 9 or 8, the same codes that are set below for a demand or an
        // invitation, yet the player did not wait. That counts against the matching convention.
        int16_t k = CalcReAnsageZeitptWithCheck(seat, l, true);
        if (k == 9) SetPlayWithVarAtom(p.kvForceNo90Z, false);
        if (k == 8) SetPlayWithVarAtom(*inviting, false);
      }
    } else if (!isRe && p.kvStilleKontra && seat != ausspieler && lf >= 0 && lf < 4 &&
               (trumped || notFollowed)) {
      SetPlayWithVarAtom(p.kvStilleKontraZ, partnerStrong);
      if (p.kvStilleKontraZ > 2) SetSayKonventionForHuman(seat, 3);
      // The partner's counter moves only when the trick currently goes to that partner, and by the
      // partner's own hand.
      if (winner >= 0 && winner < 4 && winner != seat && winner == partner[0])
        SetPlayWithVarAtom(place[winner].kvStilleKontraZ, partnerHand(winner, 59, 4.0));
    } else if (isRe && p.kvForceNo90 && stichNr == firstTrick && seat != ausspieler && lf >= 0 &&
               lf < 4 && (trumped || notFollowed)) {
      // Demanding more from the partner needs a better hand than a plain early announcement: more
      // than 79 expected points instead of 74.
      SetPlayWithVarAtom(p.kvForceNo90Z, e > 79 || l <= 3.5);
      if (p.kvForceNo90Z > 2) SetSayKonventionForHuman(seat, 9);
      if (partner[0] >= 0 && partner[0] < 4)
        SetPlayWithVarAtom(place[partner[0]].kvForceNo90Z, partnerHand(partner[0], 79, 3.5));
    }
  }

  if (isRe && p.kvEinladNo90 && GetMySitzpos(seat) == 2 && stichNr == firstTrick && !warteZweit) {
    bool made = mine && mine->ansageArt == kAnsageRe && mine->ansageStich == stichNr;
    if (made) {
      // Outside a Hochzeit the time code must lie between 8 and 11 to count as an invitation; a
      // weak hand counts as a miss even then.
      bool matches = MaskedWord() == dopHochzeit || (mine->zeitCode & ~3) == 8;
      if (!matches || !strong) {
        SetPlayWithVarAtom(*inviting, false);
      } else {
        SetPlayWithVarAtom(*inviting, true);
        if (*inviting > 2) SetSayKonventionForHuman(seat, 8);
      }
      // The partner was strong enough to answer but announced nothing higher, so its own counter
      // for this situation goes down.
      if (GetInfoFromPartei(true) < kAnsageKeine90 && partner[0] >= 0 && partner[0] < 4 &&
          partnerHand(partner[0], 59, 4.0)) {
        int16_t* other = stichNr == 2 ? &place[partner[0]].kvEinladNo90Z3
                         : lf == 4   ? &place[partner[0]].kvEinladNo90Z2
                                     : &place[partner[0]].kvEinladNo90Z1;
        SetPlayWithVarAtom(*other, false);
      }
    }
  }
}

// Refines the plain time code 2 into 9 for a demand or 8 for an invitation. The demand is tested
// first and needs a plain lead by another seat and an own newest announcement before the card. If
// neither fits, 2 stays.
void DoppelCalcSpielart::HumanDoKeine90Abfrage(int16_t seat) {
  if (reZeitpunkt != 2 || seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return;
  int16_t led = aktStich[ausspieler];
  bool plainLed = led && GetCardFarbe(static_cast<DopKarten>(led)) < 4;
  int n = ansageCount > 12 ? 12 : ansageCount;
  bool newestMine = n > 0 && ansage[n - 1].person == seat && ansage[n - 1].vorEigenerKarte;
  if (seat != ausspieler && plainLed && newestMine && HePlayWithForceNo90(seat))
    reZeitpunkt = 9;
  else if (HePlayWithEinladNo90(seat))
    reZeitpunkt = 8;
}

void DoppelCalcSpielart::CheckWaitAbfrage(int16_t seat) {
  if (IsSoloGame() || seat < 0 || seat > 3) return;
  // The timer belongs to one seat. When another is asked about, all of its state is dropped so
  // that no pause is credited to the wrong player.
  if (wartePerson != -1 && seat != wartePerson) {
    warteStart = 0;
    letzteKarteZeit = 0;
    wartePerson = -1;
    warteErkannt = 0;
    warteZweit = 0;
    return;
  }
  DoppelPlayerPlace& p = place[seat];
  bool re = p.istRe != 0;
  // A computer's pause carries no meaning, so its wait is derived from the time code already
  // chosen. A recognised wait is not recalculated.
  if (p.istComputer) {
    if (!warteErkannt) {
      if (re) {
        warteErkannt = (reZeitpunkt == 8 || reZeitpunkt == 9 || reZeitpunkt == 11) ? 1 : 0;
        warteZweit = reZeitpunkt == 8 ? 1 : 0;
      } else {
        warteErkannt = (kontraZeitpunkt == 3 || kontraZeitpunkt == 12) ? 1 : 0;
      }
    }
    return;
  }
  if (stichNr > 4) return;
  if (GetInfoFromPartei(re) >= kAnsageKeine90) return;
  bool last = false;
  if (!CanItePlayerThisSay(seat, kAnsageRe, &last)) return;

  // Times in tenths of a second; T is the human's reference thinking time.
  int32_t T = DopPrefWord(dop_pref::kWaitQuery, 20);
  int32_t now = static_cast<int32_t>(TickCount()) / 6;
  int32_t start = warteStart / 6;
  int32_t dt = now - start;
  // With T at 20, a pause of 18 up to 59 tenths counts as a signal. A shorter one is normal play
  // and a longer one is taken as plain thinking.
  bool waited = dt * 10 >= 9 * T && dt < 3 * T;
  if (warteErkannt && !waited) reZeitpunkt = 2;
  warteErkannt = waited ? 1 : 0;
  bool leader = seat == ausspieler;
  int16_t led = ausspieler >= 0 && ausspieler < 4 ? aktStich[ausspieler] : 0;
  if (waited) {
    if (re) {
      if (wartePerson == seat) {
        if (GetMySitzpos(seat) == 2) {
          // For the second seat the pause before the timer began matters as well: with T at 20, a
          // gap of 16 to 100 tenths counts. warteZweit then keeps CheckAnsageKonventionAfterPlay
          // from reading an invitation.
          int32_t gap = start - letzteKarteZeit / 6;
          warteZweit = (HePlayWithStilleKontraAbfr(seat) || (gap * 10 >= 8 * T && gap <= 5 * T)) ? 1 : 0;
          if (warteZweit)
            HumanDoKeine90Abfrage(seat);
          else
            reZeitpunkt = 8;
        } else {
          warteZweit = 0;
          if (leader && HePlayWithH10Abfrage(seat)) reZeitpunkt = 11;
          // The query for the Herz 10 goes first; only a code still at 2 may be refined.
          if (reZeitpunkt == 2) HumanDoKeine90Abfrage(seat);
        }
      }
    } else if (GetInfoFromPartei(true) <= kAnsageRe) {
      // A Kontra leader asks with code 12 and a later seat with code 3, the same two codes that
      // the computer branch above accepts as a wait.
      if (leader && HePlayWithH10Abfrage(seat)) {
        abfragePerson = seat;
        kontraZeitpunkt = 12;
      } else if (!leader && HePlayWithStilleKontraAbfr(seat)) {
        abfragePerson = seat;
        kontraZeitpunkt = 3;
      }
    }
    // The pause has been turned into a time code, so the timer is cleared to keep it from counting
    // twice.
    warteStart = 0;
    letzteKarteZeit = 0;
    wartePerson = -1;
    warteErkannt = 0;
    warteZweit = 0;
  } else if (leader && led == kHerz10 && stichNr == 1 && HePlayWithH10Abfrage(seat) &&
             HePlayWithH101Stich(seat)) {
    // Leading the Herz 10 in the first trick asks the question without a pause, provided the seat
    // follows both conventions.
    kontraZeitpunkt = re ? 11 : 12;
  }
}
