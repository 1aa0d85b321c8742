// The Skat table as the server object's messages reach it: each message of
// the server becomes the table view's server operation. The shell derives
// from it to open the table when none is open, to close it when the server
// ends and to show the league's podium.
#pragma once

#include "server/ServerClientPort.h"

class SkatOwnCardView;

class TableServerPort : public ServerClientPort {
 public:
  // The table the messages act on; null while none is open.
  virtual SkatOwnCardView* Table() = 0;
  // Opens the table for a deal when none is open; `redraw` asks the tool
  // windows to be drawn again after the deal.
  virtual void PrepareTableForDeal(bool& redraw) { redraw = false; }
  virtual void RedrawToolWindows() {}
  // The league's (text 134) or cup's (text 133) winner is known.
  virtual void SeriesWinnerKnown(int16_t text) { (void)text; }
  void Quit(int16_t player) override { (void)player; }

  void NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                int16_t matchDay, int16_t games) override;
  void SayRzw(int16_t seat, int16_t value) override;
  void Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) override;
  void PlayCard(int16_t player, int16_t card) override;
  void CanPlayCard() override;
  void NewAusspieler(int16_t leader) override;
  void Winner(const int16_t values[8]) override;
  void Paarungsende() override;
  void Aufgabe(int16_t player, bool flag) override;
  void Message(int16_t kind, int32_t data) override;
};
