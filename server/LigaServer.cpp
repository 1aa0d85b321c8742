// The server's league operations: the schedule and table of a league.
#include <cstdio>

#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

int16_t SkatServerCl::GetCountLigaRunden(int32_t n, int16_t* pairings) {
  // C(n, 3), counted in 64 bits: from 60 users on the rows do not fit the
  // schedule's 16-bit count, and such a league has no schedule.
  const int64_t rows = n < 3 ? 0 : int64_t{n} * (n - 1) / 2 * (n - 2) / 3;
  if (rows > 0x7FFF) {
    if (pairings != nullptr) *pairings = -1;
    return 0;
  }
  return CountLigaRunden(n, pairings);
}

int16_t Game4ServerCl::GetCountLigaRunden(int32_t n, int16_t* pairings) {
  if (gameKind == 0) return SkatServerCl::GetCountLigaRunden(n, pairings);
  // A schedule counts its rows in 16 bits: a larger league (C(n, 4) above
  // 32767, from 32 users on) has no schedule. Counted in 64 bits first, so
  // that no user count wraps round into the range.
  const int64_t full = n < 4 ? 0 : int64_t{n} * (n - 1) / 2 * (n - 2) / 3 * (n - 3) / 4;
  int32_t rows = 0;
  int16_t days = full > 0x7FFF ? 0 : Count4PersLigaRunden(n, &rows);
  if (full > 0x7FFF) rows = -1;
  if (pairings != nullptr) *pairings = static_cast<int16_t>(rows);
  return rows < 0 ? 0 : days;
}

void SkatServerCl::GetPaarPoint(int32_t t0, int32_t t1, int32_t t2, int16_t places[3]) {
  GetGamePoint(t0, t1, t2, places);
}

bool SkatServerCl::ReadPaarVerteilFromRsrc(char* sched, int16_t n) {
  // The library's table is read only: a table that does not fit n is left
  // alone and the schedule is generated.
  const char* data = GetResource(playersPerTable == 4 ? kTypePAR4 : kTypePAAR, static_cast<int16_t>(200 + n));
  if (data == nullptr) return false;
  return ReadPaarVerteilung(reinterpret_cast<const unsigned char*>(data), GetResourceSize(data), n, playersPerTable,
                            countSpieltage, sched);
}

void SkatServerCl::NewLigaStruct() {
  const int32_t n = countUser;
  const int32_t p = playersPerTable;
  if (ligaTab != nullptr) DisposeHandle(ligaTab);
  if (schedule != nullptr) DisposeHandle(schedule);
  ligaTab = schedule = nullptr;
  ReleaseRowResults(kScheduleRows);
  ligaTab = NewLigaTabelle(n);
  if (ligaTab == nullptr) return;
  paarungenProTag = static_cast<int16_t>(n / p);
  int16_t rows = 0;
  countSpieltage = GetCountLigaRunden(n, &rows);
  if (rows < 0) return;
  countPaarungen = rows;
  schedule = NewPaarungResult(rows);
  if (schedule == nullptr) return;
  if (!ReadPaarVerteilFromRsrc(schedule, static_cast<int16_t>(n))) GenerateLigaSchedule(schedule, n, p);
}

void SkatServerCl::AddToTabelle(int16_t key, int16_t p1, int16_t p2, int32_t s1, int32_t s2) {
  AddToLigaTabelle(ligaTab, key, p1, p2, s1, s2);
}

void SkatServerCl::SortTabelle() { SortLigaTabelle(ligaTab, pref != nullptr && pref->withLeistung != 0); }

void InitPaarwerkDLL() {
  char path[kPathSize * 2];
  if (gInstallFolderAtHarddisk[0] != '\0') {
    std::snprintf(path, sizeof path, "%s%s", gInstallFolderAtHarddisk, kPaarwerkLibrary);
    gPaarwerkDll = PCLoadResourceLibrary(path);
  }
  if (gPaarwerkDll == nullptr && gPfadApplFolder[0] != '\0') {
    std::snprintf(path, sizeof path, "%s%s", gPfadApplFolder, kPaarwerkLibrary);
    gPaarwerkDll = PCLoadResourceLibrary(path);
  }
}
