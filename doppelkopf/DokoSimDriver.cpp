/*
 * Drives a PlayDoppelModul through one complete game and copies what happened into a
 * DokoGameRecord. PlayGame deals, settles the reservations and a possible poverty, then loops over
 * the tricks: BeginStich until seat 0 is due, PlaySeat0, the remaining seats, EndStich. The module
 * and its Ai() object hold the game state, so values must be copied before a later step changes
 * them. If seat 0 is not a computer seat, SetHuman has to come before PlayGame.
 */
#include "doppelkopf/DokoSimDriver.h"

#include <cstring>

// Keeps just the first claim. A seat of -1, meaning nobody claimed, is dropped by the range test,
// so callers can pass their result on unchecked.
void DokoSimDriver::NoteClaim(DokoGameRecord& rec, int16_t seat) {
  if (seat < 0 || seat > 3 || rec.claimSeat >= 0) return;
  rec.claimSeat = seat;
  rec.claimTrick = static_cast<int16_t>(m_->Ai()->stichNr - 1);
}

void DokoSimDriver::PlaySeat0(DokoGameRecord& rec) {
  PlayDoppelModul& m = *m_;
  DoppelMitProfiTaktik* ai = m.Ai();
  if (m.GetAktStich(0) != 0) return;
  if (m.computerSeat[0]) {
    bool spoke = false, a = false, b = false;
    // At most three attempts; if none places a card, PlayGame finds the empty seat after the trick
    // and returns false.
    for (int k = 0; k < 3; ++k)
      if (m.PlayOneSimuCard(0, &spoke, &a, &b)) break;
    if (spoke) NoteClaim(rec, 0);
    m.ActModulAfterPlayCard(0);
    m.HIIcheckPlayTime(0, -1);
    return;
  }
  int16_t code = human_->ChooseAnnouncement(m);
  if (code >= 0) m.HumanSaySomeThink(code);
  DopKarten card = human_->ChooseCard(m);
  int count = 0;
  for (int i = 0; i < 12; ++i)
    if (m.hands[i] == card) ++count;
  if (m.DoPlayOneCard(card, 0, false) != 1) {
    // With this rule a refused card is not replaced; PlayGame tests lostByWrongCard right after
    // this call and leaves the trick loop.
    if (m.Block() && m.Block()->reroRule14) {
      // A wrong card loses the game.
      m.LoseByPlayedWrongCard(0);
      return;
    }
    // A refused card: the first legal one is played.
    for (int i = 0; i < 12; ++i) {
      DopKarten c = m.hands[i];
      if (c != 0 && ai->CanHePlayThisCard(0, c) && m.DoPlayOneCard(c, 0, false) == 1) break;
    }
  }
  (void)rec;
}

bool DokoSimDriver::PlayGame(DokoGameRecord& rec) {
  PlayDoppelModul& m = *m_;
  DoppelMitProfiTaktik* ai = m.Ai();
  // The reset below wipes the caller's game number, so it is saved and put back.
  const int32_t n = rec.n;
  rec = DokoGameRecord();
  rec.n = n;
  m.NewSpiel(false);
  rec.dealer = m.dealer;
  // Copied before any exchange or play, so the record keeps the hands as dealt.
  std::memcpy(rec.deal, m.hands, sizeof rec.deal);
  bool forcedByTime = false;
  m.IsTimeLimitErreicht(&forcedByTime);
  int16_t forced = -1;
  if (m.ShouldPlayPersZwangsSolo(forced)) rec.forcedSeat = forced;

  // Reservation round from the seat after the dealer.
  const int16_t first = static_cast<int16_t>((m.dealer + 1) & 3);
  for (int k = 0; k < 4; ++k) {
    // The mask wraps the seat number: with dealer 2 the order is 3, 0, 1, 2.
    int16_t s = static_cast<int16_t>((first + k) & 3);
    m.WhichSpielart(s);
    if (!m.computerSeat[s]) m.PersonSay(s, s == forced ? dopVorbehalt : dopGesund);
  }
  int16_t asker = first;
  for (int k = 0; k < 4; ++k)
    if (m.computerSeat[(first + k) & 3]) {
      // The first computer seat in speaking order; without one, the seat after the dealer stays
      // the asker.
      asker = static_cast<int16_t>((first + k) & 3);
      break;
    }
  m.EndAskBeforePlay(asker);
  if (!m.computerSeat[0] && m.answers[0] != 0) m.EndAskBeforePlay(0);
  if (!m.computerSeat[0] && m.phase >= kPhaseWahl) {
    // The human picks the game: the suggestion, or a Karo solo.
    DopTrumpfInfo g = {0, 0};
    m.VorschlagSpielart(0, &g);
    // A suggestion is kept only if its masked value lies above 1 and below dopHochzeit.
    uint32_t w = g.spielart & kDopSpielartMask;
    if (w <= 1 || w >= dopHochzeit) g = {kFarbeKaro, dopFarbsolo};
    m.HumanSaySoloart(g);
    m.phase = kPhaseLustsolo;
  }
  for (int16_t s = 0; s < 4; ++s) rec.answers[s] = m.answers[s];
  rec.povertySeat = m.povertySeat;
  rec.throwerSeat = m.throwerSeat;
  bool playIt = true;
  if (m.phase == kPhaseArmut) {
    int16_t taker = -1;
    m.WhichPersonGetCards(&taker);
    // Result 2 exchanges cards automatically, and result 3 ends the game without tricks unless
    // BlockWord410 is 1. Other results go on to play.
    int16_t r = m.EndAskBeforePlay(m.povertySeat);
    if (r == 2) {
      int16_t back = 0, t = -1;
      m.DoAutoKartenTausch(&back, &t);
    } else if (r == 3 && m.BlockWord410() != 1) {
      playIt = false;
    }
    rec.takerSeat = m.takerSeat;
  }
  rec.phase = m.phase;
  if (!playIt) {
    m.GameEnd(false, false);
  } else {
    m.InitPlayCards();
    if ((ai->trumpfInfo.spielart & dopSchmeissenBit) || m.phase == kPhaseSchmeissen) {
      m.GameEnd(false, false);
    } else {
      rec.played = true;
      rec.game = ai->trumpfInfo;
      rec.startWord = ai->trumpfInfo.spielart;
      rec.soloist = static_cast<int16_t>(ai->solistPerson);
      int guard = 0;
      // The guard allows 14 rounds, two more than the 12 tricks of a game, so a stuck module
      // cannot loop forever.
      while (!m.FinishGame() && guard++ < 14) {
        const int16_t t = static_cast<int16_t>(ai->stichNr - 1);
        bool a = false, b = false;
        int16_t spoke = -1;
        int steps = 0;
        while (!m.BeginStich(&a, &b, &spoke)) {
          NoteClaim(rec, spoke);
          // The seventeenth unsuccessful call gives up. Returning here skips GameEnd and leaves
          // the record partly filled.
          if (++steps > 16) return false;
        }
        NoteClaim(rec, spoke);
        if (!m.computerSeat[0] && human_ != nullptr && human_->GivesUp(m)) {
          rec.givenUp = m.SpielAufgabe(0, false);
          break;
        }
        PlaySeat0(rec);
        if (m.lostByWrongCard) break;
        steps = 0;
        while (!m.DoPlayLastCardsInStich(&a, &b, &spoke)) {
          NoteClaim(rec, spoke);
          if (++steps > 16) return false;
        }
        for (int16_t s = 0; s < 4; ++s)
          if (m.GetAktStich(s) == 0) return false;
        if (m.sauSeat >= 0 && rec.sauTrick < 0) rec.sauTrick = t;
        if (m.superSauSeat >= 0 && rec.superSauTrick < 0) rec.superSauTrick = t;
        if (t >= 0 && t < 12) {
          DokoTrick& tr = rec.tricks[t];
          tr.leader = ai->ausspieler;
          // The cards are taken before EndStich closes the trick; the winner is read after it.
          for (int16_t s = 0; s < 4; ++s) tr.cards[s] = static_cast<DopKarten>(ai->aktStich[s]);
        }
        bool over = false;
        m.EndStich(&over);
        if (t >= 0 && t < 12) {
          rec.tricks[t].winner = m.lastWinner;
          rec.trickCount = static_cast<int16_t>(t + 1);
        }
      }
      // Leaving the loop without a finished, lost or given-up game means that it stalled.
      if (!m.FinishGame() && !m.lostByWrongCard && !rec.givenUp) return false;
      rec.bockGame = m.IsBockrunde();
      m.GameEnd(rec.givenUp, false);
    }
  }
  // Stored again so that the record holds the final state, also for games without tricks;
  // startWord keeps the earlier value.
  rec.game = ai->trumpfInfo;
  rec.soloist = static_cast<int16_t>(ai->solistPerson);
  // With a single Re seat, re[1] stays -1.
  for (int16_t s = 0, nr = 0; s < 4; ++s)
    if (ai->place[s].istRe && nr < 2) rec.re[nr++] = s;
  rec.sayCount = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  for (int i = 0; i < rec.sayCount; ++i)
    rec.says[i] = {ai->ansage[i].ansageArt, ai->ansage[i].person, ai->ansage[i].ansageStich,
                   ai->ansage[i].vorEigenerKarte};
  rec.sauSeat = m.sauSeat;
  rec.superSauSeat = m.superSauSeat;
  rec.sonder.count = ai->sonderpktCount > 14 ? 14 : ai->sonderpktCount;
  for (int i = 0; i < rec.sonder.count; ++i) rec.sonder.eintrag[i] = ai->sonderpkt[i];
  for (int16_t s = 0; s < 4; ++s) {
    rec.augen[s] = ai->augenAnzahl[s];
    // Each path that reaches this point has called GameEnd, so the last row belongs to this game.
    rec.points[s] = m.LastRow().points[s];
  }
  rec.table = m.pointTable;
  if (rec.claimSeat >= 0) {
    const bool claimRe = ai->place[rec.claimSeat].istRe != 0;
    // If a Re seat claims at trick 9, tricks 9 and up are checked, and one won by a seat that is
    // not Re marks the claim as broken.
    for (int t = rec.claimTrick < 0 ? 0 : rec.claimTrick; t < rec.trickCount; ++t) {
      const int16_t w = rec.tricks[t].winner;
      if (w >= 0 && w < 4 && (ai->place[w].istRe != 0) != claimRe) rec.claimBroken = true;
    }
  }
  rec.bockLeft = m.bockGamesLeft;
  return true;
}
