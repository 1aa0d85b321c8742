// The native backend: POSIX files and clock, plain heap blocks, the compiled-in
// string table, and message boxes written to standard error.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/FSTTOOLS.h"
#include "platform/MessageSink.h"
#include "platform/StringTable.h"

namespace backend {
namespace {

// Serves clock, memory, string, message box and file calls from POSIX and the C library. Files are
// reached through two sets of calls, the backend's own and the PC ones further down; both pass a
// descriptor plus one as an opaque handle, which FdOf turns back, so a handle from one set also
// works with the other. When a system call fails, its cause stays in errno, so LastSystemError has
// to be read before another call changes it. The clock and the message sink are single objects
// built on first use.
class PosixClock : public Clock {
 public:
  uint64_t NowMs() override {
    timespec ts;
    // The monotonic clock does not jump when the wall clock is set, but its origin is arbitrary:
    // only differences between two readings mean anything, not a calendar date.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  }
  void WaitMoreThan(uint64_t start, uint64_t ms) override {
    // Polls until strictly more than ms milliseconds have passed, so even a wait of 0 lasts until
    // the counter moves on. Delay(3) asks for 3 * 50 / 3 = 50 and returns at a difference of 51.
    while (NowMs() - start <= ms) {
    }
  }
};

class StderrSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& r) override {
    std::fprintf(stderr, "[%s] %s\n", r.caption.c_str(), r.text.c_str());
    // Nobody is asked: a three-button box is answered with yes and other boxes with OK, so a run
    // without a user never stalls here.
    return r.buttons == BoxButtons::YesNoCancel ? IDYES : IDOK;
  }
  void Beep() override {}
};

}  // namespace

// The offset of one keeps descriptor 0 apart from a null handle: 0 travels as 1. Null turns into
// -1, which the system calls reject.
int FdOf(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)) - 1; }

void* MemAlloc(size_t size, char** address) {
  *address = static_cast<char*>(std::calloc(size > 0 ? size : 1, 1));
  // The block's address is also its token for MemRealloc and MemFree. A size of 0 still gets one
  // byte, because calloc may answer 0 with null, which would look like a failure.
  return *address;
}

void* MemRealloc(void* token, size_t oldSize, size_t newSize, char** address) {
  // On failure the old block stays valid and *address is left alone, so the caller still owns what
  // it had.
  char* p = static_cast<char*>(std::realloc(token, newSize > 0 ? newSize : 1));
  if (p == nullptr) return nullptr;
  // realloc leaves the added bytes undefined; clearing them keeps the zero fill of MemAlloc.
  // Growing from 100 to 160 clears bytes 100 to 159, so oldSize must be the real former size.
  if (newSize > oldSize) std::memset(p + oldSize, 0, newSize - oldSize);
  *address = p;
  return p;
}

void MemFree(void* token) { std::free(token); }

Clock& SystemClock() {
  static PosixClock clock;
  return clock;
}

MessageSink& SystemMessageSink() {
  static StderrSink sink;
  return sink;
}

bool ProgramString(uint16_t id, std::string* text) {
  const char* s = FindBuiltinString(id);
  // An unknown id leaves *text unchanged.
  if (s == nullptr) return false;
  *text = s;
  return true;
}

// Expects an errno value, as LastSystemError returns it.
std::string SystemErrorText(uint32_t code) { return std::strerror(static_cast<int>(code)); }
uint32_t LastSystemError() { return static_cast<uint32_t>(errno); }

void* FileOpen(const char* name, int access, Disposition disposition, bool) {
  int flags = access == kWrite ? O_RDWR : O_RDONLY;
  if (disposition == Disposition::CreateAlways) flags |= O_CREAT | O_TRUNC;
  // OpenAlways keeps the content of an existing file, while CreateAlways empties it. With neither,
  // the file must already exist.
  if (disposition == Disposition::OpenAlways) flags |= O_CREAT;
  int fd = ::open(name, flags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st;
  // POSIX lets a directory be opened for reading, so it has to be turned away here.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after the close, which could itself change errno.
    errno = EISDIR;
    return nullptr;
  }
  return reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1);
}

bool FileClose(void* handle) { return ::close(FdOf(handle)) == 0; }

bool FileRead(void* handle, void* buffer, int32_t count, int32_t* done) {
  ssize_t n = ::read(FdOf(handle), buffer, static_cast<size_t>(count));
  *done = n > 0 ? static_cast<int32_t>(n) : 0;
  // The end of the file is a success with *done at 0; fewer bytes than asked for are a success
  // too, so callers must look at *done.
  return n >= 0;
}

bool FileWrite(void* handle, const void* buffer, int32_t count, int32_t* done) {
  ssize_t n = ::write(FdOf(handle), buffer, static_cast<size_t>(count));
  *done = n > 0 ? static_cast<int32_t>(n) : 0;
  return n >= 0;
}

bool FileSeek(void* handle, int method, int32_t position) {
  int whence = method == 1 ? SEEK_CUR : method == 2 ? SEEK_END : SEEK_SET;
  return ::lseek(FdOf(handle), position, whence) >= 0;
}

bool FileSetEnd(void* handle) {
  off_t pos = ::lseek(FdOf(handle), 0, SEEK_CUR);
  // The current position becomes the file's length: at position 10 a file of 100 bytes is cut to
  // 10, and a position past the end extends it with zeros.
  return pos >= 0 && ::ftruncate(FdOf(handle), pos) == 0;
}

bool FileDelete(const char* name) { return ::unlink(name) == 0; }

}  // namespace backend

// ---------------------------------------------------------------------------
// The file calls, with the meaning of the system's: a handle is a descriptor
// + 1, as the backend's own files; INVALID_HANDLE_VALUE on failure.

HANDLE PCCreateFile(const char* name, uint32_t access, uint32_t, void*, uint32_t creation, uint32_t, HANDLE) {
  if (name == nullptr) return INVALID_HANDLE_VALUE;
  const bool read = (access & GENERIC_READ) != 0, write = (access & GENERIC_WRITE) != 0;
  int flags = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (creation) {
    // O_EXCL makes the open fail when the file already exists.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
      if (!write) return INVALID_HANDLE_VALUE;  // the system asks for write access here
      flags |= O_TRUNC;
      break;
    default: return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(name, flags | O_CLOEXEC, 0644);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return INVALID_HANDLE_VALUE;
  }
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1);
}

namespace {
// Both values that stand for no file are stopped before FdOf can make a descriptor of them.
bool IsFileHandle(HANDLE file) { return file != nullptr && file != INVALID_HANDLE_VALUE; }
}  // namespace

int PCReadFile(HANDLE file, void* buffer, uint32_t count, uint32_t* done, void*) {
  // Cleared first, so a failed call reports 0 bytes.
  if (done != nullptr) *done = 0;
  if (!IsFileHandle(file)) return 0;
  ssize_t n = ::read(backend::FdOf(file), buffer, count);
  if (n < 0) return 0;
  if (done != nullptr) *done = static_cast<uint32_t>(n);
  return 1;
}

int PCWriteFile(HANDLE file, const void* buffer, uint32_t count, uint32_t* done, void*) {
  if (done != nullptr) *done = 0;
  if (!IsFileHandle(file)) return 0;
  ssize_t n = ::write(backend::FdOf(file), buffer, count);
  if (n < 0) return 0;
  if (done != nullptr) *done = static_cast<uint32_t>(n);
  return 1;
}

int PCDeleteFile(const char* name) { return name != nullptr && ::unlink(name) == 0; }

int PCCloseHandle(HANDLE file) { return IsFileHandle(file) && ::close(backend::FdOf(file)) == 0; }

bool PCFlushFile(HANDLE file) { return IsFileHandle(file) && ::fsync(backend::FdOf(file)) == 0; }

// rename puts the new file in place of an existing target in one step, but both names must lie on
// the same file system.
bool PCReplaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }
