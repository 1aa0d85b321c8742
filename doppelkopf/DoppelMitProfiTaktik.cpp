// DoppelMitProfiTaktik: the expert's lead, its answer in an open wedding and
// the conventions read after each trick.
#include "doppelkopf/DoppelCalcBestCard.h"

namespace {
constexpr int16_t kPikDame = 21;
constexpr int16_t kGrundPlan = 52;
constexpr int16_t kGrundReSignal = 16;
constexpr int16_t kGrundHoechste = 4;
}  // namespace

// The expert's rating of a no-trump solo by its longest suit: a long suit it
// can run, the aces of the other suits and the card points it must give away
// there (kings and tens; aces and the long suit's cards not).
DopBlattStaerke DoppelMitProfiTaktik::CheckFleischloser(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                                        unsigned char forced, int16_t seat) {
  const DopBlattStaerke core = DoppelCalcBestCard::CheckFleischloser(p, info, forced, seat);
  if (!p || p->staerke <= 15) return core;
  int16_t len[4] = {}, aces[4] = {}, tens[4] = {}, kings[4] = {};
  for (DopKarten c : p->hand) {
    if (c == 0) continue;
    int16_t f = DopCardFarbe(c), r = DopCardRang(c);
    ++len[f];
    if (r == kRangAss) ++aces[f];
    if (r == kRang10) ++tens[f];
    if (r == kRangKoenig) ++kings[f];
  }
  // The longest plain suit that runs from the top, whatever the others
  // hold: both aces, and the tens the cards still out need (both up to six
  // cards, one at seven and eight, none from nine on).
  auto safe = [&](int16_t f) {
    const int16_t n = len[f];
    if (n < 5 || aces[f] < 2) return false;
    return tens[f] >= (n <= 6 ? 2 : n <= 8 ? 1 : 0);
  };
  int16_t L = -1;
  for (int16_t f = 0; f < 4; ++f)
    if (safe(f) && (L < 0 || len[f] > len[L])) L = f;
  if (L < 0) return core;
  const int16_t n = len[L];
  int16_t otherAces = 0, otherTens = 0, give = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (f == L) continue;
    otherAces += aces[f];
    otherTens += tens[f];
    give += 4 * kings[f] + 10 * tens[f];
  }
  const bool leads = seat >= 0 && seat == ausspieler;
  switch (n) {
    case 9: case 10: case 11: case 12: return 8;
    case 8:
      if (otherAces > 0) return 8;
      return give < 3 || (leads && give <= 32) ? 32 : core;
    case 7:
      if (otherAces > 1) return 16;
      if (otherAces == 1) return give == 0 ? 8 : give < (leads ? 37 : 9) ? 24 : core;
      return core;
    case 6:
      if (otherAces > 2) return 16;
      if (otherAces == 2) {
        if (give < 8) return 8;
        if (give <= (leads ? 42 : 13)) return 24;
      }
      return core;
    case 5: {
      if (otherAces > 3) return 16;
      // Three aces: the points to give may rise with the tens among them.
      const int16_t limit = otherTens == 0 ? 14 : otherTens == 1 ? 20 : otherTens == 2 ? 26 : 32;
      if (otherAces == 3 && give > limit) return 24;
      return core;
    }
    default: return core;
  }
}

bool DoppelMitProfiTaktik::SecPartnerIsStillFree(int16_t seat) {
  if ((Leads(seat) || LedCard() == 0) && PlayLangFristCard(seat)) return true;
  return DoppelCalcBestCard::SecPartnerIsStillFree(seat);
}

bool DoppelMitProfiTaktik::FirstCard(int16_t seat) {
  if (PlayLangFristCard(seat)) return true;
  DoppelPlayerPlace& p = place[seat];
  const int16_t trumps = p.farbCount[4];
  if (p.istRe && IamMindProfi() && stichNr <= 2 && trumps > 4 && HeldCardCount(seat, kHerz10) == 2 &&
      GetInfoFromPartei(true) == -1) {
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(GetSucc4Player(seat), &kind, &code);
    int16_t damen = static_cast<int16_t>(HeldCardCount(seat, kKreuzDame) + HeldCardCount(seat, kPikDame) +
                                         HeldCardCount(seat, 13) + HeldCardCount(seat, kKaroDame));
    int16_t high = static_cast<int16_t>(damen + HeldCardCount(seat, kHerz10));
    bool enough = trumps >= 8 || (trumps >= 5 && damen >= 3 && high >= 5);
    if (kind == -1 && enough) {
      if (DopPrefWord(4) && CanItePlayerThisSay(seat, kAnsageRe, nullptr)) SetItePlayerThisSay(seat, kAnsageRe);
      if (HeldCardCount(seat, kPikDame) > 0 && AusspielenCard(seat, kPikDame, kGrundReSignal)) return true;
      if (AusspielenCard(seat, kKreuzDame, kGrundReSignal)) return true;
    } else if (kind == -1 && AusspielenCard(seat, kKreuzDame, kGrundReSignal)) {
      return true;
    }
  }
  // An open wedding of another seat: answer the wedding seat's signal.
  if (IsHochzeitNochOffen() && seat != solistPerson && stichNr <= 4 &&
      PlayedCopies(kHerz10) + HeldCardCount(seat, kHerz10) == 2) {
    if (HePlayWithHzSpielKaAs10(static_cast<int16_t>(solistPerson)) && AusspielenCard(seat, kKaroAss, kGrundPlan))
      return true;
    if (HePlayWithHzSpielPiD(static_cast<int16_t>(solistPerson)) && AusspielenCard(seat, kPikDame, kGrundPlan))
      return true;
  }
  // The partner has announced: with the party's sure trumps covering the
  // opponents' longest trump holding, perhaps more than keine 90 and the
  // highest card; after its keine 60 or keine 30 a low trump (no ten, no ace)
  // or a high plain card.
  const int16_t signal = GetInfoFromPartner(seat);
  if (signal != -1 && trumps > 0) {
    int16_t own = 0, partner = 0, sure = 0, expected = 0, held = 0, longest = 0;
    GetTotsichereCardsOfMyPartei(seat, FirstPartner(), &own, &partner);
    GetErwSticheTruempfe(seat, &sure, &expected, &held, &longest);
    if (longest > 0 && own > 0 && own + partner >= longest) {
      SayMoreAlsKeine90InPlayCards(seat, false);
      if (PlayHighestCard(seat, 4)) return true;
    }
    if (signal == kAnsageKeine60 || signal == kAnsageKeine30) {
      for (DopKarten c : p.hand) {
        if (c == 0 || !IsCardTrumpf(c) || DopCardRang(c) == kRang10 || DopCardRang(c) == kRangAss) continue;
        if (CanHePlayThisCard(seat, c) && AusspielenCard(seat, c, kGrundHoechste)) return true;
      }
      for (int16_t f = 0; f < 4; ++f)
        if (p.farbCount[f] > 0 && DidIHaveATotsicherCard(f) && PlayHighestCard(seat, f)) return true;
    }
  }
  // All trumps and nothing sure for the opponents: the highest card first.
  if (trumps > 0 && trumps == CardsLeft(seat) && stichNr > 1) {
    int16_t own = 0, partner = 0;
    GetTotsichereCardsOfMyPartei(seat, FirstPartner(), &own, &partner);
    if (own >= trumps - 1 && PlayHighestCard(seat, 4)) return true;
  }
  return DoppelCalcBestCard::FirstCard(seat);
}

void DoppelMitProfiTaktik::CheckAusspielTrumpfLong(int16_t leader, int16_t winner) {
  if (leader < 0 || leader > 3 || winner < 0 || winner > 3 || leader == winner) return;
  const int16_t t = static_cast<int16_t>(stichNr - 2);  // the trick just closed
  if (t < 0 || t >= 12 || longTrumpSignal[winner]) return;
  int16_t led = stiche[t].karte[leader], took = stiche[t].karte[winner];
  if (led == 0 || took == 0 || !IsCardTrumpf(static_cast<DopKarten>(led)) ||
      !IsCardTrumpf(static_cast<DopKarten>(took)))
    return;
  if ((place[leader].istRe != 0) != (place[winner].istRe != 0)) return;
  int16_t steps = 0;
  for (int16_t c = took; c != 0 && c != led && steps < 30; c = GetNextSmallerCard(c)) ++steps;
  if (steps <= 5) return;
  longTrumpSignal[winner] = 1;
  DopTrumpfSignalEintrag& e = trumpfSignal[winner].eintrag[0];
  e.karte = took;
  e.flag = 1;
  e.sicher = 1;
  e.wert = led;
}

void DoppelMitProfiTaktik::CheckAusspielTotsTrumpf(int16_t leader, int16_t winner) {
  // The signals of the first trick are read by the convention queries when
  // they are asked; here only the wedding partner's answer is remembered.
  if (stichNr - 1 != 1 || leader < 0 || leader > 3) return;
  if (IsHochzeitNochOffen() && winner >= 0 && winner != solistPerson) HePlayWithHzSpielKrD(winner);
}
