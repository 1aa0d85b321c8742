// End-to-end driver of a Schafkopf league played by a person: the rules
// dialog of the Schafkopf program starts a league of eight users with four
// games a pairing; the person plays its day-1 pairing at the Schafkopf table
// (the question answered "Weiter", the hint's cards with Return; a deal that
// all pass is dealt anew by the server); the pairing's end is announced; the match-day window shows the pairing finished
// with its four totals and the league table books them for the four users;
// the match day changes (the computer pairings are simulated) and the day-2
// pairing is dealt. Screenshots of the table and the league windows.
#include <windows.h>

#include "tests/e2e/LigaDriverKit.h"

namespace {

constexpr int kGames = 4;
const LigaGame kGame = {"schaf-liga", "kartolan_schaf_liga_e2e", "SOFTWARE\\Varoraz\\Schaf", 131, "question"};

int Mode(HWND table) { return ModeOfState(QueryState(table)); }

// Plays the dealt deal to its end panel: the question answered "Weiter"
// (the computer users declare or all pass), open choices taken with their
// defaults, then the hint's card and Return (which also collects a trick).
bool PlayGame(const Program& p, HWND main, HWND table, int game) {
  bool shot = false;
  for (int step = 0; step < 200; ++step) {
    if (Shown(table, 116) && Mode(table) == 4) return true;
    for (int id : {131, 141, 140, 142}) {
      if (Usable(table, id)) {
        Command(table, id);
        Sleep(300);
        break;
      }
    }
    if (Mode(table) != 3) {
      Sleep(200);
      AnswerBoxes(p, 50);
      continue;
    }
    PostMessageA(main, WM_COMMAND, 401, 0);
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
      Screenshot("schaf-liga-2-play");
      shot = true;
    }
  }
  return Shown(table, 116) && Mode(table) == 4;
}

void Run() {
  if (!WriteLeaguePreferences()) return;
  Program p;
  HWND main = nullptr;
  HWND table = StartLeague(kGame, p, &main);
  if (table == nullptr) return;

  // The person's pairing: four games (deals that all pass are dealt anew).
  int deals = 0;
  for (; deals < 3 * kGames && !SawBox("Diese Spielpaarung ist beendet"); ++deals) {
    if (!PlayGame(p, main, table, deals)) break;
    ContinueAfterGame(kGame, p, table, deals == 0);
  }
  Log("deals played: %d", deals);
  CHECK(deals >= kGames, "%d deals for %d games", deals, kGames);
  CheckLeagueAfterPairing(kGame, p, main, table);
}

}  // namespace

int main(int argc, char** argv) { return LigaDriverMain(kGame, argc, argv, Run); }
