// The Windows backend: global memory, the system tick counter, message boxes,
// string resources and files.
#include <windows.h>

#include <string>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/FSTTOOLS.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"

namespace backend {
namespace {

// Puts the clock, message boxes, memory, string resources and files of the backend on Win32. A
// memory block is known by two values: the token, which is the global handle that later calls
// need, and the locked address the program works with. Blocks stay locked between calls, so
// resizing and freeing unlock them first. The file functions inside the namespace translate the
// program's own enums and report failure as null or false, while the PC functions after it pass
// Win32 values through almost unchanged.
class WinClock : public Clock {
 public:
  uint64_t NowMs() override { return GetTickCount64(); }
  // Polls the tick counter until strictly more than ms have passed: with start 1000 and ms 50 a
  // difference of 50 still loops and 51 ends it. The subtraction is unsigned, so a start later
  // than the present wraps to a huge value and returns at once.
  void WaitMoreThan(uint64_t start, uint64_t ms) override {
    while (NowMs() - start <= ms) {
    }
  }
};

class WinSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& r) override {
    UINT flags = 0;
    switch (r.buttons) {
      case BoxButtons::Ok: flags |= MB_OK; break;
      case BoxButtons::OkCancel: flags |= MB_OKCANCEL; break;
      case BoxButtons::YesNoCancel: flags |= MB_YESNOCANCEL; break;
    }
    switch (r.icon) {
      case BoxIcon::None: break;
      case BoxIcon::Error: flags |= MB_ICONERROR; break;
      case BoxIcon::Information: flags |= MB_ICONINFORMATION; break;
      case BoxIcon::Question: flags |= MB_ICONQUESTION; break;
    }
    if (r.systemModal) flags |= MB_SYSTEMMODAL;
    // Blocks until the user answers and returns the Win32 button id, or 0 if the box could not be
    // shown.
    return MessageBoxA(r.owner, r.text.c_str(), r.caption.c_str(), flags);
  }
  void Beep() override { MessageBeep(MB_OK); }
};

}  // namespace

void* MemAlloc(size_t size, char** address) {
  // A movable block of 0 bytes would come back as a discarded handle that cannot be locked, so at
  // least one byte is requested.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size > 0 ? size : 1);
  if (h == nullptr) return nullptr;
  *address = static_cast<char*>(GlobalLock(h));
  if (*address == nullptr) {
    // Without an address the block is of no use to the caller, so the handle is released here and
    // not leaked.
    GlobalFree(h);
    return nullptr;
  }
  return h;
}

// The old size is not needed, because the handle knows it. On success the block may have a new
// token and a new address, and both replace the old ones; bytes added by growing are zero.
void* MemRealloc(void* token, size_t, size_t newSize, char** address) {
  HGLOBAL h = static_cast<HGLOBAL>(token);
  // The lock from MemAlloc is dropped first so that the block is free to move while it is resized.
  GlobalUnlock(h);
  HGLOBAL n = GlobalReAlloc(h, newSize > 0 ? newSize : 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
  // When resizing fails the old handle is still valid. It is locked again so the caller can go on
  // using it, and *address is not written.
  HGLOBAL use = n != nullptr ? n : h;
  char* p = static_cast<char*>(GlobalLock(use));
  if (n == nullptr) return nullptr;  // the old block is locked again, unchanged
  *address = p;
  return n;
}

void MemFree(void* token) {
  HGLOBAL h = static_cast<HGLOBAL>(token);
  GlobalUnlock(h);
  GlobalFree(h);
}

Clock& SystemClock() {
  static WinClock clock;
  return clock;
}

MessageSink& SystemMessageSink() {
  static WinSink sink;
  return sink;
}

bool ProgramString(uint16_t id, std::string* text) {
  // Read the UTF-16 resource directly and convert to Windows-1252, so the bytes
  // do not depend on the user's code page.
  const wchar_t* p = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
  // length. That text is read-only and need not end in a zero, so n is passed on explicitly.
  int n = LoadStringW(ghInst != nullptr ? ghInst : GetModuleHandleW(nullptr), id,
                      reinterpret_cast<LPWSTR>(&p), 0);
  if (n <= 0 || p == nullptr) return false;
  // The first call only measures and the second one writes. As n excludes any terminator, len does
  // too.
  int len = WideCharToMultiByte(1252, 0, p, n, nullptr, 0, nullptr, nullptr);
  text->assign(static_cast<size_t>(len), '\0');
  WideCharToMultiByte(1252, 0, p, n, &(*text)[0], len, nullptr, nullptr);
  return true;
}

std::string SystemErrorText(uint32_t code) {
  char* buffer = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  std::string text = n > 0 && buffer != nullptr ? std::string(buffer, n) : std::string();
  // FormatMessageA allocated the buffer itself, so it is released with LocalFree, after the text
  // has been copied.
  if (buffer != nullptr) LocalFree(buffer);
  // A code unknown to the system still gives a readable text, such as "Error 99999".
  if (text.empty()) text = "Error " + std::to_string(code);
  return text;
}

// Call this directly after the failure, since later system calls may overwrite the thread's error
// code.
uint32_t LastSystemError() { return GetLastError(); }

void* FileOpen(const char* name, int access, Disposition disposition, bool shareRead) {
  DWORD creation = disposition == Disposition::CreateAlways ? CREATE_ALWAYS
                   : disposition == Disposition::OpenAlways ? OPEN_ALWAYS
                                                            : OPEN_EXISTING;
  // Write access includes reading; every other access value opens for reading only.
  DWORD rights = access == kWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  HANDLE h = CreateFileA(name, rights, shareRead ? FILE_SHARE_READ : 0, nullptr, creation,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileA signals failure with INVALID_HANDLE_VALUE, not null. It is mapped to null so that
  // callers have one value to test.
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool FileClose(void* handle) { return CloseHandle(handle) != 0; }

// At the end of a file this returns true with *done at 0, so the end is recognised by the count
// and not by the result.
bool FileRead(void* handle, void* buffer, int32_t count, int32_t* done) {
  DWORD n = 0;
  BOOL ok = ReadFile(handle, buffer, static_cast<DWORD>(count), &n, nullptr);
  *done = static_cast<int32_t>(n);
  return ok != 0;
}

bool FileWrite(void* handle, const void* buffer, int32_t count, int32_t* done) {
  DWORD n = 0;
  BOOL ok = WriteFile(handle, buffer, static_cast<DWORD>(count), &n, nullptr);
  *done = static_cast<int32_t>(n);
  return ok != 0;
}

bool FileSeek(void* handle, int method, int32_t position) {
  // Method 1 counts from the current position, 2 from the end, anything else from the start:
  // method 2 with position -10 lands ten bytes before the end.
  DWORD how = method == 1 ? FILE_CURRENT : method == 2 ? FILE_END : FILE_BEGIN;
  return SetFilePointer(handle, position, nullptr, how) != INVALID_SET_FILE_POINTER;
}

// Cuts or extends the file at its current position, so FileSeek has to come first.
bool FileSetEnd(void* handle) { return SetEndOfFile(handle) != 0; }

bool FileDelete(const char* name) { return DeleteFileA(name) != 0; }

}  // namespace backend

// ---------------------------------------------------------------------------
// The file calls passed through

HANDLE PCCreateFile(const char* name, uint32_t access, uint32_t share, void* security, uint32_t creation,
                    uint32_t attributes, HANDLE templateFile) {
  return CreateFileA(name, access, share, static_cast<LPSECURITY_ATTRIBUTES>(security), creation, attributes,
                     templateFile);
}

int PCReadFile(HANDLE file, void* buffer, uint32_t count, uint32_t* done, void* overlapped) {
  DWORD n = 0;
  // A null done is passed on as null, which Win32 accepts only together with an overlapped
  // structure.
  BOOL ok = ReadFile(file, buffer, count, done != nullptr ? &n : nullptr, static_cast<LPOVERLAPPED>(overlapped));
  if (done != nullptr) *done = n;
  return ok;
}

int PCWriteFile(HANDLE file, const void* buffer, uint32_t count, uint32_t* done, void* overlapped) {
  DWORD n = 0;
  BOOL ok = WriteFile(file, buffer, count, done != nullptr ? &n : nullptr, static_cast<LPOVERLAPPED>(overlapped));
  if (done != nullptr) *done = n;
  return ok;
}

int PCDeleteFile(const char* name) { return DeleteFileA(name); }

int PCCloseHandle(HANDLE file) { return CloseHandle(file); }

bool PCFlushFile(HANDLE file) { return file != nullptr && FlushFileBuffers(file) != 0; }

bool PCReplaceFile(const char* from, const char* to) {
  // Write-through makes the call return only once the move is on disk. Copying is not allowed by
  // the flags, so a move to another volume fails.
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
