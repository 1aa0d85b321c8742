// Plays whole Doppelkopf games with the module in the order a table drives
// it: deal, compulsory solo, reservation round, poverty exchange, tricks,
// game end. Every seat is a computer seat unless a human stand-in is given,
// which then chooses the cards and announcements of seat 0. Each game is
// written into a record for logs, tests and the benchmark.
#pragma once

#include <cstdint>

#include "doppelkopf/PlayDoppelModul.h"

struct DokoTrick {
  int16_t leader;
  DopKarten cards[4];  // by seat
  int16_t winner;
};

struct DokoSay {
  int16_t kind;
  int16_t seat;
  int16_t trick;
  int16_t beforeOwnCard;  // 1 when the seat had not yet played to that trick
};

struct DokoGameRecord {
  int32_t n = 0;
  int16_t dealer = 0;
  DopKarten deal[48] = {};
  int16_t answers[4] = {};
  int16_t forcedSeat = -1;
  int16_t phase = 0;             // phase when trick play began (or the game ended)
  int16_t povertySeat = -1, takerSeat = -1, throwerSeat = -1;
  DopTrumpfInfo game = {};
  uint32_t startWord = 0;        // the game word when trick play began
  int16_t soloist = -1;
  int16_t re[2] = {-1, -1};
  bool played = false;           // tricks were played
  bool givenUp = false;          // seat 0 gave the game up
  int16_t trickCount = 0;
  DokoTrick tricks[12] = {};
  int16_t sayCount = 0;
  DokoSay says[12] = {};
  int16_t sauSeat = -1, superSauSeat = -1;
  int16_t sauTrick = -1, superSauTrick = -1;  // trick (from 0) in which each was announced
  // The first claim of the remaining tricks by a computer seat (the game is
  // played on): the seat, the trick (from 0) and whether the play-out
  // contradicts it (a later trick won by the other party).
  int16_t claimSeat = -1, claimTrick = -1;
  bool claimBroken = false;
  WhoGetSonderPkt sonder = {};
  int16_t augen[4] = {};
  DopPointTable table = {};
  int16_t points[4] = {};
  int16_t bockLeft = 0;
  bool bockGame = false;
};

// A stand-in for the human at seat 0: answers the reservation question
// healthy, and picks its card and announcement.
class DokoHumanSeat {
 public:
  virtual ~DokoHumanSeat() = default;
  // The card to play (must be in the hand); the module refuses illegal ones.
  virtual DopKarten ChooseCard(PlayDoppelModul& m) = 0;
  // An announcement code to try before the card, -1 none.
  virtual int16_t ChooseAnnouncement(PlayDoppelModul& m) { return -1; }
  // True when seat 0 gives the game up at its turn (as when it accepts a
  // claim of the remaining tricks): the other party gets them.
  virtual bool GivesUp(PlayDoppelModul& m) { return false; }
};

class DokoSimDriver {
 public:
  explicit DokoSimDriver(PlayDoppelModul* m) : m_(m) {}
  void SetHuman(DokoHumanSeat* human) { human_ = human; }
  // Plays one game; false when the module stopped making progress.
  bool PlayGame(DokoGameRecord& rec);

 private:
  void PlaySeat0(DokoGameRecord& rec);
  void NoteClaim(DokoGameRecord& rec, int16_t seat);
  PlayDoppelModul* m_;
  DokoHumanSeat* human_ = nullptr;
};
