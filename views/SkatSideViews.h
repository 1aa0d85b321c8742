// The side views of the Skat table that live in tool windows: the last
// completed trick, the open hand of another player and the grid of all cards
// played so far. None keeps game data of its own: every draw reads the game
// module, the preferences or the game record afresh.
#pragma once

#include <cstdint>

#include "views/SkatView.h"

class PlayModul;
class SkatFile;
class SkatOwnCardView;

// The last completed trick: the three cards left to right (seats 1, 0, 2),
// under each the play position and the seat's name (underlined: the seat that
// took the trick).
class SkatLastCardView : public SkatView {
 public:
  void Free() override;
  void GetWishRect(tagRECT& r) override;
  void Draw(const tagRECT& r) override;

  // Up to four seats (GetPersonCount): the card of each seat and the seat
  // shown at each place, left to right.
  virtual void GetLastCards(int16_t cards[4]);
  virtual void GetMapPos(int16_t order[4]);
  virtual int16_t GetPersonCount() { return 3; }
  virtual int16_t GetLastStichAusspieler();
  virtual int16_t GetLastStichPerson();
  // The play position of `seat` when `leader` led: "1.", "2." or "3."; empty
  // while the leader is unknown.
  virtual void DrawPlayPos(int16_t seat, int16_t leader);

  // The cells the cards are drawn into, in the order of GetMapPos (filled by Draw).
  tagRECT cells[4] = {};

 protected:
  PlayModul* Skat() const;
  // The card cell at (5, 5) and, with tiny cards, the icon inside it.
  void FirstCell(tagRECT& cell, tagRECT& icon, bool& icons);
  // The width of one seat's place: the card, or the position and the longest
  // of the seats' names when they are wider, so that no two names overlap.
  int32_t SlotWidth(int32_t cardWidth);
  void SetTextState();
};

class PCLastCard3PlayerView : public SkatLastCardView {
 public:
  void GetWishRect(tagRECT& r) override;
};

// The play-position text of a seat: "1." for the leader, "3." for the seat
// whose successor led, "2." otherwise; "" while the leader is unknown.
const char* PlayPosText(int16_t seat, int16_t leader);

// The open hand of one player: two rows, or one fanned row with full-size cards.
class SkatOffenView : public SkatView {
 public:
  void GetWishRect(tagRECT& r) override;
  void Draw(const tagRECT& r) override;

  virtual void InitOffen(PlayModul* module, int16_t player, SkatDisplayPref* prefs, SkatOwnCardView* table,
                         int16_t count, HWND window);
  virtual void ReReadCards();

  // The layout chosen by the preferences: the card rectangle at the origin and
  // whether the cards are fanned in one row.
  void CardLayout(tagRECT& card, bool& fanned);
  // Where card i (0-based) of the shown cards goes; fanned: after `drawn` cards.
  tagRECT CardCell(int16_t i, const tagRECT& card, bool fanned) const;
  // Draws the first `n` places of `hand` in the layout (empty places leave
  // gaps in two rows and close up when fanned).
  void DrawHand(const unsigned char* hand, int16_t n, const tagRECT& card, bool fanned);

  int16_t offenPlayer = 1;
  SkatOwnCardView* offenTable = nullptr;
  int16_t offenCount = 10;
};

class PCOffen3PlayerView : public SkatOffenView {
 public:
  void GetWishRect(tagRECT& r) override;
};

// The grid of the played cards: four suit rows, eight card columns.
class IsPlayOutView : public SkatView {
 public:
  virtual int16_t GetDXPos(int16_t column);
  virtual int16_t GetSpaltenBreite() { return 30; }
  // Writes `number` at the cell of `card` (trump code; in a Null game converted
  // to deck order first). Codes <= 0 draw nothing.
  virtual void DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool nullGame);
  virtual void DrawRahmenGlob(const tagRECT& r);
  virtual void DrawRahmen(const tagRECT& r, bool nullGame);

  // Where DrawNNPlayed writes the number of a card (already in the grid's code).
  static Point CellOf(int16_t code, const tagRECT& r);
};

class SkatIsPlayOutView : public IsPlayOutView {
 public:
  void Draw(const tagRECT& r) override;

  virtual void InitShowPlayCard(PlayModul* module, HWND window, SkatDisplayPref* prefs);
  virtual SkatFile* GetFileConnection();
  // Skat card n (0, 1) and the card `seat` played to `trick` (0-based), both
  // in trump code; the leader of a trick (-1 unknown).
  virtual int16_t GetSkatCard(int16_t n);
  virtual int16_t GetStichCard(int16_t trick, int16_t seat);
  virtual int16_t GetAusspieler(int16_t trick);

  // A game is running (declared) in the module.
  bool GameRunning() const;
  // The running game is a Null game.
  bool NullGame() const;
  // The skat stays hidden: a game whose skat the human has not seen.
  bool SkatHidden() const;

  SkatFile* gameRecord = nullptr;
  bool showCards = true;
  bool lastWasNull = false;
};
