#include "shell/DokoLigaTable.h"

#include <cstring>

#include "doppelkopf/PlayDoppelModul.h"
#include "platform/ProgramState.h"
#include "schafkopf/PlaySchafModul.h"
#include "server/SkatServer.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/PCSchafOwnCardView.h"
#include "shell/Program.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

// The open four-player table of the server's game kind: the Doppelkopf
// table for Doppelkopf, the Schafkopf table for Schafkopf.
Own4PlayerCardView* DokoTable() {
  if (gServer == nullptr) return nullptr;
  if (gServer->gameKind == 2) return dynamic_cast<PCSchafOwnCardView*>(gSkatWndViews[0]);
  if (gServer->gameKind == 1) return dynamic_cast<PCDoppelOwnCardView*>(gSkatWndViews[0]);
  return nullptr;
}

bool ServerRunsFourPlayerSeries() {
  return gServerIsOn && gServer != nullptr && (gServer->gameKind == 1 || gServer->gameKind == 2) &&
         (gServer->serverMode == kServerLiga || gServer->serverMode == kServerPokal);
}

}  // namespace

bool DokoTableInServerPlay() { return ServerRunsFourPlayerSeries() && DokoTable() != nullptr; }

void DokoTableNewCards(const unsigned char cards[48], int16_t dealerWord, const char names[3][33],
                       const int16_t styles[3], int16_t, int16_t games) {
  const bool redraw = gOpenGame != 0 && gSkatWnd[0] != nullptr;
  if (DokoTable() == nullptr) {
    // Not through DoMenuNewGame, which would start the league anew.
    gOpenGame = 1;
    if (gServer != nullptr && gServer->gameKind == 2)
      DoMenuOwnSchafCard(false, true);
    else
      DoMenuOwnReroCard(false, true);
  }
  Own4PlayerCardView* v = DokoTable();
  if (v == nullptr || v->module4 == nullptr) return;
  Modul4Player* m = v->module4;
  if (dealerWord & 0x20) {
    // A new pairing: its own result list, no Bock games or solos owed.
    m->ClearPlayResult();
    // A pairing picked up again (after a load) goes on with its games.
    if (games > 0 && gServer != nullptr)
      if (char* list = gServer->ToServerGetPlayTab()) m->SetResultHan(list);
    m->bockGamesLeft = 0;
    m->forcedSolo = 0;
    for (int16_t& c : m->soloCount) c = 0;
    m->gameCount = games;
  }
  std::memcpy(m->savedDeal, cards, sizeof m->savedDeal);
  m->dealer = static_cast<int16_t>(dealerWord & 3);
  m->SetSimuState(false, true, true, true);
  for (int16_t k = 0; k < 3; ++k) {
    m->SetCPlayerName(names[k], static_cast<int16_t>(k + 1));
    m->SetSpielart(styles[k], static_cast<int16_t>(k + 1));
  }
  ++m->gameCount;
  // The deal replaces the last game's end panel; the booked game stays.
  if (v->viewMode != kModWait) v->SetViewModus(kModWait, true);
  v->CheckAndSetWndTitle();
  v->SetViewModus(kModReizen, true);
  if (redraw) {
    WndForceClientUpdate(false);
    ForceRedrawAllWnd(true, true);
  }
}

bool DokoTablePaarungsende() {
  Own4PlayerCardView* v = DokoTable();
  if (v == nullptr) return false;
  DisableControlMac(v->wnd, kItem4NextGame);
  Mac_Stop(1501, 104, "");
  WndForceClientUpdate(true);
  ForceRedrawAllWnd(true, true);
  return true;
}

void DokoTableGameBooked(const One4erResult& row) {
  if (!ServerRunsFourPlayerSeries()) return;
  gServer->ToServerGame4Result(row);
  WndForceClientUpdate(true);
  ForceRedrawAllWnd(true, true);
}

void DokoTableDealThrown() {
  if (!ServerRunsFourPlayerSeries()) return;
  gServer->ToServerGame4Thrown();
}
