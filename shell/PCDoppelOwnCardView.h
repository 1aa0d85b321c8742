// The Windows subclass of the Doppelkopf table view and the Doppelkopf
// table window: its procedure and its opening.
#pragma once

#include <windows.h>

#include "views/DoppelOwnCardView.h"

class PCDoppelOwnCardView : public DoppelOwnCardView {
 public:
  // The dialog controls drawn again over the table, then nothing left to paint.
  void DrawOwnButtons() override;
  void ShowWinnerWithDlog() override;

 protected:
  ~PCDoppelOwnCardView() override = default;
};

// The Doppelkopf module of this program run (null before the table opened).
extern PlayDoppelModul* gDokoModul;

// Opens the Doppelkopf table (template 1506) with its view.
void DoMenuOwnReroCard(bool newGame, bool show);
// The Doppelkopf table's window procedure.
INT_PTR CALLBACK OwnReroDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// The announcement for the F5 key: the next one of the human's party.
void ReroSayNextAnsage(DoppelOwnCardView* view);
