// Resource libraries (card sets, town pictures) opened for their resources
// only: no code of a library ever runs, and a library is only taken from a
// full path in a known folder, never through the system's search path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PCTypes.h"

class ResourceLibraryLoader {
 public:
  virtual ~ResourceLibraryLoader() = default;
  // Opens the library at the full path `path` as data; null when it cannot.
  virtual HINSTANCE Load(const char* path) = 0;
  // String `id` of the library, cut to `capacity` − 1 characters and always
  // terminated; false (and an empty text) when the library has no such string.
  virtual bool String(HINSTANCE library, uint16_t id, char* buffer, size_t capacity) = 0;
  virtual void Free(HINSTANCE library) = 0;
};

// The loader in use: the system's (Windows) or one that finds nothing (native
// builds), unless a test installed its own. SetLibraryLoader(null) restores the
// default and returns the previous loader.
ResourceLibraryLoader& CurrentLibraryLoader();
ResourceLibraryLoader* SetLibraryLoader(ResourceLibraryLoader* loader);

// folder + name into `out` (capacity bytes). False when the folder is empty, the
// name is empty or not a plain file name (no folder separators, no drive, not
// "." or ".."), or the path does not fit.
bool LibraryPath(const char* folder, const char* name, char* out, size_t capacity);

// Opens `name` from the data folder, else from the program folder; null when
// neither holds it.
HINSTANCE LoadLibraryFromKnownFolders(const char* name);
