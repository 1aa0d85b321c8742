// The club's tables: the users of the lobby who ask to play are seated three
// at a time, in the order they logged in, at a table of their own. Each table
// is a schedule row of three humans and a running pairing; it plays its
// series by the server's end rule of the single table and books its score
// sheet into its row when it ends.
#include <cstdio>
#include <cstring>

#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/module/PlayModul.h"

namespace {

constexpr int32_t kListHead = 2;
constexpr int32_t kRowSize = 25;
constexpr int32_t kLoginLost = 0x4000;

void SetWord(char* h, int32_t at, int16_t v) { std::memcpy(h + at, &v, 2); }
int16_t Word(const char* h, int32_t at) {
  int16_t v;
  std::memcpy(&v, h + at, 2);
  return v;
}

}  // namespace

void SkatServerCl::ClubAskForTable(int16_t key, bool ask) {
  if (serverMode != kServerClub || key < 0) return;
  const int16_t at = SeekActUser(key);
  if (at < 0) return;
  // A user at a table in play stays there; a table that has ended is left.
  const int16_t i = SeekPaarung(key);
  if (i >= 0) {
    OneActivePaarung* p = RequestPaarung(i);
    if (p->paarState != kPaarEnd) return;
    UserLogOffFromPaarung(i, key);
  }
  ActiveOneUser* u = MutableActUser(at);
  if (ask)
    u->loginState |= kLoginWantsTable;
  else
    u->loginState &= ~kLoginWantsTable;
  ClubSeatWaitingUsers();
}

int16_t SkatServerCl::ClubSeatWaitingUsers() {
  int16_t opened = 0;
  if (serverMode != kServerClub) return 0;
  for (;;) {
    int16_t keys[3] = {-1, -1, -1};
    int16_t n = 0;
    for (int16_t i = 0; i < ActUserCount() && n < 3; ++i) {
      const ActiveOneUser* u = ActUser(i);
      if (u->userKey >= 0 && (u->loginState & kLoginWantsTable) && !(u->loginState & kLoginLost) &&
          SeekUser(u->userKey) >= 0)
        keys[n++] = u->userKey;
    }
    if (n < 3) return opened;
    // The table's schedule row: match day 1, the three users, no computer.
    const int16_t rows = schedule != nullptr ? Word(schedule, 0) : 0;
    char* h = schedule != nullptr ? SetHandleSize(schedule, kListHead + (rows + 1) * kRowSize)
                                  : NewHandle(kListHead + kRowSize);
    if (h == nullptr) return opened;
    schedule = h;
    char* row = schedule + kListHead + rows * kRowSize;
    std::memset(row, 0, kRowSize);
    SetWord(row, 0, 1);
    for (int s = 0; s < 3; ++s) SetWord(row, 2 + 2 * s, keys[s]);
    SetWord(row, 8, -1);
    SetWord(schedule, 0, static_cast<int16_t>(rows + 1));
    countPaarungen = static_cast<int16_t>(rows + 1);
    if (!AddActPaarung(keys[0], keys[1], keys[2], nullptr, rows, schedule)) {
      SetWord(schedule, 0, rows);
      return opened;
    }
    for (int16_t s = 0; s < 3; ++s) {
      ActiveOneUser* u = MutableActUser(SeekActUser(keys[s]));
      u->loginState &= ~kLoginWantsTable;
      u->tableWord = static_cast<int16_t>(rows + 1);
    }
    if (clubTableLog != nullptr) {
      char line[160];
      std::snprintf(line, sizeof line, "table %d opens: %s, %s, %s", rows + 1, User(SeekUser(keys[0]))->nickname,
                    User(SeekUser(keys[1]))->nickname, User(SeekUser(keys[2]))->nickname);
      clubTableLog(line);
    }
    const int16_t last = static_cast<int16_t>(ActPaarungCount() - 1);
    OneActivePaarung copy = *ActPaarung(last);
    DoStartOnePaar(&copy, true);
    *ActPaarung(last) = copy;
    ++opened;
  }
}
