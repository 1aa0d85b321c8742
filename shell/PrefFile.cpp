/*
 * Loads and saves the preference record followed by the Doppelkopf and Schafkopf blocks, in one
 * file and in that order. LoadPreference sets the defaults, lays a completely read file over them
 * and repairs values out of range; a cut file changes nothing. A successful load sets gPrefLoaded,
 * without which SavePreference refuses to write. Saving goes to a temporary file that then
 * replaces the real one. File access runs through a PrefFileIo that SetPrefFileIo can exchange,
 * and it handles one open file at a time, so each must be closed before the next is opened.
 */
#include "shell/PrefFile.h"

#include "server/PokalDraw.h"

#include <cstring>
#include <memory>

#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
class SystemPrefFileIo : public PrefFileIo {
 public:
  OpenResult Open(const char* name, bool write, uint32_t* error) override {
    // OPEN_ALWAYS creates a missing file, so a first start meets an empty file instead of an
    // error.
    return OpenWith(name, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, OPEN_ALWAYS, error);
  }
  OpenResult OpenExisting(const char* name, uint32_t* error) override {
    return OpenWith(name, GENERIC_READ, OPEN_EXISTING, error);
  }
  OpenResult Create(const char* name, uint32_t* error) override {
    return OpenWith(name, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, error);
  }
  int32_t Read(void* buffer, int32_t count) override {
    DWORD n = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so 0 means empty and -1 means
    // failure.
    if (!ReadFile(file_, buffer, static_cast<DWORD>(count), &n, nullptr)) return -1;
    return static_cast<int32_t>(n);
  }
  bool Write(const void* buffer, int32_t count) override {
    DWORD n = 0;
    if (!WriteFile(file_, buffer, static_cast<DWORD>(count), &n, nullptr)) return false;
    // A short write counts as failure, and the flush puts the data on disk before Replace may swap
    // the file in.
    return static_cast<int32_t>(n) == count && FlushFileBuffers(file_);
  }
  bool Close(uint32_t* error) override {
    BOOL ok = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!ok) *error = GetLastError();
    return ok != 0;
  }
  bool Replace(const char* from, const char* to) override {
    // Without the replace flag the move would fail whenever the preference file already exists.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  void Remove(const char* name) override { DeleteFileA(name); }

 private:
  OpenResult OpenWith(const char* name, DWORD rights, DWORD creation, uint32_t* error) {
    file_ = CreateFileA(name, rights, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) return kOpened;
    *error = GetLastError();
    // Denied access is kept apart from other errors because LoadPreference then retries with read
    // access alone.
    return *error == ERROR_ACCESS_DENIED ? kAccessDenied : kOtherError;
  }
  HANDLE file_ = INVALID_HANDLE_VALUE;
};
#else
class SystemPrefFileIo : public PrefFileIo {
 public:
  OpenResult Open(const char* name, bool write, uint32_t* error) override {
    // O_CREAT applies to read access too, matching OPEN_ALWAYS on Windows.
    return OpenWith(name, (write ? O_RDWR : O_RDONLY) | O_CREAT, error);
  }
  OpenResult OpenExisting(const char* name, uint32_t* error) override { return OpenWith(name, O_RDONLY, error); }
  OpenResult Create(const char* name, uint32_t* error) override {
    return OpenWith(name, O_RDWR | O_CREAT | O_TRUNC, error);
  }
  int32_t Read(void* buffer, int32_t count) override {
    int32_t total = 0;
    // read may deliver less than requested, so the loop goes on until count is reached or the file
    // ends. A total below count therefore means a short file.
    while (total < count) {
      ssize_t n = ::read(fd_, static_cast<char*>(buffer) + total, static_cast<size_t>(count - total));
      if (n < 0) return -1;
      if (n == 0) break;
      total += static_cast<int32_t>(n);
    }
    return total;
  }
  bool Write(const void* buffer, int32_t count) override {
    int32_t total = 0;
    while (total < count) {
      ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + total, static_cast<size_t>(count - total));
      if (n <= 0) return false;
      total += static_cast<int32_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete content.
    return ::fsync(fd_) == 0;
  }
  bool Close(uint32_t* error) override {
    int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) *error = static_cast<uint32_t>(errno);
    return rc == 0;
  }
  // POSIX rename replaces an existing target in one step, so readers find either the old file or
  // the new one.
  bool Replace(const char* from, const char* to) override { return std::rename(from, to) == 0; }
  void Remove(const char* name) override { ::unlink(name); }

 private:
  OpenResult OpenWith(const char* name, int flags, uint32_t* error) {
    fd_ = ::open(name, flags | O_CLOEXEC, 0644);
    if (fd_ >= 0) return kOpened;
    *error = static_cast<uint32_t>(errno);
    return (errno == EACCES || errno == EPERM || errno == EROFS) ? kAccessDenied : kOtherError;
  }
  int fd_ = -1;
};
#endif

SystemPrefFileIo gSystemIo;
// Null selects gSystemIo. The pointer is borrowed and not deleted here.
PrefFileIo* gIo = nullptr;
// The file was read (or found empty): only then may it be written, so that a
// file the program could not read is never replaced by the defaults.
bool gPrefLoaded = false;

// Reads exactly `count` bytes; true when complete.
bool ReadAll(PrefFileIo& io, void* buffer, int32_t count) { return io.Read(buffer, count) == count; }

// Returns true only if it had to change the text. A field with no zero byte loses its last
// character to the terminator; bytes after an earlier zero are left alone.
template <size_t N>
bool Terminate(char (&text)[N]) {
  if (std::memchr(text, 0, N) != nullptr) return false;
  text[N - 1] = '\0';
  return true;
}

// Returns true when the field was replaced by the fallback. Callers combine results with |=, which
// does not short-circuit, so later fields are still checked after the first repair.
template <typename T, typename Ok>
bool Keep(T& field, const T& fallback, Ok ok) {
  if (ok(field)) return false;
  field = fallback;
  return true;
}

bool IsPowerMode(int32_t v) { return v == 1 || v == 2 || v == 4 || v == 8; }
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

PrefFileIo& CurrentPrefFileIo() { return gIo != nullptr ? *gIo : gSystemIo; }

// Returns the previous setting, possibly null, so that a caller can put it back later.
PrefFileIo* SetPrefFileIo(PrefFileIo* io) {
  PrefFileIo* previous = gIo;
  gIo = io;
  return previous;
}

namespace {

// The install folder takes precedence over the program folder. A separator is added only if the
// folder lacks one; with both empty, the bare file name remains and refers to the current
// directory.
std::string DataFolderFile(const char* file) {
  std::string name = gInstallFolderAtHarddisk[0] != '\0' ? gInstallFolderAtHarddisk : gPfadApplFolder;
  if (!name.empty() && name.back() != '\\' && name.back() != '/') name += kPathSep;
  return name + file;
}

bool IsFourPlayerProgram() { return !gIsSkatAbout && (gIsReroAbout || gIsSchaffAbout); }

}  // namespace

// The Skat flag wins over the other two, and Doppelkopf is tested before Schafkopf, so several set
// flags still give one definite name.
std::string PreferenceFileName() {
  if (!gIsSkatAbout && gIsReroAbout) return DataFolderFile("vierer3.prf");
  if (!gIsSkatAbout && gIsSchaffAbout) return DataFolderFile("schaf.prf");
  return DataFolderFile("skat.prf");
}

std::string SharedPreferenceFileName() { return DataFolderFile("skat.prf"); }

// Checks each listed field on its own and resets just the bad ones, so one damaged value does not
// cost the user the rest. It works in memory only and returns whether anything changed.
bool RepairPreferenceFields(SkatPrefRecord& pref, DoppelkopfPref& dop, SchafkopfPref& sch) {
  // The defaults to fall back on.
  std::unique_ptr<SkatPrefRecord> defRec(new SkatPrefRecord());
  {
    // The values are copied into defRec because fresh is gone after Free().
    PCSkatDisplayPref* fresh = new PCSkatDisplayPref;
    fresh->InitSkatPref();
    *defRec = *fresh;
    fresh->Free();
  }
  const SkatPrefRecord& d = *defRec;
  std::unique_ptr<DoppelkopfPref> defDop(new DoppelkopfPref());
  std::unique_ptr<SchafkopfPref> defSch(new SchafkopfPref());
  InitReroStructPref(defDop.get());
  InitSchaffStructPref(defSch.get());

  bool changed = false;
  for (auto& name : pref.playerName) changed |= Terminate(name);
  changed |= Terminate(pref.ownKeys);
  changed |= Terminate(dop.reroKeys);
  changed |= Terminate(sch.schKeys);
  changed |= Terminate(sch.schCurrency);

  auto style = [](int32_t v) { return InRange(v, 0, 31); };
  changed |= Keep(pref.cardSize, d.cardSize, [](int32_t v) { return InRange(v, 0, 3); });
  changed |= Keep(pref.playMode, d.playMode, IsPowerMode);
  changed |= Keep(pref.officialRules, d.officialRules, [](int32_t v) { return InRange(v, 0, 2); });
  for (int s = 0; s < 3; ++s) changed |= Keep(pref.seatStyle[s], d.seatStyle[s], style);
  changed |= Keep(pref.hintStyle, d.hintStyle, style);
  changed |= Keep(pref.seriesEndRule, d.seriesEndRule, IsPowerMode);
  changed |= Keep(pref.cardSet, d.cardSet, [](int32_t v) { return InRange(v, 1, 28); });
  changed |= Keep(pref.grandOuvertValue, d.grandOuvertValue,
                  [](int32_t v) { return v == 24 || v == 30 || v == 36; });
  for (int i = 0; i < kPrefNameCount; ++i)
    changed |= Keep(pref.nameVoice[i], d.nameVoice[i], [](int32_t v) { return InRange(v, 0, 7); });
  changed |= Keep(pref.capitalHundredths, d.capitalHundredths, [](int32_t v) { return InRange(v, 0, 9); });
  changed |= Keep(pref.storyMode, d.storyMode, [](int32_t v) { return InRange(v, 0, 2); });
  changed |= Keep(pref.timeLimitMode, d.timeLimitMode, [](int32_t v) { return InRange(v, 0, 2); });
  changed |= Keep(pref.roomMotif, d.roomMotif, [](int32_t v) { return InRange(v, 0, 8); });
  // A cup's field halves down to one final table (3 × 2^k players); any
  // other size is not taken: the cup gets the size its match days give.
  if (pref.playMode == kPlayModePokal && !IsCupFieldSize(pref.ligaPlayers, 3)) {
    // With 5 valid match days the cup gets 3 << 4 = 48 players; with 12, out of range, it falls
    // back to 3 days and 12 players. The upper limit of 10 gives 1536, which fits the 16-bit
    // field. playMode was already repaired above, so the test sees a valid mode.
    const int32_t days = InRange(pref.ligaMatchDays, 2, 10) ? pref.ligaMatchDays : 3;
    pref.ligaMatchDays = days;
    pref.ligaPlayers = static_cast<int16_t>(3 << (days - 1));
    changed = true;
  }

  for (int s = 0; s < 4; ++s) {
    changed |= Keep(dop.reroSeatStyle[s], defDop->reroSeatStyle[s], style);
    changed |= Keep(sch.schSeatStyle[s], defSch->schSeatStyle[s], style);
  }
  changed |= Keep(dop.reroPlayMode, defDop->reroPlayMode, IsPowerMode);
  changed |= Keep(sch.schPlayMode, defSch->schPlayMode, IsPowerMode);
  changed |= Keep(sch.schRuleSet, defSch->schRuleSet, [](int32_t v) { return InRange(v, 0, 2); });
  return changed;
}

namespace {

// An empty file is a normal first start, while a cut one makes loading fail, so the two are told
// apart.
enum class PrefRead { kEmpty, kComplete, kCut };

// Reads the record and the two blocks from the open file over the defaults:
// all of them, or (an empty or cut file) none.
PrefRead ReadPreferenceParts(PrefFileIo& io, PCSkatDisplayPref& pref) {
  uint8_t image[kSkatPrefImageSize];
  int32_t got = io.Read(image, kSkatPrefImageSize);
  if (got == 0) return PrefRead::kEmpty;
  // A read error (-1) also lands here and is treated like a cut file.
  if (got != kSkatPrefImageSize) return PrefRead::kCut;
  // The expected lengths come from the blocks in memory. A file shorter than that is cut; bytes
  // beyond the last block are not looked at.
  int32_t dopSize = GetHandleSize(gDopPrefHan);
  int32_t schSize = GetHandleSize(gSchPrefHan);
  std::unique_ptr<char[]> dop(new char[dopSize]);
  std::unique_ptr<char[]> sch(new char[schSize]);
  if (!ReadAll(io, dop.get(), dopSize) || !ReadAll(io, sch.get(), schSize)) return PrefRead::kCut;
  // Nothing is copied until all three parts have arrived, which keeps the defaults whole on any
  // earlier return.
  ReadSkatPrefImage(pref, image);
  std::memcpy(gDopPrefHan, dop.get(), dopSize);
  std::memcpy(gSchPrefHan, sch.get(), schSize);
  // Repaired values reach the file with the next save.
  RepairPreferenceFields(pref, *DopPref(), *SchPref());
  return PrefRead::kComplete;
}

// The shared file, read only and never created: true when it was read
// completely. A missing, cut or unreadable one leaves the defaults (it is
// the Skat program's file, which says so at its own start).
bool TakeSharedFile(PrefFileIo& io, PCSkatDisplayPref& pref) {
  if (!IsFourPlayerProgram()) return false;
  const std::string shared = SharedPreferenceFileName();
  if (shared == PreferenceFileName()) return false;
  uint32_t error = 0;
  if (io.OpenExisting(shared.c_str(), &error) != PrefFileIo::kOpened) return false;
  const bool complete = ReadPreferenceParts(io, pref) == PrefRead::kComplete;
  // The close result is ignored because the file was only read.
  io.Close(&error);
  return complete;
}

}  // namespace

bool LoadPreference() {
  // Cleared first, so that an early return below leaves saving blocked.
  gPrefLoaded = false;
  PCSkatDisplayPref* pref = new PCSkatDisplayPref;
  gSkatPref = pref;
  pref->InitSkatPref();
  if (!InitMgmtSpiele(0)) return false;

  std::string name = PreferenceFileName();
  PrefFileIo& io = CurrentPrefFileIo();
  uint32_t error = 0;
  // Write access is requested although loading only reads, so a read-only file is noticed at the
  // start.
  PrefFileIo::OpenResult opened = io.Open(name.c_str(), true, &error);
  if (opened == PrefFileIo::kAccessDenied) {
    // A file that can at least be read is still loaded, with note 253; otherwise message 254 ends
    // the load.
    if (io.Open(name.c_str(), false, &error) != PrefFileIo::kOpened) {
      Mac_Stop(1000, 254, "");
      return false;
    }
    Mac_Note(1000, 253, "");
  } else if (opened != PrefFileIo::kOpened) {
    PCSys_Error(error);
    return false;
  }

  // A new, empty file keeps the defaults; a cut record or block ends the start
  // and leaves the defaults untouched.
  const PrefRead read = ReadPreferenceParts(io, *pref);
  bool result = read != PrefRead::kCut;
  // This must come before TakeSharedFile, which opens another file through the same io.
  if (!io.Close(&error)) {
    PCSys_Error(error);
    return false;
  }
  // A four-player program without a file of its own takes what the file
  // once shared with the Skat program holds, and writes its own at once.
  bool writeNow = read == PrefRead::kEmpty && TakeSharedFile(io, *pref);

  if (pref->playerName[0][0] == '\0') std::strcpy(pref->playerName[0], kDefaultPlayerName);
  gPrefLoaded = result;
  // The repair accepts style 0, but seat 0 needs at least 1. A stored 0 becomes 1 with a beep and
  // is written back.
  if (result && pref->seatStyle[0] < 1) {
    pref->seatStyle[0] = 1;
    SysBeep(1);
    writeNow = true;
  }
  // Runs after gPrefLoaded is set, since SavePreference would otherwise return at once. A failed
  // save does not change the load result.
  if (writeNow) SavePreference();
  return result;
}

// Replaces the file only after all parts are written and closed; on any failure the old content
// stays in place.
bool SavePreference() {
  if (!gPrefLoaded || gSkatPref == nullptr || gDopPrefHan == nullptr || gSchPrefHan == nullptr) return false;
  std::string name = PreferenceFileName();
  // The temporary file sits in the same folder, so the replacement is a rename within one volume.
  std::string temp = name + ".neu";
  PrefFileIo& io = CurrentPrefFileIo();
  uint32_t error = 0;
  // The file itself must be writable: a read-only preference file stays as it is.
  if (io.Open(name.c_str(), true, &error) != PrefFileIo::kOpened) return false;
  // The opening was only a test for write access and did not truncate, so the old content is still
  // there.
  io.Close(&error);

  if (io.Create(temp.c_str(), &error) != PrefFileIo::kOpened) return false;
  uint8_t image[kSkatPrefImageSize];
  WriteSkatPrefImage(*gSkatPref, image);
  // The order must match ReadPreferenceParts, as the file carries no markers between the parts.
  // The first failed write skips the rest.
  bool ok = io.Write(image, kSkatPrefImageSize) &&
            io.Write(gDopPrefHan, GetHandleSize(gDopPrefHan)) &&
            io.Write(gSchPrefHan, GetHandleSize(gSchPrefHan));
  // The file is closed even after a failed write, but a close error is reported only if the
  // writing had succeeded.
  if (!io.Close(&error)) {
    if (ok) PCSys_Error(error);
    ok = false;
  }
  if (ok) ok = io.Replace(temp.c_str(), name.c_str());
  // Whatever step failed, no partial temporary file is left behind on purpose.
  if (!ok) io.Remove(temp.c_str());
  return ok;
}
