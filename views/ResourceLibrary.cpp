/*
 * Joins a bare file name to a known folder and opens the result through a replaceable loader.
 * LoadLibraryFromKnownFolders has LibraryPath check and build each candidate, then hands it to the
 * current loader until one returns a handle. The shared loader pointer is never null, because
 * setting null selects the system loader.
 */
#include "views/ResourceLibrary.h"

#include <cstring>

#include "platform/Resources.h"
#include "platform/SystemVars.h"

namespace {

// The system's libraries, through the platform layer.
class SystemLoader : public ResourceLibraryLoader {
 public:
  HINSTANCE Load(const char* path) override { return PCLoadResourceLibrary(path); }
  bool String(HINSTANCE library, uint16_t id, char* buffer, size_t capacity) override {
    if (capacity == 0) return false;
    // Emptied first, so a null library leaves an empty text rather than old buffer contents.
    buffer[0] = '\0';
    return library != nullptr && GetLibraryString(library, id, buffer, capacity);
  }
  void Free(HINSTANCE library) override { PCFreeResourceLibrary(library); }
};

SystemLoader gSystemLoader;
ResourceLibraryLoader* gLoader = &gSystemLoader;

bool IsPlainFileName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') return false;
  return true;
}

}  // namespace

ResourceLibraryLoader& CurrentLibraryLoader() { return *gLoader; }

ResourceLibraryLoader* SetLibraryLoader(ResourceLibraryLoader* loader) {
  ResourceLibraryLoader* old = gLoader;
  // Only the pointer is kept, so an installed loader must outlive its use here.
  gLoader = loader != nullptr ? loader : &gSystemLoader;
  return old;
}

bool LibraryPath(const char* folder, const char* name, char* out, size_t capacity) {
  if (capacity == 0) return false;
  out[0] = '\0';
  if (folder == nullptr || folder[0] == '\0' || !IsPlainFileName(name)) return false;
  const size_t f = std::strlen(folder), n = std::strlen(name);
  const bool sep = folder[f - 1] == '\\' || folder[f - 1] == '/';
  // A folder of 7 characters without a separator and a name of 5 give 7 + 1 + 5 = 13, so 14 bytes
  // are needed with the terminator.
  const size_t total = f + (sep ? 0 : 1) + n;
  if (total + 1 > capacity) return false;
  std::memcpy(out, folder, f);
  size_t at = f;
  if (!sep) out[at++] = kPathSep;
  std::memcpy(out + at, name, n);
  out[total] = '\0';
  return true;
}

HINSTANCE LoadLibraryFromKnownFolders(const char* name) {
  char path[kPathSize];
  for (const char* folder : {static_cast<const char*>(gInstallFolderAtHarddisk),
                             static_cast<const char*>(gPfadApplFolder)}) {
    // A path that is refused or too long skips this folder only; the next one is still tried.
    if (!LibraryPath(folder, name, path, sizeof path)) continue;
    if (HINSTANCE m = CurrentLibraryLoader().Load(path)) return m;
  }
  return nullptr;
}
