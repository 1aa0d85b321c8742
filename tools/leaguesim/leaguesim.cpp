// leaguesim: plays a league or cup of computer users, headless.
//
//   leaguesim [--start S] [--users N] [--cup] [--match-days D] [--games G]
//             [--game skat|doko|schaf] [--log FILE|-]
//
// With --game doko the league or cup is one of Doppelkopf at tables of four,
// with --game schaf one of Schafkopf (the Schafkopf block's default rules).
//
// The platform Random is set to S before the server is created and nothing
// else resets it, so the same options give the same tables, log and checksum.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/MACDEFPC.h"
#include "doppelkopf/DokoSimDriver.h"
#include "platform/MessageSink.h"
#include "schafkopf/SchafSimDriver.h"
#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/PokalDraw.h"
#include "server/SkatServer.h"
#include "shell/PrefFile.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"

namespace {

// Sets up the game server with computer users and moves it on one match day or cup round at a
// time, while hooks report what was played to a Driver. The game hooks feed the checksum and the
// game count; OnPaarung adds each pairing's totals, its log line and, in a cup, a line for the
// summary. The Driver's round has to be set before each step, because the hooks write it during
// the step, and the Driver must outlive the stepping, since the server holds a bare pointer to it.
// After the loop main prints the league table or the collected cup lines.
void Usage() {
  std::fprintf(stderr,
               "usage: leaguesim [--start S] [--users N] [--cup] [--match-days D] [--games G] [--game skat|doko|schaf]"
               " [--log FILE|-] [--cpu]\n");
}

// The user CPU time of this process so far, in seconds.
double UserCpuSeconds() {
  struct rusage u;
  // A failed query counts as 0 seconds; if both readings fail, their difference is 0 and
  // PrintCpuLines prints a rate of 0.
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) / 1e6;
}

// The rate is guarded because a very short run can measure 0 CPU seconds.
void PrintCpuLines(FILE* out, int64_t games, double cpuSeconds) {
  std::fprintf(out, "user CPU seconds: %.3f\n", cpuSeconds);
  std::fprintf(out, "games per CPU second: %.0f\n", cpuSeconds > 0 ? static_cast<double>(games) / cpuSeconds : 0.0);
}

// Accepts a value only if the whole text is a number: "12x" and an empty text are refused, and so
// is null, which main passes when an option is the last argument. *out is left alone on failure.
bool ParseInt(const char* s, int64_t* out) {
  if (s == nullptr || *s == '\0') return false;
  char* end = nullptr;
  // Base 0 lets the prefix choose the base: "0x10" is 16 and "010" is 8.
  long long v = std::strtoll(s, &end, 0);
  if (end == s || *end != '\0') return false;
  *out = v;
  return true;
}

// A name of the program (Windows-1252) as a JSON string in UTF-8.
std::string Json(const char* text) {
  std::string out = "\"";
  // Read as unsigned bytes, because a plain char may be signed and an umlaut would then be
  // negative and land in the control character branch.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c == '"' || *c == '\\') {
      out += '\\';
      out += static_cast<char>(*c);
    } else if (*c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", *c);
      out += buf;
    } else if (*c < 0x80) {
      out += static_cast<char>(*c);
    } else {
      // The byte's value serves as the code point, and up to 0xFF two UTF-8 bytes are enough: 0xFC
      // gives 0xC3 (0xC0 | 3) and 0xBC (0x80 | 0x3C).
      out += static_cast<char>(0xC0 | (*c >> 6));
      out += static_cast<char>(0x80 | (*c & 0x3F));
    }
  }
  return out + "\"";
}

// Stands in for message boxes in a run nobody watches: each is answered with OK at once, so
// nothing waits for a click. The count decides the exit code, and only the first text is kept for
// the summary.
class CountingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& request) override {
    if (count++ == 0) first = request.text;
    return IDOK;
  }
  void Beep() override {}
  int64_t count = 0;
  std::string first;
};

// The context of all the hooks, which are static and get it back through a void pointer. It
// borrows the server and the log and frees neither; a null log switches off the log lines only,
// while counting and mixing go on.
struct Driver {
  SkatServerCl* server = nullptr;
  FILE* log = nullptr;
  bool cup = false;
  int32_t round = 1;  // match day (league) or round change (cup) being played
  int64_t games = 0;
  int64_t pairings = 0;
  uint64_t checksum = 1469598103934665603ull;
  // Filled while the cup is played and printed by main after the last round.
  std::vector<std::string> cupLines;

  // Each value is folded into the result of those before it, so the order of the calls is part of
  // the checksum: changing the order or the number of values mixed makes checksums of earlier runs
  // incomparable. The product wraps at 64 bits, which is well defined for unsigned numbers.
  void Mix(uint32_t v) {
    checksum ^= v;
    checksum *= 1099511628211ull;
  }
  // Returns a pointer into the user's record, not a copy, and "?" for a key the server does not
  // know.
  const char* Name(int16_t key) const {
    const OneUserRec* u = server->User(key);
    return u != nullptr ? u->nickname : "?";
  }

  static void OnGame(void* ctx, const SimuGameRecord& g) {
    Driver* d = static_cast<Driver*>(ctx);
    ++d->games;
    for (int t = 0; t < g.trickCount; ++t)
      for (int k = 0; k < 3; ++k) d->Mix(g.tricks[t].cards[k]);
    // Cut to 16 bits, so a lost game of -48 is mixed as 65488.
    d->Mix(static_cast<uint16_t>(g.value));
  }

  // Unlike OnGame it mixes the points of all four seats, not one game value.
  static void OnGame4(void* ctx, const DokoGameRecord& g) {
    Driver* d = static_cast<Driver*>(ctx);
    ++d->games;
    for (int t = 0; t < g.trickCount; ++t)
      for (int k = 0; k < 4; ++k) d->Mix(g.tricks[t].cards[k]);
    for (int k = 0; k < 4; ++k) d->Mix(static_cast<uint16_t>(g.points[k]));
  }

  // Mixes in the same order as OnGame4; it is separate because the record is of another type.
  static void OnGameSchaf(void* ctx, const SchafGameRecord& g) {
    Driver* d = static_cast<Driver*>(ctx);
    ++d->games;
    for (int t = 0; t < g.trickCount; ++t)
      for (int k = 0; k < 4; ++k) d->Mix(static_cast<uint32_t>(g.tricks[t].cards[k]));
    for (int k = 0; k < 4; ++k) d->Mix(static_cast<uint16_t>(g.points[k]));
  }

  // A four-player row: its header's four totals (both measures).
  void OnPaarung4(int16_t r) {
    SkatServerCl* s = server;
    const OnePaarungResult* row = PaarungRow(s->schedule, r);
    int32_t sum[4] = {};
    // The totals lie behind the first 4 bytes of the stored result. If the result is absent or too
    // short, the sums stay 0 and the pairing is still counted, mixed and logged.
    const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
    if (rec != nullptr && s->RowResultSize(SkatServerCl::kScheduleRows, r) >= kSimu4ResultSize)
      std::memcpy(sum, rec + 4, sizeof sum);
    ++pairings;
    for (int k = 0; k < 4; ++k) Mix(static_cast<uint32_t>(sum[k]));
    if (log != nullptr) {
      std::fprintf(log, "{\"%s\":%" PRId32 ",\"day\":%d,\"row\":%d,\"hoffnung\":%d,\"users\":[%d,%d,%d,%d],\"names\":[",
                   cup ? "round" : "matchday", round, row->spieltag, r, s->hoffnungsLauf, row->userKey[0],
                   row->userKey[1], row->userKey[2], row->userKey[3]);
      for (int k = 0; k < 4; ++k) std::fprintf(log, "%s%s", k ? "," : "", Json(Name(row->userKey[k])).c_str());
      std::fprintf(log, "],\"styles\":[%d,%d,%d,%d],\"games\":%d,\"points\":[%" PRId32 ",%" PRId32 ",%" PRId32
                        ",%" PRId32 "],\"places\":[%d,%d,%d,%d]}\n",
                   s->User(row->userKey[0])->style, s->User(row->userKey[1])->style, s->User(row->userKey[2])->style,
                   s->User(row->userKey[3])->style, s->gamesPerPaarung, sum[0], sum[1], sum[2], sum[3],
                   row->placePoints[0], row->placePoints[1], row->placePoints[2], row->placePoints[3]);
    }
    if (cup) {
      char line[512];
      int winner = 0;
      // More place points are better, and only a strictly higher value takes over, so a tie goes
      // to the earlier seat: {1,3,3,0} gives seat 1.
      for (int k = 1; k < 4; ++k)
        if (row->placePoints[k] > row->placePoints[winner]) winner = k;
      // A line longer than the buffer is cut off, not written past its end.
      std::snprintf(line, sizeof line,
                    "  round %" PRId32 " %-12s %s (%" PRId32 ")  %s (%" PRId32 ")  %s (%" PRId32 ")  %s (%" PRId32
                    ")  -> %s",
                    round, s->hoffnungsLauf ? "consolation" : "main", Name(row->userKey[0]), sum[0],
                    Name(row->userKey[1]), sum[1], Name(row->userKey[2]), sum[2], Name(row->userKey[3]), sum[3],
                    Name(row->userKey[winner]));
      cupLines.push_back(line);
    }
  }

  static void OnPaarung(void* ctx, int16_t r) {
    Driver* d = static_cast<Driver*>(ctx);
    SkatServerCl* s = d->server;
    // Tables of four have another result layout and are handled entirely by OnPaarung4; the rest
    // of this method reads three seats.
    if (s->playersPerTable == 4) {
      d->OnPaarung4(r);
      return;
    }
    const OnePaarungResult* row = PaarungRow(s->schedule, r);
    SpielerResult head{};
    const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
    // Copied as bytes, since the result is a plain char block. When it is null or shorter than 40
    // bytes, head keeps its zeros.
    if (rec != nullptr && s->RowResultSize(SkatServerCl::kScheduleRows, r) >= 40) std::memcpy(&head, rec, 40);
    ++d->pairings;
    // Both measures go in seat by seat: points and leistung of seat 0, then those of seat 1 and
    // seat 2.
    for (int k = 0; k < 3; ++k) {
      d->Mix(static_cast<uint32_t>(head.points[k]));
      d->Mix(static_cast<uint32_t>(head.leistung[k]));
    }
    if (d->log != nullptr) {
      std::fprintf(d->log, "{\"%s\":%" PRId32 ",\"day\":%d,\"row\":%d,\"hoffnung\":%d,\"users\":[%d,%d,%d],\"names\":[",
                   d->cup ? "round" : "matchday", d->round, row->spieltag, r, s->hoffnungsLauf, row->userKey[0],
                   row->userKey[1], row->userKey[2]);
      for (int k = 0; k < 3; ++k)
        std::fprintf(d->log, "%s%s", k ? "," : "", Json(d->Name(row->userKey[k])).c_str());
      std::fprintf(d->log, "],\"styles\":[%d,%d,%d],\"games\":%d,\"points\":[%" PRId32 ",%" PRId32 ",%" PRId32
                           "],\"leistung\":[%" PRId32 ",%" PRId32 ",%" PRId32
                           "],\"places_points\":[%d,%d,%d],\"places_leistung\":[%d,%d,%d]}\n",
                   d->server->User(row->userKey[0])->style, d->server->User(row->userKey[1])->style,
                   d->server->User(row->userKey[2])->style, s->gamesPerPaarung, head.points[0], head.points[1],
                   head.points[2], head.leistung[0], head.leistung[1], head.leistung[2], row->placePoints[0],
                   row->placePoints[1], row->placePoints[2], row->placeLeistung[0], row->placeLeistung[1],
                   row->placeLeistung[2]);
    }
    if (d->cup) {
      char line[512];
      // The preference decides which of the two rankings names the winner of the table.
      const uint8_t* places = s->pref->withLeistung ? row->placeLeistung : row->placePoints;
      int winner = 0;
      for (int k = 1; k < 3; ++k)
        if (places[k] > places[winner]) winner = k;
      std::snprintf(line, sizeof line, "  round %" PRId32 " %-12s %s (%" PRId32 ")  %s (%" PRId32 ")  %s (%" PRId32
                                       ")  -> %s",
                    d->round, s->hoffnungsLauf ? "consolation" : "main", d->Name(row->userKey[0]), head.points[0],
                    d->Name(row->userKey[1]), head.points[1], d->Name(row->userKey[2]), head.points[2],
                    d->Name(row->userKey[winner]));
      d->cupLines.push_back(line);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t randomStart = 1;
  // -1 marks a number not given; gamesPerPaarung starts with its real default.
  int64_t users = -1, matchDays = -1, gamesPerPaarung = 15;
  bool cup = false;
  bool cpu = false;
  int32_t kind = 0;  // 0 Skat, 1 Doppelkopf, 2 Schafkopf
  const char* logPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    int64_t num = 0;
    // Each branch tests the option and its value together, so a bad value matches no branch and
    // ends in the usage text: "--users 2" is refused just as an unknown option is. The extra ++i
    // skips the value that was used.
    if (std::strcmp(a, "--start") == 0 && ParseInt(v, &num)) {
      randomStart = static_cast<uint32_t>(num);
      ++i;
    } else if (std::strcmp(a, "--users") == 0 && ParseInt(v, &num) && num >= 3 && num <= 255) {
      users = num;
      ++i;
    } else if (std::strcmp(a, "--match-days") == 0 && ParseInt(v, &num) && num >= 0) {
      matchDays = num;
      ++i;
    } else if (std::strcmp(a, "--games") == 0 && ParseInt(v, &num) && num >= 1 && num <= 10000) {
      gamesPerPaarung = num;
      ++i;
    } else if (std::strcmp(a, "--game") == 0 && v != nullptr &&
               (std::strcmp(v, "skat") == 0 || std::strcmp(v, "doko") == 0 || std::strcmp(v, "schaf") == 0)) {
      kind = std::strcmp(v, "doko") == 0 ? 1 : std::strcmp(v, "schaf") == 0 ? 2 : 0;
      ++i;
    } else if (std::strcmp(a, "--cup") == 0) {
      cup = true;
    } else if (std::strcmp(a, "--cpu") == 0) {
      cpu = true;
    } else if (std::strcmp(a, "--log") == 0 && v != nullptr) {
      logPath = v;
      ++i;
    } else {
      Usage();
      return 2;
    }
  }
  const bool four = kind != 0;
  const char* const kGameNames[3] = {"skat", "doko", "schaf"};
  const char* const kGameTitles[3] = {"", "Doppelkopf ", "Schafkopf "};
  // Chosen after all options are read, because it depends on --game and --cup, which may come in
  // any order: Skat gets 9 users for a league and 12 for a cup, the games for four get 8 and 16.
  if (users < 0) users = four ? (cup ? 16 : 8) : (cup ? 12 : 9);
  if (cup && !IsCupFieldSize(static_cast<int32_t>(users), four ? 4 : 3)) {
    // Every round halves the field down to one final table.
    std::fprintf(stderr, "leaguesim: a %scup needs %s users, not %" PRId64 "\n", kGameTitles[kind],
                 four ? "4, 8, 16, 32, ..." : "3, 6, 12, 24, 48, ...", users);
    return 2;
  }

  FILE* log = nullptr;
  if (logPath != nullptr) {
    log = std::strcmp(logPath, "-") == 0 ? stdout : std::fopen(logPath, "w");
    if (log == nullptr) {
      std::fprintf(stderr, "leaguesim: cannot write %s\n", logPath);
      return 1;
    }
  }
  // With the log on stdout the summary moves to stderr, so the JSON lines can be piped without
  // other text among them.
  FILE* out = log == stdout ? stderr : stdout;

  CountingSink sink;
  SetMessageSink(&sink);
  gNoDebugMsg = 0;
  SetRandomSeed(randomStart);
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  pref->netClientFlag = 0;  // no automatic save
  std::strcpy(pref->playerName[0], kDefaultPlayerName);  // as the preference file's load gives it
  // The server gets its mode, field size and games per pairing through the preferences, so they
  // must be filled in before InitGameServer.
  pref->playMode = cup ? kPlayModePokal : kPlayModeLiga;
  pref->ligaPlayers = static_cast<int16_t>(users);
  // Fits into 16 bits because the option is limited to 10000.
  pref->ligaGamesPerPairing = static_cast<int16_t>(gamesPerPaarung);
  // Skat skips this step. For the other two it comes before InitGameServer, which is handed the
  // global preference handles.
  if (four && !InitMgmtSpiele(kind == 1 ? kSpielDoppelkopf : kSpielSchafkopf)) {
    std::fprintf(stderr, "leaguesim: out of memory\n");
    return 1;
  }
  // Schafkopf gets both handles, Doppelkopf only its own and Skat neither.
  InitGameServer(nullptr, pref, four ? gDopPrefHan : nullptr, kind == 2 ? gSchPrefHan : nullptr);
  SkatServerCl* s = gServer;
  if (four) gServer->SetServerSpielart(kind);
  s->NewStruct();
  s->SetPlayBegin(true);
  // Only now can it be seen whether the server took the setup: without a schedule, or with another
  // number of users than asked for, there is nothing sensible to play.
  if (s->schedule == nullptr || s->TotalCount() != users) {
    std::fprintf(stderr, "leaguesim: no schedule for %" PRId64 " users\n", users);
    return 1;
  }

  Driver d;
  d.server = s;
  d.log = log;
  d.cup = cup;
  // All hooks are set whatever the game is, each with the same Driver, and before the first step,
  // so that no game goes uncounted.
  s->simuGameHook = &Driver::OnGame;
  s->simuGameHookCtx = &d;
  gServer->simu4GameHook = &Driver::OnGame4;
  gServer->simu4GameHookCtx = &d;
  gServer->simuSchafGameHook = &Driver::OnGameSchaf;
  gServer->simuSchafGameHookCtx = &d;
  s->simuPaarungHook = &Driver::OnPaarung;
  s->simuPaarungHookCtx = &d;
  if (log) {
    std::fprintf(log,
                 "{\"start\":%" PRIu32 ",\"game\":\"%s\",\"mode\":\"%s\",\"users\":%" PRId64 ",\"games_per_pairing\":%d,"
                 "\"match_days\":%d,\"rows\":%d,\"styles\":[",
                 randomStart, kGameNames[kind], cup ? "cup" : "league", users, s->gamesPerPaarung, s->countSpieltage,
                 PaarungCount(s->schedule));
    // Listed by user key, so entry k is the style of the user who appears as k in the "users" of
    // the later lines.
    for (int16_t k = 0; k < s->TotalCount(); ++k) std::fprintf(log, "%s%d", k ? "," : "", s->User(k)->style);
    std::fputs("]}\n", log);
  }

  // Both clocks start after the setup, so the rates cover the play and the writing of the log, not
  // the building of the schedule.
  const double cpuStart = UserCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  int64_t changes = 0;
  // Without --match-days the large limit is only a stop for a run that does not end by itself;
  // "--match-days 0" plays nothing and prints the starting state.
  const int64_t limit = matchDays >= 0 ? matchDays : 1000000;
  while (changes < limit) {
    // Set before the step because the hooks log it during the step. A cup counts its changes from
    // 1, a league takes the server's current day.
    d.round = cup ? static_cast<int32_t>(changes + 1) : s->aktSpieltag;
    // With 8 match days the league ends when aktSpieltag has reached 9.
    if (!cup && s->aktSpieltag > s->countSpieltage) break;
    s->DoSpieltagWechsel(-1, true);
    ++changes;
    // Tested after the step, so the last round is still counted; the same value decides below
    // whether a cup winner is printed.
    if (cup && s->lastMessageData == 133) break;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpuSecs = UserCpuSeconds() - cpuStart;
  if (log && log != stdout) std::fclose(log);

  if (!cup) {
    // Names the last day that was played: with aktSpieltag at 4 of 8 it prints 3, and once the
    // league is past its end it prints 8, not 9.
    std::fprintf(out, "%sleague of %" PRId64 " users, match day %d of %d, %d pairings a day\n", kGameTitles[kind], users,
                 s->aktSpieltag > s->countSpieltage ? s->countSpieltage : s->aktSpieltag - 1, s->countSpieltage,
                 s->paarungenProTag);
    std::fprintf(out, "rank  user                          style  pairings  table  rating-table    points    rating\n");
    for (int16_t i = 0; i < LigaTabelleCount(s->ligaTab); ++i) {
      const LigaTabelleZeile* z = LigaTabelleRow(s->ligaTab, i);
      std::fprintf(out, "%4d  %-28s  %5d  %8d  %5d  %12d  %8" PRId32 "  %8" PRId32 "\n", z->rank,
                   d.Name(z->userKey), s->User(z->userKey)->style, z->games, z->tabPoints, z->tabLeistung,
                   z->sumPoints, z->sumLeistung);
    }
    // A league stopped early by --match-days has a table but no winner yet; a finished one names
    // the user in the first row.
    if (s->aktSpieltag > s->countSpieltage) std::fprintf(out, "winner: %s\n", d.Name(LigaTabelleRow(s->ligaTab, 0)->userKey));
  } else {
    std::fprintf(out, "%scup of %" PRId64 " users\n", kGameTitles[kind], users);
    for (const std::string& l : d.cupLines) std::fprintf(out, "%s\n", l.c_str());
    // The final is read from row 0, hence the test for a row. A cup stopped early prints its
    // rounds without a winner.
    if (s->lastMessageData == 133 && PaarungCount(s->schedule) > 0) {
      const OnePaarungResult* row = PaarungRow(s->schedule, 0);
      const uint8_t* places = pref->withLeistung ? row->placeLeistung : row->placePoints;
      int winner = 0;
      // Goes by the table size, 3 or 4; a tie again goes to the earlier seat.
      for (int k = 1; k < s->playersPerTable; ++k)
        if (places[k] > places[winner]) winner = k;
      std::fprintf(out, "winner: %s\n", d.Name(row->userKey[winner]));
    }
  }
  std::fprintf(out, "changes:          %" PRId64 "\n", changes);
  std::fprintf(out, "pairings:         %" PRId64 "\n", d.pairings);
  std::fprintf(out, "games:            %" PRId64 "\n", d.games);
  std::fprintf(out, "games per second: %.0f\n", secs > 0 ? static_cast<double>(d.games) / secs : 0.0);
  std::fprintf(out, "seconds:          %.3f\n", secs);
  if (cpu) PrintCpuLines(out, d.games, cpuSecs);
  std::fprintf(out, "checksum:         %016" PRIx64 "\n", d.checksum);
  // The first text is printed only if there was a message, so the cause of exit code 3 can be read
  // here.
  std::fprintf(out, "messages:         %" PRId64 "%s%s\n", sink.count, sink.count ? " first: " : "", sink.first.c_str());
  s->Free();
  // s and gServer are the same server, so the global is cleared once Free has run and no longer
  // points to it.
  gServer = nullptr;
  pref->Free();
  SetMessageSink(nullptr);
  return sink.count == 0 ? 0 : 3;
}
