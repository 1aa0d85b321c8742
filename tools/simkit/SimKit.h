// What the headless game drivers share: the command line (--start, --games,
// --styles, --rule NAME=VALUE, --log), the rule fields of a preference
// block by name, the count of message boxes, the checksum of the played
// cards and the lines of the summary every driver prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/MessageSink.h"

// A rule switch of a preference block: its name for --rule, its byte offset
// and its width (2 or 4 bytes).
struct RuleField {
  const char* name;
  int32_t offset;
  int32_t width;
};

int32_t GetRuleValue(const void* block, const RuleField& f);
void SetRuleValue(void* block, const RuleField& f, int32_t value);

// A driver: its name (in the usage and the error lines), its seats and its rule fields.
struct SimTool {
  const char* name;
  int seats;  // 3 or 4
  const RuleField* fields;
  int fieldCount;
  const RuleField* Find(const char* field) const;
};

struct SimOptions {
  uint32_t randomStart = 1;
  int64_t games = 1000;
  int16_t styles[4] = {};  // the driver's defaults until --styles
  bool stylesGiven = false;
  const char* logPath = nullptr;
  bool cpu = false;  // --cpu: the summary adds user CPU time and games per CPU second
  struct RuleSet {
    const RuleField* field;
    int32_t value;
  } rules[64];
  int ruleCount = 0;
};

// The start of a driver: the styles' defaults, the command line and the log
// (--log; null without one); `out` is where the summary goes (standard error
// when the log is written to standard output). Answers 0 to go on, else the
// driver's exit code: 2 for a wrong option, 1 for a log it cannot write.
int BeginSim(const SimTool& tool, int argc, char** argv, const int16_t* defaultStyles, SimOptions* o, FILE** log,
             FILE** out);
// Sets the --rule values in the preference block.
void ApplyRules(const SimOptions& o, void* block);
// The log's first line: the random start, the styles and every rule field.
void WriteLogHead(FILE* log, const SimTool& tool, const SimOptions& o, const void* block);

template <typename T>
void PrintList(FILE* f, const T* v, int n) {
  std::fputc('[', f);
  for (int i = 0; i < n; ++i) std::fprintf(f, i ? ",%d" : "%d", static_cast<int>(v[i]));
  std::fputc(']', f);
}

// Counts the message boxes (programming errors and test messages) and keeps
// the first one; answers every box with its first button.
class CountingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& request) override;
  void Beep() override { ++beeps; }
  int64_t count = 0;
  int64_t beeps = 0;
  std::string first;
};

// FNV-1a over the played cards and the game values.
struct SimChecksum {
  uint64_t value = 1469598103934665603ull;
  void Mix(uint32_t v) {
    value ^= v;
    value *= 1099511628211ull;
  }
};

// The user CPU time of this process so far, in seconds (wall time misleads
// on a busy machine).
double UserCpuSeconds();
// The --cpu lines: user CPU seconds of the games and games per CPU second.
void PrintCpuLines(FILE* out, int64_t games, double cpuSeconds);

// The summary's first lines: games, games per second and the game kinds;
// with cpuSeconds >= 0 (--cpu) also the user CPU lines.
void PrintSummaryHead(FILE* out, int64_t games, double seconds, const char* const* kindNames, const int64_t* kinds,
                      int kindCount, double cpuSeconds = -1);
// Its last lines: the seats' totals, the checksum, the stalled games
// (negative: the driver does not count them) and the message boxes.
void PrintSummaryTail(FILE* out, const int64_t* totals, int seats, const SimChecksum& checksum, int64_t stalled,
                      const CountingSink& sink);
