// DoppelCalcSpielart: announcement rules and the announcement timing.
#include "aicore/DoppelCalcSpielart.h"

// ---------------------------------------------------------------------------
// Announcement rules

// The deadline shift: 1, except in a wedding, where it is the trick of the
// clarification, or the current trick while a complete trick clarifies it.
int16_t DoppelCalcSpielart::AnsageShift(bool* fromTrick) {
  if (fromTrick) *fromTrick = false;
  if (MaskedWord() != dopHochzeit) return 1;
  // Once the wedding is clarified, the shift stays at the trick that clarified it. A value of 0
  // means it is still open.
  if (hochzeitKlaerStich != 0) return hochzeitKlaerStich;
  // This covers the moment when all cards lie but hochzeitKlaerStich is still 0. The winner is
  // worked out from the last seat of the trick, the one before the leader, and anyone but
  // solistPerson winning clarifies the wedding.
  if (IsTrickComplete() && WhoIsNewPlayer(GetPred4Player(ausspieler)) != solistPerson) {
    if (fromTrick) *fromTrick = true;
    return stichNr;
  }
  return 1;
}

// Compares the hand size h with a deadline that moves by the shift n. With n = 1, Keine90 needs at
// least 10 cards. After a wedding clarified in trick 3 it needs only 8. lastChance may be null.
bool DoppelCalcSpielart::CanItePlayerThisSay(int16_t seat, int16_t kind, bool* lastChance) {
  bool fromTrick = false;
  int16_t n = AnsageShift(&fromTrick);
  int16_t h = GetCardcountInHand(seat, GetMaxCardsPerPlayer());
  bool last = false;
  // A last chance exists only for the seat on turn that has not yet played to this trick. It is
  // never reported while the shift comes from the trick on the table.
  if (!fromTrick && seat == aktPerson && seat >= 0 && seat < 4 && !HasPlayedInTrick(seat)) {
    switch (kind) {
      case kAnsageKontra:
      // Re and Kontra use <= where the others use ==, because as answers they can still be allowed
      // with fewer cards. Each such turn then counts as a last one.
      case kAnsageRe: last = h <= 12 - n; break;
      case kAnsageKeine90: last = h == 11 - n; break;
      case kAnsageKeine60: last = h == 10 - n; break;
      case kAnsageKeine30: last = h == 9 - n; break;
      case kAnsageSchwarz: last = h == 8 - n; break;
      default: break;
    }
  }
  if (lastChance) *lastChance = last;
  switch (kind) {
    case kAnsageKontra:
    case kAnsageRe:
      // h + n - 1 turns the hand size back into that of a game without a shift: 8 cards at n = 3
      // count as 10. That is one short of 11, so the word is then possible only as an answer.
      if (h + n - 1 >= 11) return true;
      return CanAnswerToGegner(seat, static_cast<int16_t>(h + n - 1));
    case kAnsageKeine90: return h >= 11 - n;
    case kAnsageKeine60: return h >= 10 - n;
    case kAnsageKeine30: return h >= 9 - n;
    case kAnsageSchwarz: return h >= 8 - n;
    default: return false;
  }
}

// Decides whether a late Re or Kontra is allowed as an answer. c is the hand size after the shift
// is taken out, and o is the highest word of the other party. The fewer the cards, the higher that
// word must be: with 9 cards Keine90 is enough, with 6 only Schwarz is.
bool DoppelCalcSpielart::CanAnswerToGegner(int16_t seat, int16_t c) {
  int16_t o = GetInfoFromPartei(!IsSeatRe(seat));
  if (o == -1) return false;
  switch (c) {
    case 10:
    case 11:
    case 12: return true;
    case 9: return o >= 2;
    case 8: return o >= 3;
    case 7: return o >= 4;
    case 6: return o == 5;
    default: return false;
  }
}

// Checks the order of words inside one party, not the deadline. The basic word b must come first
// and only once, and each later word must be higher than everything the party has said. Kinds 8
// and 9 are not equal to b, so they too need the basic word first.
bool DoppelCalcSpielart::CanSayThisType(bool re, int16_t kind) {
  int16_t b = re ? 1 : 0;
  auto inRe = [this](int16_t s) { return s >= 0 && (rePerson[0] == s || rePerson[1] == s); };
  auto inKontra = [this](int16_t s) {
    return s >= 0 && (kontraPerson[0] == s || kontraPerson[1] == s || kontraPerson[2] == s);
  };
  int n = ansageCount > 12 ? 12 : ansageCount;
  bool said = false;
  for (int i = 0; i < n; ++i) {
    int16_t s = ansage[i].person;
    bool party = re ? inRe(s) : inKontra(s);
    if (party && ansage[i].ansageArt == b) said = true;
  }
  if (kind == b) {
    if (!said) return true;
  } else if (!said) {
    return false;
  }
  // If the basic word is asked for a second time, this loop rejects it, since the earlier entry
  // already satisfies >= kind.
  for (int i = 0; i < n; ++i) {
    int16_t s = ansage[i].person;
    bool party = re ? inRe(s) : !inRe(s);
    if (party && ansage[i].ansageArt >= kind) return false;
  }
  return true;
}

// The single place here that writes to the announcement log. All checks run before anything is
// changed, so a false return leaves log, party assignment and timing fields as they were.
bool DoppelCalcSpielart::SetItePlayerThisSay(int16_t seat, int16_t kind) {
  if (seat < 0 || seat > 3) return false;
  int16_t h = GetCardcountInHand(seat, 12);
  bool re = place[seat].istRe != 0;
  if (!CanSayThisType(re, kind)) return false;
  int16_t d;
  switch (kind) {
    // d is the base of the timing code below, one step lower for each higher word. It does not
    // decide whether the word is allowed.
    case 0:
    case 1:
    case 8:
    case 9: d = 12; break;
    case 2: d = 11; break;
    case 3: d = 10; break;
    case 4: d = 9; break;
    case 5: d = 8; break;
    default: return false;
  }
  // Only an announcement its deadline still allows is recorded, whatever
  // decision asked for it (a late Re or Kontra only as an allowed answer).
  const int16_t asKind = kind == 8 ? int16_t(0) : kind == 9 ? int16_t(1) : kind;
  if (!CanItePlayerThisSay(seat, asKind, nullptr)) return false;
  // Nothing while a wedding is open; Re only by a Re seat, Kontra only by a
  // Kontra seat (the other party's word would move the seat to it).
  if (IsHochzeitNochOffen()) return false;
  if ((asKind == kAnsageRe && !re) || (asKind == kAnsageKontra && re)) return false;
  bool sideRe = (kind == 1 || kind == 9) ? true : (kind == 0 || kind == 8) ? false : re;
  SetPartnerZuord(seat, sideRe);

  DopSayPerson e;
  e.ansageArt = kind;
  e.person = seat;
  // Tells whether the seat still holds its card for this trick. In trick 1, 12 - 1 = 11 differs
  // from 12 cards before playing, giving 1, and equals 11 cards afterwards, giving 0.
  e.vorEigenerKarte = (12 - stichNr != h) ? 1 : 0;
  int16_t n2 = hochzeitKlaerStich != 0 ? hochzeitKlaerStich : 1;
  // The low two bits hold 1 for a word spoken on the seat's own turn inside the window of d, and 2
  // otherwise. For Keine90 without a shift, 11 cards on turn give 1, while 12 cards give 2.
  e.zeitCode = (d - n2 + 1 >= h && seat == aktPerson) ? 1 : 2;
  // The position in the trick is added in multiples of 4, so it never disturbs the low two bits.
  // With two cards on the table, 1 becomes 1 + 4 + 8 = 13, and 13 & 3 is 1 again.
  e.zeitCode = static_cast<int16_t>(e.zeitCode + (IsTrickComplete() ? 32 : 4 + 4 * CardsInTrick()));
  e.ansageStich = stichNr;
  if (ansageCount < 12) ansage[ansageCount++] = e;

  warteStart = static_cast<int32_t>(TickCount());
  wartePerson = seat;

  // Timing conventions seen in the announcement.
  int16_t t = static_cast<int16_t>(e.zeitCode & 3);
  bool reKind = kind == 1 || kind == 9, kontraKind = kind == 0 || kind == 8;
  if (!IsNewAnsageStrategie(seat)) {
    int16_t v = t == 1 ? 1 : t == 2 ? 2 : -1;
    if (v != -1) {
      if (kontraKind) kontraZeitpunkt = v;
      if (reKind) reZeitpunkt = v;
    }
  }
  CheckAnsageKonvention(seat, kind);
  // Runs after the general convention update, so for seats with istComputer 0 the values set here
  // replace what was stored before.
  if (place[seat].istComputer == 0) {
    if (reKind && t == 1) {
      reZeitpunkt = 1;
    } else if (kontraKind && t == 1) {
      kontraZeitpunkt = 1;
    } else if ((reKind || kontraKind) && place[seat].kvOhneWarten && t == 2) {
      reZeitpunkt = 2;
    } else if (kind == kAnsageKeine90 && re && seat != aktPerson) {
      if (t == 2)
        keine90ReZeitpunkt = (seat == rePerson[0] || rePerson[0] == aktPerson) ? 1 : 2;
      else
        keine90ReZeitpunkt = 3;
    }
  }
  return true;
}

// Proposes the word a seat could say at its present hand size. *kind may hold a rejected proposal
// when the result is false, so callers may read it only after true.
bool DoppelCalcSpielart::CanISayAnythink(int16_t seat, int16_t* kind) {
  *kind = -1;
  if (seat < 0 || seat > 3) return false;
  int16_t h = GetCardcountInHand(seat, 12);
  // Takes the wedding shift out of h, so the switch can use the card counts of a normal game. 8
  // cards after clarification in trick 3 become 10. An open wedding allows no word.
  if (MaskedWord() == dopHochzeit) {
    if (hochzeitKlaerStich != 0)
      h = static_cast<int16_t>(h + hochzeitKlaerStich - 1);
    else if (IsTrickComplete() && WhoIsNewPlayer(GetPred4Player(ausspieler)) != solistPerson)
      h = static_cast<int16_t>(h + stichNr - 1);
    else
      return false;
  }
  bool re = place[seat].istRe != 0;
  int16_t basic = re ? 1 : 0;
  // o is the highest word of the seat's own party. From 10 cards down, the proposed step needs the
  // one before it: at 9 cards Keine60 is offered only if the party already said at least Keine90.
  int16_t o = GetInfoFromPartei(re);
  switch (h) {
    case 12:
    case 11: *kind = basic; return true;
    case 10:
      *kind = 2;
      if (o >= 2 || o == basic) return true;
      break;
    case 9:
      *kind = 3;
      if (o >= 2) return true;
      break;
    case 8:
      *kind = 4;
      if (o >= 3) return true;
      break;
    case 7:
      *kind = 5;
      if (o >= 4) return true;
      break;
    case 6: break;
    default: return false;
  }
  // If the step is not open to the party, the basic word can still be possible as an answer to the
  // other party. With 6 cards this is the only way left.
  if (!CanAnswerToGegner(seat, h)) return false;
  *kind = basic;
  return true;
}

// Searches the log backwards, so the seat's latest word counts. Both outputs are -1 if it has said
// nothing.
void DoppelCalcSpielart::GetInfoFromPlayer(int16_t seat, int16_t* kind, int16_t* code) {
  int n = ansageCount > 12 ? 12 : ansageCount;
  for (int i = n - 1; i >= 0; --i) {
    if (ansage[i].person != seat) continue;
    int16_t k = ansage[i].ansageArt;
    *kind = k;
    // Low bits 2 mark a word given outside its own-turn window. The basic words then give code 2
    // instead of 10, and Keine90 gives 4 instead of 6. For kinds above 5 *code is left untouched,
    // which is why callers preset it to -1.
    bool outside = (ansage[i].zeitCode & 3) == 2;
    if (k == 0 || k == 1)
      *code = outside ? 2 : 10;
    else if (k == 2)
      *code = outside ? 4 : 6;
    else if (k >= 3 && k <= 5)
      *code = 1;
    return;
  }
  *kind = -1;
  *code = -1;
}

// Takes the other of the first two slots in the seat's party list. The result is -1 both for an
// unknown partner and for one who has said nothing.
int16_t DoppelCalcSpielart::GetInfoFromPartner(int16_t seat) {
  int16_t p;
  if (IsSeatRe(seat)) {
    if (rePerson[0] == -1) return -1;
    p = rePerson[0] == seat ? rePerson[1] : rePerson[0];
  } else {
    if (kontraPerson[0] == -1) return -1;
    p = kontraPerson[0] == seat ? kontraPerson[1] : kontraPerson[0];
  }
  if (p < 0) return -1;
  int16_t kind = -1, code = -1;
  GetInfoFromPlayer(p, &kind, &code);
  return kind;
}

// Only the seat's latest entry is tested. If it belongs to an earlier trick, the result is -1.
int16_t DoppelCalcSpielart::GetInfoFromMeInThisStich(int16_t seat) {
  int n = ansageCount > 12 ? 12 : ansageCount;
  for (int i = n - 1; i >= 0; --i)
    if (ansage[i].person == seat) return ansage[i].ansageStich == stichNr ? ansage[i].ansageArt : -1;
  return -1;
}

// Returns the highest of the latest words of the party's known seats. Empty slots are negative and
// skipped, so an unknown party gives -1, just like a silent one.
int16_t DoppelCalcSpielart::GetInfoFromPartei(bool re) {
  const int16_t* seats = re ? rePerson : kontraPerson;
  int n = re ? 2 : 3;
  int16_t best = -1;
  for (int i = 0; i < n; ++i) {
    if (seats[i] < 0) continue;
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(seats[i], &kind, &code);
    if (kind > best) best = kind;
  }
  return best;
}

// ---------------------------------------------------------------------------
// Announcement timing and dispatch

bool DoppelCalcSpielart::ShouldISayAnythink(int16_t seat, bool* wait) {
  *wait = false;
  if (seat < 0 || seat > 3) return false;
  // Clears the postponed word of the previous query. The timing helpers store a new one when they
  // decide to wait.
  antwortPerson[seat] = -1;
  uint32_t w = MaskedWord();
  if (w == dopHochzeit && IsHochzeitNochOffen()) return false;
  int16_t kind = -1;
  bool yes = false;
  // Solo games take their own path without wait or timing fields. Here too the word counts only if
  // SetItePlayerThisSay accepts it.
  if (w > 1 && w <= 4096) {
    if (seat == rePerson[0])
      yes = ShouldISayAsSolo(seat, &kind);
    else
      yes = ShouldISayAgainstSolo(seat, &kind);
    return yes && SetItePlayerThisSay(seat, kind);
  }
  int16_t code = place[seat].staerke;
  // These strength codes choose the _Altern variants, which alone deliver timing patterns. For the
  // others the stored timing fields are not touched here.
  bool alt = (code >= 11 && code <= 15) || code >= 21;
  bool dPlayed = aktPerson >= 0 && aktPerson < 4 && HasPlayedInTrick(aktPerson);
  if (place[seat].istRe) {
    int16_t reTiming = 0, k90Timing = 0;
    yes = alt ? ShouldISayReOrMore_Altern(seat, &kind, &reTiming, &k90Timing)
              : ShouldISayReOrMore(seat, &kind);
    if (yes) {
      if (kind == kAnsageRe && alt) {
        reZeitpunkt = reTiming;
        // Pattern 8 asks for a pause while the seat is on turn before its card, or when the leader
        // is on turn and has just played. Pattern 9 asks for it whenever the seat is on turn.
        if (reTiming == 8)
          *wait = (seat == aktPerson && !dPlayed) || (dPlayed && aktPerson == ausspieler);
        else if (reTiming == 9)
          *wait = seat == aktPerson;
      } else if (kind == kAnsageKeine90 && alt) {
        keine90ReZeitpunkt = k90Timing;
      }
    } else {
      *wait = reZeitpunkt == 8 && seat == aktPerson && !HasPlayedInTrick(seat) &&
              GetInfoFromMeInThisStich(seat) == kAnsageRe;
    }
  } else {
    int16_t kontraTiming = 0, k90Timing = 0;
    yes = alt ? ShouldISayKontraOrMore_Altern(seat, &kind, &kontraTiming, &k90Timing)
              : ShouldISayKontraOrMore(seat, &kind);
    if (yes && alt) {
      if (kind == kAnsageKeine90) {
        keine90KontraZeitpunkt = k90Timing;
      } else if (kind == kAnsageKontra && k90Timing == 4) {
        keine90KontraZeitpunkt = 4;
      } else if (kind == kAnsageKontra) {
        kontraZeitpunkt = kontraTiming;
        // Patterns 12 and 3 hold the Kontra back: yes becomes false, so nothing is logged. If the
        // seat is in the right position, a wait is started instead and abfragePerson remembers who
        // it is for.
        if (kontraTiming == 12 || kontraTiming == 3) {
          yes = false;
          bool setUp = kontraTiming == 12
                           ? (!HasPlayedInTrick(seat) && seat == ausspieler && seat == aktPerson)
                           : seat == aktPerson;
          if (setUp) {
            *wait = true;
            warteStart = static_cast<int32_t>(TickCount());
            wartePerson = seat;
            abfragePerson = seat;
          }
        }
      }
    }
  }
  if (!yes) return false;
  return SetItePlayerThisSay(seat, kind);
}

// Turns the hand value v into a timing code that ShouldISayReYet interprets. 0 means do not speak,
// 1 the last chance, and higher codes name a moment in the trick. The tests run from high v to
// low, so each one relies on the earlier ones having failed.
int16_t DoppelCalcSpielart::CalcReAnsageZeitpt(int16_t seat, double v, bool after) {
  if (seat < 0 || seat > 3) return 0;
  int16_t level = StrengthLevel(seat);
  // The margin m moves the limits by playing level. At v = 3.45, a level of 3 or 4 gives 3.55 and
  // code 1, while a level without margin gets past that test and ends at code 2.
  double m = (level == 1 || level == 2) ? -0.1 : (level == 3 || level == 4) ? 0.1 : 0.0;
  const DoppelPlayerPlace& p = place[seat];
  int16_t trumps = p.farbCount[4];
  bool beforeFirst = ausspieler >= 0 && ausspieler < 4 && aktStich[ausspieler] == 0;
  int16_t heldH10 = HeldCardCount(seat, kHerz10);
  // A long trump hand is handled before v is looked at, but only until the first card of the trick
  // is down.
  if (beforeFirst && trumps >= 8) {
    if (heldH10 == 2) return 10;
    if (seat == ausspieler && heldH10 == 1 && PlayedCopies(kHerz10) == 0) return 11;
  }
  if (v > 3.5) return 0;
  if (v + m > 3.5) return 1;
  if (v + m > 3.0) return 2;
  bool step4 = false;
  if (seat == aktPerson && seat != ausspieler) {
    if (v - m > 2.5) {
      if (trumps < 10)
        step4 = true;
      else
        v -= 1.0;
    }
    if (!step4) {
      int16_t led = ausspieler >= 0 && ausspieler < 4 ? aktStich[ausspieler] : 0;
      int16_t g = led ? GetCardFarbe(static_cast<DopKarten>(led)) : -1;
      // The seat can follow the led suit. With v = 2.5 and m = 0.1 the sum 2.6 gives code 2.
      // Without margin, 2.5 is not above the limit, and the code is 8 after a trump lead and 9
      // after a plain suit.
      if (g >= 0 && p.farbCount[g] > 0) {
        if (v + m > 2.5) return 2;
        return g == 4 ? 8 : 9;
      }
      if (MaskedWord() != dopHochzeit) return 9;
      int16_t damen = p.artCount[2], dm = p.artMask[2], bm = p.artMask[3];
      bool strong = heldH10 > 0 ? (damen > 3 || (damen == 3 && dm > 76 && bm > 48))
                                : (damen > 4 || (damen == 4 && dm > 112));
      if (strong) return 8;
      return v - m > 3.0 ? 2 : 8;
    }
  }
  if (v - m > 3.0) return 2;
  if (beforeFirst) return (p.istComputer == 0 || seat == ausspieler) ? 8 : 0;
  int16_t led = aktStich[ausspieler];
  int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
  if (p.farbCount[g] == 0) return 8;
  return after ? 8 : 2;
}

// With menschVorbehalt set, the codes 8 to 11 are replaced by the plain own-turn code 2. Codes 0
// and 1 stay as they are.
int16_t DoppelCalcSpielart::CalcReAnsageZeitptWithCheck(int16_t seat, double v, bool after) {
  int16_t t = CalcReAnsageZeitpt(seat, v, after);
  if (menschVorbehalt && t >= 8 && t <= 11) t = 2;
  return t;
}

// Tells whether the moment named by timing code t has come. Unknown codes and 0 give false. Apart
// from code 1, the deadline is not tested here.
bool DoppelCalcSpielart::ShouldISayReYet(int16_t seat, int16_t t) {
  if (seat < 0 || seat > 3) return false;
  bool played = HasPlayedInTrick(seat);
  switch (t) {
    case 1: {
      bool last = false;
      bool ok = CanItePlayerThisSay(seat, place[seat].istRe ? kAnsageRe : kAnsageKontra, &last);
      return ok && last;
    }
    case 2:
    case 3:
    case 9: return seat == aktPerson && !played;
    // The leader must speak before his card. The other seats may speak as soon as the led card is
    // on the table.
    case 8:
      if (seat == ausspieler) return !played;
      return ausspieler >= 0 && aktStich[ausspieler] != 0;
    case 10: return seat == ausspieler && !played;
    case 11:
    case 12: return !played;
    default: return false;
  }
}

// Decides when an answer is given: pattern 0 never, pattern 1 at once without a deadline check,
// pattern 3 only at the last chance. Other patterns also look at the partner's turn. Where an
// allowed word is put off, antwortPerson records that it is pending.
bool DoppelCalcSpielart::ShouldISayAnswerYet(int16_t seat, int16_t kind, int16_t pattern) {
  if (pattern == 0) return false;
  if (pattern == 1) return true;
  bool last = false;
  bool allowed = CanItePlayerThisSay(seat, kind, &last);
  if (pattern == 3) {
    if (!allowed) return false;
    if (!last) antwortPerson[seat] = 1;
    return last;
  }
  if (!allowed) return false;
  bool re = IsSeatRe(seat);
  int16_t f = re ? rePerson[0] : kontraPerson[0];
  if (f >= 0 && f != seat) {
    // Speaking now lets the partner hear the word before choosing his card.
    if (f == aktPerson && !HasPlayedInTrick(f)) return true;
    if (re && seat == aktPerson && GetMySitzpos(seat) == 4) return true;
  }
  if (!last) antwortPerson[seat] = 1;
  return last;
}

// Takes the wanted word in *kind and returns true if something should be said now, perhaps a lower
// word than the one wanted. Where the word is held back entirely, *kind becomes -1, while
// antwortPerson keeps the wish.
bool DoppelCalcSpielart::CheckBestSayTime(int16_t seat, int16_t* kind, bool now) {
  bool last = false;
  if (!CanItePlayerThisSay(seat, *kind, &last)) {
    *kind = -1;
    return false;
  }
  if (last) return true;
  antwortPerson[seat] = *kind;
  bool re = IsSeatRe(seat);
  int16_t basic = re ? kAnsageRe : kAnsageKontra;
  if (seat != solistPerson) {
    int16_t mine = -1, code = -1;
    GetInfoFromPlayer(seat, &mine, &code);
    int16_t partner[2];
    GetMyPartnerOhneWkt(partner, seat);
    int16_t theirs = -1;
    if (partner[0] >= 0) {
      int16_t c2 = -1;
      GetInfoFromPlayer(partner[0], &theirs, &c2);
    }
    // While neither the seat nor its known partner has spoken, a high word is not said directly.
    // With now set, the basic word goes first.
    if (mine == -1 && *kind != -1 && theirs == -1) {
      if (!now) {
        *kind = -1;
        return false;
      }
      *kind = basic;
      return true;
    }
    if ((mine == 0 || mine == 1) && code == 2) {
      *kind = -1;
      return false;
    }
  }
  int16_t party = GetInfoFromPartei(re);
  auto lastOf = [&](int16_t k) {
    bool l = false;
    return CanItePlayerThisSay(seat, k, &l) && l;
  };
  switch (*kind) {
    case kAnsageKeine90:
      // A silent party would lose Keine90 if it missed the basic word. With 11 cards and no shift,
      // Keine90 has time until 10 cards, but Re is at its last chance and is said now.
      if (party == -1) {
        *kind = basic;
        if (lastOf(basic)) return true;
        *kind = kAnsageKeine90;
      }
      return now;
    case kAnsageSchwarz:
    case kAnsageKeine30:
    case kAnsageKeine60:
      // Looks for the lower step whose deadline is running out on this turn. For a wanted Schwarz
      // without a shift, 8 cards give Keine30, 9 give Keine60, 10 give Keine90, and 11 give the
      // basic word if the party is silent.
      if (*kind == kAnsageSchwarz && lastOf(kAnsageKeine30)) {
        *kind = kAnsageKeine30;
        return true;
      }
      if (*kind >= kAnsageKeine30 && lastOf(kAnsageKeine60)) {
        *kind = kAnsageKeine60;
        return true;
      }
      if (lastOf(kAnsageKeine90)) {
        *kind = kAnsageKeine90;
        return true;
      }
      if (party == -1 && lastOf(basic)) {
        *kind = basic;
        return true;
      }
      *kind = -1;
      return false;
    case kAnsageRe:
    case kAnsageKontra: return now;
    default: *kind = -1; return false;
  }
}

// Replaces the timing by the waiting codes 12 or 3 when the seat has a silent plan. The leader's
// case is tested first, so it wins when both apply.
int16_t DoppelCalcSpielart::ShouldISayStilleKonEtc(int16_t seat, int16_t timing) {
  if (seat < 0 || seat > 3 || HasPlayedInTrick(seat)) return timing;
  if (seat == ausspieler && HePlayWithH10Abfrage(seat)) return 12;
  if (seat == aktPerson && HePlayWithStilleKontraAbfr(seat)) return 3;
  return timing;
}

bool DoppelCalcSpielart::ShouldISayMoreCareful(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  return place[seat].staerke > 5 && IsAllParteienKlar() &&
         GetInfoFromPartei(!IsSeatRe(seat)) >= kAnsageKeine90;
}

// Judges whether a partner's Re or Kontra justifies Keine90. It applies only while the parties are
// not all known and the partner's latest word is a basic one.
bool DoppelCalcSpielart::ShouldISayKeine90OfOtherKonRe(int16_t seat, int16_t e, int16_t t,
                                                       bool* careful) {
  *careful = false;
  if (seat < 0 || seat > 3) return false;
  int16_t partner[2];
  GetMyPartnerOhneWkt(partner, seat);
  int16_t p = partner[0];
  if (p < 0 || p > 3 || IsAllParteienKlar()) return false;
  int16_t kind = -1, code = -1;
  GetInfoFromPlayer(p, &kind, &code);
  if (kind != kAnsageRe && kind != kAnsageKontra) return false;
  int16_t points = GetPlayedAugen(seat);
  bool re = IsSeatRe(seat);
  // A partner's word with a code other than 2 needs both enough points and t above 5. With e +
  // points = 75, a Kontra seat passes its limit of 70, while a Re seat misses 80.
  if (code != 2) return e + points >= (re ? 80 : 70) && t > 5;
  if (place[p].istComputer == 0) return false;
  if (IsNewAnsageStrategie(p) && kind == kAnsageRe) {
    // After a word with code 2, a refusal needs both values to be low, so either enough points or
    // a large enough t will do. Acceptance on this path is marked as careful.
    if (e + points < 70 && t < 7) return false;
  } else if (e + points < 45 && t < 5) {
    return false;
  }
  *careful = true;
  return true;
}

// Drops a wanted word lower than the current one by returning -1. An equal word passes.
void DoppelCalcSpielart::SetWhatShouldISay(int16_t* kind, int16_t current, int16_t wanted) {
  *kind = wanted < current ? -1 : wanted;
}
