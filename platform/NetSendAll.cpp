/*
 * Pushes a buffer through the non-blocking NetSend, advancing past each partial send and waiting
 * in NetPoll while the socket is full.
 */
#include <chrono>

#include "platform/NetSocket.h"

bool NetSendAll(NetSocket s, const void* data, size_t len, int32_t timeoutMs) {
  if (s == kNoSocket) return false;
  const char* p = static_cast<const char*>(data);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (len > 0) {
    int32_t n = NetSend(s, p, len);
    if (n == kNetWouldBlock) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // The deadline is checked only when the socket would block, so a timeout of 0 still succeeds
      // if the data is taken at once.
      if (left.count() <= 0) return false;
      bool wantWrite = true, readable = false, writable = false;
      NetPoll(&s, &wantWrite, 1, static_cast<int32_t>(left.count() < 50 ? left.count() : 50), &readable, &writable);
      continue;
    }
    if (n <= 0) return false;
    p += n;
    len -= static_cast<size_t>(n);
  }
  return true;
}
