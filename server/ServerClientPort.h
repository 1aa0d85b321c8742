// The local player's table as the server's messages reach it. The server
// calls these from its Server... handlers when a message is addressed to the
// local user; the shell forwards them to the table view, tests put a scripted
// player in its place. Seats are as the table sees them (its own seat 0).
#pragma once

#include <cstdint>

// The dealer word's mark of a finished game told again to a table that comes
// back after a lost connection (a stand-in hand, the game and its result): the
// table books it and plays no card in it. Tables that do not know the mark
// read only the bits below it.
constexpr int16_t kDealToldAgain = 0x100;
// The mark of the running game's deal told to a returning table, followed by
// the tricks so far: the table plays its next card only once the server says
// it may (CanPlayCard), when the whole state has arrived.
constexpr int16_t kDealResumed = 0x200;

class ServerClientPort {
 public:
  virtual ~ServerClientPort() = default;

  // A new deal: `cards` holds the table's own ten cards, the ten of the seat
  // after it, the ten of the seat after that and the two skat cards. The
  // dealer word carries the dealer's seat in its low four bits, 0x80 when the
  // table is the only human at its pairing, 0x40 in the cup's consolation
  // round, 0x20 on the pairing's first deal, kDealToldAgain on a finished
  // game told again and kDealResumed on a running game told to a returning
  // table; `names` are the two other
  // seats' nicknames in playing order.
  virtual void NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                        int16_t matchDay, int16_t games) = 0;
  // A bid, hold (14) or pass (16 listening, 17 bidding) of a seat.
  virtual void SayRzw(int16_t seat, int16_t value) = 0;
  // The declarer's game; card1 -1 while the declarer is still choosing.
  virtual void Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) = 0;
  virtual void PlayCard(int16_t player, int16_t card) = 0;
  // Every seat has collected the last trick: the table may play.
  virtual void CanPlayCard() = 0;
  // The trick is complete; `leader` leads the next one.
  virtual void NewAusspieler(int16_t leader) = 0;
  // The game is settled: declarer, value, the five result bytes, Bock games left.
  virtual void Winner(const int16_t values[8]) = 0;
  virtual void Paarungsende() = 0;
  // Another seat gave up (flag: by a wrong card).
  virtual void Aufgabe(int16_t player, bool flag) = 0;
  // A player (-1: the server) has quit.
  virtual void Quit(int16_t player) = 0;
  // A message of kind 1 (claim), 2 (a text of list 1501), 5 (Kontra/Re), 6 (chat).
  virtual void Message(int16_t kind, int32_t data) = 0;
  // A pairing the local player does not sit at has ended: the tool windows
  // fetch the server's tables again and are redrawn.
  virtual void ToolWindowsChanged() {}
  // A deal of a four-player pairing (Doppelkopf): `cards` holds the table's
  // own twelve cards, then the twelve of each following seat in playing
  // order; the dealer word as for NewCards, its seat turned to the table;
  // `names` and `styles` are those of the three other seats in playing order.
  virtual void NewCards4(const unsigned char cards[48], int16_t dealerWord, const char names[3][33],
                         const int16_t styles[3], int16_t matchDay, int16_t games) {
    (void)cards, (void)dealerWord, (void)names, (void)styles, (void)matchDay, (void)games;
  }
};
