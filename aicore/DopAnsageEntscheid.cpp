// DoppelCalcSpielart: the announcement decisions of the basic strategy in a
// normal game or a wedding, and the announcements in solos.
#include "aicore/DoppelCalcSpielart.h"

// The values both decisions of the basic strategy start from.
struct DoppelCalcSpielart::AnsageBasis {
  int16_t n = -1;  // candidate kind of CanISayAnythink
  // Filled in this order by GetErwSticheTruempfe; the decisions below read them as S, E, T and L.
  int16_t sure = 0, expected = 0, held = 0, longest = 0;
  DopFarbStaerke sum{};
  int16_t played = 0;  // points of the seat's party
  int16_t losers = 0;  // cards before this trick less the rated winners
};

// Returns false for a seat that is out of range or may not announce, and b is then not usable.
// With 12 cards, trick 3 and 7 rated winners, losers is 12 + 1 - 3 - 7 = 3. fromLead rates the
// winners as if the seat were leading.
bool DoppelCalcSpielart::PrepareAnsage(int16_t s, bool fromLead, AnsageBasis* b) {
  if (s < 0 || s > 3) return false;
  if (!CanISayAnythink(s, &b->n)) return false;
  GetErwSticheTruempfe(s, &b->sure, &b->expected, &b->held, &b->longest);
  CalcAllFarbStaerke(&place[s], trumpfInfo, s);
  SumSticheStruct(&b->sum, place[s].farbStaerke);
  b->played = GetPlayedAugen(s);
  int16_t w = fromLead ? b->sum.sticheVorhand : b->sum.stiche;
  b->losers = static_cast<int16_t>(GetAnfCountCards() + 1 - stichNr - w);
  return true;
}

// Up to four losers the level follows from the points already won; beyond that, trumps, full
// tricks and Damen decide. A candidate must then pass ConfirmAnsage and CheckBestSayTime. If it
// fails the first, the last rule gets a chance.
bool DoppelCalcSpielart::ShouldISayReOrMore(int16_t s, int16_t* kind) {
  *kind = -1;
  AnsageBasis b;
  if (!PrepareAnsage(s, false, &b)) return false;
  const int16_t S = b.sure, E = b.expected, T = b.held, L = b.longest;
  (void)S;
  const int16_t X = static_cast<int16_t>(10 * b.sum.volle);
  const int16_t P = b.played;
  const int16_t Q = static_cast<int16_t>(P + X);
  const int16_t D = b.losers;
  // True makes ConfirmAnsage accept Re and keine 90 without looking at tricks and trumps, so
  // branches set it only for hands that have proved themselves otherwise.
  bool careful = true;
  int16_t M = 0, k = 0;
  // M and k raise the marks for points and trumps. Normally 70 points or 8 trumps keep the hand in
  // play, in an Armut 95 or 11.
  if (trumpfInfo.spielart & dopArmutBit) {
    careful = false;
    M = 25;
    k = 3;
  } else if (ShouldISayMoreCareful(s)) {
    M = 20;
    k = 2;
  }
  const DoppelPlayerPlace& p = place[s];
  // Integer division: a maximum of 26 trumps would ask for 6. Hands below this stay silent even
  // with few losers.
  bool enough = T >= GetMaxFarbCount(kFarbeTrumpf, trumpfInfo) / 4;
  switch (D) {
    case 0:
      if (enough) SetWhatShouldISay(kind, b.n, P > 85 ? kAnsageKeine30 : kAnsageKeine60);
      break;
    case 1:
      if (enough) SetWhatShouldISay(kind, b.n, P > 67 ? kAnsageKeine60 : kAnsageKeine90);
      break;
    case 2:
    case 3:
      if (enough) SetWhatShouldISay(kind, b.n, P > 45 ? kAnsageKeine90 : kAnsageRe);
      break;
    case 4:
      if (enough) SetWhatShouldISay(kind, b.n, kAnsageRe);
      break;
    default: {
      bool c2 = false;
      if (ShouldISayKeine90OfOtherKonRe(s, X, T, &c2)) {
        careful = c2;
        SetWhatShouldISay(kind, b.n, kAnsageKeine90);
        break;
      }
      if (Q < M + 70 && T < k + 8) break;
      if (Q >= M + 100 || (T >= 10 && E >= k + 4)) {
        careful = true;
        SetWhatShouldISay(kind, b.n, kAnsageRe);
        break;
      }
      careful = false;
      int16_t damen = p.artCount[2];
      int16_t h10 = HeldCardCount(s, kHerz10);
      if (T == 9) {
        if (damen >= 6 && Q >= 70) {
          careful = true;
          SetWhatShouldISay(kind, b.n, kAnsageRe);
        } else if (h10 + damen > 2 || s == ausspieler || Q > 21) {
          SetWhatShouldISay(kind, b.n, kAnsageRe);
        }
        break;
      }
      if (T == 8) {
        bool re = false;
        if (Q > M + 50) {
          re = true;
        } else if (IsHerz10Trumpf(trumpfInfo) && h10 > 0) {
          // A trump Herz 10 settles eight trumps. Without one, more than three Damen are needed,
          // and a seat passing IamMindProfi with exactly four may also be turned down for two Karo
          // Damen or too few high Buben.
          re = true;
        } else if (damen <= 3) {
          re = false;
        } else if (!IamMindProfi(&place[s]) || damen != 4 ||
                   GetCountFehlEqual0(place[s].farbCount, trumpfInfo.trumpfFarbe, 0, s) > 0) {
          re = true;
        } else if (HeldCardCount(s, kKaroDame) == 2) {
          re = false;
        } else {
          re = HeldCardCount(s, 20) + HeldCardCount(s, kKreuzBube) > 2;  // Pik and Kreuz Buben
        }
        if (re) SetWhatShouldISay(kind, b.n, kAnsageRe);
        break;
      }
      // Reached with ten or more trumps but too few expected tricks, or with fewer than eight
      // trumps and enough points. As careful is false here, ConfirmAnsage still has to agree.
      SetWhatShouldISay(kind, b.n, kAnsageRe);
      break;
    }
  }
  if (ConfirmAnsage(*kind, careful, E, T, L, true)) return CheckBestSayTime(s, kind, careful);

  // The last rule of the Re side: the last chance with both Herz 10s and a Kreuz Dame.
  *kind = -1;
  bool last = false;
  if (p.staerke >= 6 && (T >= 8 || p.artCount[0] + T >= 9) &&
      CanItePlayerThisSay(s, kAnsageRe, &last) && last && IsHerz10Trumpf(trumpfInfo) &&
      HeldCardCount(s, kKreuzDame) > 0 && HeldCardCount(s, kHerz10) == 2) {
    *kind = kAnsageRe;
    return CheckBestSayTime(s, kind, false);
  }
  return false;
}

// Works like the Re decision but without the surcharge for an Armut or a careful seat, and with no
// last rule after a refusal.
bool DoppelCalcSpielart::ShouldISayKontraOrMore(int16_t s, int16_t* kind) {
  *kind = -1;
  AnsageBasis b;
  if (!PrepareAnsage(s, false, &b)) return false;
  const int16_t E = b.expected, T = b.held, L = b.longest;
  const int16_t X = static_cast<int16_t>(10 * b.sum.volle);
  const int16_t P = b.played;
  const int16_t Q = static_cast<int16_t>(P + X);
  const int16_t D = b.losers;
  bool careful = true;
  bool enough = T >= GetMaxFarbCount(kFarbeTrumpf, trumpfInfo) / 4;
  switch (D) {
    case 0:
      if (enough) SetWhatShouldISay(kind, b.n, P > 90 ? kAnsageKeine30 : kAnsageKeine60);
      break;
    case 1:
      if (enough) SetWhatShouldISay(kind, b.n, P > 67 ? kAnsageKeine60 : kAnsageKeine90);
      break;
    case 2:
    case 3:
      if (enough) SetWhatShouldISay(kind, b.n, P > 45 ? kAnsageKeine90 : kAnsageKontra);
      break;
    case 4:
      if (enough) SetWhatShouldISay(kind, b.n, kAnsageKontra);
      break;
    default: {
      bool c2 = false;
      if (ShouldISayKeine90OfOtherKonRe(s, X, T, &c2)) {
        careful = c2;
        SetWhatShouldISay(kind, b.n, kAnsageKeine90);
        break;
      }
      int16_t h = static_cast<int16_t>(place[s].artCount[2] +
                                       (IsHerz10Trumpf(trumpfInfo) ? HeldCardCount(s, kHerz10) : 0));
      if (!(Q > 79 || (T > 8 && h > 3))) break;
      // Q = 82 with seven trumps gets this far with careful false, so tricks or trumps must still
      // back the Kontra. Q = 110 needs no further proof.
      careful = Q > 109 || (T > 9 && E > 3) || (T == 9 && h > 5 && Q > 79);
      SetWhatShouldISay(kind, b.n, kAnsageKontra);
      break;
    }
  }
  if (ConfirmAnsage(*kind, careful, E, T, L, false)) return CheckBestSayTime(s, kind, careful);
  *kind = -1;
  return false;
}

// With L = 5, a Re needs E of 2 or T of 3, and keine 90 needs E of 2 and T of 4. careful waives
// both, but not the higher levels, where Kontra must have one expected trick more than Re for
// keine 60. A kind of -1 is refused, so callers may pass it unchecked.
bool DoppelCalcSpielart::ConfirmAnsage(int16_t kind, bool careful, int16_t E, int16_t T, int16_t L,
                                       bool re) {
  switch (kind) {
    case kAnsageRe:
    case kAnsageKontra: return careful || E >= L / 2 || T >= L - 2;
    case kAnsageKeine90: return careful || (E >= L / 2 && T >= L - 1);
    case kAnsageKeine60: return re ? E >= L : E > L;
    case kAnsageKeine30: return E > L;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Announcements in solos

bool DoppelCalcSpielart::ShouldISayAsSolo(int16_t s, int16_t* kind) {
  *kind = -1;
  AnsageBasis b;
  if (!PrepareAnsage(s, s == ausspieler, &b)) return false;
  const int16_t S = b.sure, E = b.expected, T = b.held, L = b.longest;
  bool weak = false;
  // Without a certain trick the trumps are compared with L, less one if another seat leads. Six
  // trumps against L = 5 are then weak.
  if (MaskedWord() != dopFleischloser && S == 0)
    weak = place[s].farbCount[4] - (s != ausspieler ? 1 : 0) <= L;
  const int16_t D = b.losers;
  int16_t O = 0, y = 0;
  // O estimates what the opponents have or will soon have. If the soloist cannot beat the led
  // card, the open trick counts with 10 more for each seat still to play: 30 when the second seat
  // is next. The points of the soloist's successor stand for the whole opposing party.
  if (D <= 3) {
    int16_t x = 0;
    if (aktPerson != ausspieler && ausspieler >= 0 && ausspieler < 4) {
      x = GetAugenImStich(0);
      int16_t led = aktStich[ausspieler];
      if (led != 0 && DidIHaveHigherCard(led))
        x = 0;
      else
        x = static_cast<int16_t>(x + (5 - GetMySitzpos(aktPerson)) * 10);
    }
    y = GetPlayedAugen(GetSucc4Player(s));
    O = static_cast<int16_t>(x + y);
  }
  // The soloist holds both Kreuz Damen: a wedding turned solo.
  bool wedding = place[s].soloBewertung[25] == 32;
  int16_t w = -1;
  switch (D) {
    // The limits follow the promise: 60 points against the soloist rule out keine 60, and 30 rule
    // out keine 30.
    case 0: w = O > 59 ? kAnsageKeine90 : O > 29 ? kAnsageKeine60 : kAnsageKeine30; break;
    case 1:
      if ((wedding && stichNr <= 3) || y > 14 || S > 0)
        w = O > 40 ? -1 : kAnsageKeine90;
      else if (!weak)
        w = O > 29 ? kAnsageKeine90 : kAnsageKeine60;
      break;
    case 2:
      if (wedding && stichNr <= 2)
        w = kAnsageRe;
      else if (!weak && O <= 29)
        w = kAnsageKeine90;
      break;
    case 3:
      if (!(wedding && stichNr == 1) && O <= 29) w = kAnsageRe;
      break;
    case 4:
      if (!(T - E < 2 || (wedding && stichNr == 1))) w = kAnsageRe;
      break;
    default: return false;
  }
  if (w == -1) return false;
  SetWhatShouldISay(kind, b.n, w);
  if (*kind == -1) return false;
  return CheckBestSayTime(s, kind, false);
}

// Judges the party's points and losers like the basic strategy, but first demands trumps: fewer
// than L are refused, and exactly L need E of at least L - 1.
bool DoppelCalcSpielart::ShouldISayAgainstSolo(int16_t s, int16_t* kind) {
  *kind = -1;
  AnsageBasis b;
  if (!PrepareAnsage(s, false, &b)) return false;
  const int16_t E = b.expected, T = b.held, L = b.longest;
  if (T < L) return false;
  if (T == L && E < L - 1) return false;
  int16_t solist = rePerson[0];
  if (IamMindProfi(&place[s]) && solist >= 0 && solist == ausspieler && E == 0 && T == 1) {
    int16_t led = aktStich[solist];
    if (led == 0 || IsCardTrumpf(static_cast<DopKarten>(led))) return false;
  }
  const int16_t X = static_cast<int16_t>(10 * b.sum.volle);
  const int16_t P = GetPlayedAugen(s);
  const int16_t D = b.losers;
  int16_t w = -1;
  switch (D) {
    case 0: w = P > 85 ? kAnsageKeine30 : kAnsageKeine60; break;
    // Above 67 points keine 60 needs E to reach L. If it does not, w stays -1 and the seat says
    // nothing rather than a lower level.
    case 1:
      if (P <= 67)
        w = kAnsageKeine90;
      else if (E >= L)
        w = kAnsageKeine60;
      break;
    case 2:
    case 3: w = P > 45 ? kAnsageKeine90 : kAnsageKontra; break;
    case 4:
    case 5:
      // Four or five losers are enough for Kontra when there are trumps. In a Fleischloser the
      // case falls through and needs more than 70 points, full tricks included.
      if (MaskedWord() != dopFleischloser) {
        w = kAnsageKontra;
        break;
      }
      [[fallthrough]];
    default:
      if (P + X > 70) w = kAnsageKontra;
      break;
  }
  if (w == -1) return false;
  SetWhatShouldISay(kind, b.n, w);
  bool ok = false;
  // One trump more lenient than ConfirmAnsage for Kontra and keine 90. If SetWhatShouldISay left
  // -1, the default refuses it.
  switch (*kind) {
    case kAnsageKontra:
    case kAnsageRe: ok = E >= L / 2 || T >= L - 3; break;
    case kAnsageKeine90: ok = E >= L / 2 && T >= L - 2; break;
    case kAnsageKeine60: ok = E >= L; break;
    case kAnsageKeine30: ok = E > L; break;
    default: ok = false; break;
  }
  if (!ok) {
    *kind = -1;
    return false;
  }
  return CheckBestSayTime(s, kind, false);
}
