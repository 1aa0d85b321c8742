// The preference file: the stored part of the preferences record, then the
// Doppelkopf block, then the Schafkopf block (5556 bytes, no header). Each
// program has a file of its own: "skat.prf" for Skat, "vierer3.prf" for
// Doppelkopf, "schaf.prf" for Schafkopf. The three programs once shared
// "skat.prf"; a four-player program that finds no file of its own (missing or
// empty) starts from what that shared file holds and then keeps its own.
#pragma once

#include <cstdint>
#include <string>

#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

constexpr int32_t kPrefFileSize = kSkatPrefImageSize + kDoppelkopfPrefSize + kSchafkopfPrefSize;
static_assert(kPrefFileSize == 5556, "the preference file is 5556 bytes");

// The default name of the human player (10 characters).
constexpr const char* kDefaultPlayerName = "Anna Weber";

// The file access the preference file needs; tests install their own.
class PrefFileIo {
 public:
  enum OpenResult { kOpened, kAccessDenied, kOtherError };
  virtual ~PrefFileIo() = default;
  // Opens `name` for reading (and writing when `write`), creating it when
  // missing. On failure *error holds the system's error code.
  virtual OpenResult Open(const char* name, bool write, uint32_t* error) = 0;
  // Opens an existing `name` for reading only; never creates it.
  virtual OpenResult OpenExisting(const char* name, uint32_t* error) {
    (void)name;
    *error = 0;
    return kOtherError;
  }
  // Creates or empties `name` for writing.
  virtual OpenResult Create(const char* name, uint32_t* error) = 0;
  // Reads up to `count` bytes; the number read, -1 on a read error.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  // Writes all `count` bytes and flushes them to the disk; false when short.
  virtual bool Write(const void* buffer, int32_t count) = 0;
  // Closes the open file; false (with *error) when the close failed.
  virtual bool Close(uint32_t* error) = 0;
  // Puts `from` in the place of `to` in one step; false on failure.
  virtual bool Replace(const char* from, const char* to) = 0;
  virtual void Remove(const char* name) = 0;
};
PrefFileIo& CurrentPrefFileIo();
// Installs a file access (null restores the system's); returns the previous one.
PrefFileIo* SetPrefFileIo(PrefFileIo* io);

// The running program's file in the data folder (else the program folder):
// "skat.prf", "vierer3.prf" or "schaf.prf".
std::string PreferenceFileName();
// The file the three programs once shared ("skat.prf", the Skat program's).
std::string SharedPreferenceFileName();

// Creates the preferences object with its defaults and the two blocks, then
// reads the file over them. False ends the start.
bool LoadPreference();
// Writes the file (through a temporary file that then takes its place).
bool SavePreference();

// Brings what a file may hold back into the range the program uses: every text
// field ends within its width, and every enumerated field out of its range
// takes its default. True when anything was changed.
bool RepairPreferenceFields(SkatPrefRecord& pref, DoppelkopfPref& dop, SchafkopfPref& sch);
