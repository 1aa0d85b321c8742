// PlayDoppelModul: trick play through the computer player, the
// announcements and their answers, Sau and Supersau, the suggestion for the
// human, giving up, an illegal card and the statistics of trick play.
#include "doppelkopf/PlayDoppelModul.h"

#include <cstring>

#include "platform/DialogItems.h"
#include "skat/base/SkatDisplayPref.h"

// Pass the soloist read before the card was played. The count rises only when play has changed the
// known soloist to a valid seat, for example from -1 to 2, so a solo that comes to light during
// play is counted once.
void PlayDoppelModul::CountNewSoloist(int16_t before) {
  int16_t now = KnownSoloist();
  if (now >= 0 && now < 4 && now != before) ++soloCount[now];
}

// ShouldISayAnythink may return true without a new entry in the announcement list. Only a grown
// ansageCount makes this method return true; a silent answer just leads to a second and last pass.
bool PlayDoppelModul::DoSayAnybody(int16_t leaveOut) {
  if (!ai || !AnnouncementsOn()) return false;
  int16_t start = ai->ausspieler;
  if (start < 0 || start > 3) start = 0;
  for (int round = 0; round < 2; ++round) {
    int16_t s = start, found = -1;
    for (int k = 0; k < 4; ++k, s = Successor(s)) {
      if (s == leaveOut || !computerSeat[s]) continue;
      int16_t before = ai->ansageCount;
      bool wait = false;
      if (ai->ShouldISayAnythink(s, &wait)) {
        if (ai->ansageCount != before) return true;
        found = s;
        break;
      }
    }
    // Nobody wanted to speak in this pass, so another one would change nothing.
    if (found < 0) return false;
    leaveOut = found;  // a silent answer lets the next seats speak
  }
  return false;
}

bool PlayDoppelModul::CanISayAnythink(int16_t seat, int16_t* kind) {
  int16_t k = -1;
  bool yes = ai && ai->CanISayAnythink(seat, &k);
  if (kind) *kind = k;
  return yes;
}

// Plays one computer move in up to two calls. A false result means the move stopped after an
// announcement and no card was played yet; the caller must call again for the same seat, and
// announceShown then makes it go straight to the card.
bool PlayDoppelModul::PlayOneCard(int16_t seat, bool* spoke, bool* a, bool* b) {
  if (spoke) *spoke = false;
  if (a) *a = false;
  if (b) *b = false;
  if (!ai || seat < 0 || seat > 3) return true;
  // Taken before any announcement, so that the follow-up step below can tell whether this call
  // added one.
  int16_t countBefore = ai->ansageCount;
  if (!announceShown) {
    ai->InitForDoPlayCard(seat);
    bool said = DoSayAnybody(-1);
    if (said && a) *a = true;
    if (said && AnyHumanSeat() &&
        (ai->reZeitpunkt == 8 || ai->reZeitpunkt == 9 || ai->kontraZeitpunkt == 3)) {
      announceShown = 1;
      return false;
    }
  }
  // Must be read before DoPlayCard, which may reveal a soloist; CountNewSoloist compares the two.
  const int16_t soloist = KnownSoloist();
  ai->aktPerson = seat;
  unsigned char speak = 0;
  ai->DoPlayCard(seat, speak);
  CountNewSoloist(soloist);
  // Kept for TakeClaimSeat, which hands the claim out once and clears it.
  if (speak && computerSeat[seat]) claimSeat_ = seat;
  int16_t kind = -1;
  // A seat that claims all remaining tricks also announces kAnsageSchwarz, provided announcements
  // are on and the rules still allow it this one.
  if (speak && AnnouncementsOn() && ai->CanISayAnythink(seat, &kind) && ai->CanItePlayerThisSay(seat, kAnsageSchwarz, nullptr))
    ai->SetItePlayerThisSay(seat, kAnsageSchwarz);
  if (ai->IsNewAnsageStrategie(seat)) {
    // If this call added an announcement, its speaker is left out of the answering round;
    // otherwise nobody is. The list is read up to entry 12, so a count of 13 still reads index 11.
    int16_t leave = ai->ansageCount != countBefore && ai->ansageCount > 0
                        ? ai->ansage[(ai->ansageCount > 12 ? 12 : ai->ansageCount) - 1].person
                        : int16_t(-1);
    if (DoSayAnybody(leave) && b) *b = true;
  }
  // The computer player may have declared Sau or Supersau while playing. ISaySau and ISaySuperSau
  // copy the seat into the module, so the same declaration is not handled again on the next card.
  if (ai->sauPerson != sauSeat && ai->sauPerson >= 0) ISaySau(ai->sauPerson);
  if (ai->superSauPerson != superSauSeat && ai->superSauPerson >= 0) ISaySuperSau(ai->superSauPerson);
  // The flag carries the claim of the remaining tricks, not an announcement
  // (the table shows those from the announcement list).
  if (spoke) *spoke = speak != 0;
  // The next move starts with its announcement step again.
  announceShown = 0;
  return true;
}

// Plays a card chosen by hand and takes it out of the hand. Returns 0 with the hand untouched when
// the card is not allowed or AusspielenCard refuses it, otherwise 1.
int16_t PlayDoppelModul::DoPlayOneCard(DopKarten card, int16_t seat, bool second) {
  if (!ai || seat < 0 || seat > 3) return 0;
  ai->aktPerson = seat;
  if (!ai->CanHePlayThisCard(seat, card)) {
    ai->aktStich[seat] = 0;
    return 0;
  }
  const int16_t soloist = KnownSoloist();
  if (ai->stichNr == 1) ai->GetLangFristCard(seat);
  ai->InitTempVariablen(seat);
  if (!ai->AusspielenCard(seat, card, kGrundMensch)) {
    Mac_Stop(192, 4, "Human card");
    return 0;
  }
  CountNewSoloist(soloist);
  // Each seat owns 12 consecutive slots, so seat 2 starts at index 24. A played card leaves a 0 in
  // its slot; the others do not move up.
  DopKarten* h = hands + 12 * seat;
  int seen = 0;
  for (int i = 0; i < cardsPerHand; ++i) {
    if (h[i] != card) continue;
    // The deck holds each card twice; with `second` the first match is passed over so that the
    // other copy goes.
    if (second && seen == 0) {
      seen = 1;
      continue;
    }
    h[i] = 0;
    return 1;
  }
  // The second copy was asked for but only one is left: take that one.
  for (int i = 0; i < cardsPerHand; ++i)
    if (h[i] == card) {
      h[i] = 0;
      break;
    }
  return 1;
}

// Advances the trick by at most one computer move per call. True means there is nothing to do for
// a computer seat; false means a move was made or interrupted, and the caller should call again.
bool PlayDoppelModul::DoPlayLastCardsInStich(bool* a, bool* b, int16_t* spoke) {
  if (spoke) *spoke = -1;
  if (IsClientPerson(-1)) return true;
  if (a) *a = false;
  if (b) *b = false;
  if (!ai) return true;
  // After an interrupted announcement the same seat has still to play its card, so the turn moves
  // on only when announceShown is clear.
  if (!announceShown) ai->aktPerson = Successor(ai->aktPerson);
  int16_t seat = ai->aktPerson;
  // Back at the leader, or at a seat whose card already lies on the table, the trick needs no
  // further card from here.
  if (seat == ai->ausspieler || GetAktStich(seat) != 0) return true;
  if (!computerSeat[seat]) return true;
  bool said = false;
  if (PlayOneSimuCard(seat, &said, a, b)) {
    if (said && spoke) *spoke = seat;
    ActModulAfterPlayCard(seat);
    // A negative time lets HIIcheckPlayTime choose the thinking time itself.
    HIIcheckPlayTime(seat, -1);
  }
  return false;
}

void PlayDoppelModul::EndStich(bool* over) {
  Modul4Player::EndStich(over);
  if (!ai) return;
  // Must be read before the computer player's EndStich, after which ausspieler is the winner of
  // the trick.
  lastLeader = ai->ausspieler;
  unsigned char changed = 0;
  ai->EndStich(&changed);
  // A game that turned into a suit solo at the end of this trick counts as a solo of its soloist,
  // as CountNewSoloist does for one revealed by a card.
  if (changed && (ai->trumpfInfo.spielart & kDopSpielartMask) == dopFarbsolo && ai->solistPerson >= 0)
    ++soloCount[ai->solistPerson];
  lastWinner = ai->ausspieler;
  ai->CheckAusspielTotsTrumpf(lastLeader, lastWinner);
  ai->CheckAusspielTrumpfLong(lastLeader, lastWinner);
  // Only tricks won by seat 0 are booked. This has to follow the computer player's EndStich,
  // because the statistics look up the finished trick through the advanced stichNr.
  if (countStatistics && preferences() && preferences()->keepStatistics && lastWinner == 0)
    CalcStatistikEndStich();
}

void PlayDoppelModul::ClearStich() {
  if (ai)
    for (int16_t& c : ai->aktStich) c = 0;
}

void PlayDoppelModul::GetLastCards(int16_t* a, int16_t* b, int16_t* c, int16_t* d) {
  int16_t out[4] = {0, 0, 0, 0};
  // stichNr counts from 1 and stiche from 0, so in trick 5 the last complete trick is entry 3. The
  // value 13 is reached after the twelfth trick. The cards come by seat, not in playing order;
  // without a previous trick all four are 0.
  if (ai && playStarted && ai->stichNr > 1 && ai->stichNr <= 13)
    for (int s = 0; s < 4; ++s) out[s] = ai->stiche[ai->stichNr - 2].karte[s];
  if (a) *a = out[0];
  if (b) *b = out[1];
  if (c) *c = out[2];
  if (d) *d = out[3];
}

// The seat before the leader is the last to play in a trick; from there WhoIsNewPlayer tells who
// leads next, and the human is seat 0.
bool PlayDoppelModul::IsHumanNextPlayer() {
  return ai && ai->WhoIsNewPlayer(ai->GetPred4Player(ai->ausspieler)) == 0;
}

// Codes 6 and 7 are Sau and Supersau. They are handled before the announcement switch is tested,
// so they work with announcements turned off too; other codes must pass the rule check for seat 0.
bool PlayDoppelModul::HumanSaySomeThink(int16_t code) {
  if (code == 6) {
    ISaySau(0);
    return true;
  }
  if (code == 7) {
    ISaySuperSau(0);
    return true;
  }
  if (!ai || !AnnouncementsOn()) return false;
  if (!ai->CanItePlayerThisSay(0, code, nullptr)) return false;
  return ai->SetItePlayerThisSay(0, code);
}

// True when the last two announcements fell in the same trick and came from the same party,
// whether both Re or both Kontra.
bool PlayDoppelModul::DidWaitTheLastAnswer() {
  if (!ai || ai->ansageCount < 2) return false;
  int n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  const DopSayPerson& x = ai->ansage[n - 1];
  const DopSayPerson& y = ai->ansage[n - 2];
  if (x.ansageStich != y.ansageStich || x.person < 0 || y.person < 0) return false;
  return (ai->place[x.person].istRe != 0) == (ai->place[y.person].istRe != 0);
}

bool PlayDoppelModul::HasPersonSayAnyAtThisStich(int16_t seat) {
  if (!ai) return false;
  // Searches from the newest entry backwards; entries are in trick order, so the first one from
  // another trick ends the search.
  for (int i = (ai->ansageCount > 12 ? 12 : ai->ansageCount) - 1; i >= 0; --i) {
    if (ai->ansage[i].ansageStich != ai->stichNr) break;
    if (ai->ansage[i].person == seat) return true;
  }
  return false;
}

// Applies only while a human seat is to play and has no card on the table. True means a query is
// open, even if no computer seat answered it; `changed` tells whether an announcement was added.
bool PlayDoppelModul::CheckWaitAbfrage(bool* changed) {
  if (changed) *changed = false;
  if (!ai) return false;
  int16_t seat = ai->aktPerson;
  if (seat < 0 || seat > 3 || computerSeat[seat] || ai->aktStich[seat] != 0) return false;
  if (ai->abfragePerson < 0) ai->CheckWaitAbfrage(seat);
  if (ai->abfragePerson < 0) return false;
  int16_t before = ai->ansageCount;
  DoSayAnybody(seat);
  if (changed) *changed = ai->ansageCount != before;
  return true;
}

void PlayDoppelModul::HIIcheckPlayTime(int16_t seat, int16_t ms) {
  if (!ai || seat == ai->ausspieler || ai->stichNr <= 1) return;
  int16_t card = GetAktStich(seat);
  if (card == 0) return;
  int16_t group = ai->GetCardFarbe(static_cast<DopKarten>(card));
  int32_t t = ms;
  if (t < 0) t = ai->place[seat].farbCount[group] > 0 ? 3000 : 1000;
  ai->HIIcheckPlayTime(seat, t, group);
}

DopKarten PlayDoppelModul::VorschlagCard(int16_t* code, bool* a, bool* b, DopSayKonventionTimes* reason) {
  if (code) *code = -1;
  if (a) *a = false;
  if (b) *b = false;
  if (reason) *reason = 0;
  if (!ai) return 0;
  // With the Shift key: the card the human played in this trick when the
  // deal was played before, while it is still one the human may play.
  if (gShiftKeyDown && ai->stichNr >= 1 && ai->stichNr <= 12 && ai->aktStich[0] == 0) {
    const int16_t old = ai->alteStiche[ai->stichNr - 1].karte[0];
    if (old > 0 && ai->CanHePlayThisCard(0, old)) return static_cast<DopKarten>(old);
  }
  // The suggestion is found by letting the computer player really play seat 0 on the live object.
  // This copy undoes that, so every result must be read before it is written back. computerSeat
  // belongs to the module and is saved separately.
  DoppelMitProfiTaktik saved(*ai);
  const uint8_t mark = computerSeat[0];
  const int16_t log = ai->logAktiv;
  ai->logAktiv = 0;
  computerSeat[0] = 1;
  ai->place[0].istComputer = 1;
  // Cleared so that a 0 found here afterwards can only come from this trial.
  ai->abfragePerson = -1;
  int16_t before = ai->ansageCount;
  unsigned char speak = 0;
  ai->InitForDoPlayCard(0);
  // Seat 0 as a computer seat: first its announcement before the card, then
  // the card.
  if (AnnouncementsOn() && ai->aktStich[0] == 0) {
    bool wait = false;
    ai->aktPerson = 0;
    ai->ShouldISayAnythink(0, &wait);
    ai->InitForDoPlayCard(0);
  }
  // Seat 0 opened a query without adding an announcement, and the timing class is that of the
  // silent Kontra.
  const bool silentKontra = ai->ansageCount == before && ai->abfragePerson == 0 && ai->kontraZeitpunkt == 3;
  ai->aktPerson = 0;
  ai->DoPlayCard(0, speak);
  DopKarten card = static_cast<DopKarten>(ai->aktStich[0]);
  // The human would get all the remaining tricks.
  if (a) *a = speak != 0;
  int16_t said = -1;
  // Looks only at entries added by the trial and skips other seats; if seat 0 spoke more than
  // once, the last announcement counts.
  for (int16_t i = before; i < ai->ansageCount && i < 12; ++i)
    if (ai->ansage[i].person == 0) said = ai->ansage[i].ansageArt;
  if (said < 0 && silentKontra) said = kAnsageKontra;
  if (code) *code = said;
  // The timing of the matching convention, for the stronger styles.
  if (reason && ai->place[0].staerke > 9) {
    if (said == kAnsageKontra)
      *reason = silentKontra ? 3 : ai->kontraZeitpunkt;
    else if (said == kAnsageRe)
      *reason = ai->reZeitpunkt;
    else if (said == kAnsageKeine90)
      *reason = ai->place[0].istRe ? ai->keine90ReZeitpunkt : ai->keine90KontraZeitpunkt;
  }
  *ai = saved;
  ai->logAktiv = log;
  computerSeat[0] = mark;
  return card;
}

// ---------------------------------------------------------------------------
// Sau and Supersau

void PlayDoppelModul::ISaySau(int16_t seat) {
  // Remembered in the module even without a computer player. All four hands are sorted again
  // afterwards.
  sauSeat = seat;
  if (ai) ai->ISaySau(seat);
  for (int16_t s = 0; s < 4; ++s) DoCardSort(s);
}

void PlayDoppelModul::ISaySuperSau(int16_t seat) {
  superSauSeat = seat;
  if (ai) ai->ISaySuperSau(seat);
  for (int16_t s = 0; s < 4; ++s) DoCardSort(s);
}

bool PlayDoppelModul::ShouldISaySau(int16_t seat, int16_t n) {
  if (!ai || !BlockWord(26) || !ai->CanISaySau(seat)) return false;
  // With the option on and the declaration allowed, the Karo Ass as `n` is enough; otherwise the
  // computer player decides.
  return ai->ShouldISaySau(seat) || n == kKaroAss;
}

bool PlayDoppelModul::ShouldISaySuperSau(int16_t seat, int16_t n, bool* flag) {
  if (flag) *flag = false;
  if (!ai) return false;
  if (BlockWord(26) && n == BlockWord(418)) {
    if (flag) *flag = true;
    // The seat is entered as the Sau seat for the length of the test, so Supersau is judged as if
    // it had already declared Sau. The real value must be put back. `flag` is set even when the
    // answer is no.
    int16_t saved = ai->sauPerson;
    ai->sauPerson = seat;
    bool can = ai->CanISaySuperSau(seat);
    ai->sauPerson = saved;
    return can;
  }
  // A card other than the one in word 418 is accepted outright here. The computer player's own
  // judgement matters only when `n` is that card and word 26 is off.
  if (BlockWord(28) && ai->CanISaySuperSau(seat)) return ai->ShouldISaySuperSau(seat) || n != BlockWord(418);
  return false;
}

bool PlayDoppelModul::GetAllRestCard(int16_t seat) {
  if (!ai) return false;
  // Both preparations set up the computer player's working values for this seat before the test.
  ai->InitForDoPlayCard(seat);
  ai->InitTempVariablen(seat);
  return ai->GetAllRestCard(seat);
}

bool PlayDoppelModul::IsRestClaimSure(int16_t seat) {
  if (!ai || seat < 0 || seat > 3) return false;
  if (GetAllRestCard(seat)) return true;
  // The seat's last card, not yet played in this trick.
  const DopKarten* h = hands + 12 * seat;
  int16_t card = 0, held = 0;
  for (int i = 0; i < 12; ++i)
    if (h[i] != 0) {
      card = h[i];
      ++held;
    }
  // Beyond the computer player's test only a single unplayed card is judged; with two or more
  // cards left the claim is refused.
  if (held != 1 || ai->aktStich[seat] != 0 || ai->stichNr < 1 || ai->stichNr > 12) return false;
  // Trump beats plain, a plain card of another suit never wins, and within one group the computer
  // player's ranking decides. The earlier card is passed first because the order of play can
  // matter between them.
  auto beats = [&](int16_t later, int16_t earlier) {
    const bool tl = ai->IsCardTrumpf(static_cast<DopKarten>(later)) != 0;
    const bool te = ai->IsCardTrumpf(static_cast<DopKarten>(earlier)) != 0;
    if (tl != te) return tl;
    if (ai->GetCardFarbe(static_cast<DopKarten>(later)) != ai->GetCardFarbe(static_cast<DopKarten>(earlier)))
      return false;
    return ai->IsFirstCardHigher(earlier, later) == 0;
  };
  // The trick so far: the card must take it.
  const int16_t leader = ai->ausspieler;
  if (leader < 0 || leader > 3) return false;
  int16_t best = 0;
  // Walks from the leader up to the seat: with leader 2 and seat 0 it checks seats 2 and 3. `best`
  // stays 0 when the seat leads itself.
  for (int16_t s = leader, k = 0; k < 4 && s != seat; ++k, s = Successor(s)) {
    const int16_t c = ai->aktStich[s];
    if (c == 0) return false;  // a seat before it has still to play
    if (best == 0 || beats(c, best)) best = c;
  }
  if (best != 0 && !beats(card, best)) return false;
  // Every card the seat has not seen may lie with a seat after it.
  bool later = false;
  for (int16_t s = Successor(seat); s != leader; s = Successor(s)) later = true;
  // The last seat of the trick has nobody left to beat it, for example seat 1 with leader 2.
  if (!later) return true;
  int16_t seen[33] = {};
  for (int16_t t = 0; t < ai->stichNr && t < 12; ++t)
    for (int16_t s = 0; s < 4; ++s) {
      const int16_t c = ai->stiche[t].karte[s];
      if (c > 0 && c <= 32) ++seen[c];
    }
  for (int16_t s = 0; s < 4; ++s) {
    const int16_t c = ai->aktStich[s];
    // The running trick may already be recorded in stiche; a card found there is not counted a
    // second time.
    if (c > 0 && c <= 32 && ai->stiche[ai->stichNr - 1].karte[s] != c) ++seen[c];
  }
  ++seen[card];
  // Card codes are suit times 8 plus rank, so suit 1 with rank 8 is 16. Rank 3 is left out when
  // the game is played without nines.
  const int16_t lowest = ai->PrefvOhne9Cards() ? 4 : 3;
  for (int16_t suit = 0; suit < 4; ++suit)
    for (int16_t rank = lowest; rank <= 8; ++rank) {
      const int16_t c = static_cast<int16_t>(suit * 8 + rank);
      // Each card exists twice, so fewer than two seen copies means one may still be held by a
      // later seat. One such card that beats ours defeats the claim.
      if (seen[c] < 2 && beats(c, card)) return false;
    }
  return true;
}

void PlayDoppelModul::EspSayRestCardSure(bool claimed, int16_t seat) {
  Modul4Player::EspSayRestCardSure(claimed, seat);
  if (!ai) return;
  int16_t won = 0;
  for (int16_t a : ai->augenAnzahl) won = static_cast<int16_t>(won + a);
  // All cards together are worth 240 points: with 150 already won, 90 remain.
  restAugen = static_cast<int16_t>(240 - won);
}

// ---------------------------------------------------------------------------
// Giving up

bool PlayDoppelModul::SpielAufgabe(int16_t seat, bool alone) {
  // Brings the game into a state that can be scored as finished. With `alone` it becomes a Kreuz
  // solo of `seat` with no tricks or points for anyone; otherwise the open points go to the other
  // side and the party lists are rebuilt.
  if (!ai || seat < 0 || seat > 3) return false;
  if (alone) {
    ai->trumpfInfo = {kFarbeKreuz, dopFarbsolo};
    ai->solistPerson = seat;
    for (int16_t s = 0; s < 4; ++s) {
      ai->place[s].istRe = s == seat ? 1 : 0;
      ai->stichAnzahl[s] = 0;
      ai->augenAnzahl[s] = 0;
    }
  } else {
    int16_t won = 0;
    for (int16_t a : ai->augenAnzahl) won = static_cast<int16_t>(won + a);
    const int16_t rest = static_cast<int16_t>(240 - won);
    int reSeats = 0;
    for (int16_t s = 0; s < 4; ++s) reSeats += ai->place[s].istRe != 0;
    const uint32_t m = ai->trumpfInfo.spielart & kDopSpielartMask;
    // A Hochzeit that has found no partner yet ends as a Karo solo of its soloist. If soloist 1
    // gives up, seat 2 gets one trick and the rest; if seat 3 gives up, soloist 1 gets them.
    if (m == dopHochzeit && reSeats < 2 && ai->solistPerson >= 0) {
      int16_t h = static_cast<int16_t>(ai->solistPerson);
      int16_t gets = h == seat ? Successor(h) : h;
      ai->stichAnzahl[gets] += 1;
      ai->augenAnzahl[gets] = static_cast<int16_t>(ai->augenAnzahl[gets] + rest);
      ai->trumpfInfo = {kFarbeKaro, dopFarbsolo};
      ++soloCount[h];
    } else {
      if (m == dopNormal && !(ai->trumpfInfo.spielart & dopArmutBit)) {
        // A normal game with a single Re seat is that seat's silent solo: it
        // was dealt both Kreuz-Damen. The Re marks come from the deal; the
        // party lists the seats have worked out so far may be wrong (two
        // known Kontra seats make the other two look like Re), so they do
        // not decide it.
        int16_t silent = -1, reCount = 0;
        for (int16_t s = 0; s < 4; ++s)
          if (ai->place[s].istRe) {
            ++reCount;
            silent = s;
          }
        if (reCount != 1) silent = -1;
        if (silent >= 0) {
          ai->trumpfInfo.spielart = dopFarbsolo;
          ai->solistPerson = silent;
          for (int16_t s = 0; s < 4; ++s) ai->place[s].istRe = s == silent ? 1 : 0;
          if (ai->rePerson[0] == -1) ai->rePerson[0] = silent;
          ++soloCount[silent];
        }
      }
      const bool giverRe = ai->place[seat].istRe != 0;
      for (int16_t s = 0; s < 4; ++s) {
        // One seat of the other party stands for the whole party, so the loop stops after the
        // first. With 100 points won so far, that seat gets one trick and 140 points.
        if ((ai->place[s].istRe != 0) != giverRe) {
          ai->stichAnzahl[s] += 1;
          ai->augenAnzahl[s] = static_cast<int16_t>(ai->augenAnzahl[s] + rest);
          break;
        }
      }
    }
  }
  int nr = 0, nk = 0;
  // Both lists are rebuilt from the Re marks, with -1 in unused places. A solo gives one Re seat
  // and three Kontra seats.
  for (int16_t& r : ai->rePerson) r = -1;
  for (int16_t& k : ai->kontraPerson) k = -1;
  for (int16_t s = 0; s < 4; ++s) {
    if (ai->place[s].istRe) {
      if (nr < 2) ai->rePerson[nr++] = s;
    } else if (nk < 3) {
      ai->kontraPerson[nk++] = s;
    }
  }
  return true;
}

bool PlayDoppelModul::LoseByPlayedWrongCard(int16_t seat) {
  if (!ai) return false;
  // The game jumps to its last trick and is then settled as if the seat had given up, so the open
  // points go to the other party.
  ai->stichNr = 12;
  lostByWrongCard = 1;
  return SpielAufgabe(seat, false);
}

// ---------------------------------------------------------------------------
// Statistics of trick play

void PlayDoppelModul::CalcErwValue() {
  if (!ai || ai->ausspieler < 0 || ai->ausspieler > 3) return;
  // Tries out the current trick with all four seats played by the computer and books the outcome
  // through CalcStatistik. Everything else is restored at the end; the copy covers only the
  // computer player, so the module's own fields are saved one by one.
  DoppelMitProfiTaktik saved(*ai);
  uint8_t marks[4];
  std::memcpy(marks, computerSeat, 4);
  int16_t counts[4];
  std::memcpy(counts, soloCount, sizeof counts);
  const int16_t sau = sauSeat, superSau = superSauSeat;
  DopKarten savedHands[48];
  std::memcpy(savedHands, hands, sizeof hands);
  ai->logAktiv = 0;
  for (int16_t s = 0; s < 4; ++s) {
    computerSeat[s] = 1;
    ai->place[s].istComputer = 1;
  }
  // The table must be empty so that all four seats play anew from the leader.
  ClearStich();
  int16_t s = ai->ausspieler;
  for (int k = 0; k < 4; ++k, s = Successor(s)) {
    unsigned char speak = 0;
    ai->InitForDoPlayCard(s);
    ai->DoPlayCard(s, speak);
  }
  // Has to run before the restore, since it reads the trick just tried out.
  CalcStatistik(0);
  std::memcpy(computerSeat, marks, 4);
  std::memcpy(soloCount, counts, sizeof counts);
  sauSeat = sau;
  superSauSeat = superSau;
  std::memcpy(hands, savedHands, sizeof hands);
  *ai = saved;
}

void PlayDoppelModul::CalcStatistik(int16_t seat) {
  // Books only for seat 0, and only if that seat would win the trick on the table: one trick and
  // its points, kept apart for games with seat 0 as soloist and all others.
  if (!ai || seat != 0) return;
  int16_t w = ai->WhoIsNewPlayer(ai->GetPred4Player(ai->ausspieler));
  if (w != 0) return;
  const bool soloist = ai->solistPerson == 0;
  AddBlockLong(soloist ? 392 : 396, 1);
  AddBlockLong(soloist ? 400 : 404, ai->GetAugenImStich(1));
}

void PlayDoppelModul::CalcStatistikEndStich() {
  if (!ai) return;
  const bool soloist = ai->solistPerson == 0;
  // The finished trick lies two below stichNr: after the first trick stichNr is 2 and the index 0.
  // Outside the twelve tricks the points stay 0, though the trick is still counted.
  const int16_t t = static_cast<int16_t>(ai->stichNr - 2);
  int16_t augen = 0;
  if (t >= 0 && t < 12)
    for (int16_t c : ai->stiche[t].karte) augen = static_cast<int16_t>(augen + ai->GetAugen(c));
  AddBlockLong(soloist ? 132 : 136, 1);
  AddBlockLong(soloist ? 140 : 144, augen);
}
