// DoppelPlayBasisProc: hand, trick and party queries of the card player.
#include "aicore/DoppelPlayBasisProc.h"

// Estimates the points that can still fall in the led suit behind this seat. The result is 0
// before a card is led and after a trump lead.
int16_t DoppelPlayBasisProc::GetAugenCanPlayedAfterMe(int16_t seat, unsigned char careful) {
  if (ausspieler < 0 || ausspieler > 3 || seat < 0 || seat > 3) return 0;
  int16_t led = aktStich[ausspieler];
  if (!led) return 0;
  int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
  if (lf == 4) return 0;
  if (DidMyGegnerThisFarbeAfterMe(lf)) return GetAugenNotPlayed(lf, seat);
  int16_t pos = GetMySitzpos(seat);
  // A careful expert in third position looks only at the one seat left. Its chance of being void
  // must be below 80 before the outstanding points of the suit are counted.
  if (careful && IamMindExpert() && pos == 3) {
    int16_t next = GetSucc4Player(seat);
    return fehlInfo[next].fehlWkt[lf] < 80 ? GetAugenNotPlayed(lf, seat) : 0;
  }
  if (partnerKannStich || !CanGegnerPlayAfterMe()) return 0;
  if (pos == 3) {
    // The trick as it stands is judged from the seat before this one. If its winner belongs to a
    // known party and is not the first partner, 10 points are assumed.
    int16_t w = WhoIsNewPlayer(GetPred4Player(seat));
    if (IsPersonParteiKlar(w) && w != meinPartner[0]) return 10;
  }
  return 0;
}

// Picks the target from the announcements and subtracts the points already taken. Apart from a
// lone Kontra, a step of the own party comes first, then one of the other party, then the plain
// target. For a Kontra seat with no words spoken, 120 - 85 leaves 35.
int16_t DoppelPlayBasisProc::GetAugenToWinGame(int16_t seat) {
  int16_t re = GetInfoFromPartei(true), ko = GetInfoFromPartei(false);
  int16_t target;
  if (IsSeatRe(seat)) {
    static const int16_t kRe[6] = {0, 0, 91, 61, 31, 1};
    static const int16_t kKo[5] = {0, 0, 90, 60, 30};
    if (re >= 2 && re <= 5)
      target = kRe[re];
    else if (ko >= 2 && ko <= 4)
      target = kKo[ko];
    else if (ko == 5)
      target = 0;
    else
      target = 121;
  } else {
    static const int16_t kOwn[6] = {0, 0, 90, 60, 30, 1};
    static const int16_t kOther[5] = {0, 0, 90, 60, 30};
    // A plain Kontra with a silent Re party raises the target from 120 to 121. Any word by Re
    // brings it back to 120.
    if (ko == 0)
      target = re == -1 ? 121 : 120;
    else if (ko >= 2 && ko <= 5)
      target = kOwn[ko];
    else if (re >= 2 && re <= 4)
      target = kOther[re];
    else if (re == 5)
      target = 0;
    else
      target = 120;
  }
  int16_t v = static_cast<int16_t>(target - GetPlayedAugen(seat));
  // A target already reached gives 0, never a negative rest.
  return v > 0 ? v : 0;
}

// Returns a percentage for the seat on turn, plain suits only. It compares the sure tricks a with
// the cards out in the suit. With at least as many tricks as cards out, the answer is 100 whatever
// the distribution.
float DoppelPlayBasisProc::WktIGetAllCards(int16_t suit) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || suit < 0 || suit > 3) return 0;
  const DopFarbStaerke& fs = place[d].farbStaerke[suit];
  int16_t a = (trumpfInfo.spielart & 0x4000) ? fs.sticheVorhand : fs.stiche;
  if (a < 1) return 0;
  int16_t out = GetRestCardsByOther(suit);
  if (a >= out) return 100;
  int16_t k = 0;
  // Counts the other seats that probably still hold the suit, taking a void chance below 35 as
  // holding it.
  for (int16_t s = 0; s < NPersonenSpiel(); ++s)
    if (s != d && fehlInfo[s].fehlWkt[suit] < 35) ++k;
  switch (k) {
    case 0: return 100;
    // A single holder has all the outstanding cards, more than a, so he can follow to every sure
    // trick and still have one left. Only a holding made up entirely of sure tricks then takes
    // everything.
    case 1: return a == HandCountOf(d, suit) ? 100.0f : 0.0f;
    // With two or three holders the result depends on how the cards are split. The limits 24 and
    // 26 bound the count handed to the helpers, and larger counts give 0.
    case 2: return out <= 24 ? WktMaxNCardsBy2(out, a) : 0.0f;
    case 3: return out <= 26 ? WktMaxNCards(out, a) : 0.0f;
    default: return 0;
  }
}

// Reads the level from ansageStufe and not from the announcement log. Empty slots are skipped, and
// -1 means that no known seat of the party has a level above it.
int16_t DoppelPlayBasisProc::GetMaxSay(bool re) {
  const int16_t* seats = re ? rePerson : kontraPerson;
  int n = re ? 2 : 3;
  int16_t best = -1;
  for (int i = 0; i < n; ++i)
    if (seats[i] >= 0 && seats[i] < 4 && ansageStufe[seats[i]] > best) best = ansageStufe[seats[i]];
  return best;
}

// Counts the outside cards that stand above the seat's plain suit holdings, going down from the
// ace in each suit. Suits the seat does not hold, or that nobody else holds, add nothing.
int16_t DoppelPlayBasisProc::GetMyTheorAbgeber(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  static const int16_t kRanks[8] = {kRangAss, kRang10, kRangKoenig, kRangDame,
                                    kRangBube, kRang9, kRang8, kRang7};
  int16_t copies = ThereAreDoubleCards() ? 2 : 1;
  int16_t losers = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == trumpfInfo.trumpfFarbe && HasTrumpSuit(trumpfInfo)) continue;
    int16_t own = 0;
    for (int i = 0; i < 12; ++i) {
      int16_t c = place[seat].hand[i];
      if (c && GetCardFarbe(static_cast<DopKarten>(c)) == s) ++own;
    }
    int16_t out = static_cast<int16_t>(GetMaxFarbCount(s, trumpfInfo) - GetPlayedFarbe(s) - own);
    if (own == 0 || out <= 0) continue;
    int16_t usedOwn = 0, usedOut = 0;
    for (int ri = 0; ri < 8 && usedOwn < own && usedOut < out; ++ri) {
      // Card codes run from suit * 8 + 1 to suit * 8 + 8, with the ace on the last one. In suit 1
      // the ace is therefore 16.
      int16_t c = static_cast<int16_t>(kRanks[ri] == kRangAss ? s * 8 + 8 : s * 8 + kRanks[ri]);
      // Queens or jacks that are trumps do not belong to the plain suit and must not be counted in
      // its order.
      if (IsCardTrumpf(static_cast<DopKarten>(c))) continue;
      int16_t held = HeldCardCount(seat, c);
      int16_t outside = static_cast<int16_t>(copies - held - PlayedCopies(c));
      // Own copies come before outside ones, so the first of two equal cards wins. Each own card
      // also uses up an outside card that falls under it.
      for (int16_t j = 0; j < held && usedOwn < own && usedOut < out; ++j) {
        ++usedOwn;
        ++usedOut;
      }
      // Take A and K in hand against A, 10, 10 and K outside. The own ace pairs off with one card,
      // the outside ace and both tens count, and the own king ends the loop, so the result is 3.
      for (int16_t j = 0; j < outside && usedOwn < own && usedOut < out; ++j) ++losers;
    }
  }
  return losers;
}

// Takes the cards left and removes all trumps and the sure tricks in the plain suits. 8 cards with
// 4 trumps and 2 sure tricks leave 2. Trumps are treated as if none were lost, so GetAllRestCard
// tests them separately.
int16_t DoppelPlayBasisProc::GetMyAktAbgeber(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  int16_t v = static_cast<int16_t>(GetRestCardBeforeIPlay() - place[seat].farbCount[4]);
  for (int s = 0; s < 4; ++s) v -= place[seat].farbStaerke[s].stiche;
  return v;
}

// Returns the first suit in which not every card is a sure trick, or -1 if there is none.
int16_t DoppelPlayBasisProc::GetMyAktAbgeberFarbe(int16_t seat) {
  if (seat < 0 || seat > 3) return -1;
  for (int16_t s = 0; s < 4; ++s)
    if (place[seat].farbStaerke[s].stiche != place[seat].farbCount[s]) return s;
  return -1;
}

// Tells whether the leader takes all remaining tricks. Trumps must be covered first, because both
// loser counts below look only at plain suits.
bool DoppelPlayBasisProc::GetAllRestCard(int16_t seat) {
  if (seat < 0 || seat > 3 || seat != ausspieler || GetRestCardBeforeIPlay() <= 1) return false;
  int16_t own = place[seat].farbCount[4];
  int16_t out = static_cast<int16_t>(GetMaxFarbCount(4, trumpfInfo) - GetPlayedTrumps() - own);
  int16_t mine = aktStich[seat];
  if (out > 0) {
    int16_t sure = GetMyTotsicherCard(seat, 4);
    // A trump already led has left the hand, so it is added to the sure ones by hand. The sure
    // trumps must be at least as many as the trumps still outside.
    if (mine && IsCardTrumpf(static_cast<DopKarten>(mine))) ++sure;
    if (sure < out) return false;
  }
  // The card already led is taken off the count of open losers. The claim holds only if the
  // current and the theoretical count are both 0.
  int16_t akt = static_cast<int16_t>(GetMyAktAbgeber(seat) - (mine ? 1 : 0));
  return akt == 0 && GetMyTheorAbgeber(seat) == 0;
}

// For an opponent on lead: checks whether the declarer can stay under every outside card in all
// suits. True means that no suit is left in which he can be made to take a trick.
bool DoppelPlayBasisProc::GetESPNoCardsMore() {
  if (aktPerson < 0 || aktPerson > 3 || aktPerson != ausspieler || aktPerson == solistPerson)
    return false;
  int16_t decl = static_cast<int16_t>(solistPerson);
  if (decl < 0 || decl > 3) return false;
  CalcAllFarbStaerke(&place[decl], trumpfInfo, decl);
  // Look at the deal as the declarer does; the caller's view is kept.
  int16_t savedAkt = aktPerson;
  // InitTempVariablen works on these shared party fields for the seat it is given, so they are
  // saved first and written back at the end.
  int16_t p[2] = {meinPartner[0], meinPartner[1]};
  int16_t g[3] = {meineGegner[0], meineGegner[1], meineGegner[2]};
  int16_t r[3] = {reListe[0], reListe[1], reListe[2]};
  int16_t k[3] = {kontraListe[0], kontraListe[1], kontraListe[2]};
  int16_t ga = gegnerAnzahl, ph = partnerHoehereTruempfe;
  unsigned char pk = partnerKannStich, gk = gegnerKannStich;
  aktPerson = decl;
  InitTempVariablen(decl);
  static const int16_t kDeck[8] = {kRang7, kRang8, kRang9, kRang10, kRangBube,
                                   kRangDame, kRangKoenig, kRangAss};
  bool result = true;
  // A failed suit only ends the loops and does not return, because the restore below must run on
  // every path.
  for (int16_t s = 0; s < 4 && result; ++s) {
    int16_t own = 0;
    for (int i = 0; i < 12; ++i) {
      int16_t c = place[decl].hand[i];
      if (c && GetCardFarbe(static_cast<DopKarten>(c)) == s) ++own;
    }
    if (own == 0) continue;
    int16_t outside = static_cast<int16_t>(GetMaxFarbCount(s, trumpfInfo) - GetPlayedFarbe(s) - own);
    // From the 7 upward: every outside card needs a lower card of the
    // declarer to go under it, an outside card below his lowest included.
    int16_t pending = 0, used = 0, settled = 0;
    for (int ri = 0; ri < 8 && used < own && settled < outside; ++ri) {
      int16_t c = static_cast<int16_t>(kDeck[ri] == kRangAss ? s * 8 + 8 : s * 8 + kDeck[ri]);
      if (IsCardTrumpf(static_cast<DopKarten>(c))) continue;
      int16_t held = HeldCardCount(decl, c);
      // Own cards wait in pending until a higher outside card uses one up. With 7 and 9 against 8
      // and 10, the 7 goes under the 8 and the 9 under the 10, so the suit holds.
      if (held > 0) {
        pending += held;
        used += held;
        continue;
      }
      if (PlayedCopies(c) != 0) continue;
      // No lower card is left to go under this one. With 7 and 10 against 8 and 9, the 7 covers
      // the 8, but the 9 finds only the 10 above it, and the result is false.
      if (pending == 0) {
        result = false;
        break;
      }
      --pending;
      ++settled;
    }
  }
  aktPerson = savedAkt;
  meinPartner[0] = p[0];
  meinPartner[1] = p[1];
  for (int i = 0; i < 3; ++i) {
    meineGegner[i] = g[i];
    reListe[i] = r[i];
    kontraListe[i] = k[i];
  }
  gegnerAnzahl = ga;
  partnerHoehereTruempfe = ph;
  partnerKannStich = pk;
  gegnerKannStich = gk;
  return result;
}

// Searches the finished tricks only; the card in the current trick is not found. With asLeader
// set, the seat must also have led the trick in question.
bool DoppelPlayBasisProc::DidHePlayThisCard(int16_t seat, int16_t card, bool asLeader) {
  if (seat < 0 || seat > 3) return false;
  for (int t = 0; t < stichNr - 1 && t < 12; ++t)
    if (stiche[t].karte[seat] == card && (!asLeader || stiche[t].ausspieler == seat)) return true;
  return false;
}

bool DoppelPlayBasisProc::DidIPlayThisAs(int16_t seat, int16_t card) {
  return DidHePlayThisCard(seat, card, false);
}

// Judges whether the party of the seat on turn is strong in trumps. Announcements are looked at
// first, then exact trump counts, then upper bounds, and only experts go on to the last rules.
bool DoppelPlayBasisProc::IsMyGroupTrumpsStrong() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return false;
  int16_t party[3];
  GetPartei(place[s].istRe != 0, party);
  for (int i = 0; i < 3; ++i) {
    if (party[i] < 0 || party[i] > 3) continue;
    int16_t kind = -1, code = -1;
    GetInfoFromPlayer(party[i], &kind, &code);
    if (kind == -1) continue;
    // Any word with a code other than 10 counts as strength at once. Code 10 counts only early in
    // the game: with 12 starting cards, (12 + 4) / 3 is 5, so more than 5 cards must be left.
    if (code != 10) return true;
    if (GetRestCardBeforeIPlay() > (GetAnfCountCards() + 4) / 3) return true;
  }
  int16_t own = place[s].farbCount[4];
  // n is the number of seats likely to hold trumps. The check for 0 protects the divisions by n
  // below.
  int16_t n = own > 0 ? 1 : 0;
  for (int16_t o = 0; o < NPersonenSpiel(); ++o)
    if (o != s && fehlInfo[o].fehlWkt[4] < 35) ++n;
  if (n == 0) return false;
  int16_t out = GetRestCardsByOther(4);
  bool expert = IamMindExpert() != 0, profi = IamMindProfi() != 0;
  if (expert && own > 0 && out == 0) return true;
  // A party member must hold this many trumps above the average. With 12 trumps among 4 seats the
  // average is 3, so 5 are needed, or 4 if a professional has a sure trump.
  int16_t extra = 2;
  bool sureTrump = profi && DidIHaveATotsicherCard(4);
  if (sureTrump) {
    extra = 1;
    // The only own trump faces the only outside one and this seat does not lead, so there is no
    // strength to use.
    if (s != ausspieler && own == 1 && out == 1) return false;
  }
  int16_t total = static_cast<int16_t>(out + own);
  for (int i = 0; i < 3; ++i)
    if (party[i] >= 0 && party[i] < 4 && GetExactCount(party[i], 4) >= total / n + extra) return true;
  int32_t sumMax = 0;
  for (int16_t o = 0; o < NPersonenSpiel(); ++o) sumMax += GetMaxCount(o, 4);
  // Upper bounds say something only when they are tight. For 10 trumps their sum must stay below
  // 12, and even then the margin over the average is 3.
  if (sumMax < total * 1.2) {
    for (int i = 0; i < 3; ++i)
      if (party[i] >= 0 && party[i] < 4 && GetMaxCount(party[i], 4) >= total / n + 3) return true;
  }
  if (!expert) return false;
  if (out == 1 && own > 1) return s == ausspieler || sureTrump;
  if (GetGameTyp() == kSpielSchafkopf && MaskedWord() == dopNormal && place[s].istRe &&
      rePerson[0] != s && playedCount[s][4] + own >= 4)
    return own >= (profi ? 2 : 3);
  return false;
}

// Grades a card from 0, not a trump in the current game, to 3, the strongest group. The order of
// the tests matters: special cards come before the general rule for their rank.
int16_t DoppelPlayBasisProc::GetTheStrongOfThis(int16_t card) {
  if (card <= 0 || card > 32) return 0;
  int16_t rank = DopCardRang(card), suit = DopCardFarbe(card);
  bool trump = IsCardTrumpf(static_cast<DopKarten>(card)) != 0;
  bool inTrumpSuit = suit == trumpfInfo.trumpfFarbe;
  switch (MaskedWord()) {
    case 0: case 1: case 4: case 8192: case 0x20000:
      if (!trump) return 0;
      // These aces must be caught before the rank tests, since they would otherwise end up as
      // ordinary trumps with grade 1.
      if (sauPerson != -1 && superSauPerson != -1 && card == GetSuperSauCard()) return 3;
      if (sauPerson != -1 && card == kKaroAss) return 3;
      if (card == kHerz10 && IsHerz10Trumpf(trumpfInfo)) return 3;
      if (rank == kRangDame) return 3;
      if (rank == kRangBube) return 2;
      return 1;
    case 2:
      if (!trump) return 0;
      if (rank == kRang10 || rank == kRangAss) return 3;
      if (rank == kRangDame || rank == kRangKoenig) return 2;
      return 1;
    // Only one rank is trump in these games, so the grade depends on the suit alone. A card of
    // another rank gives a beep and 0.
    case 8: case 16: case 2048: {
      int16_t want = MaskedWord() == 8 ? kRangBube : MaskedWord() == 16 ? kRangDame : kRangKoenig;
      if (rank != want) {
        SysBeep(3);
        return 0;
      }
      return suit == kFarbeKreuz ? 3 : suit == kFarbeKaro ? 1 : 2;
    }
    case 32:
    case 64: {
      int16_t r1 = MaskedWord() == 32 ? kRangBube : kRangDame;
      // The leading rank is tested before the trump suit, since its cards are trumps in every
      // suit. Other cards outside the trump suit give 0.
      if (rank == r1) return suit != kFarbeKaro ? 3 : 2;
      if (!inTrumpSuit) return 0;
      if (rank == kRang10 || rank == kRangAss) return 2;
      return 1;
    }
    case 256:
    case 1024: {
      int16_t r2 = MaskedWord() == 256 ? kRangKoenig : kRangDame;
      if (rank == kRangBube) return suit != kFarbeKaro ? 3 : 2;
      if (rank == r2) return suit == kFarbeKreuz ? 2 : 1;
      return 0;
    }
    case 512:
      if (rank == kRangDame) return suit != kFarbeKaro ? 3 : 2;
      if (card == kKreuzBube) return 2;
      if (rank == kRangBube) return 1;
      return 0;
    case 4096:
      if (rank == kRangDame) return 3;
      if (rank == kRangBube) return 2;
      if (rank == kRangKoenig) return 1;
      SysBeep(3);
      return 0;
    default: return 0;
  }
}

// A finer grading for the normal games: the Karo queen drops to 2, and jacks with a code below 20
// drop to 1. There is no trump test in this branch, so a plain card would also get 1 and callers
// must pass trumps.
int16_t DoppelPlayBasisProc::GetTheStrongForTrumpfspMitPartner(int16_t card) {
  switch (MaskedWord()) {
    case 0: case 1: case 4: case 8192: case 0x20000:
      if (sauPerson != -1 && superSauPerson != -1 && card == GetSuperSauCard()) return 3;
      if (sauPerson != -1 && card == kKaroAss) return 3;
      if (card == kHerz10 && IsHerz10Trumpf(trumpfInfo)) return 3;
      if (DopCardRang(card) == kRangDame) return card == kKaroDame ? 2 : 3;
      if (DopCardRang(card) == kRangBube && card >= 20) return 2;
      return 1;
    default: return GetTheStrongOfThis(card);
  }
}

// Leaves out trumps that can earn special points, each only if its rule is switched on and never
// in a solo. Five trumps including one trump ace and one Kreuz jack count as 3.
int16_t DoppelPlayBasisProc::GetMyTrumpsCountOhneSonderPkt() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return 0;
  int16_t n = place[d].farbCount[4];
  if (!IsSoloGame()) {
    if (PrefvFuchsFangen())
      n -= HeldCardCount(d, static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8));
    if (PrefvKarlchenFangen()) n -= HeldCardCount(d, kKreuzBube);
  }
  return n;
}

// Counts the seat's trumps that the given card does not beat. A card that is no trump gives -1,
// which differs from 0 for a trump that beats them all.
int16_t DoppelPlayBasisProc::GetMyCountGreaterThen(int16_t seat, int16_t card) {
  if (seat < 0 || seat > 3 || card <= 0 || !IsCardTrumpf(static_cast<DopKarten>(card))) return -1;
  // The sorted hand keeps its trumps last, ascending.
  int16_t trumps[12];
  int16_t n = 0;
  for (int i = 0; i < 12; ++i) {
    int16_t c = place[seat].hand[i];
    if (c && IsCardTrumpf(static_cast<DopKarten>(c))) trumps[n++] = c;
  }
  // Because the trumps are ascending, the first one not beaten settles the rest. If the first two
  // of five are lower, the result is 5 - 2 = 3.
  for (int16_t i = 0; i < n; ++i)
    if (!IsFirstCardHigher(card, trumps[i])) return static_cast<int16_t>(n - i);
  return 0;
}

// If this seat wins and leads next, the seat before it plays last. Outside a solo, both opponents
// are in the middle exactly when that last seat is neither of them, so both must be known.
bool DoppelPlayBasisProc::IfIGetTrickThenBothGegInMiddle() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  if (!IsSoloGame()) {
    if (meineGegner[0] < 0 || meineGegner[1] < 0) return false;
    int16_t pred = GetPred4Player(d);
    return meineGegner[0] != pred && meineGegner[1] != pred;
  }
  if (d == solistPerson || solistPerson < 0) return false;
  int16_t decl = static_cast<int16_t>(solistPerson);
  // In a solo the declarer is the one to be caught in the middle. He then plays second if this
  // seat is right before him, or third with four players if it is two places before him.
  int16_t before = GetPred4Player(decl);
  if (NPersonenSpiel() == 3) return d == before;
  return d == before || d == GetPred4Player(before);
}

// Compares seat positions in the current trick. Unknown partners are negative and ignored, so the
// result is also false when no partner is known.
bool DoppelPlayBasisProc::CanMyPartnerPlayAfterMe() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  int16_t pos = GetMySitzpos(d);
  for (int i = 0; i < 2; ++i) {
    int16_t p = meinPartner[i];
    if (p >= 0 && p < 4 && p != d && GetMySitzpos(p) > pos) return true;
  }
  return false;
}

// Counts all seats likely to hold the suit, the seat on turn included; index 4 stands for trumps.
// Levels 1 and 2 accept a slightly higher void chance as still holding it.
int16_t DoppelPlayBasisProc::GetPersonCountToHaveThis(int16_t suit) {
  if (suit < 0 || suit > 4) return 0;
  int16_t level = StrengthLevel(aktPerson);
  int16_t bound = (level == 1 || level == 2) ? 35 : 30;
  int16_t n = 0;
  for (int16_t s = 0; s < NPersonenSpiel(); ++s)
    if (fehlInfo[s].fehlWkt[suit] < bound) ++n;
  return n;
}

// A single outstanding trump is not enough for true, whatever the void chance of the seat says.
bool DoppelPlayBasisProc::HavePersonTrumps(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  return HasAktGameTrumps() && fehlInfo[seat].fehlWkt[4] < 51 && GetRestCardsByOther(4) > 1;
}

// Walks from the leader up to the seat on turn and keeps the best trump found. *high is set in
// both cases: without a trump it holds the high card of the trick.
bool DoppelPlayBasisProc::HaveEverybodyPlayTrumps(int16_t* high) {
  int16_t best = 0;
  if (ausspieler >= 0 && ausspieler < 4) {
    int16_t s = ausspieler;
    for (int i = 0; i < NPersonenSpiel(); ++i, s = GetSucc4Player(s)) {
      int16_t c = aktStich[s];
      if (c && IsCardTrumpf(static_cast<DopKarten>(c))) best = best ? UnionTrumpfCard(best, c) : c;
      if (s == aktPerson) break;
    }
  }
  if (best) {
    *high = best;
    return true;
  }
  *high = GetHighCardInTrick();
  return false;
}

// The same walk, but only cards of seats assigned to the given party count. If that party played
// no trump, *high is the high card of the whole trick and may come from the other side.
bool DoppelPlayBasisProc::HaveParteiPlayTrumps(bool re, int16_t* high) {
  int16_t best = 0;
  if (ausspieler >= 0 && ausspieler < 4) {
    int16_t s = ausspieler;
    for (int i = 0; i < NPersonenSpiel(); ++i, s = GetSucc4Player(s)) {
      int16_t c = aktStich[s];
      bool party = re ? IsPersonRePartei(s) : IsPersonKontraPartei(s);
      if (party && c && IsCardTrumpf(static_cast<DopKarten>(c)))
        best = best ? UnionTrumpfCard(best, c) : c;
      if (s == aktPerson) break;
    }
  }
  if (best) {
    *high = best;
    return true;
  }
  *high = GetHighCardInTrick();
  return false;
}

