#include "shell/PCSkatOwnCardView.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "server/SkatServer.h"
#include "shell/DokoLigaTable.h"
#include "platform/ProgramState.h"
#include "shell/Podium.h"
#include "shell/PrefDialogs.h"
#include "shell/Program.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/MovieMgmt.h"
#include "views/SkatViewHost.h"
#include "views/TableServerPort.h"
#include "views/SoundMgmt.h"
#include "story/FitnessView.h"
#include "story/TarvikTownDlog.h"
#include "story/TownVorraum.h"

namespace {

void FillCombo(HWND window, int16_t item, const char (*texts)[33], int16_t count) {
  HWND combo = GetDlgItem(window, item);
  if (combo == nullptr) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int16_t i = 0; i < count; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
}

// A tool window the table opens by itself makes itself the port and the
// active window: the table draws on in its own port, and the keys (the arrows
// too, which only the main window hands to the table) stay with the window
// that had them.
template <class Open>
void OpenForTable(Open open) {
  HWND port = nullptr;
  GetPort(&port);
  HWND active = GetActiveWindow();
  open();
  if (port != nullptr) SetPortA(port);
  if (active != nullptr && GetActiveWindow() != active && IsWindow(active)) SetActiveWindow(active);
}

class ShellViewHost : public SkatViewHost {
 public:
  void PlaySkatSound(int16_t sound, int16_t seat, int16_t) override { ::PlaySkatSound(sound, seat); }
  void KillSkatSound() override { ::KillSkatSound(); }
  bool IsSyncSoundPlaying() override { return gDelayPlayInd != 0; }
  bool StartVideo(HWND window, int16_t kind, int16_t room, int16_t sound, int16_t seat, bool withSound,
                  bool wait) override {
    return ::StartVideo(window, static_cast<VideoArten>(kind), room, sound, seat, withSound, wait);
  }
  void DeleteAllMovieTasks() override { ::DeleteAllMovieTasks(); }
  void DelayServer(uint32_t ticks) override { ::DelayServer(ticks); }
  // The score sheet follows the game as the card windows do.
  void ForceRedrawAllWnd() override { ::ForceRedrawAllWnd(true, false); }
  // The score-type windows fetch the server's tables again.
  void ForceClientUpdate() override { ::WndForceClientUpdate(true); }
  void ForceCloseOffenWnd() override { ::ForceCloseOffenWnd(); }
  void ShowOffenWnd(int16_t seat) override { OpenForTable([seat] { DoMenuWndOpenCards(seat); }); }
  void OffenWndAtGameEnd(const tagRECT& panel) override {
    if (gSkatWnd[0] == nullptr) return;
    POINT a{panel.left, panel.top}, b{panel.right, panel.bottom};
    ClientToScreen(gSkatWnd[0], &a);
    ClientToScreen(gSkatWnd[0], &b);
    ::OffenWndAtGameEnd(RECT{a.x, a.y, b.x, b.y});
  }
  void SetComboEntries(HWND window, int16_t item, const char (*texts)[33], int16_t count) override {
    FillCombo(window, item, texts, count);
  }
  HMENU MainMenu() override { return gMenu; }
  // The podium of a finished series of the table.
  void CallWinnerDlog(const int16_t* places, char names[3][256]) override {
    ::CallWinnerDlog(places, names[0], names[1], names[2], 1);
  }
  void ShowSystemTaskBar(bool show) override {
    HWND bar = FindWindowA("Shell_TrayWnd", nullptr);
    if (bar == nullptr) return;
    RECT r;
    if (!GetWindowRect(bar, &r) || r.right - r.left < GetSystemMetrics(SM_CXSCREEN)) return;
    bool visible = IsWindowVisible(bar) != 0;
    if (show && !visible) ShowWindow(bar, SW_SHOW);
    else if (!show && visible) ShowWindow(bar, SW_HIDE);
  }
  void SkatReizwertVorschlag(int16_t spielart, int16_t value) override {
    ::SkatReizwertVorschlag(ghWndMain, value, spielart);
  }
  int16_t ServerMode() override {
    if (gServerIsOn && gServer != nullptr) return gServer->serverMode;
    return gSkatPref != nullptr ? gSkatPref->playMode : 1;
  }
  bool ServerPlayBegun() override { return gServer != nullptr && gServer->playBegun != 0; }
  int16_t ServerGamesPerPaarung() override { return gServer != nullptr ? gServer->gamesPerPaarung : 0; }
  void DoMenuWndLastStich() override { OpenForTable([] { ::DoMenuWndLastStich(); }); }
  // The town's anteroom and the body of the story mode.
  void VorraumHideItems() override {
    if (gTownVorraum) gTownVorraum->HideTownItems();
  }
  void VorraumShowItems() override {
    if (gTownVorraum) gTownVorraum->ShowTownItems();
  }
  void VorraumSetDeathState(int16_t) override {
    if (gTownVorraum) gTownVorraum->SetDeathState();
  }
  void VorraumClearWaitTime() override {
    if (gTownVorraum) gTownVorraum->ClearLastTimePlayWait();
  }
  void VorraumDraw() override {
    if (gTownVorraum) gTownVorraum->Draw(tagRECT{0, 0, 0, 0});
  }
  void VorraumMouseDown(Point p, bool doubleClick) override {
    if (gTownVorraum) gTownVorraum->DoMouseDown(p, doubleClick);
  }
  void VorraumIdle(uint32_t now) override {
    if (gTownVorraum) gTownVorraum->DoIdleEvent(static_cast<int32_t>(now), false);
  }
  bool FitnessIdle(int16_t room) override {
    if (gFitness == nullptr) return false;
    bool changed = false;
    gFitness->DoIdleEvent(static_cast<int32_t>(TickCount()), changed, room);
    return changed;
  }
  bool FitnessDead() override { return gFitness != nullptr && gFitness->deathReported; }
  // Leaving the table for the anteroom or the cemetery: the tool windows
  // beside the table (open cards, last trick, score sheet, ...) close.
  void CloseToolWindows() override {
    for (int slot = 15; slot >= 1; --slot)
      if (gSkatWnd[slot] != nullptr && gSkatWnd[slot] != gSkatWnd[0]) DoCloseWnd(gSkatWnd[slot], 0);
  }
  void FitnessDraw(HWND window) override {
    if (gFitness == nullptr) return;
    RECT client;
    if (!GetClientRect(window, &client)) return;
    ScopedPort port(window);
    // At the bottom right, above the row of the table's buttons.
    gFitness->Draw(tagRECT{client.left, client.top, client.right - 4, client.bottom - 30});
  }
  void CemeteryRoomDlog(int16_t room, int16_t deathState) override { ::CemeteryRoomDlog(room, deathState); }
  void StartStoryServerPlay() override {
    if (gServer == nullptr) return;
    gServer->SetWaitDlogInfo(0, 3);
    gServer->NewStruct();
    if (gSkatWndViews[0] != nullptr) static_cast<PCSkatOwnCardView*>(gSkatWndViews[0])->CheckAndSetWndTitle();
    RecallServerPara();
    gServer->SetClientView(gSkatWndViews[0], true);
    gServer->SetPlayBegin(true);
  }
  bool Is3PersSpielFinish(PlayModulBasis* module) override {
    if (gServer == nullptr || module == nullptr || module->GetPersonen() != kSkat) return false;
    return gServer->Is3PersSpielFinish(static_cast<PlayModul*>(module)->scoreSheet);
  }
  // The table's requests to the server object.
  void ToServerNewCards() override {
    if (gServer != nullptr) gServer->ToServerNewCards();
  }
  void ToServerPlayCard(int16_t card) override {
    if (gServer != nullptr) gServer->ToServerPlayCard(card);
  }
  void ToServerStichWeglegen() override {
    if (gServer != nullptr) gServer->ToServerStichWeglegen();
  }
  void ToServerAufgabe(bool flag) override {
    if (gServer != nullptr) gServer->ToServerAufgabe(flag);
  }
  void ToServerPlaySpielart(int16_t spielart, int16_t card1, int16_t card2) override {
    if (gServer != nullptr) gServer->ToServerPlaySpielart(spielart, card1, card2);
  }
  void ToServerSayRzw(int16_t seat, int16_t value) override {
    if (gServer != nullptr) gServer->ToServerSayRzw(seat, value);
  }
  void ToServerIHave(int16_t seat) override {
    if (gServer != nullptr) gServer->ToServerIHave(seat);
  }
  void ToServerSayPasse(int16_t seat, bool answering) override {
    if (gServer != nullptr) gServer->ToServerSayPasse(seat, answering);
  }
  void ToServerMessage(int16_t kind, const void* data) override {
    if (gServer == nullptr) return;
    int32_t value = 0;
    if (data != nullptr) std::memcpy(&value, data, kind == kMsgKindClaim ? 1 : 4);
    gServer->ToServerMessage(kind, value);
  }
  bool ServerHasRunningPaarungen() override { return gServer != nullptr && gServer->FinishPaarung(); }
  bool Table4ServerPlay() override { return DokoTableInServerPlay(); }
  void Table4GameBooked(const One4erResult& row) override { DokoTableGameBooked(row); }
  void Table4DealThrown() override { DokoTableDealThrown(); }
};
ShellViewHost gHost;

PCSkatOwnCardView* TableView() { return dynamic_cast<PCSkatOwnCardView*>(gSkatWndViews[0]); }

// The server's messages to the local player, acted out on the card table.
class ShellPort : public TableServerPort {
 public:
  SkatOwnCardView* Table() override { return TableView(); }
  void PrepareTableForDeal(bool& redraw) override {
    redraw = gOpenGame != 0;
    if (gOpenGame) return;
    DoMenuNewGame(true, true);
    if (PCSkatOwnCardView* v = TableView()) v->DoDlogItemClick(kItemNeuausteilen);
  }
  void RedrawToolWindows() override { ::ForceRedrawAllWnd(true, true); }
  void NewCards4(const unsigned char cards[48], int16_t dealerWord, const char names[3][33], const int16_t styles[3],
                 int16_t matchDay, int16_t games) override {
    DokoTableNewCards(cards, dealerWord, names, styles, matchDay, games);
  }
  void Paarungsende() override {
    if (!DokoTablePaarungsende()) TableServerPort::Paarungsende();
  }
  void ToolWindowsChanged() override {
    ::WndForceClientUpdate(true);
    ::ForceRedrawAllWnd(true, true);
  }
  void Quit(int16_t player) override {
    if (player == -1) {
      if (gServerIsOn) return;
      Mac_Stop(1501, 103, "");
      gClientModus = 0;
      DoCloseAllWnd(true);
      gServerConExists = 0;
      gSkatPref->playMode = kPlayModeTable;
      return;
    }
    char name[kIndStringSize + 2] = {};
    if (PCSkatOwnCardView* v = TableView())
      if (v->Skat() != nullptr) v->Skat()->GetPlayerName(name, player);
    if (gServer != nullptr && gServer->AtRemoteClub()) {
      // A partner left the club's table: its game is over. The player stays
      // logged in, the table stays open and empty, and the program asks the
      // club for a new table at once (as after the login); the next deal
      // opens it. Nothing is closed, so nothing asks to be saved.
      gServer->ToServerMessage(kMsgKindNextPairing, 1);
      Mac_Note(1501, 102, name);
      if (PCSkatOwnCardView* v = TableView()) v->ClubTableLeft();
      DoSetupMenusWnd();
      return;
    }
    Mac_Note(1501, 102, name);
    if (!gServerIsOn) {
      gClientModus = 0;
      DoCloseAllWnd(true);
      gServerConExists = 0;
    } else if (gSkatWnd[0] != nullptr) {
      DoCloseWnd(gSkatWnd[0], 1);
    }
  }
  // The league is over: the player's place goes into the statistics and the
  // podium shows the first three of the table.
  void SeriesWinnerKnown(int16_t text) override {
    if (gServer == nullptr || text != 134) return;
    PCSkatOwnCardView* v = TableView();
    char* table = gServer->ToServerGetLigaTab();
    if (table == nullptr) return;
    int16_t rows = 0;
    std::memcpy(&rows, table, 2);
    char names[3][kIndStringSize + 2] = {};
    for (int16_t r = 0; r < rows; ++r) {
      uint8_t key = 0;
      std::memcpy(&key, table + 2 + 16 * r + 1, 1);
      if (r < 3) gServer->GetPlayerName(names[r], key);
      if (key == gServer->localUserKey && gServer->localUserKey >= 0 && v != nullptr && v->Skat() != nullptr) {
        v->Skat()->DoSiegerStati(r, static_cast<SpielModus>(2));
        v->SetLigaPokalWinner(r);
      }
    }
    DisposeHandle(table);
    WinnerDlog(names[0], names[1], names[2], 2);
  }
};
ShellPort gPort;

class ShellModulHooks : public SkatTableModulHooks {
 public:
  ShellModulHooks() : SkatTableModulHooks(nullptr) {}
  void ForceRedrawAllWnd(bool results, bool tables) override { ::ForceRedrawAllWnd(results, tables); }
  bool IsPersSpielFinish(const char* sheet) override {
    return gServer != nullptr && gServer->Is3PersSpielFinish(sheet);
  }
  bool ServerRunsLigaPokal() override {
    return gServerIsOn && gServer != nullptr && gServer->serverMode != kServerTable;
  }
};
ShellModulHooks gModulHooks;

}  // namespace

void InstallTableModulHooks(SkatOwnCardView* view) {
  gModulHooks.view = view;
  gSkatModulHooks = view != nullptr ? &gModulHooks : nullptr;
}

ServerClientPort* ShellServerPort() { return &gPort; }

void InstallShellViewHost() {
  SetSkatViewHost(&gHost);
  InstallPrefDialogs();
  InstallTownDialogs();
  gTableHooks.serviceClips = [] { ServiceMovieTasks(); };
}

void StopAllClips() { DeleteAllMovieTasks(); }

void PCSkatOwnCardView::DoKeyDown(int16_t c) {
  if (GetActiveWindow() != ghWndMain) SetActiveWindow(ghWndMain);
  SkatOwnCardView::DoKeyDown(c);
}

void PCSkatOwnCardView::ChgPreference() {
  HWND port = nullptr;
  GetPort(&port);
  SetPortA(wnd);
  SkatOwnCardView::ChgPreference();
  SetPortA(port);
}

void PCSkatOwnCardView::ShowWinnerWithDlog() {
  SkatOwnCardView::ShowWinnerWithDlog();
  if (!gPlayMitStory) ExitToShell();
}

void PCSkatOwnCardView::InitRzwPopupMenu() {
  HWND combo = GetDlgItem(wnd, kItemRzwList);
  if (combo == nullptr) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("***"));
  for (int16_t i = 1; i < gAktRzwTabCount; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", gAktRzwTab[i]);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

void PCSkatOwnCardView::CheckAndWakeUpTheHuman(int32_t now, int32_t interval, int16_t variants) {
  SkatOwnCardView::CheckAndWakeUpTheHuman(now, interval, variants);
  HWND focus = GetFocus();
  // No focus at all (the focused button was hidden) counts as a disabled one.
  if (GetActiveWindow() == ghWndMain && focus != ghWndMain && (focus == nullptr || !IsWindowEnabled(focus)))
    SetFocus(ghWndMain);
  else if (focus != nullptr && GetParent(focus) == wnd && (!IsWindowVisible(focus) || !IsWindowEnabled(focus)))
    SetFocus(ghWndMain);
}

void PCSkatOwnCardView::DrawTable(const tagRECT& area, bool redraw, ViewModus mode, const int16_t* seatStates) {
  if (!redraw) {
    SkatOwnCardView::DrawTable(area, redraw, mode, seatStates);
    return;
  }
  HDC dc = gCurrentDC;
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  int state = dc != nullptr && saved != nullptr ? GetClipRgn(dc, saved) : -1;
  SkatOwnCardView::DrawTable(area, redraw, mode, seatStates);
  if (dc != nullptr) {
    if (state == 1) {
      SelectClipRgn(dc, saved);
    } else if (state == 0) {
      RECT client;
      GetClientRect(wnd, &client);
      HRGN whole = CreateRectRgnIndirect(&client);
      SelectClipRgn(dc, whole);
      DeleteObject(whole);
    }
  }
  if (saved != nullptr) DeleteObject(saved);
}

void PCSkatOwnCardView::DrawOwnButtons() {
  static const int16_t kOrder[] = {kItemRzwList, kItemSpielList, kItemNeuausteilen, kItemWeiter, kItemDruecken,
                                   kItemHoeher,  kItemPasse,     kItemAufnehmen,    kItemLiegen, kItemHabeIch,
                                   kItemBeginn,  kItemHand,      kItemOffen,        kItemSchneider, kItemSchwarz};
  for (int16_t id : kOrder) DrawXDItem(wnd, id);
  RECT client;
  GetClientRect(wnd, &client);
  ValidateRect(wnd, &client);
}

void PCSkatOwnCardView::DoMouseDown(Point where, unsigned char, unsigned int message) {
  if (dragActive) {
    DoCardMove(where, dragCard);
    return;
  }
  if (message == WM_LBUTTONDOWN) SkatOwnCardView::DoMouseDown(where, false);
}

namespace {
// The card's rectangle moved by (to - from).
RECT Outline(const tagRECT& card, Point from, Point to) {
  int32_t dh = to.h - from.h, dv = to.v - from.v;
  return RECT{card.left + dh, card.top + dv, card.right + dh, card.bottom + dv};
}
void Frame(HDC dc, const RECT& r) { Rectangle(dc, r.left, r.top, r.right, r.bottom); }
}  // namespace

void PCSkatOwnCardView::DoCardMove(Point where, int16_t card) {
  if (modus != kModPlay) {
    // Outside trick play the card is selected, never played.
    DoDoubleClick(where, card, false);
    return;
  }
  if (card < 1 || card >= static_cast<int16_t>(sizeof cardRects / sizeof cardRects[0])) return;
  HDC dc = GetDC(wnd);
  int rop = GetROP2(dc);
  bool first = false;
  if (StillDown()) {
    if (weiterOn) {
      // The finished trick still lies on the table: collect it when the human is next.
      if (Skat() == nullptr || !Skat()->IsHumanNextPlayer()) {
        ReleaseDC(wnd, dc);
        return;
      }
      DoDlogItemClick(kItemWeiter);
    }
    if (dragActive) {
      // A press while a drag is under way (its release went astray): the old
      // outline goes first.
      SetROP2(dc, R2_NOT);
      HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Frame(dc, Outline(cardRects[dragCard], dragStart, dragLast));
      SelectObject(dc, brush);
      SetROP2(dc, rop);
    }
    dragActive = true;
    dragStart = dragLast = where;
    dragCard = card;
    first = true;
    // The release belongs to the table wherever it happens.
    SetCapture(wnd);
  }
  if (dragActive) {
    SetROP2(dc, R2_NOT);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const tagRECT& rect = cardRects[dragCard];
    // On the first step this draws the outline; later it erases the last one.
    Frame(dc, Outline(rect, dragStart, dragLast));
    RECT now = Outline(rect, dragStart, where);
    if (!first) Frame(dc, now);
    dragLast = where;
    if (StillUp()) {
      Frame(dc, now);
      SelectObject(dc, brush);
      SetROP2(dc, rop);
      ReleaseDC(wnd, dc);
      dragActive = false;
      if (GetCapture() == wnd) ReleaseCapture();
      tagRECT outline{now.left, now.top, now.right, now.bottom};
      tagRECT hit;
      bool intersects = SectRect(&outline, &trickRects[1], &hit) != 0;
      // The drop draws through the table's port: the drag's own context is given back first.
      DoDoubleClick(where, dragCard, intersects);
      return;
    }
    // Each step of the drag only moves the outline: the message loop goes on
    // at once (a wait here held every later message, the release too).
    SelectObject(dc, brush);
  }
  SetROP2(dc, rop);
  ReleaseDC(wnd, dc);
}
