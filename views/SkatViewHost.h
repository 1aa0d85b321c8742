// What the table views need from subsystems that are built elsewhere: sounds
// and voices, clips, the shell's pumping wait and tool windows, the server
// object, the story mode and a few dialogs. The default host does nothing (no
// sound, no clip, no server) and waits on the platform clock; the owners of
// those subsystems install a host of their own with SetSkatViewHost.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"
#include "server/MessageKinds.h"

class PlayModul;
class PlayModulBasis;
struct One4erResult;

class SkatViewHost {
 public:
  virtual ~SkatViewHost() {}

  // Sounds and voices (seat -1: no speaker).
  virtual void PlaySkatSound(int16_t sound, int16_t seat, int16_t variant) {
    (void)sound, (void)seat, (void)variant;
  }
  virtual void KillSkatSound() {}
  virtual bool IsSyncSoundPlaying() { return false; }

  // Clips: true when the clip ran.
  virtual bool StartVideo(HWND window, int16_t kind, int16_t room, int16_t sound, int16_t seat,
                          bool withSound, bool wait) {
    (void)window, (void)kind, (void)room, (void)sound, (void)seat, (void)withSound, (void)wait;
    return false;
  }
  virtual void DeleteAllMovieTasks() {}

  // The shell's wait that pumps messages; the default waits on the clock.
  virtual void DelayServer(uint32_t ticks) {
    uint32_t elapsed = 0;
    Delay(ticks, &elapsed);
  }
  // Tool windows: redraw all, close the open-cards windows, show a seat's cards.
  virtual void ForceRedrawAllWnd() {}
  virtual void ForceCloseOffenWnd() {}
  virtual void ShowOffenWnd(int16_t seat) { (void)seat; }
  // At a game's end: the open-cards windows of seats without cards close, the
  // others move off the settlement panel (`panel`, in the table's client area).
  virtual void OffenWndAtGameEnd(const tagRECT& panel) { (void)panel; }
  virtual void CloseToolWindows() {}
  // Opens the last-trick window (menu command 803).
  virtual void DoMenuWndLastStich() {}
  virtual void ForceClientUpdate() {}

  // Combo-box entries (the Windows subclass fills the real control).
  virtual void SetComboEntries(HWND window, int16_t item, const char (*texts)[33], int16_t count) {
    (void)window, (void)item, (void)texts, (void)count;
  }
  // A seat's speech bubble was drawn with this text (seat 0 the human).
  virtual void BubbleShown(int16_t seat, const char* text) { (void)seat, (void)text; }

  // The main window's menu bar (null: no menus).
  virtual HMENU MainMenu() { return nullptr; }
  // Shows (or hides) the system task bar when it spans the desktop's width.
  virtual void ShowSystemTaskBar(bool show) { (void)show; }

  // Dialogs of other subsystems.
  virtual void SkatReizwertVorschlag(int16_t spielart, int16_t value) { (void)spielart, (void)value; }
  virtual void CemeteryRoomDlog(int16_t room, int16_t deathState) { (void)room, (void)deathState; }
  virtual void CallWinnerDlog(const int16_t* places, char names[3][256]) { (void)places, (void)names; }

  // The server object (league, cup, network play).
  virtual int16_t ServerMode() { return 1; }
  virtual bool ServerPlayBegun() { return false; }
  virtual int16_t ServerGamesPerPaarung() { return 0; }
  virtual bool ServerIsConsolationRound() { return false; }
  virtual bool Is3PersSpielFinish(PlayModulBasis* module) { (void)module; return false; }
  virtual bool IsPersSpielFinish() { return false; }
  // True when pairings still run on the server.
  virtual bool ServerHasRunningPaarungen() { return false; }
  // Leaves league or cup play: closes the server window, play mode 1, server off.
  virtual void QuitServerPlay() {}
  virtual void ToServerNewCards() {}
  virtual void ToServerPlayCard(int16_t card) { (void)card; }
  virtual void ToServerStichWeglegen() {}
  virtual void ToServerAufgabe(bool flag) { (void)flag; }
  virtual void ToServerPlaySpielart(int16_t spielart, int16_t card1, int16_t card2) {
    (void)spielart, (void)card1, (void)card2;
  }
  virtual void ToServerSayRzw(int16_t seat, int16_t value) { (void)seat, (void)value; }
  virtual void ToServerIHave(int16_t seat) { (void)seat; }
  virtual void ToServerSayPasse(int16_t seat, bool answering) { (void)seat, (void)answering; }
  // A message of one of the kinds of server/MessageKinds.h to the server.
  virtual void ToServerMessage(int16_t kind, const void* data) { (void)kind, (void)data; }
  // A four-player table that plays a pairing of the server's league or cup:
  // its deals come from the server, and each game it books goes there.
  virtual bool Table4ServerPlay() { return false; }
  virtual void Table4GameBooked(const One4erResult& row) { (void)row; }
  virtual void Table4DealThrown() {}

  // The story mode's reception view.
  virtual void VorraumHideItems() {}
  virtual void VorraumShowItems() {}
  virtual void VorraumSetDeathState(int16_t state) { (void)state; }
  virtual void VorraumClearWaitTime() {}
  virtual void VorraumDraw() {}
  virtual void VorraumMouseDown(Point p, bool doubleClick) { (void)p, (void)doubleClick; }
  virtual void VorraumKeyDown(int16_t c) { (void)c; }
  virtual void VorraumIdle(uint32_t now) { (void)now; }
  // A league or cup entered from the town: the server is prepared and play begins.
  virtual void StartStoryServerPlay() {}
  // The fitness display: one consumption step for the room, true when the
  // bars changed; whether the player died of hunger or thirst; the bars drawn
  // at the bottom right of the window's client area.
  virtual bool FitnessIdle(int16_t room) { (void)room; return false; }
  virtual bool FitnessDead() { return false; }
  virtual void FitnessDraw(HWND window) { (void)window; }
};

// The host in use; never null (the do-nothing host when none is installed).
SkatViewHost& ViewHost();
// Installs a host (null restores the do-nothing one); returns the previous.
SkatViewHost* SetSkatViewHost(SkatViewHost* host);
