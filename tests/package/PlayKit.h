// What the package drivers share: the three programs, a table played up to
// the human's first card (the Skat program through its passes, the
// four-player programs through their questions) with the screen checked where
// the card leaves the hand, and a program run from its start to its quit.
// Include after tests/e2e/DriverKit.h.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shell/TableQuery.h"

namespace {

enum class Game { kSkat, kDoko, kSchaf };

struct ProgramCase {
  const char* file;
  const char* name;
  Game game;
};

const ProgramCase kPrograms[] = {
    {"Kartolan.exe", "skat", Game::kSkat},
    {"KartolanDoko.exe", "doko", Game::kDoko},
    {"KartolanSchaf.exe", "schaf", Game::kSchaf},
};

const char kSaveQuestion[] = "Soll das aktuelle Spiel gespeichert werden?";

// A message box of the program is a fault here: it is logged, shot and
// answered with its first button so that the run goes on.
bool FailOnBox(const Program& p, DWORD ms, const std::string& where) {
  Box box = WaitForBox(p, ms);
  if (box.window == nullptr) return false;
  CHECK(false, "%s: a message box \"%s\": \"%s\"", where.c_str(), box.caption.c_str(), box.text.c_str());
  Screenshot((where + "-box").c_str());
  Acknowledge(box);
  return true;
}

// Waits until the table is neither inside a wait nor drawing; its state, ~0
// when it does not answer.
unsigned WaitCalm(const Program& p, HWND table, const std::string& where) {
  return WaitTableCalm(table, 20000, [&] { FailOnBox(p, 0, where); });
}

void Command(HWND table, int id) {
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, id)));
}

// Pixels that differ between two captures of the same window inside `r`.
int ChangedPixels(const Image& a, const Image& b, const Rect& r) {
  if (a.w != b.w || a.h != b.h) return a.w * a.h;
  int changed = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, a.h); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, a.w); ++x) changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return changed;
}

// The Skat program: the human passes (or takes part in a Ramsch) until it has
// a card to play; the hint chooses it and Return plays it. The card must
// leave its hand place, and the screen at that place must change.
bool PlaySkatCard(const Program& p, HWND main, HWND table, const std::string& where) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 90000;) {
    const unsigned state = WaitCalm(p, table, where);
    if (state == ~0u) return false;
    const int mode = ModeOfState(state);
    if (mode == 0 || mode == 4) {
      Command(table, 201);  // "Neuausteilen"
    } else if (mode == 1) {
      if (Usable(table, 203)) Command(table, 203);  // pass
    } else if (mode == 2) {
      // The human holds the skat (no one bid): the hint's game is declared.
      if (Usable(table, 206)) {
        PostMessageA(main, WM_COMMAND, 701, 0);
        Sleep(400);
        WaitCalm(p, table, where);
        Command(table, 206);
      } else if (Usable(table, 215)) {
        Command(table, 215);
      }
    } else if (mode == 3 && (state & kStateWeiter) != 0) {
      Command(table, 205);
    } else if (mode == 3 && (state & kStateHumanTurn) != 0) {
      PostMessageA(main, WM_COMMAND, 701, 0);  // the hint selects a card
      Sleep(400);
      const int sel = SelectedPlace(WaitCalm(p, table, where));
      if (sel < 1 || sel > 10) continue;
      const int place = kQueryHand + sel - 1;
      const int card = static_cast<int>(Query(table, place, kQueryCard) & 0xFF);
      const Rect at = QueryRect(table, place);
      const Image before = CaptureClient(table);
      PostMessageA(main, WM_CHAR, 13, 0);
      bool left = false;
      for (int i = 0; i < 50 && !left; ++i) {
        Sleep(100);
        const LONG_PTR now = Query(table, place, kQueryCard);
        left = now != -1 && (now & 0xFF) != card;
      }
      CHECK(left, "%s: card %d stays at hand place %d after Return", where.c_str(), card, sel);
      Sleep(500);
      WaitCalm(p, table, where);
      const int changed = ChangedPixels(before, CaptureClient(table), at);
      CHECK(changed * 4 > at.Width() * at.Height(), "%s: the screen at hand place %d hardly changed (%d pixels)",
            where.c_str(), sel, changed);
      Log("%s: card %d played from hand place %d, %d pixels there changed", where.c_str(), card, sel, changed);
      return left;
    }
    Sleep(250);
  }
  CHECK(false, "%s: no card to play within 90 s", where.c_str());
  return false;
}

// The Doppelkopf and Schafkopf programs: the human answers its game
// question with no game of its own, then the hint chooses a card and Return
// plays it. Played, it leaves the hand: the lowest quarter of the table (the
// hand) changes on the screen between the hint and the play.
bool PlayFourCard(const Program& p, HWND main, HWND table, Game game, const std::string& where) {
  const int hint = game == Game::kDoko ? 1201 : 401;
  // A click on the table deals.
  PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  PostMessageA(table, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  Sleep(1500);
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 90000;) {
    const unsigned state = WaitCalm(p, table, where);
    if (state == ~0u) return false;
    const int mode = ModeOfState(state);
    if (mode == 4 || Shown(table, 116)) {
      Command(table, 116);  // thrown in: the next deal
    } else if (game == Game::kDoko && Usable(table, 101)) {
      Command(table, 101);  // no reservation
    } else if (game == Game::kDoko && Usable(table, 100)) {
      Command(table, 100);
    } else if (game == Game::kDoko && Usable(table, 111)) {
      Command(table, 111);  // no solo
    } else if (game == Game::kSchaf && Usable(table, 131)) {
      Command(table, 131);  // the human passes
    } else if (game == Game::kSchaf && Usable(table, 141)) {
      Command(table, 141);
    } else if (game == Game::kSchaf && Usable(table, 140)) {
      Command(table, 140);
    } else if (mode == 3) {
      PostMessageA(main, WM_COMMAND, hint, 0);
      Sleep(400);
      // The hint may also name an announcement it would make ("Ich würde
      // sagen: Re"): its note, not a fault, answered before the card.
      Box note = WaitForBox(p, 300);
      if (note.window != nullptr && note.text.rfind("Ich w\374rde sagen", 0) == 0) {
        Log("%s: the hint's note \"%s\"", where.c_str(), note.text.c_str());
        Acknowledge(note);
        Sleep(300);
      }
      WaitCalm(p, table, where);
      const Image before = CaptureClient(table);
      PostMessageA(main, WM_CHAR, 13, 0);
      Sleep(600);
      WaitCalm(p, table, where);
      const Image after = CaptureClient(table);
      Rect hand;
      hand.left = 0;
      hand.right = before.w;
      hand.top = before.h * 3 / 4;
      hand.bottom = before.h;
      const int changed = ChangedPixels(before, after, hand);
      // Return with no card of the human's to play changes nothing there.
      if (changed > 1500) {
        Log("%s: a card played, %d pixels of the hand changed", where.c_str(), changed);
        return true;
      }
      continue;
    }
    Sleep(300);
  }
  CHECK(false, "%s: no card played within 90 s", where.c_str());
  return false;
}

// Plays the deal out after its first card: the hint chooses each of the
// human's cards and Return plays it (or collects a complete trick; the Skat
// table's "Weiter" goes on after a trick), until the deal ends (the table's
// mode 4, or the four-player table's next-game button). Boxes on the way are
// answered as a player answers them: at the Skat table a computer's claim is
// refused and a declaration it cannot make given up, the four-player hint's
// note is acknowledged; any other box is a fault.
bool PlayOutDeal(const Program& p, HWND main, HWND table, Game game, const std::string& where) {
  const int hint = game == Game::kSkat ? 701 : game == Game::kDoko ? 1201 : 401;
  auto answer = [&] {
    Box box = WaitForBox(p, 0);
    if (box.window == nullptr) return;
    Log("%s: box \"%s\"", where.c_str(), box.text.c_str());
    if (game == Game::kSkat)
      AnswerSkatPlayBox(box, main);
    else if (box.text.rfind("Ich w\374rde sagen", 0) == 0)
      Acknowledge(box);
    else
      FailOnBox(p, 0, where + "-deal");
  };
  int cards = 0;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 240000;) {
    answer();
    const unsigned state = WaitTableCalm(table, 20000, answer);
    if (state == ~0u) return false;
    const int mode = ModeOfState(state);
    if (mode == 4 || (game != Game::kSkat && Shown(table, 116))) {
      Log("%s: the deal ended after %d more steps of the human", where.c_str(), cards);
      return true;
    }
    if (mode == 3 && game == Game::kSkat && (state & kStateWeiter) != 0) {
      Command(table, 205);
    } else if (mode == 3 && (game != Game::kSkat || (state & kStateHumanTurn) != 0)) {
      PostMessageA(main, WM_COMMAND, hint, 0);
      Sleep(300);
      answer();
      WaitTableCalm(table, 20000, answer);
      PostMessageA(main, WM_CHAR, 13, 0);
      ++cards;
    }
    Sleep(300);
  }
  CHECK(false, "%s: the deal did not end within 240 s", where.c_str());
  return false;
}

// Starts the program `c.file` of the data folder (gData, also its working
// folder), reaches its table, plays a card and quits with Ctrl+Q. The question
// whether to save the running game is answered No, or with `saveAs` Yes and
// the save dialog with the record file (RecordPath()). `atTable`, when given,
// acts at the table before the deal. With `wholeDeal` the deal is played to
// its end (PlayOutDeal), and `saveAs` saves it there with "Sichern".
void RunProgram(const ProgramCase& c, bool saveAs = false,
                const std::function<void(const Program&, HWND main)>& atTable = nullptr, bool wholeDeal = false) {
  Log("== %s", c.file);
  const std::string where = c.name;
  Program p;
  p.file = c.file;
  CHECK(p.Start(), "%s does not start", c.file);
  HWND main = WaitForMain(p, 60000);
  CHECK(main != nullptr, "%s: no main window (exit code %lu)", c.file, static_cast<unsigned long>(p.WaitExit(0)));
  if (main == nullptr) {
    FailOnBox(p, 0, where + "-start");
    Screenshot((where + "-no-window").c_str());
    return;
  }
  HWND table = WaitForTable(main, 60000);
  CHECK(table != nullptr, "%s: no table", c.file);
  if (table == nullptr) {
    FailOnBox(p, 0, where + "-start");
    Screenshot((where + "-no-table").c_str());
    return;
  }
  if (c.game == Game::kSkat) CHECK(AnteroomToPracticeTable(table), "no practice table from the anteroom");
  SetForegroundWindow(main);
  FailOnBox(p, 2000, where + "-start");
  Sleep(500);
  Screenshot((where + "-1-table").c_str());
  if (atTable) atTable(p, main);
  const bool played = c.game == Game::kSkat ? PlaySkatCard(p, main, table, where)
                                            : PlayFourCard(p, main, table, c.game, where);
  CHECK(played, "%s: no card played", c.file);
  Sleep(500);
  Screenshot((where + "-2-played").c_str());
  FailOnBox(p, 500, where + "-play");
  const bool saveAtQuit = saveAs && !wholeDeal;
  if (wholeDeal) {
    CHECK(PlayOutDeal(p, main, table, c.game, where), "%s: the deal was not played out", c.file);
    Screenshot((where + "-3-deal-end").c_str());
    if (saveAs) {
      PostMessageA(main, WM_COMMAND, 1004, 0);  // "Sichern"
      CHECK(AnswerSaveDialog(p), "%s: no save dialog", c.file);
      std::vector<char> bytes;
      for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 20000 && bytes.size() <= kSheetSizeAt; Sleep(200))
        bytes = ReadFileBytes(RecordPath());
      CHECK(bytes.size() > kSheetSizeAt, "%s: no record file after saving", c.file);
    }
  }
  // Ctrl+Q: the one question allowed, answered No (or Yes and saved).
  PostMessageA(main, WM_CHAR, 17, 0);
  Box save = WaitForBox(p, 5000);
  CHECK(!saveAtQuit || save.window != nullptr, "%s: no question whether to save the game", c.file);
  if (save.window != nullptr) {
    CHECK(save.text == kSaveQuestion, "%s: box at quit \"%s\"", c.file, save.text.c_str());
    Press(save, saveAtQuit ? IDYES : IDNO);
    if (saveAtQuit) CHECK(AnswerSaveDialog(p), "%s: no save dialog", c.file);
  }
  FailOnBox(p, 1000, where + "-quit");
  const DWORD code = p.WaitExit(20000);
  CHECK(code == 0, "%s: quit with exit code %lu", c.file, static_cast<unsigned long>(code));
  // The program kept its preferences in a file of its own in its folder.
  gPrefFile = c.game == Game::kDoko ? "vierer3.prf" : c.game == Game::kSchaf ? "schaf.prf" : "skat.prf";
  CHECK(ReadFileBytes(PrefPath()).size() == kPrefSize, "%s: no %s in the program's folder", c.file,
        gPrefFile.c_str());
}

}  // namespace
