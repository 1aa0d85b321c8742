// The Windows subclass of the Skat table view: mouse dispatch, the combo boxes
// of the real dialog, focus repair and the end of a series.
#pragma once

#include "views/SkatOwnCardView.h"

class PCSkatOwnCardView : public SkatOwnCardView {
 public:
  void DoKeyDown(int16_t c) override;
  void ChgPreference() override;
  void ShowWinnerWithDlog() override;
  void InitRzwPopupMenu() override;
  void CheckAndWakeUpTheHuman(int32_t now, int32_t interval, int16_t variants) override;
  // The table drawn outside a paint keeps the clip region it found.
  void DrawTable(const tagRECT& area, bool redraw, ViewModus mode, const int16_t* seatStates) override;
  // The dialog controls drawn again over the table, then nothing left to paint.
  void DrawOwnButtons() override;
  void DoCardMove(Point where, int16_t card) override;
  // Mouse moves and left-button messages of the table window.
  virtual void DoMouseDown(Point where, unsigned char modifiers, unsigned int message);
  using SkatOwnCardView::DoMouseDown;

  bool dragActive = false;
  Point dragStart{};
  Point dragLast{};
  int16_t dragCard = 0;

 protected:
  ~PCSkatOwnCardView() override = default;
};

// The shell's answers to what the table views ask of other subsystems.
void InstallShellViewHost();
// Binds the Skat module's notices (a claim, redraws) to the table view; null
// unbinds them.
void InstallTableModulHooks(SkatOwnCardView* view);

// The table's answer to the query message of shell/TableQuery.h.
LONG_PTR AnswerTableQuery(PCSkatOwnCardView* table, WPARAM place, LPARAM what);

class ServerClientPort;
// The card table as the server object's messages reach it.
ServerClientPort* ShellServerPort();
