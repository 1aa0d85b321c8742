// The network transport: a host endpoint that accepts connections of remote
// programs (the game and club server), or one client endpoint to a server.
// A network thread of its own waits on the sockets, rebuilds the messages
// from each stream and hands every message and connection event to the
// window thread through the last-in list (NetMessageList.h); the window
// thread takes them in arrival order in NetworkHandleMessage and does all
// other work there.
//
// Connections are known by 32-bit ids that are never reused; 0 is none.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "server/NetMessageList.h"

// Event codes of the nodes.
enum : uint8_t {
  kNetConnectRequest = 1,
  kNetDatagram = 2,
  kNetStreamData = 3,
  kNetAcceptComplete = 5,
  kNetEndpointDied = 7,
  kNetCloseComplete = 8,
};

// Results of the start operations beyond 0.
enum : int32_t {
  kNetErrNoConfig = -4996,      // no port to listen on
  kNetErrNoAnswer = -4994,      // the server does not answer
  kNetErrTooManyUsers = -4993,  // the server's player limit is reached
  kNetErrNoAddress = -4981,     // the server address is not found
  kNetErrNoSockets = -1007,     // the system's sockets cannot be used
  kNetErrListen = -4990,        // the port cannot be opened
};

// The cookie of the client endpoint's nodes (the host's nodes carry null,
// a connection's its ClientPlayer).
extern void* const kClientEndpointCookie;

// One accepted connection of the host.
struct ClientPlayer {
  ClientPlayer* next = nullptr;
  uint32_t playerID = 0;                  // the connection id
  char name[32] = "mr. untitled";
  uint32_t endpoint = 0;                  // the connection id the transport knows
  uint8_t closing = 0;
  // Kept by the message handlers.
  uint8_t lost = 0;                       // the connection died
  uint8_t loginPending = 0;               // a login waits for the account database
  uint8_t loggedIn = 0;                   // the account database accepted the login
  uint32_t loginAttempts = 0;             // in the current window
  uint64_t loginWindowStart = 0;          // ms
  uint32_t textCount = 0;                 // free texts in the current window
  uint64_t textWindowStart = 0;           // ms
  uint32_t address = 0;                   // the peer's IPv4 address (host order), 0 unknown
  uint64_t lastMessageMs = 0;             // when its last whole message arrived (or it was accepted)
  uint64_t loginSentMs = 0;               // when its login went to the account database
  // A login (type 4) or database login (type 2000) held back while its
  // address waits after wrong passwords; taken when due.
  uint8_t hasHeld = 0;
  uint8_t database = 0;                   // logged in as the account database
  uint32_t heldTyp = 0;
  uint16_t heldLen = 0;
  uint64_t heldDueMs = 0;
  char heldText[846] = {};
};

// What the host allows connections that have not logged in, and how long
// it waits (0: no limit). The club server sets the idle and message time-outs
// from its answer time-out setting.
struct NetGuardLimits {
  int32_t loginTimeoutMs = 10000;    // accepted, not logged in: closed after this
  int32_t idleTimeoutMs = 15000;     // logged in, neither seated nor waiting for a table, silent
  int32_t messageTimeoutMs = 15000;  // a message begun and not completed
  int32_t lostSeatMs = 15000;        // a seat whose player lost its connection waits this long for it
  int32_t pendingPerAddress = 16;    // connections without a login from one address
  int32_t pendingTotal = 64;         // connections without a login in all
};

class TCPIPSkatNetObj;

// The transport's state (the window thread's view of it).
struct NetTransportState {
  uint32_t _ourHostEndpoint = 0;          // a marker while the host listens
  uint32_t _ourClientEndpoint = 0;        // the client endpoint's connection
  bool _hostClosing = false;
  bool _clientClosing = false;
  ClientPlayer* _clientList = nullptr;
  std::atomic<int32_t> _playerCount{0};   // changed by both threads
  std::atomic<int32_t> _maxPlayers{0};
  std::atomic<uint32_t> _nextPlayerID{1};
  char _gameName[128] = {};
  uint32_t _our4DClient = 0;              // the logged-in account database
  MessageStorageNode* _pendingMessages = nullptr;
  uint16_t hostPort = 0;                  // the port the host listens on
  NetGuardLimits guard;
};
extern NetTransportState gNetState;

int32_t NetworkStartup();
// Opens the host endpoint on `port` (0: a free port the system chooses) for
// at most `maxPlayers` connections; with `localClient` also a client endpoint
// to it. `bindAddress` null listens on every interface.
int32_t NetworkStartServer(uint16_t port, int16_t maxPlayers, const char* gameName, bool localClient,
                           const char* bindAddress = nullptr);
int32_t NetworkStartClient(const char* address, const char* port, int32_t unused);
int32_t NetworkStopClient();
// Closes every endpoint and waits until all are gone, at most `deadlineMs`;
// what is still open then is closed without waiting for the peer.
int32_t NetworkShutdown(int32_t deadlineMs = 3000);
// The window thread's pump: dispatches every message and event that arrived.
void NetworkHandleMessage();

// Sends one message (a built message's bytes) on a connection: 0 sent or
// queued whole, 1 the connection is gone or its send queue is full.
int32_t NetSendBytes(uint32_t connId, const void* data, size_t len);
// Tests may take the sends in place of the sockets.
extern int32_t (*gNetSendOverride)(uint32_t connId, const void* data, size_t len);
// Asks for an orderly close of a connection (the host's or the client
// endpoint); its close-complete event follows.
void NetCloseConnection(uint32_t connId);
// A connection of the host that has logged in (a player whose login is
// with the account database or accepted, or the account database itself)
// is trusted: it is neither closed for want of a login nor pushed out by new
// connections. Untrusting starts its login time again.
void NetSetConnectionTrusted(uint32_t connId, bool trusted);
// A connection that has not logged in gets its whole login time again (its
// login waits after wrong passwords: the wait is shorter than the login time).
void NetRestartLoginTime(uint32_t connId);
// The ClientPlayer of a connection of the host, null when none.
ClientPlayer* FindClientPlayer(uint32_t connId);
int32_t NetOpenConnectionCount();

// Counters of the network thread (tests and logs).
struct NetTransportStats {
  std::atomic<uint64_t> accepted{0};
  std::atomic<uint64_t> rejected{0};
  std::atomic<uint64_t> messages{0};
  std::atomic<uint64_t> badStreams{0};
  std::atomic<uint64_t> forcedCloses{0};
  std::atomic<uint64_t> evicted{0};      // pushed out by newer connections without a login
  std::atomic<uint64_t> timedOut{0};     // no login, or a message not completed, in time
};
// Dotted form of an address (for log lines).
void NetAddressText(uint32_t address, char out[16]);
extern NetTransportStats gNetStats;

// A line for the server's log (never a box: remote peers must not block the
// server), formatted from Windows-1252 texts and written as UTF-8 (control
// characters as "?"). The default writes to standard error; tests may catch
// the lines.
void NetLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
extern void (*gNetLogHook)(const char* line);
// A Windows-1252 text as UTF-8 in `out` (`size` bytes with the zero byte;
// cut at a whole character).
void NetLogToUtf8(const char* in, char* out, size_t size);
// Called on the network thread when messages wait for the pump and none
// waited before (the program posts itself a message that runs the pump).
extern void (*gNetWakeHook)();
