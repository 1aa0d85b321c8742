// Pairings of the server: a running pairing at a table, and a computer
// users' pairing simulated in a module of its own.
#pragma once

#include <cstdint>

class PlayModul;
class Modul4Player;
class PlayDoppelModul;
class PlaySchafModul;
class SkatDisplayPref;

// One running pairing (in memory only).
struct OneActivePaarung {
  PlayModul* modul;
  int16_t seatKey[4];
  int16_t scheduleRow;
  uint8_t seatComputer[4];
  uint8_t seatReadyNext[4];
  uint8_t seatCollected[4];
  uint8_t seatPassed[4];
  uint8_t seatLeft[4];
  uint8_t earlyGiveUp;
  int16_t giveUpSeat;   // seat that gave up, + 200 when accepted; -1 none
  uint8_t passedNoGame;
  uint8_t waitForHuman;
  uint8_t paarState;    // 0 created, 1 bidding, 2 skat, 3 tricks, 4 game end, 5 pairing end
  // The seat (+1; 0 none) whose answer to a bid the bidding waits for: until
  // it answers, no other seat may speak.
  uint8_t answerDue;
  int32_t spareLong2;
  // Kept beside the record: the game of this deal has been booked, and the
  // pairing's own draws of the random generator (its steps give the same
  // games however they interleave with other pairings' steps).
  uint8_t booked;
  uint32_t randomState;
  // A four-player pairing's module (Doppelkopf or Schafkopf; `modul` is null
  // then): it deals the pairing's games and keeps its result list, while the
  // human's table plays them.
  Modul4Player* modul4;
};

// The list of running pairings (in memory only): a 16-bit count, then the
// records from this offset, where they are aligned.
constexpr int32_t kActPaarungHead = static_cast<int32_t>(alignof(OneActivePaarung));

enum : uint8_t {
  kPaarCreated = 0,
  kPaarBidding = 1,
  kPaarSkat = 2,
  kPaarTricks = 3,
  kPaarGameEnd = 4,
  kPaarEnd = 5,
};

// A computer users' pairing being simulated.
struct SimuPaarung {
  PlayModul* modul = nullptr;
  PlayDoppelModul* modul4 = nullptr;  // a four-player pairing's module
  PlaySchafModul* modulSchaf = nullptr;  // a Schafkopf pairing's module
  int16_t row = -1;
  int16_t keys[4] = {-1, -1, -1, -1};
  int16_t styles[4] = {-1, -1, -1, -1};
  int32_t games = 0;        // games simulated so far
  int32_t sums1[4] = {};    // points
  int32_t sums2[4] = {};    // performance ratings
  uint32_t randomState = 0;
};

// Size of a three-player pairing's result record (the score-sheet header).
constexpr int32_t kSimuResultSize = 40;
// Styles that simulated users get when a style mask names none of the
// drawable styles (the preferences' default mask).
constexpr int32_t kDefaultStyleMask = 0x3C3C03F;
// The styles drawn for `mask` (its bits of the style table), never empty.
int32_t DrawableStyleMask(int32_t mask);
// Draws a playing style for a computer user from `mask`.
uint8_t DrawUserStyle(int32_t mask);

// Size of a four-player pairing's result record (the result list's header:
// game count 0, the four totals, zeroed counters).
constexpr int32_t kSimu4ResultSize = 36;
// The styles of the four-player draw for `mask`: its bits of the four-player
// table, else those of the default mask; never empty.
int32_t Drawable4StyleMask(int32_t mask);
// Draws a playing style for a computer user of a four-player league or cup.
uint8_t Draw4UserStyle(int32_t mask);
// Releases a Doppelkopf module and what it owns.
void FreeDoppelModul(PlayDoppelModul* modul);
// Releases a Schafkopf module and what it owns.
void FreeSchafModul(PlaySchafModul* modul);
// Releases a four-player module of either game and what it owns.
void FreeModul4(Modul4Player* modul);
// A Schafkopf module with the server's rules; the table's computer player
// stays the running one. Null without a Schafkopf block.
PlaySchafModul* NewSchafModul(SkatDisplayPref* pref, char* schafPref, char* reroPref);
