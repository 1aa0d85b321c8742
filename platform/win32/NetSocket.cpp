// Windows sockets.
// Room for every connection of a host in one select.
#define FD_SETSIZE 1024
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <mutex>

#include "platform/NetSocket.h"

namespace {

// Wraps Winsock TCP over IPv4 in calls that report results as plain values. NetSocketStartup must
// succeed before the others are used, and each success is paired with one NetSocketCleanup; this
// lock guards their shared count. Listening, accepted and connected sockets are handed out
// non-blocking, and a socket whose setup fails is closed before kNoSocket is returned. NetSend and
// NetRecv sort errors into would block, closed and failed, and NetPoll tells when another try is
// worthwhile.
std::mutex gStartLock;
int gStartCount = 0;

bool SetNonBlocking(SOCKET s) {
  u_long on = 1;
  return ioctlsocket(s, FIONBIO, &on) == 0;
}

void SetNoDelay(SOCKET s) {
  // Small packets go out at once instead of being held back to be joined. The result is ignored,
  // as the connection works without this option.
  BOOL one = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof(one));
}

bool ResolveIPv4(const char* address, uint16_t port, sockaddr_in* out) {
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(port);
  // A numeric address is settled here without a name lookup, which may block; for a name the first
  // IPv4 result is taken.
  if (inet_pton(AF_INET, address, &out->sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

SOCKET Sock(NetSocket s) { return static_cast<SOCKET>(s); }

}  // namespace

bool NetSocketStartup() {
  std::lock_guard<std::mutex> guard(gStartLock);
  if (gStartCount == 0) {
    WSADATA data;
    // A failure leaves the count at 0, so a later call tries again.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  }
  ++gStartCount;
  return true;
}

void NetSocketCleanup() {
  std::lock_guard<std::mutex> guard(gStartLock);
  // Only the last user shuts Winsock down, and a surplus call changes nothing.
  if (gStartCount > 0 && --gStartCount == 0) WSACleanup();
}

NetSocket NetListen(const char* address, uint16_t port, int backlog) {
  sockaddr_in sa;
  if (!ResolveIPv4(address, port, &sa)) return kNoSocket;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNoSocket;
  // A second program may not take over the port.
  BOOL one = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&one), sizeof(one));
  if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || listen(s, backlog) != 0 || !SetNonBlocking(s)) {
    closesocket(s);
    return kNoSocket;
  }
  return static_cast<NetSocket>(s);
}

// Tells which port the system picked when the socket was bound to port 0.
uint16_t NetLocalPort(NetSocket s) {
  sockaddr_in sa{};
  int len = sizeof(sa);
  if (getsockname(Sock(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

uint32_t NetPeerAddress(NetSocket s) {
  sockaddr_in sa{};
  int len = sizeof(sa);
  if (getpeername(Sock(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0 || sa.sin_family != AF_INET) return 0;
  return ntohl(sa.sin_addr.s_addr);
}

NetSocket NetAccept(NetSocket listener) {
  SOCKET s = accept(Sock(listener), nullptr, nullptr);
  // With no connection waiting, the non-blocking listener ends up here too, so kNoSocket need not
  // mean a fault.
  if (s == INVALID_SOCKET) return kNoSocket;
  if (!SetNonBlocking(s)) {
    closesocket(s);
    return kNoSocket;
  }
  SetNoDelay(s);
  return static_cast<NetSocket>(s);
}

NetSocket NetConnect(const char* address, uint16_t port, int32_t timeoutMs, const char* from) {
  sockaddr_in sa;
  if (!ResolveIPv4(address, port, &sa)) return kNoSocket;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNoSocket;
  sockaddr_in local;
  // Port 0 fixes only the local address and leaves the choice of port to the system.
  if (from && (!ResolveIPv4(from, 0, &local) || bind(s, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)) {
    closesocket(s);
    return kNoSocket;
  }
  if (!SetNonBlocking(s)) {
    closesocket(s);
    return kNoSocket;
  }
  if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0) {
    // On a non-blocking socket this error means that the connection is under way; any other is
    // final.
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      closesocket(s);
      return kNoSocket;
    }
    fd_set w, e;
    FD_ZERO(&w);
    FD_ZERO(&e);
    FD_SET(s, &w);
    // Winsock reports a successful connection in the write set and a failed one in the exception
    // set, so both are watched.
    FD_SET(s, &e);
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 and 500000.
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    int err = 0;
    int len = sizeof(err);
    if (select(0, nullptr, &w, &e, &tv) != 1 || !FD_ISSET(s, &w) ||
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0 || err != 0) {
      closesocket(s);
      return kNoSocket;
    }
  }
  SetNoDelay(s);
  return static_cast<NetSocket>(s);
}

// May take fewer bytes than len; the caller has to send the rest later.
int32_t NetSend(NetSocket s, const void* data, size_t len) {
  int n = send(Sock(s), static_cast<const char*>(data), static_cast<int>(len), 0);
  if (n >= 0) return n;
  int err = WSAGetLastError();
  if (err == WSAEWOULDBLOCK || err == WSAEINTR) return kNetWouldBlock;
  if (err == WSAECONNRESET || err == WSAECONNABORTED || err == WSAESHUTDOWN) return kNetClosed;
  return kNetFailed;
}

int32_t NetRecv(NetSocket s, void* buffer, size_t size) {
  int n = recv(Sock(s), static_cast<char*>(buffer), static_cast<int>(size), 0);
  if (n > 0) return n;
  // Zero bytes mean that the peer has finished sending.
  if (n == 0) return kNetClosed;
  int err = WSAGetLastError();
  if (err == WSAEWOULDBLOCK || err == WSAEINTR) return kNetWouldBlock;
  if (err == WSAECONNRESET || err == WSAECONNABORTED) return kNetClosed;
  return kNetFailed;
}

void NetShutdownSend(NetSocket s) { shutdown(Sock(s), SD_SEND); }

void NetClose(NetSocket s) {
  if (s != kNoSocket) closesocket(Sock(s));
}

int32_t NetPoll(const NetSocket* sockets, const bool* wantWrite, size_t n, int32_t timeoutMs, bool* readable,
                bool* writable) {
  if (n > FD_SETSIZE) return -1;
  if (n == 0) {
    // Winsock's select fails when all its sets are empty, so the wait is done by sleeping; a
    // negative timeout does not wait here.
    Sleep(static_cast<DWORD>(timeoutMs < 0 ? 0 : timeoutMs));
    return 0;
  }
  fd_set r, w, e;
  FD_ZERO(&r);
  FD_ZERO(&w);
  FD_ZERO(&e);
  for (size_t i = 0; i < n; ++i) {
    FD_SET(Sock(sockets[i]), &r);
    // Exceptions are watched for each socket and reported below as readable, so the caller's next
    // read meets the error.
    FD_SET(Sock(sockets[i]), &e);
    if (wantWrite && wantWrite[i]) FD_SET(Sock(sockets[i]), &w);
  }
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  // A negative timeout waits without limit.
  int got = select(0, &r, &w, &e, timeoutMs < 0 ? nullptr : &tv);
  if (got == SOCKET_ERROR) return -1;
  int ready = 0;
  for (size_t i = 0; i < n; ++i) {
    readable[i] = FD_ISSET(Sock(sockets[i]), &r) || FD_ISSET(Sock(sockets[i]), &e);
    bool wr = FD_ISSET(Sock(sockets[i]), &w);
    if (writable) writable[i] = wr;
    // Counts sockets, not events: one that is both readable and writable adds 1, where select
    // counts it twice.
    if (readable[i] || wr) ++ready;
  }
  return ready;
}
