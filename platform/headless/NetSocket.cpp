// POSIX sockets.
#include "platform/NetSocket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// Reads the current flags first and adds O_NONBLOCK to them, so the descriptor's other status
// flags survive.
bool SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Turns off Nagle's delay so small writes go out at once. The result is ignored because the socket
// works without the option.
void SetNoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

// A dotted address is parsed directly; anything else goes through getaddrinfo, which may block,
// and the first IPv4 result is taken. The port is stored in network order.
bool ResolveIPv4(const char* address, uint16_t port, sockaddr_in* out) {
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(port);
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

}  // namespace

bool NetSocketStartup() { return true; }
void NetSocketCleanup() {}

NetSocket NetListen(const char* address, uint16_t port, int backlog) {
  sockaddr_in sa;
  if (!ResolveIPv4(address, port, &sa)) return kNoSocket;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kNoSocket;
  int one = 1;
  // Has to precede bind, or a restarted server could be refused its port while old connections
  // linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 || listen(fd, backlog) != 0 ||
      !SetNonBlocking(fd)) {
    close(fd);
    return kNoSocket;
  }
  return fd;
}

// Gives the port in host order, or 0 on failure. After NetListen with port 0 this is how to learn
// which port the system picked.
uint16_t NetLocalPort(NetSocket s) {
  sockaddr_in sa{};
  socklen_t len = sizeof(sa);
  if (getsockname(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

uint32_t NetPeerAddress(NetSocket s) {
  sockaddr_in sa{};
  socklen_t len = sizeof(sa);
  if (getpeername(static_cast<int>(s), reinterpret_cast<sockaddr*>(&sa), &len) != 0 || sa.sin_family != AF_INET)
    return 0;
  return ntohl(sa.sin_addr.s_addr);
}

// The listener is non-blocking, so kNoSocket also means that no connection is waiting, not only
// that accept failed.
NetSocket NetAccept(NetSocket listener) {
  int fd = accept(static_cast<int>(listener), nullptr, nullptr);
  if (fd < 0) return kNoSocket;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  if (!SetNonBlocking(fd)) {
    close(fd);
    return kNoSocket;
  }
  SetNoDelay(fd);
  return fd;
}

NetSocket NetConnect(const char* address, uint16_t port, int32_t timeoutMs, const char* from) {
  sockaddr_in sa;
  if (!ResolveIPv4(address, port, &sa)) return kNoSocket;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kNoSocket;
  sockaddr_in local;
  // Binding to port 0 fixes just the source address and leaves the local port to the system.
  if (from && (!ResolveIPv4(from, 0, &local) || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)) {
    close(fd);
    return kNoSocket;
  }
  // Must come before connect; a blocking connect would not honour timeoutMs.
  if (!SetNonBlocking(fd)) {
    close(fd);
    return kNoSocket;
  }
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0) {
    if (errno != EINPROGRESS) {
      close(fd);
      return kNoSocket;
    }
    pollfd p{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof(err);
    // A finished attempt makes the socket ready whether it succeeded or failed, so SO_ERROR
    // decides. A poll result of 0 is the timeout.
    if (poll(&p, 1, timeoutMs) != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      close(fd);
      return kNoSocket;
    }
  }
  SetNoDelay(fd);
  return fd;
}

// May send fewer than len bytes; the caller keeps the rest. MSG_NOSIGNAL turns a broken connection
// into EPIPE instead of a SIGPIPE that would end the process.
int32_t NetSend(NetSocket s, const void* data, size_t len) {
  ssize_t n = send(static_cast<int>(s), data, len, MSG_NOSIGNAL);
  if (n >= 0) return static_cast<int32_t>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kNetWouldBlock;
  if (errno == EPIPE || errno == ECONNRESET) return kNetClosed;
  return kNetFailed;
}

// Size must be above 0, because a result of 0 bytes is reported as the peer's orderly close.
int32_t NetRecv(NetSocket s, void* buffer, size_t size) {
  ssize_t n = recv(static_cast<int>(s), buffer, size, 0);
  if (n > 0) return static_cast<int32_t>(n);
  if (n == 0) return kNetClosed;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return kNetWouldBlock;
  if (errno == ECONNRESET) return kNetClosed;
  return kNetFailed;
}

void NetShutdownSend(NetSocket s) { shutdown(static_cast<int>(s), SHUT_WR); }

void NetClose(NetSocket s) {
  if (s != kNoSocket) close(static_cast<int>(s));
}

// Both wantWrite and writable may be null; readable may not. On -1 the output arrays are left
// untouched.
int32_t NetPoll(const NetSocket* sockets, const bool* wantWrite, size_t n, int32_t timeoutMs, bool* readable,
                bool* writable) {
  std::vector<pollfd> fds(n);
  for (size_t i = 0; i < n; ++i) {
    fds[i].fd = static_cast<int>(sockets[i]);
    fds[i].events = static_cast<short>(POLLIN | ((wantWrite && wantWrite[i]) ? POLLOUT : 0));
    fds[i].revents = 0;
  }
  int r = poll(fds.data(), fds.size(), timeoutMs);
  if (r < 0) {
    // An interrupted wait counts as a timeout: revents are still 0, so every socket is reported as
    // not ready.
    if (errno != EINTR) return -1;
    r = 0;
  }
  for (size_t i = 0; i < n; ++i) {
    // Hang-ups and errors count as readable so that the caller goes on to NetRecv and learns the
    // outcome there.
    readable[i] = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    if (writable) writable[i] = (fds[i].revents & POLLOUT) != 0;
  }
  return r;
}
