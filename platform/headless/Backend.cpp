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
#include "platform/MessageSink.h"
#include "platform/StringTable.h"

namespace backend {
namespace {

class PosixClock : public Clock {
 public:
  uint64_t NowMs() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  }
  void WaitMoreThan(uint64_t start, uint64_t ms) override {
    while (NowMs() - start <= ms) {
    }
  }
};

class StderrSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& r) override {
    std::fprintf(stderr, "[%s] %s\n", r.caption.c_str(), r.text.c_str());
    return r.buttons == BoxButtons::YesNoCancel ? IDYES : IDOK;
  }
  void Beep() override {}
};

int FdOf(void* handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)) - 1; }

}  // namespace

void* MemAlloc(size_t size, char** address) {
  *address = static_cast<char*>(std::calloc(size > 0 ? size : 1, 1));
  return *address;
}

void* MemRealloc(void* token, size_t oldSize, size_t newSize, char** address) {
  char* p = static_cast<char*>(std::realloc(token, newSize > 0 ? newSize : 1));
  if (p == nullptr) return nullptr;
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
  if (s == nullptr) return false;
  *text = s;
  return true;
}

std::string SystemErrorText(uint32_t code) { return std::strerror(static_cast<int>(code)); }
uint32_t LastSystemError() { return static_cast<uint32_t>(errno); }

void* FileOpen(const char* name, int access, Disposition disposition, bool) {
  int flags = access == kWrite ? O_RDWR : O_RDONLY;
  if (disposition == Disposition::CreateAlways) flags |= O_CREAT | O_TRUNC;
  if (disposition == Disposition::OpenAlways) flags |= O_CREAT;
  int fd = ::open(name, flags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  return reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1);
}

bool FileClose(void* handle) { return ::close(FdOf(handle)) == 0; }

bool FileRead(void* handle, void* buffer, int32_t count, int32_t* done) {
  ssize_t n = ::read(FdOf(handle), buffer, static_cast<size_t>(count));
  *done = n > 0 ? static_cast<int32_t>(n) : 0;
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
  return pos >= 0 && ::ftruncate(FdOf(handle), pos) == 0;
}

bool FileDelete(const char* name) { return ::unlink(name) == 0; }

}  // namespace backend
