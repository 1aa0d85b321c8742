// The side views of the four-player tables (Doppelkopf, Schafkopf): the last
// trick of four seats, the open hand of a seat, the grid of the played
// cards (each card twice), the score sheet of the four-player result list and
// the league texts. Each reads the four-player game module it was bound to;
// cards are drawn in the picture code of the computer player's card code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "views/SkatLigaTables.h"
#include "views/SkatSideViews.h"
#include "views/SkatSpielstand.h"

class Modul4Player;
class PlayDoppelModul;
class PlaySchafModul;
struct DopTrumpfInfo;
struct One4erResult;

// The picture code of a computer-player card code (0 stays 0).
int16_t DopPictureCard(int16_t code);

class Offen4PlayerView : public SkatOffenView {
 public:
  void DrawCard(int16_t card, const tagRECT& r) override;
  void DrawIconCard(int16_t card, const tagRECT& r) override;
  void ReReadCards() override;

  // Binds the view to `seat` of a four-player module (twelve places).
  void InitOffen4(Modul4Player* module, int16_t seat, SkatDisplayPref* prefs, HWND window);
};

// The play-position text of a seat in a trick of four: "1." for the leader,
// "2." for the seat after it, "3." for the next, "4." for the seat before it;
// "" while the leader is unknown.
const char* PlayPos4Text(int16_t seat, int16_t leader);

class LastCard4PlayerView : public SkatLastCardView {
 public:
  void DrawCard(int16_t card, const tagRECT& r) override;
  void DrawIconCard(int16_t card, const tagRECT& r) override;
  void GetLastCards(int16_t cards[4]) override;
  void GetMapPos(int16_t order[4]) override;
  int16_t GetPersonCount() override { return 4; }
  int16_t GetLastStichAusspieler() override;
  int16_t GetLastStichPerson() override;
  void DrawPlayPos(int16_t seat, int16_t leader) override;
};

// The grid of the played cards of a 48-card game: four suit rows, six rank
// columns (9, B, D, K, 10, A); each card exists twice, so the second copy's
// trick number stands 17 pixels right of the first.
class DopIsPlayOutView : public IsPlayOutView {
 public:
  void Draw(const tagRECT& r) override;
  int16_t GetDXPos(int16_t column) override;
  int16_t GetSpaltenBreite() override { return 40; }
  // `card` in the computer player's code; the null-game flag is not used.
  void DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool nullGame) override;
  void DrawRahmen(const tagRECT& r, bool nullGame) override;

  virtual void InitOneC();
  // The card `seat` played to trick `trick` (0-based) and the trick's leader
  // (-1 unknown), from the computer player's trick records.
  virtual int16_t GetStichCard(int16_t seat, int16_t trick);
  virtual int16_t GetAusspieler(int16_t trick);

  void InitShowPlayCard4(PlayDoppelModul* module, HWND window, SkatDisplayPref* prefs);
  // Where DrawNNPlayed writes the trick number of a card (first or second copy).
  static Point CellOf(int16_t card, bool secondCopy, const tagRECT& r);

  // Rank column (0..5) x suit row: the first copy was written.
  bool firstCopy[6][4] = {};
};

// The grid of the played cards of a Schafkopf game: four suit rows, eight
// rank columns; each card exists once. The column heads follow the ranks in
// the order the cells take them: 7, 8, 9, U (B), O (D), K, 10, A.
class SchafIsPlayOutView : public IsPlayOutView {
 public:
  void Draw(const tagRECT& r) override;
  void DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool nullGame) override;
  void DrawRahmen(const tagRECT& r, bool nullGame) override;

  // The card `seat` played to trick `trick` (0-based) and the trick's leader.
  virtual int16_t GetStichCard(int16_t seat, int16_t trick);
  virtual int16_t GetAusspieler(int16_t trick);

  void InitShowPlayCardSchaf(PlaySchafModul* module, HWND window, SkatDisplayPref* prefs);
  // The rank column (0..7) of a card and where its trick number is written.
  static int16_t ColumnOf(int16_t card) { return static_cast<int16_t>((card - 1) & 7); }
  static Point CellOf(int16_t card, const tagRECT& r);
  // The eight column heads in column order.
  static void ColumnHeads(const char* heads[8]);
};

// The game text of a row's game when installed; otherwise the Doppelkopf table
// the sheet belongs to names the game.
typedef void (*DopSpielartTextFn)(const DopTrumpfInfo& game, char* out, size_t size);
DopSpielartTextFn SetDopSpielartText(DopSpielartTextFn fn);

class DopSpielstand : public SkatSpielstand {
 public:
  void Free() override;
  void Draw(const tagRECT& r) override;
  void ForceClientUpdate() override;
  int16_t GetMaxUseBreite() override { return 600; }
  int16_t GetFooderHigh() override { return 20; }
  int16_t GetRowCount() override;

  virtual void GetSpielart(const One4erResult& row, char* out, size_t size);
  virtual int32_t GetSumVal(int16_t seat) {
    (void)seat;
    return 0;
  }
  // The footer text of a seat's running sum (the sum with GetSumVal's addition).
  virtual void GetSumText(int16_t seat, char* out, size_t size);

  // The text of a row's game column ("... (B)" for a Bock game) and of a
  // seat's card points ("*, (121)" for a winner of a game with a clear winner).
  void GameColumnText(const One4erResult& row, char* out, size_t size);
  static void AugenText(const One4erResult& row, int16_t seat, char* out, size_t size);
  // A Stock payout booked for `seat` in the row (0 none).
  static int16_t StockFor(const One4erResult& row, int16_t seat);
};

// Shows the game the computer player suggests: an information box titled
// "Vorschlag" with "Spielart: " and the game's text.
void DoppelVorschlag(const char* text);

// Index in string list 1600 of a four-player strength code (1-4, 6-9, ...,
// 26-29 give 144..167), -1 for other codes.
int16_t GetMsgIndReroSpielweise(int16_t code);


// The row texts of a pairing: names with points and the games won.
void DopPairingText(const OneMatchForPlayday& p, char* out, size_t size);
void DopGamesWonText(const OneMatchForPlayday& p, char* out, size_t size);

class DopLigaSpieltag : public SkatLigaSpieltag {
 public:
  void Draw(const tagRECT& r) override;
};

class DopLigaTabelle : public SkatLigaTabelle {
 public:
  char* GetSpielweiseText(char* buffer, int16_t style) override;
};
