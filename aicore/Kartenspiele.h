// Which card game an object plays or serves; one type for the game modules,
// the computer players and the shell.
#pragma once

#include <cstdint>

enum Kartenspiele : int16_t {
  kSpielServer = -1,  // the server-only table
  kSpielSkat = 0,
  kSpielDoppelkopf = 1,
  kSpielSchafkopf = 2,
  kNoKartenspiel = 255,  // a game-management base that serves no game
  // Short names used by the game modules.
  kSkat = kSpielSkat,
  kDoppelkopf = kSpielDoppelkopf,
  kSchafkopf = kSpielSchafkopf,
};
