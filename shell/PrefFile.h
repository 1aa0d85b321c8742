// The preference file: the stored part of the preferences record, then the
// Doppelkopf block, then the Schafkopf block (5556 bytes, no header).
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

// The file name: the data folder (else the program folder) and "skat.prf".
std::string PreferenceFileName();

// Creates the preferences object with its defaults and the two blocks, then
// reads the file over them. False ends the start.
bool LoadPreference();
// Writes the file (through a temporary file that then takes its place).
bool SavePreference();

// Brings what a file may hold back into the range the program uses: every text
// field ends within its width, and every enumerated field out of its range
// takes its default. True when anything was changed.
bool RepairPreferenceFields(SkatPrefRecord& pref, DoppelkopfPref& dop, SchafkopfPref& sch);
