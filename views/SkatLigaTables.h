// The league and cup tables beside the table: the pairings of a match day,
// the league standings and the state of a cup round. Each view fetches its
// data from the server object into handles of its own and never changes the
// server; the scroll logic and printing are those of the score sheet.
#pragma once

#include <cstdint>
#include <string>

#include "server/SkatServer.h"
#include "views/SkatSpielstand.h"

class SkatServerCl;


// Fetches of the tables from the server object of this process; each answer
// is a handle the caller owns (null when there is no server, no table or no
// memory).
namespace liga_fetch {
char* SpieltagTable(SkatServerCl* server, int16_t day);
char* LigaTable(SkatServerCl* server);
char* UserTable(SkatServerCl* server);
char* PokalTable(SkatServerCl* server, int16_t limit);
}  // namespace liga_fetch

int16_t SpieltagCount(const char* table);
int16_t SpieltagDays(const char* table);
const OneMatchForPlayday* SpieltagEntry(const char* table, int32_t index);

// The entries of the match-day combo box for the shown day and the number of
// days n: all days 1 .. n when day >= n - 30; else a window (1 .. 30 for day
// <= 10, else day - 10 .. day + 9) followed by "...". `first` receives the
// first day listed, the answer is the number of day entries (without "...").
int16_t SpieltagComboDays(int16_t day, int16_t days, int16_t* first, bool* more);

// Status text of a pairing: "offen", "gespielt", "im Spiel".
const char* SpieltagStatusText(uint8_t status, char* buffer, size_t size);

class SkatLigaSpieltag : public SkatSpielstand {
 public:
  void InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                      ControlHandle hori, SkatView* table) override;
  void Free() override;
  int16_t GetFooderHigh() override { return 0; }
  int16_t GetRowCount() override;
  void ForceClientUpdate() override;
  void DoDlogItemClick(int16_t item) override;
  bool PrintDraw(const tagRECT& page, int16_t pageNo) override;
  void Draw(const tagRECT& r) override;

  // The entries of combo box 200 and the text of one.
  int16_t SpieltagComboCount() const;
  std::string ComboText(int16_t index) const;

  char* dayTable = nullptr;
  ControlHandle dayCombo = nullptr;
  int16_t spieltag = 1;
  // The first day the combo box lists, and whether it ends with "...".
  int16_t comboFirst = 1;
  bool comboMore = false;
};

class SkatLigaTabelle : public SkatSpielstand {
 public:
  void InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                      ControlHandle hori, SkatView* table) override;
  void Free() override;
  int16_t GetFooderHigh() override { return 0; }
  int16_t GetRowCount() override;
  void ForceClientUpdate() override;
  void Draw(const tagRECT& r) override;
  // The name and style of user `key` from the user table ("" / 0 when absent).
  const char* UserName(int16_t key) const;
  uint8_t UserStyle(int16_t key) const;

  char* ligaTable = nullptr;
  char* userTable = nullptr;
  int16_t nameWidth = -1;
};

// The cup table's lines are 13 pixels apart from y 32: the vertical bar's
// maximum for `lines` lines in a client of `height` pixels (never below 0).
int16_t PokalVertMax(int32_t lines, int32_t height);

class SkatPokalTabelle : public SkatSpielstand {
 public:
  // The bars by the cup table's own line height.
  void InitHoriCtl(int16_t rows) override;
  void DrawStart(int16_t footer, tagRECT* area) override;
  void InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                      ControlHandle hori, SkatView* table) override;
  void Free() override;
  int16_t GetFooderHigh() override { return 0; }
  int16_t GetRowCount() override;
  void ForceClientUpdate() override;
  void Draw(const tagRECT& r) override;
  int16_t QualifiedCount() const;
  const char* QualifiedName(int32_t index) const;

  char* pokalTable = nullptr;
  char* qualifiedNames = nullptr;
  int16_t pokalRows = 0;
};
