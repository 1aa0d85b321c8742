// Stream sockets of the system (Windows sockets, or POSIX sockets in the
// native build) behind one small interface: the network transport above the
// platform layer uses nothing else. A socket is a number; kNoSocket is none.
// Sends and receives never block: the transport waits in NetPoll.
#pragma once

#include <cstddef>
#include <cstdint>

using NetSocket = intptr_t;
constexpr NetSocket kNoSocket = -1;

// Results of the calls below beyond a byte count.
enum NetResult : int32_t {
  kNetWouldBlock = -1,  // nothing now; try again after NetPoll
  kNetClosed = -2,      // the peer closed (receive) or the connection is gone
  kNetFailed = -3,      // any other error
};

// Starts and ends the use of sockets (a count: every start needs an end).
bool NetSocketStartup();
void NetSocketCleanup();

// A listening socket on `address` (dotted IPv4, "127.0.0.1" or "0.0.0.0")
// and `port`; 0 lets the system choose (NetLocalPort tells which).
NetSocket NetListen(const char* address, uint16_t port, int backlog);
uint16_t NetLocalPort(NetSocket s);
// The IPv4 address of a connection's peer (host order), 0 when unknown.
uint32_t NetPeerAddress(NetSocket s);
// A waiting connection of a listening socket, kNoSocket when none.
NetSocket NetAccept(NetSocket listener);
// Connects to `address`:`port` (dotted IPv4 or a host name), waiting at most
// `timeoutMs`; kNoSocket on failure. `from` (a dotted IPv4 address of this
// machine, e.g. 127.0.0.2) is the local address to connect from; null lets
// the system choose.
NetSocket NetConnect(const char* address, uint16_t port, int32_t timeoutMs, const char* from = nullptr);
// Bytes sent (possibly fewer than `len`), or a NetResult.
int32_t NetSend(NetSocket s, const void* data, size_t len);
// Bytes received (at least 1), or a NetResult (kNetClosed at the end).
int32_t NetRecv(NetSocket s, void* buffer, size_t size);
// Ends sending (the peer reads the end of the stream).
void NetShutdownSend(NetSocket s);
void NetClose(NetSocket s);

// Waits at most `timeoutMs` until one of `n` sockets is readable (or has an
// error or end), or, where `wantWrite[i]` is set, writable. `readable[i]` and
// `writable[i]` tell which. Returns the number of sockets ready, or -1.
int32_t NetPoll(const NetSocket* sockets, const bool* wantWrite, size_t n, int32_t timeoutMs, bool* readable,
                bool* writable);

// Sends all `len` bytes, waiting until the socket takes them, at most
// `timeoutMs`; false when the connection failed or the time ran out.
bool NetSendAll(NetSocket s, const void* data, size_t len, int32_t timeoutMs);
