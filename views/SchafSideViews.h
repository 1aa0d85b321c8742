// The side views of the Schafkopf table: the open hand of a seat (eight or
// six cards), the score sheet of the result list with the Schafkopf game
// texts and the currency of the Schafkopf block, the league texts, the
// player's statistics with the performance value and the hint window. The
// last trick and the grid of the played cards are the four-player views
// (LastCard4PlayerView, SchafIsPlayOutView).
#pragma once

#include <cstddef>
#include <cstdint>

#include "views/DopHinweistextView.h"
#include "views/DopOwnInfosView.h"
#include "views/DopSideViews.h"
#include "views/SkatOwnInfosView.h"

class PlaySchafModul;
struct SchafkopfPref;

// The cards a Schafkopf hand holds: 8, or 6 with the short deck (8 without a
// module).
int16_t SchafCardsPerHand(const PlaySchafModul* module);

// Sorts the first `n` places of a hand for showing: the trumps of `game`
// from the highest, then the side suits Eichel, Gras, Herz, Schellen, each
// from the highest card; empty places last. Before a game is declared the
// Rufspiel's order is shown.
void SortSchafHand(unsigned char* cards, int16_t n, const DopTrumpfInfo& game);

// The open hand of one seat of a Schafkopf game, shown sorted (the module's
// hand stays as it is).
class SchafOffenView : public Offen4PlayerView {
 public:
  void Draw(const tagRECT& r) override;

  // Binds the view to `seat` (the hand's places of the deck in use).
  void InitOffenSchaf(PlaySchafModul* module, int16_t seat, SkatDisplayPref* prefs, HWND window);
};

// The Schafkopf name of a game (word and trump suit) as the score sheet shows
// it, when installed (the Schafkopf table names its games).
typedef void (*SchSpielartTextFn)(const DopTrumpfInfo& game, char* out, size_t size);
SchSpielartTextFn SetSchSpielartText(SchSpielartTextFn fn);

// The score sheet of a Schafkopf series: the four-player sheet with the
// Schafkopf game texts; outside the story mode each running sum is followed
// by " " and the currency word of the Schafkopf block ("Pfennig" when the
// block holds none).
class SchSpielstand : public DopSpielstand {
 public:
  void GetSpielart(const One4erResult& row, char* out, size_t size) override;
  void GetSumText(int16_t seat, char* out, size_t size) override;

  // The currency word of the block.
  static void CurrencyText(const SchafkopfPref* block, char* out, size_t size);
};

// Index in string list 1600 of a Schafkopf strength code (1-4, 6-9 give
// 144..151; 11-14, 16-19 give 160..167), -1 for other codes.
int16_t GetMsgIndSchafSpielweise(int16_t code);

class SchLigaTabelle : public SkatLigaTabelle {
 public:
  char* GetSpielweiseText(char* buffer, int16_t style) override;
};

// The counters the Schafkopf statistics window shows: the 27 counters of the
// block (the longs from byte 384 through 484, then the stakes at 688) and the
// four simulated values (672..684).
using SchStatCounters = FourStatCounters;
SchStatCounters ReadSchStatCounters(const SchafkopfPref& block);
inline int16_t SchStatItem(int16_t counter) { return FourStatItem(counter); }

// The performance value of the Schafkopf block's counters (100 for a player
// without games).
float CalcSchLeistung(const SchafkopfPref& block);

class SchOwnInfosView : public SkatOwnInfosView {
 public:
  void Draw(const tagRECT& r) override;
  void DoDlogItemClick(int16_t item) override;
  float CalcLeistung() override;

  virtual void InitSchOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window, SchafkopfPref* block);

  SchafkopfPref* block = nullptr;
};

// The Windows form: the numbers go into the dialog's items.
class PCSchOwnInfosView : public SchOwnInfosView {
 public:
  void InitSchOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window, SchafkopfPref* block) override;
  void Draw(const tagRECT& r) override;
};

// The hint window of a Schafkopf game: for a chosen seat and finished trick,
// the card the seat played; the human's card is marked as its own choice.
// The Schafkopf computer player gives no reason texts.
class SchHinweistextView : public DopHinweistextView {
 public:
  int16_t ReasonTricks(int16_t seat) override;
  bool ReasonOf(int16_t seat, int16_t trick, int16_t* card, int16_t* reason) override;

  virtual void InitSchHinweise(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window);
};
