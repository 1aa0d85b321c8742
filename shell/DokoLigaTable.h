// The Doppelkopf or Schafkopf table in a league or cup of the server object: the server
// deals each game of the human's pairing, the table plays it with the
// pairing's three computer users, and the game it books goes back to the
// server.
#pragma once

#include <cstdint>

struct One4erResult;

// The four-player table of the server's game kind is open and plays for the
// server's league or cup.
bool DokoTableInServerPlay();
// The server's deal: opens the table when none is open, gives its module
// the deal, the dealer, the other seats' names and styles, and starts the
// questions of the game. On the pairing's first deal the table's result
// list and series counters start afresh.
void DokoTableNewCards(const unsigned char cards[48], int16_t dealerWord, const char names[3][33],
                       const int16_t styles[3], int16_t matchDay, int16_t games);
// The pairing has ended; false when no such table is open.
bool DokoTablePaarungsende();
// The table booked a game of the server's pairing.
void DokoTableGameBooked(const One4erResult& row);
// The server's deal went without a game and without a row.
void DokoTableDealThrown();
