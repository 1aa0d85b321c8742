// End-to-end driver of a Doppelkopf league played by a person: the rules
// dialog of the Doppelkopf program starts a league of eight users with two
// games a pairing; the person plays its day-1 pairing at the Doppelkopf table
// (the reservation question "Gesund", the hint's cards with Return); the
// pairing's end is announced; the match-day window shows the pairing finished
// with its four totals and the league table books them for the four users;
// the match day changes (the computer pairings are simulated) and the day-2
// pairing is dealt. Screenshots of the table and the league windows.
#include <windows.h>

#include "tests/e2e/LigaDriverKit.h"

namespace {

constexpr int kGames = 4;
const LigaGame kGame = {"doko-liga", "kartolan_doko_liga_e2e", "SOFTWARE\\Varoraz\\Vierer3", 101,
                        "reservation question"};

// Plays the dealt game to its end panel: "Gesund", continue, the hint's
// card and Return (which also collects a complete trick).
bool PlayGame(const Program& p, HWND main, HWND table, int game) {
  bool shot = false;
  for (int step = 0; step < 160; ++step) {
    if (Shown(table, 116)) return true;
    if (Usable(table, 101)) {
      Command(table, 101);
      Sleep(300);
      continue;
    }
    if (Usable(table, 100)) {
      Command(table, 100);
      Sleep(300);
      continue;
    }
    if (Usable(table, 111)) {
      Command(table, 111);
      Sleep(300);
      continue;
    }
    if (Usable(table, 110)) {
      Command(table, 110);
      Sleep(300);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 1201, 0);
    Sleep(150);
    PostMessageA(main, WM_CHAR, 13, 0);
    Sleep(250);
    if (AnswerBoxes(p, 100)) {
      // A note of the hint (every remaining trick is the person's) took the
      // Return while it was open: press it again for the hinted card.
      PostMessageA(main, WM_CHAR, 13, 0);
      Sleep(250);
      AnswerBoxes(p, 100);
    }
    if (!shot && step > 10 && game == 0) {
      Screenshot("doko-liga-2-play");
      shot = true;
    }
  }
  return Shown(table, 116);
}

void Run() {
  if (!WriteLeaguePreferences()) return;
  Program p;
  HWND main = nullptr;
  HWND table = StartLeague(kGame, p, &main);
  if (table == nullptr) return;

  // The person's pairing: four games.
  int played = 0;
  for (int game = 0; game < kGames; ++game) {
    if (!PlayGame(p, main, table, game)) break;
    ++played;
    ContinueAfterGame(kGame, p, table, game == 0);
  }
  CHECK(played == kGames, "%d of %d games played", played, kGames);
  CheckLeagueAfterPairing(kGame, p, main, table);
}

}  // namespace

int main(int argc, char** argv) { return LigaDriverMain(kGame, argc, argv, Run); }
