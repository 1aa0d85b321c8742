// The scrolling score sheet: the base of every result table (scroll logic,
// footer, page arithmetic for printing) and the Skat score sheet itself, one
// row per game with the running points of the three players.
#pragma once

#include <cstdint>

#include "platform/DialogItems.h"
#include "views/SkatView.h"

struct OneResult;

// One vertical scroll step is one row of 15 pixels; a horizontal step 4 pixels.
constexpr int16_t kSpielstandRowHeight = 15;
constexpr int16_t kSpielstandHoriStep = 4;

// The vertical bar's maximum: rows that do not fit beside the two header rows
// (never below 0).
int16_t SpielstandVertMax(int32_t rows, int32_t clientHeight, int32_t footer);
// The horizontal bar's maximum for a used width in a client width.
int16_t SpielstandHoriMax(int32_t usedWidth, int32_t clientWidth);
// Rows that fit on a printed page of the given height; 0 or less: the page
// holds no row at all (nothing can be printed).
int32_t SpielstandRowsPerPage(int32_t pageHeight, int32_t footer);
// The game column of a score-sheet row: game name, its modifiers and the
// announcements ("Kreuz, Hand, Schneider, Re, Kontra, Bockrunde"); empty for a
// game word without a name.
void SpielstandGameText(const OneResult& row, bool altDeutsch, char* out, size_t size);
// The marker after a seat's name: " (E)" for styles 19-22, " (P)" for 29-32.
const char* SpielstandStyleMarker(int16_t style);

// The printer's side of printing: one call per page around the page's drawing.
class SpielstandPrintJob {
 public:
  virtual ~SpielstandPrintJob() = default;
  // False ends the printing (the page is not drawn).
  virtual bool BeginPage() = 0;
  virtual bool EndPage() = 0;
};

class SkatSpielstand;
// Prints every page of the sheet into pages of the given rectangle; returns the
// number of pages printed. A page without room for one row prints nothing and
// tells the user.
int32_t PrintSpielstand(SkatSpielstand& sheet, const tagRECT& page, SpielstandPrintJob& job);

// Moves a scroll bar by a part: 0 line up (-1), 1 line down (+1), 2 page up
// (-5), 3 page down (+5); other parts do nothing. `changed`: the value moved.
void Scroll(ControlHandle control, int16_t part, bool* changed);

class SkatSpielstand : public SkatView {
 public:
  void Free() override;
  void GetWishRect(tagRECT& r) override;
  // Draws page `pageNo` (from 1) into `page`; true when more pages follow. A
  // page without room for one row draws nothing and tells the user.
  bool PrintDraw(const tagRECT& page, int16_t pageNo) override;
  void Draw(const tagRECT& r) override;
  void DoMouseDown(Point, bool) override {}
  void ForceClientUpdate() override;

  virtual void InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                              ControlHandle hori, SkatView* table);
  virtual int16_t GetMaxUseBreite() { return 570; }
  virtual void InitHoriCtl(int16_t rows);
  virtual int16_t GetFooderHigh();
  virtual int16_t GetRowCount();
  virtual void DrawStart(int16_t footer, tagRECT* area);
  virtual void DrawEnd();

  ControlHandle vertBar = nullptr;
  ControlHandle horiBar = nullptr;
  SkatView* tableView = nullptr;
  bool printing = false;
  tagRECT printRect{};
  // Rows per page of the last PrintDraw (0 or less: nothing was printed).
  int32_t rowsPerPage = 0;
  // The rows the last Draw wrote (index of the first, count).
  int32_t firstDrawnRow = 0;
  int32_t drawnRows = 0;
};
