// End-to-end driver of the Doppelkopf program: in every size class it starts
// the program, deals with a click on the table, answers the reservation
// question "Gesund", plays complete games with the hint's card and the Return
// key, and takes screenshots of the table in each mode.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

// The Doppelkopf program keeps its data folder under a key of its own.
bool SetDokoDataFolder() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Varoraz\\Vierer3", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG e = RegSetValueExA(key, "pfad", 0, REG_SZ, reinterpret_cast<const BYTE*>(gData.c_str()),
                          static_cast<DWORD>(gData.size() + 1));
  RegCloseKey(key);
  return e == ERROR_SUCCESS;
}

void Settle(DWORD ms) { Sleep(ms); }
int gChoices = 0;

// Answers the program's boxes (the Sau question, notes) with their first
// button; true when one was open.
bool AnswerBoxes(const Program& p, DWORD ms) {
  bool any = false;
  for (Box b = WaitForBox(p, ms); b.window != nullptr; b = WaitForBox(p, 200)) {
    Log("box: %s", b.text.c_str());
    Acknowledge(b);
    any = true;
  }
  return any;
}

// The table stands in its room: the upper part of the window (above the hand)
// shows the room picture, not a plain white area.
void CheckRoomShown(HWND table, const char* label) {
  const Image img = CaptureClient(table);
  CHECK(img.w > 0 && img.h > 0, "%s: no picture of the table", label);
  if (img.w <= 0 || img.h <= 0) return;
  const int rows = img.h * 55 / 100;
  size_t white = 0, all = 0;
  std::vector<uint32_t> colours;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint32_t c = img.At(x, y);
      ++all;
      if (c == 0xFFFFFF) ++white;
      if (x % 7 == 0 && y % 7 == 0) colours.push_back(c);
    }
  std::sort(colours.begin(), colours.end());
  const size_t distinct = static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
  const unsigned whitePct = static_cast<unsigned>(100 * white / (all ? all : 1));
  Log("%s: room area %u%% white, %u colours", label, whitePct, static_cast<unsigned>(distinct));
  CHECK(whitePct < 20, "%s: the table area is %u%% plain white", label, whitePct);
  CHECK(distinct >= 32, "%s: the table area has only %u colours", label, static_cast<unsigned>(distinct));
}

void Command(HWND table, int id) {
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)));
}

// Plays the game out: the hint selects the card, Return plays it or collects
// the complete trick. Ends when the next-game button shows.
bool PlayGame(const Program& p, HWND main, HWND table, int size, int game) {
  bool shotPlay = false;
  for (int step = 0; step < 120; ++step) {
    if (Shown(table, 116)) return true;
    if (Usable(table, 101)) {
      // The second game of a session is played with a reservation.
      Command(table, game == 1 ? 102 : 101);
      Settle(300);
      continue;
    }
    if (Usable(table, 100)) {
      Command(table, 100);
      Settle(300);
      continue;
    }
    if (Usable(table, 112) || Usable(table, 111)) {  // a solo question: yes in the second game
      Command(table, game == 1 && Usable(table, 112) ? 112 : 111);
      Settle(300);
      continue;
    }
    if (Usable(table, 109)) {  // the game choice after a reservation: a Damensolo
      HWND combo = GetDlgItem(table, 117);
      LRESULT at = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>("Damensolo"));
      CHECK(at != CB_ERR, "no Damensolo in the game choice");
      if (at == CB_ERR) return false;
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      PostMessageA(table, WM_COMMAND, MAKEWPARAM(117, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
      Settle(300);
      char name[64];
      std::snprintf(name, sizeof name, "doko-size%d-2-choice", size);
      Screenshot(name);
      ++gChoices;
      Command(table, 109);
      Settle(300);
      AnswerBoxes(p, 200);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 1201, 0);
    Settle(150);
    PostMessageA(main, WM_CHAR, 13, 0);
    Settle(250);
    AnswerBoxes(p, 100);
    if (!shotPlay && step > 8 && game == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "doko-size%d-3-play", size);
      Screenshot(name);
      CheckRoomShown(table, name);
      shotPlay = true;
    }
  }
  return Shown(table, 116);
}

void RunSize(int size) {
  Log("== size class %d", size);
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() == kPrefSize) {
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
    put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(size));
    put16(offsetof(SkatPrefRecord, playPause), 0);
    WriteFileBytes(PrefPath(), prf);
  }
  Program p;
  CHECK(p.Start(), "the program does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  Settle(800);
  char name[64];
  std::snprintf(name, sizeof name, "doko-size%d-0-hello", size);
  Screenshot(name);
  CheckRoomShown(table, name);
  // A click on the table deals.
  PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageA(table, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  Settle(1500);
  AnswerBoxes(p, 300);
  std::snprintf(name, sizeof name, "doko-size%d-1-reservation", size);
  Screenshot(name);
  CheckRoomShown(table, name);
  CHECK(Shown(table, 101) && Shown(table, 102), "no reservation question in size class %d", size);
  int played = 0;
  for (int game = 0; game < 2; ++game) {
    if (!PlayGame(p, main, table, size, game)) break;
    ++played;
    Settle(500);
    if (game == 0) {
      std::snprintf(name, sizeof name, "doko-size%d-4-end", size);
      Screenshot(name);
    }
    Command(table, 116);
    Settle(1500);
    AnswerBoxes(p, 300);
  }
  CHECK(played == 2, "size class %d: %d complete games", size, played);
  Log("size class %d: %d games", size, played);
  PressCtrlQ(p, main);
  CHECK(p.WaitExit(15000) != STILL_ACTIVE, "the program did not quit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_doko_e2e <data folder> <results folder>\n");
    return 2;
  }
  gData = argv[1];
  gResults = argv[2];
  for (std::string* s : {&gData, &gResults})
    for (char& c : *s)
      if (c == '/') c = '\\';
  CreateDirectoryA(gResults.c_str(), nullptr);
  gLog = std::fopen((gResults + "\\summary-doko.txt").c_str(), "w");
  if (!SetDokoDataFolder() || !SetDataFolder()) {
    Log("cannot set the registry value pfad");
    return 1;
  }
  DWORD t0 = GetTickCount();
  // A full preference file: the one the program writes at its first quit.
  if (ReadFileBytes(PrefPath()).size() != kPrefSize) {
    Program p;
    CHECK(p.Start(), "the program does not start");
    HWND main = WaitForMain(p, 30000);
    if (main != nullptr && WaitForTable(main, 30000) != nullptr) PressCtrlQ(p, main);
    p.WaitExit(15000);
    p.Kill();
  }
  for (int size = 0; size < 4; ++size) RunSize(size);
  Log("game choices: %d", gChoices);
  Log("doko: %lu s", static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  Log(gFailures == 0 ? "doko-e2e: all checks passed" : "doko-e2e: %d checks failed", gFailures);
  if (gLog != nullptr) std::fclose(gLog);
  return gFailures == 0 ? 0 : 1;
}
