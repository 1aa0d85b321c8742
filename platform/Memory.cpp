// Memory handles and the handle table.
#include <cstring>

#include "platform/Backend.h"
#include "platform/MACDEFPC.h"

int16_t gMemError = 0;
// One past the highest slot ever used; it never falls, so searches stop here and freed slots below
// it are reused.
int16_t gHanBufStack = 0;

namespace {

// Three parallel arrays describe each slot: the backend's token, the address callers hold, and the
// size. A null token marks the slot free.
void* gHanBuf[kMaxHandles];
char* gPtrBuf[kMaxHandles];
int32_t gSizeBuf[kMaxHandles];
int gFailAfter = -1;

// Counts down per attempt: after FailAllocationsAfter(2), two attempts pass and every later one is
// refused until the hook is set again.
bool AllocationRefused() {
  if (gFailAfter < 0) return false;
  if (gFailAfter == 0) return true;
  --gFailAfter;
  return false;
}

// The highest table entry holding the address, or -1 (with one beep).
int GetHanBufInd(const char* h) {
  int i = HandleTableIndex(h);
  if (i < 0) SysBeep(0);
  return i;
}

}  // namespace

int HandleTableIndex(const char* h) {
  if (h == nullptr) return -1;
  for (int i = gHanBufStack - 1; i >= 0; --i)
    if (gHanBuf[i] != nullptr && gPtrBuf[i] == h) return i;
  return -1;
}

int LiveHandleCount() {
  int n = 0;
  for (int i = 0; i < gHanBufStack; ++i) n += gHanBuf[i] != nullptr;
  return n;
}

void FailAllocationsAfter(int successfulAllocations) { gFailAfter = successfulAllocations; }

char* NewHandle(int32_t size) {
  int slot = -1;
  for (int i = 0; i < gHanBufStack; ++i) {
    if (gHanBuf[i] == nullptr) {
      slot = i;
      break;
    }
  }
  if (slot < 0 && gHanBufStack < kMaxHandles) slot = gHanBufStack;
  char* address = nullptr;
  void* token = nullptr;
  // Slot and size are tested first, so a request rejected by them does not use up the test
  // countdown.
  if (slot >= 0 && size >= 0 && !AllocationRefused())
    token = backend::MemAlloc(static_cast<size_t>(size), &address);
  if (token == nullptr) {
    gMemError = memFullErr;
    return nullptr;
  }
  // The table grows only after the allocation succeeded, so a failure leaves it unchanged.
  if (slot == gHanBufStack) ++gHanBufStack;
  gHanBuf[slot] = token;
  gPtrBuf[slot] = address;
  gSizeBuf[slot] = size;
  gMemError = 0;
  return address;
}

char* NewPtr(int32_t size) { return NewHandle(size); }

char* SetHandleSize(char* h, int32_t size) {
  int i = GetHanBufInd(h);
  if (i < 0 || size < 0) {
    gMemError = memFullErr;
    return nullptr;
  }
  char* address = nullptr;
  void* token = nullptr;
  if (!AllocationRefused())
    token = backend::MemRealloc(gHanBuf[i], static_cast<size_t>(gSizeBuf[i]),
                                static_cast<size_t>(size), &address);
  // On failure the slot keeps its old token, address and size.
  if (token == nullptr) {
    SysBeep(0);
    gMemError = memFullErr;
    return nullptr;
  }
  // The block may have moved, so callers must continue with the returned address; the table no
  // longer finds a replaced one.
  gHanBuf[i] = token;
  gPtrBuf[i] = address;
  gSizeBuf[i] = size;
  gMemError = 0;
  return address;
}

int32_t GetHandleSize(const char* h) {
  if (h == nullptr) return 0;
  int i = GetHanBufInd(h);
  return i < 0 ? 0 : gSizeBuf[i];
}

void DisposeHandle(char* h) {
  if (h == nullptr) return;
  int i = GetHanBufInd(h);
  if (i < 0) return;
  void* token = gHanBuf[i];
  gHanBuf[i] = nullptr;
  gPtrBuf[i] = nullptr;
  gSizeBuf[i] = 0;
  backend::MemFree(token);
}

void DisposePtr(char* p) { DisposeHandle(p); }

int16_t MemError() { return gMemError; }

int16_t HandToHand(char** h) {
  int32_t size = GetHandleSize(*h);
  // A null, unknown or empty handle ends here with -1, and *h stays as it was.
  if (size <= 0) return -1;
  char* copy = NewHandle(size);
  if (copy == nullptr) return MemError();
  // The original block stays allocated; a caller needs its own copy of the old address to dispose
  // of it later.
  std::memcpy(copy, *h, static_cast<size_t>(size));
  *h = copy;
  return 0;
}

void BlockMove(const void* from, void* to, int32_t n) {
  // memmove keeps overlapping ranges correct; a zero or negative count copies nothing.
  if (n > 0) std::memmove(to, from, static_cast<size_t>(n));
}

unsigned char MacSys_Error(int16_t code) { return code == 0; }
