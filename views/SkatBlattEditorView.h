// The manual deal editor: the cards of the deck stand in a selection area and
// are moved, by double click or by dragging, into the rows of the
// distribution area (the hands, then the skat). OK hands the distribution to
// the game module and lets the card table play it.
#pragma once

#include <cstdint>

#include "views/SkatView.h"

class SkatOwnCardView;

// Lets the card table play the deal handed to its module (ReplayGame); a game
// that has just ended stays booked.
void PlayLaidOutDeal(SkatOwnCardView* table);

// Items of the editor's dialog.
enum : int16_t {
  kEdItemKaro = 200,
  kEdItemHerz = 201,
  kEdItemPik = 202,
  kEdItemKreuz = 203,
  kEdItemReset = 204,
  kEdItemOk = 205,
  kEdItemCancel = 206,
  kEdItemVorhand = 207,
  kEdItemVorhandLabel = 208,
};
// Commands of the editor window's menu: rotate the rows, exchange two rows.
enum : int16_t {
  kEdCmdRotateForward = 2001,
  kEdCmdRotateBackward = 2002,
  kEdCmdSwap01 = 2003,
  kEdCmdSwap02 = 2004,
  kEdCmdSwap03 = 2005,
  kEdCmdSwap12 = 2006,
  kEdCmdSwap13 = 2007,
  kEdCmdSwap23 = 2008,
};

// Hit-test parts: 1..n a selection place, 101..100+n a distribution place.
constexpr int16_t kEdDistPart = 100;
constexpr int kEdMaxCards = 48;

class SkatBlattEditorView : public SkatView {
 public:
  // --- virtual operations added after those of SkatView ---
  virtual void InitBlattEditor(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                               int16_t cardCount, int16_t handCount);
  virtual void ClearAuswahl();
  virtual void InitAuswahl();
  virtual void SetCardsVerteilung(const unsigned char* cards);
  // The editor's window size with one suit shown (`single`) and with all.
  virtual void GetMaxUseRect(tagRECT& single, tagRECT& full);
  virtual void GetAuswahlArea(tagRECT& r);
  virtual void InitAuswahlArea();
  virtual void InitVerteilungArea();
  virtual bool IsUserCardsOkay();
  virtual void DrawAuswahlCards();
  virtual void DrawVerteilungCards();
  virtual void DoDoubleClick(Point p, int16_t from, int16_t to, bool doubleClick);
  virtual void DoCardMove(Point p, int16_t part);
  // The part under `p`; with `takeCard` a place without a card gives 0.
  virtual int16_t FindHitPart(Point p, bool takeCard);

  // --- overrides ---
  void Free() override;
  void Draw(const tagRECT& r) override;
  void DoMouseDown(Point p, bool doubleClick) override;
  void DoKeyDown(int16_t key) override;
  void DoDlogItemClick(int16_t item) override;
  void DoSetupMenus() override {}
  void DoChangeCardsHand(int16_t command) override;

  // The card table that plays the distribution (null: none).
  void SetTable(SkatOwnCardView* table) { table_ = table; }
  // OK found every place filled and handed the deal over.
  bool Accepted() const { return accepted_; }
  // Cards per row of the distribution area (n / h).
  int16_t CardsPerRow() const { return handCount_ > 0 ? static_cast<int16_t>(cardCount_ / handCount_) : 0; }
  // Whether a hand command applies to this editor (the rows it names exist).
  bool HandCommandApplies(int16_t command) const;

  int16_t CardCount() const { return cardCount_; }
  int16_t HandCount() const { return handCount_; }
  unsigned char AuswahlCard(int16_t place) const { return auswahl_[place]; }
  unsigned char VerteilungCard(int16_t place) const { return verteilung_[place]; }
  const tagRECT& AuswahlRect(int16_t place) const { return auswahlRect_[place]; }
  const tagRECT& VerteilungRect(int16_t place) const { return verteilungRect_[place]; }
  bool AllSuitsShown() const { return allSuits_ != 0; }
  int16_t ShownSuit() const { return shownSuit_; }
  // The used area of the editor's client: the right and bottom of its places.
  tagRECT UsedArea() const;

 protected:
  ~SkatBlattEditorView() override = default;
  // Swaps two rows of the distribution area (rows that do not exist: nothing).
  void SwapRows(int16_t a, int16_t b);
  void InvalPart(int16_t part);
  bool PlaceShown(int16_t place) const;

  PlayModulBasis* editModul_ = nullptr;
  SkatOwnCardView* table_ = nullptr;
  int16_t cardCount_ = 0;
  int16_t handCount_ = 0;
  unsigned char auswahl_[kEdMaxCards] = {};
  unsigned char verteilung_[kEdMaxCards] = {};
  tagRECT auswahlRect_[kEdMaxCards] = {};
  tagRECT verteilungRect_[kEdMaxCards] = {};
  tagRECT cardRect_{};
  tagRECT labelRect_[5] = {};
  unsigned char allSuits_ = 0;
  int16_t shownSuit_ = 0;
  unsigned char picturesLoaded_ = 0;
  bool accepted_ = false;

 public:
  // Drag state of the Windows subclass.
  unsigned char dragging = 0;
  Point dragStart{};
  Point dragLast{};
  int16_t dragPart = 0;
};
