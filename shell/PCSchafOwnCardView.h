// The Windows subclass of the Schafkopf table view and the Schafkopf table
// window: its procedure and its opening.
#pragma once

#include <windows.h>

#include "views/SchafOwnCardView.h"

class PCSchafOwnCardView : public SchafOwnCardView {
 public:
  // The dialog controls drawn again over the table, then nothing left to paint.
  void DrawOwnButtons() override;
  void ShowWinnerWithDlog() override;
  void InitSchafOwnCard(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window, SkatFile* file,
                        bool redrawAtStart, TownVorraum* town, bool resetPlayTime) override;
  // The suit buttons carry the suit names of the card pictures in use.
  void SetSuitCaptions();

 protected:
  ~PCSchafOwnCardView() override = default;
};

// The Schafkopf module of this program run (null before the table opened).
extern PlaySchafModul* gSchafModul;

// Opens the Schafkopf table (template 1606) with its view.
void DoMenuOwnSchafCard(bool newGame, bool show);
// The Schafkopf table's window procedure.
INT_PTR CALLBACK OwnSchafDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
