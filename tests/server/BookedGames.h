// Finished games booked straight into a module's score sheet, as the
// server's module books them at each game's end: for the tests of what a
// table that comes back is told.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "skat/module/PlayModul.h"

struct BookedGame {
  SpielArtAll spielart;
  int16_t declarer, dealer, value, kontraSeat;  // kontraSeat -1: no Kontra
  bool re;
  int16_t bock;  // Bock games left when it was booked
};

// Books the games; the module's game, dealer, Kontra and Re are as before,
// and `bockAfter` Bock games are left.
inline void BookGames(PlayModul* m, std::initializer_list<BookedGame> games, int16_t bockAfter) {
  const int16_t dealer = m->dealer;
  for (const BookedGame& g : games) {
    m->spielart = g.spielart;
    m->dealer = g.dealer;
    m->kontra = g.kontraSeat >= 0;
    m->kontraSeat = g.kontraSeat;
    m->re = g.re;
    m->bockGamesLeft = g.bock;
    m->AddResultToList(g.declarer, g.value, false);
  }
  m->spielart = 0;
  m->kontra = m->re = 0;
  m->kontraSeat = -1;
  m->bockGamesLeft = bockAfter;
  m->dealer = dealer;
}
