// DoppelCalcSpielart: the alternative announcement strategy of the strong
// computer seats in a normal game or a wedding.
#include "aicore/DoppelCalcSpielart.h"

namespace {

// The values the alternative strategy reads of a seat.
struct AltWerte {
  // TT adds the trumps already played to those in hand, so it stays level as tricks go by, while
  // h, D, B, As and D3 count only cards still held. w equals h while Herz 10 is trump and is 0
  // otherwise. X is the number of full tricks times ten.
  int16_t TT, A, h, w, D, B, As, D3, X;
  double V;
};

}  // namespace

// CalcAllFarbStaerke has to run before SumSticheStruct, since the sum is built from the strengths
// in the seat's place. The place is indexed without a range check, so s must already be 0 to 3.
// The mask 0xFC drops the lowest suit's bit pair, which keeps that suit's Damen out of D3.
static AltWerte AltValues(DoppelCalcSpielart* o, int16_t s) {
  AltWerte v{};
  DoppelPlayerPlace& p = o->place[s];
  v.TT = static_cast<int16_t>(p.farbCount[4] + o->playedCount[s][4]);
  v.A = o->GetErwAugen_Alternativ(s);
  v.V = o->GetVerlierer(s);
  v.h = o->CountInArtWMask(p.artMask[1], 0x0C);
  v.w = o->IsHerz10Trumpf(o->trumpfInfo) ? v.h : 0;
  v.D = p.artCount[2];
  v.B = p.artCount[3];
  v.As = p.artCount[0];
  v.D3 = o->CountInArtWMask(p.artMask[2], 0xFC);
  o->CalcAllFarbStaerke(&p, o->trumpfInfo, s);
  DopFarbStaerke sum{};
  o->SumSticheStruct(&sum, p.farbStaerke);
  v.X = static_cast<int16_t>(10 * sum.volle);
  return v;
}

// A seat with echterComputer 0 passes whatever t is; for the others ShouldISayReYet must agree
// that time t has come. False only means not now, and some callers go on to another time or rule.
bool DoppelCalcSpielart::AltNow(int16_t s, int16_t t) {
  return ShouldISayReYet(s, t) || place[s].echterComputer == 0;
}

// Looks at the card each trick was opened with, not at cards added later, and does not ask who led
// it. In trick 5 the loop covers entries 0 to 3 and the final line adds the open trick. The cap of
// 12 bounds the index, and tricks without a valid leader are skipped.
bool DoppelCalcSpielart::WasLedInTricks(int16_t card) {
  int16_t done = static_cast<int16_t>(stichNr - 1);
  if (done > 12) done = 12;
  for (int i = 0; i < done; ++i) {
    int16_t a = stiche[i].ausspieler;
    if (a >= 0 && a < 4 && stiche[i].karte[a] == card) return true;
  }
  return ausspieler >= 0 && ausspieler < 4 && aktStich[ausspieler] == card;
}

// Entries outside 0 to 3 stand for seats not known yet and are skipped. With seats 2, -1, -1 and
// 20 points at seat 2 the result is 20 with known = 1. A sum of 0 can also mean that no seat is
// known, which is why callers that care pass known.
int16_t DoppelCalcSpielart::PartyPoints(const int16_t* seats, int n, int16_t* known) {
  int16_t sum = 0, k = 0;
  for (int i = 0; i < n; ++i) {
    if (seats[i] < 0 || seats[i] > 3) continue;
    sum = static_cast<int16_t>(sum + augenAnzahl[seats[i]]);
    ++k;
  }
  if (known) *known = k;
  return sum;
}

// Tries a stored plan first and then branches on what the seat's own party has said: nothing leads
// to the Re decision, Re to keine 90, and keine 90 to keine 30 to the next higher step. The return
// value decides whether to speak; kind alone does not, as it can be filled while the result is
// false.
bool DoppelCalcSpielart::ShouldISayReOrMore_Altern(int16_t s, int16_t* kind, int16_t* timeRe,
                                                   int16_t* pattern) {
  *kind = -1;
  *timeRe = 0;
  *pattern = 0;
  if (s < 0 || s > 3) return false;
  int16_t n = -1;
  if (!CanISayAnythink(s, &n)) return false;
  DoppelPlayerPlace& p = place[s];
  // geplantMehr is the plan left by SayMoreAlsKeine90InPlayCards. It is spoken only at the last
  // chance, and then the partner's plan is cleared as well so the party does not raise twice.
  // Before that moment the plan stays stored and the normal rules below still run.
  if (p.geplantMehr != -1) {
    SetWhatShouldISay(kind, n, p.geplantMehr);
    bool last = false;
    if (*kind != -1 && CanItePlayerThisSay(s, *kind, &last) && last) {
      p.geplantMehr = -1;
      int16_t partner[2];
      GetMyPartnerOhneWkt(partner, s);
      if (partner[0] >= 0 && partner[0] < 4) place[partner[0]].geplantMehr = -1;
      return true;
    }
    *kind = -1;
  }
  int16_t l = GetInfoFromPartei(IsSeatRe(s));
  if (l == -1) return AltReDecision(s, kind, timeRe);
  if (l == kAnsageRe) return AltKeine90Decision(s, kind, pattern, true);
  if (l >= kAnsageKeine90 && l <= kAnsageKeine30) {
    int16_t t = CalcMoreAsNo90ForRe(s, l);
    // With menschVorbehalt set, only a result of Schwarz survives, and it is lowered to keine 60.
    // Any weaker result becomes -1 and the seat stays silent.
    if (menschVorbehalt) t = t == kAnsageSchwarz ? kAnsageKeine60 : -1;
    if (t >= kAnsageKeine60 && t <= kAnsageSchwarz) {
      // The party climbs one step at a time however strong the result is. If it has said keine 90
      // and t is Schwarz, kind becomes keine 60. A t at or below l leaves kind at -1.
      if (t == l + 1)
        *kind = t;
      else if (l < t)
        *kind = static_cast<int16_t>(l + 1);
      bool last = false;
      if (*kind != -1 && CanItePlayerThisSay(s, *kind, &last)) return last;
    }
    *kind = -1;
  }
  return false;
}

// Up to 3.5 losers lead straight to Re at a computed time. More losers with at least 75 expected
// points go through the block of exclusions. Everything else falls to the partner's conventions,
// then the trump count, then the points already won, and the first group that applies mostly
// settles the answer.
bool DoppelCalcSpielart::AltReDecision(int16_t s, int16_t* kind, int16_t* timeRe) {
  const AltWerte v = AltValues(this, s);
  DoppelPlayerPlace& p = place[s];
  auto re = [&](int16_t t) {
    *timeRe = t;
    *kind = kAnsageRe;
    return true;
  };
  if (menschVorbehalt) {
    // As there are only two Herz 10s, this asks for seven Damen and Herz 10s together: 7 + 0, 6 +
    // 1 or 5 + 2. Eleven trumps are needed on top.
    bool damen = v.D >= 7 || (v.D >= 6 && v.h >= 1) || (v.D >= 5 && v.h == 2);
    if (v.TT >= 11 && damen && AltNow(s, 1)) return re(1);
    return false;
  }
  bool toConventions = false;
  // A hand this good whose time has not come is not dropped: it moves on to the conventions, which
  // may give a reason to speak earlier. With V = 3.0 and A = 70 the seat is also marked in
  // antwortPerson, because the expected points alone would not carry the Re.
  if (v.V <= 3.5) {
    int16_t t = CalcReAnsageZeitptWithCheck(s, v.V, false);
    if (AltNow(s, t)) {
      if (v.A < 75) antwortPerson[s] = 1;
      return re(t);
    }
    toConventions = true;
  } else if (v.A < 75) {
    toConventions = true;
  }
  if (!toConventions) {
    // A >= 75 with more than 3.5 losers.
    int16_t H = static_cast<int16_t>(v.D3 + v.h);
    // These lines sort out hands whose points are not backed by high trumps. A = 78 with six
    // trumps, one Dame and no Herz 10 is refused here. With seven trumps an announcement by the
    // other party raises the demand to four Damen and Herz 10s, or three with three Buben.
    if (v.A < 80 && v.TT <= 6 && v.D + v.h < 2) return false;
    if (v.TT == 6 && v.D + v.h <= 3 && CountInArtWMask(p.artMask[0], 0x54) < 2) return false;
    if (v.TT == 7) {
      if (v.A < 85 && H < 2) return false;
      if (GetInfoFromPartei(!IsSeatRe(s)) != -1 &&
          (v.D + v.h < 3 || (v.D + v.h == 3 && v.B < 3)))
        return false;
    }
    bool last = false;
    if (!CanItePlayerThisSay(s, kAnsageRe, &last)) return false;
    int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
    // Trump was led to the first trick and the seat still holds a Herz 10 that has not been
    // played. The Re is then tied to time 2, and if that has not come the seat stays silent
    // instead of falling through to time 1 below.
    if (stichNr == 1 && v.h > 0 && led != 0 && IsCardTrumpf(static_cast<DopKarten>(led)) &&
        !IsThisCardPlayed(kHerz10, false) && H >= 4 && CountInArtWMask(p.artMask[0], 0x50) == 2) {
      if (AltNow(s, 2)) return re(2);
      return false;
    }
    *timeRe = 1;
    // At the last chance the seat speaks in any case. Earlier than that only a seat with
    // echterComputer 0 does, while the others wait and are asked again later.
    if (last) {
      antwortPerson[s] = 1;
      return re(1);
    }
    if (p.echterComputer == 0) return re(1);
    return false;
  }

  // The partner's conventions.
  bool conv = (HePlayWithKrD1Stich(s) && (WasLedInTricks(21) || WasLedInTricks(kKreuzDame))) ||
              (HePlayWithH101Stich(s) && hochzeitKlaerStich == 0 && WasLedInTricks(kHerz10));
  // A convention counts only with more than 65 expected points or seven trumps; otherwise the
  // trump rules below still get their turn. When there is time left the seat just marks itself in
  // antwortPerson and returns false, so the Re is held back.
  if (conv && (v.A > 65 || v.TT >= 7)) {
    bool last = false;
    if (!CanItePlayerThisSay(s, kAnsageRe, &last)) return false;
    if (last) return re(1);
    antwortPerson[s] = 1;
    return false;
  }

  // The trump mark: one trump less without the nines.
  int16_t K = GetAnfCountCards() > 10 ? 8 : 7;
  if (v.TT > K || (v.TT == K && v.A > 25)) {
    bool step7 = false;
    // At exactly K trumps the quality decides. With K = 8, eight trumps without a trump Herz 10
    // need four Damen. One Herz 10 with at most one Dame passes only in fourth position, when
    // WhoIsNewPlayer names the first Re seat and two Asse outside the lowest suit are held.
    if (v.TT == K) {
      if (v.w == 0 && v.D <= 3) return false;
      if (v.w == 1 && v.D <= 1) {
        int16_t r = rePerson[0];
        if (r >= 0 && GetMySitzpos(s) == 4 && WhoIsNewPlayer(s) == r &&
            CountInArtWMask(p.artMask[0], 0xFC) >= 2)
          step7 = true;
        else
          return false;
      }
    } else if (v.TT == K + 1) {
      // The mask is compared as a number, so higher suits weigh more. 0x50 is one Dame in each of
      // the two highest suits and passes, as does a pair in the highest suit. 0x4C, one from the
      // highest and two from the second lowest, does not.
      if (v.w == 0 && v.D <= 2 && p.artMask[2] < 0x50) return false;
    }
    // With K = 8, eleven trumps qualify for time 2 outright and ten only with a trump Herz 10 or
    // three Damen. If time 2 is refused, time 1 is still tried on the next line.
    if (!step7 && (v.TT > K + 2 || (v.TT == K + 2 && (v.w > 0 || v.D >= 3))) && AltNow(s, 2))
      return re(2);
    if (AltNow(s, 1)) return re(1);
    return false;
  }

  int16_t P = GetPlayedAugen(s);
  // Points already won can replace trumps. P = 58 needs a trump Herz 10, while P = 61 is enough
  // alone. Once this block is entered its false is final, so the trump rules below are not
  // reached.
  if ((v.A > 65 && P >= 35) || P > 55) {
    if (v.w > 0 && AltNow(s, 1)) return re(1);
    if (P > 60 && AltNow(s, 1)) return re(1);
    return false;
  }
  // Hands above K trumps have returned already, so this is reached only with K = 8, exactly eight
  // trumps and A of at most 25. High trumps must then make up for the missing points.
  if (v.TT >= 8) {
    if ((v.D + v.w >= 6 || v.D3 + v.w >= 5) && AltNow(s, 1)) return re(1);
    return false;
  }
  // The mask 0xF3 leaves out the Herz bit pair, so an As of Herz does not count here.
  if (v.TT == 7 && v.w == 2 && v.A > 59 && v.D >= 2 && CountInArtWMask(p.artMask[0], 0xF3) > 0 &&
      AltNow(s, 1))
    return re(1);
  return false;
}

// The keine-90 decision once the own party has said Re (re) or Kontra.
bool DoppelCalcSpielart::AltKeine90Decision(int16_t s, int16_t* kind, int16_t* pattern, bool re) {
  const AltWerte v = AltValues(this, s);
  int16_t n = -1;
  // The result can be ignored because both callers have already passed this test; the call is
  // repeated only to get n for SetWhatShouldISay.
  CanISayAnythink(s, &n);
  int16_t partner[2];
  GetMyPartnerOhneWkt(partner, s);
  int16_t pp = partner[0];
  if (pp >= 0 && pp < 4 && place[pp].staerke < 11) {
    int16_t pk = -1, pc = -1;
    GetInfoFromPlayer(pp, &pk, &pc);
    if (pk == (re ? kAnsageRe : kAnsageKontra) && pc == 2) {
      if (v.TT >= 5 || v.X > 45) {
        SetWhatShouldISay(kind, n, kAnsageKeine90);
        return *kind != -1;
      }
      return false;
    }
  }
  // The order matters: CalcNo90Request fills pattern, and ShouldISayAnswerYet then reads it. If
  // the partner has announced something the answer goes out at once, otherwise it waits for the
  // last chance.
  if (CalcNo90Request(s, pattern, re ? reZeitpunkt : kontraZeitpunkt) &&
      ShouldISayAnswerYet(s, kAnsageKeine90, *pattern)) {
    SetWhatShouldISay(kind, n, kAnsageKeine90);
    if (*kind == -1) return false;
    if (GetInfoFromPartner(s) != -1) return true;
    bool last = false;
    return CanItePlayerThisSay(s, kAnsageKeine90, &last) && last;
  }
  return false;
}

// While Kontra is silent, the partner's query is answered before the seat's own hand is judged,
// since an answer needs no strength for a Kontra. The query's own time is passed back with pattern
// 4.
bool DoppelCalcSpielart::ShouldISayKontraOrMore_Altern(int16_t s, int16_t* kind,
                                                       int16_t* timeKontra, int16_t* pattern) {
  *kind = -1;
  *timeKontra = 0;
  *pattern = 0;
  if (s < 0 || s > 3) return false;
  int16_t n = -1;
  if (!CanISayAnythink(s, &n)) return false;
  int16_t l = GetInfoFromPartei(false);
  if (l == -1) {
    if (AltKontraQueryAnswer(s)) {
      *kind = kAnsageKontra;
      *timeKontra = kontraZeitpunkt;
      *pattern = 4;
      return true;
    }
    return AltKontraDecision(s, kind, timeKontra);
  }
  if (l == kAnsageKontra) return AltKeine90Decision(s, kind, pattern, false);
  if (l >= kAnsageKeine90) {
    const int16_t A = GetErwAugen_Alternativ(s);
    int16_t S = 0, E = 0, T = 0, L = 0;
    GetErwSticheTruempfe(s, &S, &E, &T, &L);
    // M raises only the entry mark, not the levels below it. In an Armut A = 134 is refused, while
    // A = 145 passes and asks for keine 60.
    int16_t M = (trumpfInfo.spielart & dopArmutBit) ? 25 : ShouldISayMoreCareful(s) ? 20 : 0;
    if (A < 110 + M) return false;
    int16_t level = A > 170 ? kAnsageKeine30 : A > 140 ? kAnsageKeine60 : kAnsageKeine90;
    SetWhatShouldISay(kind, n, level);
    // The test follows the kind that SetWhatShouldISay chose, not the wished level. With L = 4,
    // keine 90 needs E of 2 and T of 3, while keine 60 and keine 30 need E of 5.
    bool ok = *kind == kAnsageKeine90 ? (E >= L / 2 && T >= L - 1)
              : *kind == kAnsageKeine60 || *kind == kAnsageKeine30 ? E > L
                                                                   : false;
    if (!ok) {
      *kind = -1;
      return false;
    }
    return CheckBestSayTime(s, kind, false);
  }
  return false;
}

// The answer of a Kontra seat to its partner's silent Kontra query or Herz-10 query.
bool DoppelCalcSpielart::AltKontraQueryAnswer(int16_t s) {
  if (abfragePerson < 0 || abfragePerson > 3 || abfragePerson == s) return false;
  const DoppelPlayerPlace& p = place[s];
  if (kontraZeitpunkt == 12) return (p.artMask[1] & 0x0C) != 0;
  if (kontraZeitpunkt != 3 || !HePlayWithStilleKontraAbfr(s)) return false;
  // A seat that has already played can no longer promise a card, so the trick itself decides:
  // WhoIsNewPlayer must name this seat.
  if (HasPlayedInTrick(s)) return WhoIsNewPlayer(GetPred4Player(aktPerson)) == s;
  int16_t high = GetHighCardInTrick();
  if (high <= 0 || !DidIHaveHigherCard(high)) return false;
  int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
  if (led == 0) return false;
  int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
  // Without the led suit a single trump is enough, as the check above has already shown that the
  // seat can beat the highest card.
  if (p.farbCount[g] == 0) return p.farbCount[4] > 0;
  int16_t at = SeekLastFarbPos(s, g);
  if (at < 0 || at > 11) return false;
  int16_t c = p.hand[at];
  if (c == 0 || GetNotPlayedHigherCount(s, c) != 0) return false;
  // With this preference a trump trick is answered only from the last position, where the leader
  // is the next seat round the table. Otherwise the seat next to aktPerson may answer, or one with
  // a second card of the suit whose top card is a Herz 10 or a double.
  if (Prefv2DolleSticht() && g == 4) return ausspieler == GetSucc4Player(s);
  if (GetSucc4Player(aktPerson) == s) return true;
  return p.farbCount[g] >= 2 && (c == kHerz10 || (at > 0 && p.hand[at - 1] == c));
}

// Sums up to 84 expected points go through a table by trump count; from 85 on, three Damen and
// Herz 10s are enough. Once a card lies on the table only the seat whose turn it is may decide.
bool DoppelCalcSpielart::AltKontraDecision(int16_t s, int16_t* kind, int16_t* timeKontra) {
  int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
  if (s != aktPerson && led != 0) return false;
  const AltWerte v = AltValues(this, s);
  const DoppelPlayerPlace& p = place[s];
  if (v.TT < 7 || (v.TT == 7 && v.As < 5)) return false;
  const int16_t h = v.h, D = v.D;
  bool kontra = false, strong = false;
  if (v.A >= 85) {
    kontra = D + h >= 3;
  } else {
    int16_t Hq = static_cast<int16_t>(CountInArtWMask(p.artMask[2], 0x3C) + h);
    int16_t i = -1, a = -1;
    GetFehlfarbeInfo(s, &i, &a);
    bool lead = s == ausspieler;
    bool front = lead || (led != 0 && CanIAbwerfen(s));
    // Fewer than seven trumps have returned above, so the default branch means eleven or more. It
    // sets strong, which lets the Kontra out without waiting for the last chance.
    switch (v.TT) {
      case 7:
      case 8:
        if (front) {
          switch (a) {
            case 0:
              kontra = i <= 1 ? (i >= 0 && h >= 1 && D >= 2) : i == 2 ? (h >= 1 && Hq >= 3) : false;
              break;
            case 1: kontra = h >= 1 && D >= (i > 1 ? 4 : 2); break;
            case 2: kontra = h == 2 || D >= 4 || (h >= 1 && D >= 2); break;
            case 3: kontra = h == 2 || D >= 3 || (h >= 1 && D >= 1); break;
            default: kontra = false; break;
          }
        } else if (i == 1) {
          kontra = h == 2 || D >= 3 || (h >= 1 && D >= 1);
        } else if (i == 2) {
          kontra = v.TT == 7 ? ((h == 2 && D >= 4) || (h >= 1 && D >= 5))
                             : ((h == 2 && D >= 2) || (h >= 1 && D >= 3));
        } else if (i == 3 && v.TT == 8) {
          kontra = (h == 2 && Hq >= 5) || (h >= 1 && D >= 4);
        }
        break;
      case 9:
        if (i <= 1) {
          kontra = Hq >= 4 || (Hq == 3 && (h >= 1 || (lead && v.A >= 50)));
        } else {
          kontra = (lead && a >= 1 && D + h >= 2) || (h >= 1 && Hq >= 3) || D + h >= 5;
          if (!kontra && !lead) {
            int16_t suits = 0;
            // Counts the plain suits the seat holds or has played. Two such suits ask for four
            // Damen and Herz 10s. Three would ask for five, which the line above has already
            // accepted.
            for (int16_t g = 0; g < 4; ++g)
              if (g != trumpfInfo.trumpfFarbe && (p.farbCount[g] > 0 || playedCount[s][g] > 0))
                ++suits;
            kontra = D + h >= 2 + suits;
          }
        }
        break;
      case 10:
        if (i >= 2)
          kontra = (lead && a >= 1) || (h >= 1 && D >= 1) || D >= 4;
        else
          kontra = Hq >= (ansageCount > 0 ? 4 : 2);
        break;
      default:
        kontra = true;
        strong = true;
        break;
    }
  }
  // After a Re or keine 90 from the other side a hand of seven to nine trumps needs more. It must
  // hold a Herz 10 and four Damen, five with only seven trumps, and the first Re seat must have
  // less than 40 points. Ten trumps or more skip this test.
  if (kontra && v.TT >= 7 && v.TT <= 9) {
    int16_t other = GetInfoFromPartei(true);
    if (other == kAnsageRe || other == kAnsageKeine90) {
      int16_t r = rePerson[0];
      if ((r >= 0 && r < 4 && GetPlayedAugen(r) >= 40) || h == 0 || D < (v.TT == 7 ? 5 : 4))
        kontra = false;
    }
  }
  if (!kontra) return false;
  *kind = kAnsageKontra;
  bool last = false;
  if (!CanItePlayerThisSay(s, kAnsageKontra, &last)) {
    *kind = -1;
    return false;
  }
  *timeKontra = ShouldISayStilleKonEtc(s, 1);
  // A time other than 1 is spoken now and marked in antwortPerson. Time 1 without urgency is left
  // to seats with echterComputer 0; the others reset kind and wait.
  if (last || strong || *timeKontra != 1) {
    antwortPerson[s] = kAnsageKontra;
    return true;
  }
  if (p.echterComputer == 0) return true;
  *kind = -1;
  return false;
}

// d is the time or code of the party's Re or Kontra and selects the rules; the answer in pattern
// runs from 1 to 3. Cases that do not apply hand over to case 2 or 1 through classOf. This
// recursion ends because case 2 calls only case 1, and case 1 calls none.
bool DoppelCalcSpielart::CalcNo90Request(int16_t s, int16_t* pattern, int16_t d) {
  *pattern = 0;
  if (s < 0 || s > 3) return false;
  const AltWerte v = AltValues(this, s);
  const DoppelPlayerPlace& p = place[s];
  const bool re = IsSeatRe(s);
  const int16_t h = v.h, D = v.D;
  int16_t TT = v.TT;
  auto set = [&](int16_t x) {
    *pattern = x;
    return true;
  };
  int16_t z = -1;
  if (rePerson[0] >= 0) {
    int16_t k = -1;
    GetInfoFromPlayer(rePerson[0], &k, &z);
  }
  auto classOf = [&](int16_t c) { return CalcNo90Request(s, pattern, c); };
  switch (d) {
    case 1: {
      if (menschVorbehalt && !re) return false;
      int16_t b = GetInfoFromPartner(s);
      if (v.V <= 2.0 && b != -1) return set(1);
      int16_t others = static_cast<int16_t>(augenAnzahl[0] + augenAnzahl[1] + augenAnzahl[2] +
                                            augenAnzahl[3] - augenAnzahl[s]);
      if (GetInfoFromPartei(!re) != -1) {
        if (v.V <= 2.0 && others <= 44) return set(3);
      } else if (v.V <= 3.5 && (b != -1 || others <= 44 || v.V < 2.1)) {
        return set(3);
      }
      InitTempVariablen(s);
      if (b == -1) {
        int16_t c = v.D3 + h;
        // In a wedding with both Herz 10s either held or played, the Damen become the measure,
        // with one extra for eleven trumps and one for holding both Herz 10s.
        if (MaskedWord() == dopHochzeit && h + PlayedCopies(kHerz10) == 2)
          c = static_cast<int16_t>(D + (TT >= 11 ? 1 : 0) + (h == 2 ? 1 : 0));
        if (TT >= 10 && c >= 3) return set(3);
        const int16_t* opp = re ? kontraPerson : rePerson;
        int16_t P;
        if (opp[0] >= 0 && opp[0] < 4)
          P = GetPlayedAugen(opp[0]);
        else if (meineGegner[0] >= 0 && meineGegner[0] < 4)
          P = GetPlayedAugen(meineGegner[0]);
        else
          P = static_cast<int16_t>(GetAllPlayedAugen() - augenAnzahl[s]);
        int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
        // A trick not led by this seat and not opened with trump is reckoned as 22 points lost. P
        // = 30 becomes 52, and the high trumps needed rise from 30 / 22 + 4 = 5 to 6.
        if (s != ausspieler && (led == 0 || !IsCardTrumpf(static_cast<DopKarten>(led))))
          P = static_cast<int16_t>(P + 22);
        if (TT >= 8 && P < 58 && c >= P / 22 + 4) return set(3);
        return false;
      }
      if (!re && meineGegner[0] >= 0 && meineGegner[0] < 4) {
        // Points of the opponent, with the open trick included, are paid for in trumps. With x =
        // 45 nine trumps count as eight, which then also need three Damen and Herz 10s.
        int16_t x = static_cast<int16_t>(GetPlayedAugen(meineGegner[0]) + GetAugenImStich(0));
        if (x > 60)
          TT = static_cast<int16_t>(TT - 2);
        else if (x > 40)
          TT = static_cast<int16_t>(TT - 1);
      }
      if (TT > 8 || (TT == 8 && h + D >= 3) || (TT >= 6 && h + D >= 6)) return set(3);
      return false;
    }
    case 2: {
      if (!(p.kvStarkSofort && p.kvStarkSofortZ > 2)) return classOf(1);
      int16_t b = GetInfoFromPartner(s);
      bool h10Trump = IsHerz10Trumpf(trumpfInfo) != 0;
      if (b != -1) {
        if (v.V <= 2.5 || TT >= 8) {
          if (h > 0) return set(D + h >= 5 ? 1 : D + h == 4 ? 2 : 3);
          if (D >= 5) return set(1);
          if (TT > 8 || v.D3 >= 3 || (TT == 8 && D >= 3)) return set(3);
          return false;
        }
        if (v.V <= 3.5 || (TT >= 7 && v.As >= 3)) return set(2);
        if (v.V <= 4.0 || v.A > 75 || (h10Trump && h > 0 && TT >= 7) || TT >= 8 ||
            (TT >= 6 && h + D >= 6))
          return set(3);
        return false;
      }
      // With a silent partner the best answer is 3, and the marks are higher than above: a Herz 10
      // with four Damen was worth pattern 1 there but is not enough here unless the losers are
      // few.
      if (v.V <= 2.5 || TT >= 8) {
        if (h > 0) {
          if (D + h >= 6 || v.V <= 1.5 || (v.V <= 2.5 && TT >= 11)) return set(3);
          return false;
        }
        if (v.V >= 3.5 && v.V < 1000) return false;
        if (D >= 7 || v.V <= 2.0 || v.D3 >= 5) return set(3);
        return false;
      }
      if (v.V <= 3.5 || v.A > 95) return set(3);
      return false;
    }
    case 4:
    case 11: {
      // A seat other than the first Re seat that has said nothing yet and holds exactly one Herz
      // 10 answers this query with 1. Other hands under 11 are treated like case 4.
      if (d == 11 && HePlayWithH10Abfrage(s) && s != rePerson[0]) {
        int16_t mk = -1, mc = -1;
        GetInfoFromPlayer(s, &mk, &mc);
        if (mk == -1 && h == 1) return set(1);
      }
      if (!HePlayWithH101Stich(s)) return classOf(z == 2 ? 2 : 1);
      if (s == rePerson[0]) return z == 2 ? set(3) : false;
      if (z == 2) {
        if (h > 0) return set(TT >= 4 ? 1 : 2);
        return set(TT >= 6 ? 2 : 3);
      }
      if (v.V <= 3.5 || v.A > 75 || (h > 0 && TT >= 7)) return set(3);
      return false;
    }
    case 5: {
      if (!HePlayWithKrD1Stich(s)) return classOf(z == 2 ? 2 : 1);
      if (s == rePerson[0]) return z == 2 ? set(3) : false;
      if (z == 2) {
        if (TT >= 6) return set(1);
        if (p.artMask[2] >= 0x10 || D >= 3) return set(2);
        if (D > 0 || v.As >= 2) return set(3);
        return false;
      }
      if (v.V <= 3.5 || v.A > 75 || TT >= 7) return set(3);
      return false;
    }
    case 8: {
      if (!HePlayWithEinladNo90(s)) return classOf(z == 2 ? 2 : 1);
      if (GetInfoFromPartner(s) != kAnsageRe) return classOf(1);
      if (v.V <= 2.5 || TT >= 8) return set(1);
      if (v.V <= 3.5 || (TT >= 7 && v.As >= 2)) return set(2);
      if (v.V <= 4.0 || v.A > 65 || TT >= 7 || (IsHerz10Trumpf(trumpfInfo) && h > 0 && TT >= 6))
        return set(3);
      return false;
    }
    case 9: {
      if (GetInfoFromPartner(s) != kAnsageRe) return false;
      if (!HePlayWithForceNo90(s)) return classOf(z == 2 ? 2 : 1);
      if (!re) return false;
      if (aktPerson != ausspieler && WhoIsNewPlayer(aktPerson) == s) return set(2);
      int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
      int16_t H = GetHighCardInTrick();
      // From here the question is whether the seat can still take the trick: by trumping a plain
      // suit it lacks, by a trump that nothing unplayed can beat when sitting right behind the
      // partner, or by overtrumping. If so the answer is 2.
      if (!HasPlayedInTrick(s) && H > 0 && led != 0) {
        int16_t g = GetCardFarbe(static_cast<DopKarten>(led));
        int16_t hg = GetCardFarbe(static_cast<DopKarten>(H));
        bool trumps = p.farbCount[4] > 0;
        if (hg == g && p.farbCount[g] == 0 && trumps) return set(2);
        if (hg == g && meinPartner[0] >= 0 && GetSucc4Player(meinPartner[0]) == s &&
            p.farbCount[g] > 0 && DidIHaveHigherCard(H) && trumps) {
          int16_t top = p.hand[SeekLastFarbPos(s, 4)];
          if (top != 0 && GetNotPlayedHigherCount(s, top) == 0) return set(2);
        }
        if (hg == 4 && g != 4 && p.farbCount[g] == 0 && trumps && DidIHaveHigherCard(H))
          return set(2);
      }
      if (TT >= 7 && s == aktPerson) return set(1);
      if (TT >= 6) return set(3);
      return false;
    }
    case 10:
      if ((p.kvVorErsterKarte && p.kvVorErsterKarteZ > 2) || z == 2) return classOf(2);
      return classOf(1);
    case 12: {
      if (!HePlayWithH10Abfrage(s) || s == kontraPerson[0] || s == abfragePerson) return false;
      int16_t mk = -1, mc = -1;
      GetInfoFromPlayer(s, &mk, &mc);
      if (mk != -1) return classOf(1);
      // This counts trumps still in hand, unlike TT, so a Herz 10 among fewer than three remaining
      // trumps does not give pattern 1.
      if (h == 1 && p.farbCount[4] >= 3) return set(1);
      return classOf(1);
    }
    default: return false;
  }
}

// Seats passing IamMindProfi that have announced first count certain cards together with the
// partner, which may store or return a raise. If that yields nothing, losers and the opponents'
// points decide. The result is a kind or -1, and l is the level already reached.
int16_t DoppelCalcSpielart::CalcMoreAsNo90ForRe(int16_t s, int16_t l) {
  if (s < 0 || s > 3) return -1;
  DoppelPlayerPlace& me = place[s];
  int16_t b = GetInfoFromPartner(s);
  if (IamMindProfi(&me)) {
    InitTempVariablen(s);
    int16_t mk = -1, mc = -1;
    GetInfoFromPlayer(s, &mk, &mc);
    int16_t pp = meinPartner[0];
    if (mk != -1 && pp >= 0 && pp < 4) {
      if (pp == ausspieler) {
        bool done = false;
        if (b == -1) {
          int16_t r = CalcMoreAsNo90TrumpsStrong(s, l);
          if (r != -1) return r;
          done = true;
        }
        if (!done) {
          int16_t own = 0, part = 0;
          GetTotsichereCardsOfMyPartei(s, pp, &own, &part);
          int16_t S = 0, E = 0, T = 0, L = 0;
          GetErwSticheTruempfe(s, &S, &E, &T, &L);
          if (own > part) {
            if (own + part >= L)
              SayMoreAlsKeine90InPlayCards(s, false);
            else if (b >= 3) {
              if (own == 1)
                me.geplantMehr = -1;
              else
                SayMoreAlsKeine90InPlayCards(s, T <= L);
            }
          } else if (b == 3) {
            if (own > 1)
              SayMoreAlsKeine90InPlayCards(s, true);
            else if (own == 1 && HeldCardCount(s, kKreuzDame) > 0)
              me.geplantMehr = -1;
            else if (own == 1)
              SayMoreAlsKeine90InPlayCards(s, true);
          }
          // A raise kept for later comes back as the result here. If nothing was stored, the loser
          // count below still gets its turn.
          if (me.geplantMehr != -1) return me.geplantMehr;
        }
      } else if (IsPersonReParteiKlar(pp) && s == ausspieler) {
        int16_t r = CalcMoreAsNo90TrumpsStrong(s, l);
        if (r != -1) return r;
      }
    }
  }
  double V = CalcVerlierer(s, true);
  if (V > 3.0) return -1;
  int16_t known = 0;
  int16_t K = PartyPoints(kontraPerson, 3, &known);
  bool fromKontra = known > 0;
  // Without a confirmed Kontra seat the presumed opponents supply the points. With fewer than two
  // seats known the sum may be too low, so the next test allows just keine 60, and only with at
  // most half a loser.
  if (!fromKontra) K = PartyPoints(meineGegner, 3, &known);
  if (known < 2 || (known == 2 && !fromKontra && IsSoloGame()) || b == -1)
    return (V <= 0.5 && K < 25) ? kAnsageKeine60 : -1;
  // Unlike a plain return of -1, this also drops a stored plan, so a raise the cards no longer
  // support is not spoken later.
  auto fail = [&]() -> int16_t {
    me.geplantMehr = -1;
    return -1;
  };
  switch (l) {
    case kAnsageKeine90:
      if (K >= 45) return -1;
      switch (keine90ReZeitpunkt) {
        case 0: return (V <= 0.2 && K < 25) ? kAnsageKeine60 : -1;
        case 1: return (K < 30 || V <= 0.2) ? kAnsageKeine60 : -1;
        case 2:
          if (V <= 1.5 && K < 30) return kAnsageKeine60;
          if (K < 10 && V < 2.1 && GetRestCardBeforeIPlay() - me.farbCount[4] <= 1)
            return kAnsageKeine60;
          return -1;
        case 3: return (V <= 0.5 && K < 30) ? kAnsageKeine60 : -1;
        default: return fail();
      }
    case kAnsageKeine60:
      // Opponents with 30 points have already broken a keine 30, so no raise is possible.
      if (K >= 30) return fail();
      if (V <= 0.2) return kAnsageKeine30;
      if (keine90ReZeitpunkt != 1 && keine90ReZeitpunkt != 2 && hochzeitKlaerStich == 0)
        return kAnsageKeine30;
      return fail();
    case kAnsageKeine30: {
      int16_t k0 = kontraPerson[0], k1 = kontraPerson[1];
      // Schwarz fails with a single trick for the opponents, so both Kontra seats must be known
      // and without one.
      if (V < 0.1 && k0 >= 0 && k0 < 4 && k1 >= 0 && k1 < 4 && stichAnzahl[k0] == 0 &&
          stichAnzahl[k1] == 0)
        return kAnsageSchwarz;
      return fail();
    }
    default: return fail();
  }
}

// Needs two certain cards here and one at the partner. It then covers two hands: nothing but
// trumps, or all trumps except one card while the partner leads. Other hands return -1.
int16_t DoppelCalcSpielart::CalcMoreAsNo90TrumpsStrong(int16_t s, int16_t l) {
  if (s < 0 || s > 3) return -1;
  int16_t own = 0, part = 0;
  GetTotsichereCardsOfMyPartei(s, meinPartner[0], &own, &part);
  if (own <= 1 || part < 1) return -1;
  const DoppelPlayerPlace& me = place[s];
  int16_t S = 0, E = 0, T = 0, L = 0;
  int16_t k0 = kontraPerson[0], k1 = kontraPerson[1];
  auto firstTwo = [&](int16_t* tricks) {
    int16_t pts = 0, tr = 0;
    if (k0 >= 0 && k0 < 4) {
      pts = static_cast<int16_t>(pts + augenAnzahl[k0]);
      tr = static_cast<int16_t>(tr + stichAnzahl[k0]);
    }
    if (k1 >= 0 && k1 < 4) {
      pts = static_cast<int16_t>(pts + augenAnzahl[k1]);
      tr = static_cast<int16_t>(tr + stichAnzahl[k1]);
    }
    if (tricks) *tricks = tr;
    return pts;
  };
  int16_t rest = GetRestCardBeforeIPlay();
  if (me.farbCount[4] == rest) {
    GetErwSticheTruempfe(s, &S, &E, &T, &L);
    if (own + part < L) return -1;
    int16_t k = 0;
    int16_t K = firstTwo(&k);
    // From level 3 on and with less than 30 points against it, the kind depends on tricks: keine
    // 30 if the Kontra seats have taken one, Schwarz if not.
    if (l < 3 || K >= 30) return kAnsageKeine60;
    return k > 0 ? kAnsageKeine30 : kAnsageSchwarz;
  }
  int16_t led = (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
  if (led != 0 && ausspieler == meinPartner[0] && led % 8 == 0 && me.farbCount[4] + 1 == rest &&
      GetPlayedFarbe(DopCardFarbe(led)) <= 3) {
    GetErwSticheTruempfe(s, &S, &E, &T, &L);
    // One certain card may be missing if the expected tricks cover L. With L = 4, two own and one
    // partner card pass when E is at least 4.
    if (own + part >= L || (own + part + 1 >= L && E >= L)) {
      int16_t K = firstTwo(nullptr);
      if (l < 3 && K < 17) return kAnsageKeine60;
    }
  }
  return -1;
}

// Either announces at once, when this is the last chance, or stores the raise in geplantMehr for a
// later call of ShouldISayReOrMore_Altern. A count e of 1 allows keine 60, 0 allows more, and
// other values leave everything as it was.
void DoppelCalcSpielart::SayMoreAlsKeine90InPlayCards(int16_t s, bool flag) {
  int16_t n = -1;
  if (s < 0 || s > 3 || !CanISayAnythink(s, &n)) return;
  DoppelPlayerPlace& me = place[s];
  int16_t K = PartyPoints(kontraPerson, 3, nullptr);
  int16_t w = -1;
  int16_t plain = 0;
  int16_t e = CalcFehlAbgeber(s, &plain);
  if (e == 1) {
    if (K < 30) w = kAnsageKeine60;
  } else if (e == 0) {
    // The trumps count as firm if the others hold at most eight, or if at most three unplayed
    // cards beat the seat's second highest trump. The index check keeps the lookup inside the
    // hand.
    bool safe = GetRestCardsByOther(4) <= 8;
    if (!safe && me.farbCount[4] > 1) {
      int16_t last = SeekLastFarbPos(s, 4);
      int16_t second = (last >= 1 && last <= 11) ? me.hand[last - 1] : 0;
      safe = second != 0 && GetNotPlayedHigherCount(s, second) <= 3;
    }
    if (safe) {
      int16_t k0 = kontraPerson[0], k1 = kontraPerson[1];
      bool trick = (k0 >= 0 && k0 < 4 && stichAnzahl[k0] > 0) || (k1 >= 0 && k1 < 4 && stichAnzahl[k1] > 0);
      if (trick) {
        if (K < 30) w = kAnsageKeine30;
      } else {
        // With plain cards left and flag set, keine 30 is chosen over Schwarz although the
        // opponents have no trick.
        w = (plain > 0 && flag) ? kAnsageKeine30 : kAnsageSchwarz;
      }
    }
  }
  if (w == -1) return;
  int16_t kind = -1;
  SetWhatShouldISay(&kind, n, w);
  if (kind == -1) return;
  bool last = false;
  if (!CanItePlayerThisSay(s, kind, &last)) return;
  if (last)
    SetItePlayerThisSay(s, kind);
  else
    me.geplantMehr = kind;
}
