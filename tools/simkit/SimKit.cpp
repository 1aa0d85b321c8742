/*
 * Turns a driver's command line into options, carries rule values to and from a preference block
 * by byte offset, and prints the log head and the summary. BeginSim comes first and settles
 * styles, options and both output streams. Parsing only notes each rule as a field pointer and a
 * number; ApplyRules writes them once the driver has its block, and WriteLogHead reads the block
 * back. The noted pointers lead into the driver's field table, which must therefore outlive the
 * options.
 */
#include "tools/simkit/SimKit.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

namespace {

// Accepts a number only if the whole text is one: "12a" and "" fail, and so does the null of a
// missing argument. Base 0 takes the C prefixes, so "0x10" is 16 and "010" is 8.
bool ParseInt(const char* s, int64_t* out) {
  if (s == nullptr || *s == '\0') return false;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 0);
  if (end == s || *end != '\0') return false;
  *out = v;
  return true;
}

void Usage(const SimTool& tool) {
  std::fprintf(stderr,
               "usage: %s [--start S] [--games N] [--styles %s] [--rule NAME=VALUE]... [--log FILE|-] [--cpu]\n"
               "rules:",
               tool.name, tool.seats == 4 ? "a,b,c,d" : "a,b,c");
  for (int i = 0; i < tool.fieldCount; ++i) std::fprintf(stderr, " %s", tool.fields[i].name);
  std::fprintf(stderr, "\n");
}

// Reads the command line; on a wrong option prints the usage and answers false.
bool ParseSimOptions(const SimTool& tool, int argc, char** argv, SimOptions* o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Null when the option is the last argument; each branch that needs a value then fails and the
    // chain ends in the usage.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    int64_t num = 0;
    // Parsing inside the condition lets a bad number fall through to the last else. The extra ++i
    // steps over the value used.
    if (std::strcmp(a, "--start") == 0 && ParseInt(v, &num)) {
      o->randomStart = static_cast<uint32_t>(num);
      ++i;
    } else if (std::strcmp(a, "--games") == 0 && ParseInt(v, &num) && num >= 0) {
      o->games = num;
      ++i;
    } else if (std::strcmp(a, "--styles") == 0 && v != nullptr) {
      int16_t* s = o->styles;
      const int got = tool.seats == 4 ? std::sscanf(v, "%hd,%hd,%hd,%hd", &s[0], &s[1], &s[2], &s[3])
                                      : std::sscanf(v, "%hd,%hd,%hd", &s[0], &s[1], &s[2]);
      // sscanf answers how many numbers it read: "7,12" gives 2 and is refused for three or four
      // seats.
      if (got != tool.seats) {
        Usage(tool);
        return false;
      }
      o->stylesGiven = true;
      ++i;
    } else if (std::strcmp(a, "--rule") == 0 && v != nullptr) {
      const char* eq = std::strchr(v, '=');
      char name[64];
      // Length of the name before '=': "supraAllowed=1" gives 12. A missing '=' and an empty name
      // both give 0 and are refused, and the upper limit leaves room for the terminator.
      size_t len = eq ? static_cast<size_t>(eq - v) : 0;
      if (eq == nullptr || len == 0 || len >= sizeof name || o->ruleCount >= 64) {
        Usage(tool);
        return false;
      }
      std::memcpy(name, v, len);
      name[len] = '\0';
      const RuleField* f = tool.Find(name);
      if (f == nullptr || !ParseInt(eq + 1, &num)) {
        std::fprintf(stderr, "%s: unknown rule or bad value: %s\n", tool.name, v);
        Usage(tool);
        return false;
      }
      // A rule given twice takes two entries; they are applied in order, so the last one wins.
      o->rules[o->ruleCount++] = {f, static_cast<int32_t>(num)};
      ++i;
    } else if (std::strcmp(a, "--log") == 0 && v != nullptr) {
      // Keeps the pointer into argv, without a copy.
      o->logPath = v;
      ++i;
    } else if (std::strcmp(a, "--cpu") == 0) {
      o->cpu = true;
    } else {
      Usage(tool);
      return false;
    }
  }
  return true;
}

// The JSON-lines log of --log ("-": standard output); null without one.
FILE* OpenSimLog(const SimTool& tool, const SimOptions& o, bool* failed) {
  *failed = false;
  if (o.logPath == nullptr) return nullptr;
  FILE* log = std::strcmp(o.logPath, "-") == 0 ? stdout : std::fopen(o.logPath, "w");
  if (log == nullptr) {
    std::fprintf(stderr, "%s: cannot write %s\n", tool.name, o.logPath);
    *failed = true;
  }
  return log;
}

}  // namespace

// Copies the bytes, so the offset need not be aligned. A two-byte field is sign-extended: FF FF
// reads as -1. Every width other than 2 is read as four bytes.
int32_t GetRuleValue(const void* block, const RuleField& f) {
  const char* at = static_cast<const char*>(block) + f.offset;
  if (f.width == 2) {
    int16_t v;
    std::memcpy(&v, at, 2);
    return v;
  }
  int32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

// A two-byte field gets exactly two bytes, so the field next to it stays untouched.
void SetRuleValue(void* block, const RuleField& f, int32_t value) {
  char* at = static_cast<char*>(block) + f.offset;
  if (f.width == 2) {
    int16_t v = static_cast<int16_t>(value);
    std::memcpy(at, &v, 2);
  } else {
    std::memcpy(at, &value, 4);
  }
}

// Exact match, case included; null if the name is unknown. The pointer leads into the tool's own
// table.
const RuleField* SimTool::Find(const char* field) const {
  for (int i = 0; i < fieldCount; ++i)
    if (std::strcmp(fields[i].name, field) == 0) return &fields[i];
  return nullptr;
}

// defaultStyles needs tool.seats entries; they are set before parsing so that --styles can
// overwrite them. `out` is set only when the answer is 0, so a caller must not print to it
// otherwise.
int BeginSim(const SimTool& tool, int argc, char** argv, const int16_t* defaultStyles, SimOptions* o, FILE** log,
             FILE** out) {
  for (int s = 0; s < tool.seats; ++s) o->styles[s] = defaultStyles[s];
  if (!ParseSimOptions(tool, argc, argv, o)) return 2;
  bool failed = false;
  *log = OpenSimLog(tool, *o, &failed);
  if (failed) return 1;
  *out = *log == stdout ? stderr : stdout;
  return 0;
}

void ApplyRules(const SimOptions& o, void* block) {
  for (int i = 0; i < o.ruleCount; ++i) SetRuleValue(block, *o.rules[i].field, o.rules[i].value);
}

// Values come from the block and not from the options, so rules left at their defaults are logged
// too. Call it after ApplyRules.
void WriteLogHead(FILE* log, const SimTool& tool, const SimOptions& o, const void* block) {
  std::fprintf(log, "{\"start\":%" PRIu32 ",\"styles\":[", o.randomStart);
  for (int s = 0; s < tool.seats; ++s) std::fprintf(log, s ? ",%d" : "%d", o.styles[s]);
  std::fputs("],\"rules\":{", log);
  for (int i = 0; i < tool.fieldCount; ++i)
    std::fprintf(log, "%s\"%s\":%" PRId32, i ? "," : "", tool.fields[i].name, GetRuleValue(block, tool.fields[i]));
  std::fputs("}}\n", log);
}

int CountingSink::ShowBox(const MessageBoxRequest& request) {
  // The test sees the count before the increment, so only the first box stores its text.
  if (count++ == 0) first = request.text;
  return IDOK;
}

// Answers 0 if the system call fails. Seconds and microseconds are joined: 2 s and 500000 us give
// 2.5.
double UserCpuSeconds() {
  struct rusage u;
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) / 1e6;
}

void PrintCpuLines(FILE* out, int64_t games, double cpuSeconds) {
  std::fprintf(out, "user CPU seconds: %.3f\n", cpuSeconds);
  std::fprintf(out, "games per CPU second: %.0f\n", cpuSeconds > 0 ? static_cast<double>(games) / cpuSeconds : 0.0);
}

// kindNames and kinds are parallel arrays of kindCount entries. A run too short to measure prints
// a rate of 0 instead of dividing by zero.
void PrintSummaryHead(FILE* out, int64_t games, double seconds, const char* const* kindNames, const int64_t* kinds,
                      int kindCount, double cpuSeconds) {
  std::fprintf(out, "games:            %" PRId64 "\n", games);
  std::fprintf(out, "games per second: %.0f\n", seconds > 0 ? static_cast<double>(games) / seconds : 0.0);
  if (cpuSeconds >= 0) PrintCpuLines(out, games, cpuSeconds);
  std::fprintf(out, "game types:      ");
  for (int k = 0; k < kindCount; ++k) std::fprintf(out, " %s=%" PRId64, kindNames[k], kinds[k]);
  std::fputc('\n', out);
}

// The checksum is padded to 16 hex digits, so two runs can be compared as text. The first
// message's text follows only if there was one.
void PrintSummaryTail(FILE* out, const int64_t* totals, int seats, const SimChecksum& checksum, int64_t stalled,
                      const CountingSink& sink) {
  std::fprintf(out, "totals:          ");
  for (int s = 0; s < seats; ++s) std::fprintf(out, " %" PRId64, totals[s]);
  std::fputc('\n', out);
  std::fprintf(out, "checksum:         %016" PRIx64 "\n", checksum.value);
  if (stalled >= 0) std::fprintf(out, "stalled games:    %" PRId64 "\n", stalled);
  std::fprintf(out, "messages:         %" PRId64 "%s%s\n", sink.count, sink.count ? " first: " : "",
               sink.first.c_str());
}
