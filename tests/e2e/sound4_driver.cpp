// End-to-end driver that hears the four-player programs: with sound on it
// deals, answers the first question of the deal and checks that the captured
// audio holds the computer seats' spoken answers, each in its seat's voice, in
// the order of the seats: Doppelkopf "Gesund"/"Vorbehalt" (1603/1604),
// Schafkopf "Weiter"/"Ich spiele"/"Ich spiele auch"/"Stock" (1700-1702, 1782).
//   kartolan_sound4_e2e <data folder> <results folder> doko|schaf
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"
#include "tests/e2e/SoundCaptureKit.h"

namespace {

void HearAnswers(bool doko) {
  const std::vector<LibraryWave> waves = BeginHearing(true);
  Program p;
  HWND main = nullptr;
  HWND table = StartAtTable(p, &main);
  if (table == nullptr) return;
  Sleep(800);
  ClickToDeal(table, 0);
  // The question of the deal, once the table is calm; the human answers
  // "Gesund" / "Weiter" (again, while the question stays open).
  const int ask = doko ? 101 : 131;
  bool asked = false, answered = false;
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 90000 && !answered;) {
    AcknowledgeBoxes(p, 200);
    const unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    if (Usable(table, ask)) {
      asked = true;
      ClickButton(table, ask);
      Sleep(1500);
    } else if (asked) {
      answered = true;
    }
  }
  CHECK(answered, asked ? "the question stays open after the answer" : "no question after the deal");
  // The seats after the human answer; their words are heard.
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 15000;) AcknowledgeBoxes(p, 200);
  Screenshot(doko ? "sound-doko-answers" : "sound-schaf-answers");
  PressCtrlQ(p, main);
  CHECK(p.WaitExit(20000) != STILL_ACTIVE, "the program did not quit");
  p.Kill();

  int unknown = 0;
  const std::vector<Heard> heard = HeardSounds(waves, &unknown);
  std::string said;
  for (const Heard& h : heard) said += " " + std::to_string(h.number) + (h.voice >= 0 ? "/v" + std::to_string(h.voice) : "");
  Log("heard:%s", said.c_str());
  CHECK(unknown == 0, "%d captures are no wave file of the library", unknown);
  const std::vector<int> answers = doko ? std::vector<int>{1603, 1604} : std::vector<int>{1700, 1701, 1702, 1782};
  std::vector<int> seats;  // the seats whose answer was heard, in order
  for (const Heard& h : heard) {
    bool answer = false;
    for (int a : answers) answer = answer || Says(waves, h, a);
    if (!answer) continue;
    int seat = -1;
    for (int s = 1; s < 4; ++s)
      if (kSeatSpeaker[s] == h.voice) seat = s;
    CHECK(seat > 0, "an answer in voice %d, no computer seat's", h.voice);
    seats.push_back(seat);
  }
  std::string order;
  for (int s : seats) order += " " + std::to_string(s);
  Log("answers heard from the seats:%s", order.c_str());
  CHECK(seats.size() == 3, "%u answers heard, 3 computer seats", unsigned(seats.size()));
  // Each seat once, in the order of the table (from any first seat, seat 0 left out).
  for (size_t i = 1; i < seats.size(); ++i) {
    int expected = seats[i - 1] % 3 + 1;
    CHECK(seats[i] == expected, "seat %d answered after seat %d", seats[i], seats[i - 1]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kartolan_sound4_e2e <data folder> <results folder> doko|schaf\n");
    return 2;
  }
  const bool doko = std::string(argv[3]) == "doko";
  if (!BeginDriver(argv, doko ? "sound-doko" : "sound-schaf",
                   doko ? "SOFTWARE\\Varoraz\\Vierer3" : "SOFTWARE\\Varoraz\\Schaf"))
    return 1;
  DWORD t0 = GetTickCount();
  if (ReadFileBytes(PrefPath()).size() != kPrefSize) StartAndQuit();
  HearAnswers(doko);
  return EndDriver(doko ? "sound-doko" : "sound-schaf", doko ? "sound-doko-e2e" : "sound-schaf-e2e", t0);
}
