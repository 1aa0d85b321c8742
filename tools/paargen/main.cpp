// paargen <folder>: writes the league pairing tables for every league size the
// league dialogs offer, one file per table, and paarwerk.rc, the resource
// script of the pairing-data library:
//   'PAAR' 200 + n (three players, n = 3 .. 50)  -> RCDATA 200 + n
//   'PAR4' 200 + n (four players, n = 4 .. 31)   -> RCDATA 1200 + n
// Four-player leagues stop at 31 users: a schedule counts its rows in 16 bits.
// Every table holds every group once, match days of disjoint groups
// (BuildLigaVerteilung); each is checked the way the program reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "server/LigaSchedule.h"

namespace {

constexpr int kMaxLiga3 = 50;
constexpr int kMaxLiga4 = 31;

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool Table(const std::string& folder, const char* stem, int n, int p, int id, std::string* script) {
  std::vector<LigaGroup> groups = BuildLigaVerteilung(n, p);
  std::vector<unsigned char> bytes = PaarResourceBytes(groups, n, p);
  // The program's own check must accept it.
  int32_t rows32 = 0;
  const int32_t days = p == 3 ? CountLigaRunden(n, nullptr) : Count4PersLigaRunden(n, &rows32);
  const int32_t rows = p == 3 ? CountLigaPaare(n) : rows32;
  char* schedule = NewPaarungResult(rows);
  const bool fits = schedule != nullptr &&
                    ReadPaarVerteilung(bytes.data(), static_cast<uint32_t>(bytes.size()), n, p, days, schedule);
  if (schedule != nullptr) DisposeHandle(schedule);
  if (!fits) {
    std::fprintf(stderr, "paargen: the table for %d users of %d does not fit\n", n, p);
    return false;
  }
  const std::string name = std::string(stem) + std::to_string(n) + ".bin";
  if (!WriteFile(folder + "/" + name, bytes)) {
    std::fprintf(stderr, "paargen: cannot write %s\n", name.c_str());
    return false;
  }
  *script += std::to_string(id) + " RCDATA \"" + folder + "/" + name + "\"\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: paargen <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string script = "// League pairing tables, written by paargen.\n";
  for (int n = 3; n <= kMaxLiga3; ++n)
    if (!Table(folder, "paar", n, 3, 200 + n, &script)) return 1;
  for (int n = 4; n <= kMaxLiga4; ++n)
    if (!Table(folder, "par4_", n, 4, 1200 + n, &script)) return 1;
  std::vector<unsigned char> text(script.begin(), script.end());
  return WriteFile(folder + "/paarwerk.rc", text) ? 0 : 1;
}
