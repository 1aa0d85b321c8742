/*
 * Runs the sockets of the server and of its own client end on one network thread, and hands the
 * results to the window thread. The network thread polls, accepts, reads, flushes and closes;
 * complete messages and connection events become nodes in a queue. The window thread empties that
 * queue in NetworkHandleMessage, which passes messages to gNetTCPIPObj and keeps the list of
 * players in step with the events. Calls in the other direction, such as sending or asking for a
 * close, go through the engine, whose connections are guarded by one lock. A connection's nodes
 * keep their order: accepted, messages, died if it died, and last its close.
 */
#include "server/NetTransport.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/NetSocket.h"
#include "server/NetObj.h"

// Marks events of our own outgoing connection. A null cookie stands for the listener, and other
// values are ClientPlayer pointers, so compare with this value before casting a cookie.
void* const kClientEndpointCookie = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
NetTransportState gNetState;
NetTransportStats gNetStats;
// May be called on either thread and while the engine's lock is held, so a hook must not call back
// into the engine: the lock is not recursive and the call would hang.
void (*gNetLogHook)(const char* line) = nullptr;
// Called with the engine's lock held, so it may only signal the window thread and must not send,
// close or pump messages itself.
void (*gNetWakeHook)() = nullptr;

// Bytes from 0xA0 up already equal their Unicode code points; 0x80 to 0x9F go through the table.
// For example 0xE4 becomes C3 A4, and 0x80 becomes 0x20AC and then E2 82 AC. Control characters
// turn into a question mark, so a text taken from a peer cannot break the log line.
void NetLogToUtf8(const char* in, char* out, size_t size) {
  // The characters 0x80..0x9F of Windows-1252; 0 where the set has none.
  static const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (size == 0) return;
  size_t n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(in); *p; ++p) {
    uint32_t c = *p;
    if (c >= 0x80 && c < 0xA0) c = kHigh[c - 0x80] ? kHigh[c - 0x80] : '?';
    char bytes[3];
    size_t len = 0;
    if (c < 0x80) {
      bytes[len++] = static_cast<char>(c < 0x20 || c == 0x7F ? '?' : c);
    } else if (c < 0x800) {
      bytes[len++] = static_cast<char>(0xC0 | (c >> 6));
      bytes[len++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes[len++] = static_cast<char>(0xE0 | (c >> 12));
      bytes[len++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[len++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    // Stopping at equality as well keeps the last byte free for the closing zero.
    if (n + len >= size) break;  // a character is never cut
    std::memcpy(out + n, bytes, len);
    n += len;
  }
  out[n] = 0;
}

// Text beyond 511 characters is cut by vsnprintf. Each of those bytes grows to three at most, so
// the second buffer holds the whole converted line.
void NetLog(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The program's texts and its players' names are Windows-1252; the log
  // is UTF-8.
  char utf8[3 * sizeof line];
  NetLogToUtf8(line, utf8, sizeof utf8);
  if (gNetLogHook) {
    gNetLogHook(utf8);
  } else {
    std::fprintf(stderr, "net: %s\n", utf8);
  }
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long an orderly close waits for the peer's end of the stream.
constexpr auto kCloseLinger = std::chrono::milliseconds(1500);
// Bytes a connection may have waiting to be sent before it counts as dead.
constexpr size_t kMaxSendQueue = 256 * 1024;
// Received nodes the window thread has not taken yet above which the
// network thread stops reading (the peers wait in their sockets).
constexpr int32_t kMaxPendingNodes = 8192;
// Bytes read from one connection in one turn, so one peer cannot starve
// the others.
constexpr size_t kReadPerTurn = 16 * 1024;
constexpr int32_t kPollMs = 10;

// A new connection id, 0 when the range is spent: ids are never reused, so
// after 0xFFFFFFFF no further connection is taken. Both threads take ids.
uint32_t TakeConnectionId() {
  uint32_t id = gNetState._nextPlayerID.load();
  // A failed exchange reloads id, so the loop retries with the current value. Taking 0xFFFFFFFF
  // stores 0, and from then on the loop ends at once and returns 0.
  while (id != 0 && !gNetState._nextPlayerID.compare_exchange_weak(id, id + 1)) {
  }
  return id;
}

// One open connection. The engine owns it, and its fields are read and changed under the engine's
// lock once it is in the list. A dead connection stays in the list until a close is requested and
// StepClose has finished it.
struct NetConn {
  uint32_t id = 0;
  NetSocket sock = kNoSocket;
  void* cookie = nullptr;
  uint32_t address = 0;
  bool trusted = false;         // logged in: no login time-out, never pushed out
  bool partial = false;         // a message has begun and not ended
  SteadyClock::time_point loginSince{};
  SteadyClock::time_point partialSince{};
  MessageStreamReader reader;
  std::string out;              // bytes waiting to be sent
  bool eof = false;             // the peer ended its stream or the socket failed
  // Death can be noticed by a send, a read or a time limit; this flag lets only the first of them
  // post the event.
  bool diedReported = false;
  bool closeRequested = false;
  bool shutSent = false;
  SteadyClock::time_point closeDeadline{};
};

// Holds the connections and the thread that serves them. Public calls take the lock themselves,
// while the private helpers expect it to be held already. Only the queue and its counter are used
// from outside without the lock.
class NetEngine {
 public:
  // Runs the thread; a listener given replaces the host's (the client
  // endpoint's start passes none and leaves the host's as it is).
  bool Start(NetSocket listener) {
    std::lock_guard<std::mutex> guard(lock_);
    if (listener != kNoSocket) {
      listener_ = listener;
      hostClosePending_ = false;
    }
    // With the thread already running, a start only installs the listener, if one was given.
    if (!running_) {
      stop_ = false;
      running_ = true;
      thread_ = std::thread([this] { Run(); });
    }
    return true;
  }

  // Ends the thread and closes every socket at once.
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (!running_) return;
      stop_ = true;
    }
    // Joined without the lock, because Run needs the lock to see stop_ and leave its loop.
    thread_.join();
    std::lock_guard<std::mutex> guard(lock_);
    running_ = false;
    if (listener_ != kNoSocket) NetClose(listener_);
    listener_ = kNoSocket;
    // No events are posted for these connections, so the caller has to clear its own list of
    // players afterwards.
    for (NetConn* c : conns_) {
      NetClose(c->sock);
      delete c;
    }
    conns_.clear();
  }

  bool Running() {
    std::lock_guard<std::mutex> guard(lock_);
    return running_;
  }

  void CloseListener() {
    std::lock_guard<std::mutex> guard(lock_);
    if (listener_ != kNoSocket) NetClose(listener_);
    listener_ = kNoSocket;
    // The close event is posted by the network thread in its next turn; until then the window
    // thread still counts the host as open.
    hostClosePending_ = true;
  }

  void AddConnection(uint32_t id, NetSocket sock, void* cookie) {
    std::lock_guard<std::mutex> guard(lock_);
    NetConn* c = new NetConn;
    c->id = id;
    c->sock = sock;
    c->cookie = cookie;
    conns_.push_back(c);
  }

  // Returns 0 when the bytes were sent or queued, 1 when the connection is gone or closing. A 0
  // therefore does not mean that the peer has received them.
  int32_t Send(uint32_t id, const void* data, size_t len) {
    std::lock_guard<std::mutex> guard(lock_);
    NetConn* c = Find(id);
    if (!c || c->eof || c->closeRequested) return 1;
    const char* p = static_cast<const char*>(data);
    // Sending directly is allowed only with an empty queue, otherwise new bytes would overtake
    // older ones. If the socket takes 100 of 300 bytes, the other 200 are queued and Flush sends
    // them later.
    if (c->out.empty()) {
      int32_t n = NetSend(c->sock, p, len);
      if (n == kNetClosed || n == kNetFailed) {
        MarkDead(c);
        return 1;
      }
      if (n > 0) {
        p += n;
        len -= static_cast<size_t>(n);
      }
    }
    if (len == 0) return 0;
    // The limit is 262144 bytes: with 262000 waiting, a message of 200 more ends the connection
    // instead of letting the queue grow.
    if (c->out.size() + len > kMaxSendQueue) {
      NetLog("connection %u does not take its messages; dropped", c->id);
      MarkDead(c);
      return 1;
    }
    c->out.append(p, len);
    return 0;
  }

  // Only marks the connection; StepClose does the work on the network thread. A second request
  // changes nothing, so it cannot extend the deadline.
  void RequestClose(uint32_t id) {
    std::lock_guard<std::mutex> guard(lock_);
    NetConn* c = Find(id);
    if (!c || c->closeRequested) return;
    c->closeRequested = true;
    c->closeDeadline = SteadyClock::now() + kCloseLinger;
  }

  // Closes what is still open without waiting for the peers.
  void ForceCloseAll() {
    std::lock_guard<std::mutex> guard(lock_);
    for (NetConn* c : conns_) {
      c->closeRequested = true;
      c->closeDeadline = SteadyClock::now();
    }
  }

  int32_t OpenCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int32_t>(conns_.size());
  }

  void RestartLoginTime(uint32_t id) {
    std::lock_guard<std::mutex> guard(lock_);
    NetConn* c = Find(id);
    if (c && !c->trusted) c->loginSince = SteadyClock::now();
  }

  void SetTrusted(uint32_t id, bool trusted) {
    std::lock_guard<std::mutex> guard(lock_);
    NetConn* c = Find(id);
    if (!c) return;
    // Without a fresh start time, a connection that logs out after a long session would already be
    // past the login limit, and CheckTimes would close it at once.
    if (!trusted && c->trusted) c->loginSince = SteadyClock::now();
    c->trusted = trusted;
  }

  // Nodes posted and not yet taken for dispatch. Enqueue raises it, NetworkHandleMessage lowers
  // it, and Run stops reading while it is at the limit.
  std::atomic<int32_t> pendingNodes{0};
  NMLIFO queue;

 private:
  NetConn* Find(uint32_t id) {
    for (NetConn* c : conns_)
      if (c->id == id) return c;
    return nullptr;
  }

  void Enqueue(MessageStorageNode* node) {
    if (!node) return;  // no memory: the event is lost, the peer will time out
    // Counted before the node becomes visible, so the window thread cannot lower the counter first
    // and take it below zero. The hook runs only when the count rises from 0, which spares a
    // wake-up for each node of a burst.
    int32_t before = pendingNodes.fetch_add(1);
    queue.Enqueue(node);
    if (before == 0 && gNetWakeHook) gNetWakeHook();
  }

  void Event(NetConn* c, uint8_t code) { Enqueue(NewEventNode(c->id, c->cookie, 0, code)); }

  // Drops the unsent bytes and reports the death, but leaves the socket open. The window thread
  // answers the event with a close request, and StepClose then frees the connection.
  void MarkDead(NetConn* c) {
    c->eof = true;
    c->out.clear();
    if (!c->diedReported) {
      c->diedReported = true;
      Event(c, kNetEndpointDied);
    }
  }

  void AcceptAll() {
    for (;;) {
      NetSocket s = NetAccept(listener_);
      if (s == kNoSocket) return;
      // Connection request: counted against the limit here, on this thread.
      // Only this thread raises the count, so it cannot pass the limit.
      // The players (at most the player limit, counted at their logins),
      // the account database, and the connections waiting for a login,
      // which are bounded per address and in all: the oldest waiting one
      // gives way, so strangers holding connections cannot keep anyone out.
      const NetGuardLimits& g = gNetState.guard;
      const uint32_t address = NetPeerAddress(s);
      int32_t live = 0, pendingAll = 0, pendingHere = 0;
      NetConn* oldestAll = nullptr;
      NetConn* oldestHere = nullptr;
      // New connections are appended and removals keep the order, so the first waiting one found
      // is the one accepted earliest. Connections already ending count towards no limit.
      for (NetConn* c : conns_) {
        if (c->cookie == kClientEndpointCookie || c->eof || c->closeRequested) continue;
        ++live;
        if (c->trusted) continue;
        ++pendingAll;
        if (!oldestAll) oldestAll = c;
        if (c->address == address) {
          ++pendingHere;
          if (!oldestHere) oldestHere = c;
        }
      }
      if (g.pendingPerAddress > 0 && pendingHere >= g.pendingPerAddress) {
        CloseFor(oldestHere, "too many connections without a login from its address", &gNetStats.evicted);
        // The one just killed stays in the list until the end of this turn, so it is taken off the
        // count by hand to make room for the newcomer.
        --live;
      } else if (g.pendingTotal > 0 && pendingAll >= g.pendingTotal) {
        CloseFor(oldestAll, "too many connections without a login in all", &gNetStats.evicted);
        --live;
      }
      // Room for the players, one account database and the waiting connections. With 30 players
      // and 20 waiting allowed the cap is 30 + 1 + 20 = 51; with the total limit switched off, 64
      // takes its place and the cap is 95.
      const int32_t cap = gNetState._maxPlayers.load() + 1 + (g.pendingTotal > 0 ? g.pendingTotal : 64);
      uint32_t id = 0;
      // The id is taken last in the condition, so a connection refused for another reason does not
      // use one up.
      if (live >= cap || hostClosePending_ || (id = TakeConnectionId()) == 0) {
        ++gNetStats.rejected;
        NetClose(s);
        continue;
      }
      gNetState._playerCount.fetch_add(1);
      ++gNetStats.accepted;
      // Created here but handed to the window thread with the accept event. Afterwards this thread
      // carries the pointer only as a cookie and does not look inside it.
      ClientPlayer* player = new ClientPlayer;
      player->playerID = id;
      player->endpoint = id;
      player->address = address;
      NetConn* c = new NetConn;
      c->id = id;
      c->sock = s;
      c->cookie = player;
      c->address = address;
      c->loginSince = SteadyClock::now();
      conns_.push_back(c);
      // Posted before anything is read from the socket, so the player is registered before its
      // first message is dispatched.
      Event(c, kNetAcceptComplete);
    }
  }

  // Ends a connection at once (its socket closes in this turn).
  void Kill(NetConn* c) {
    // Marking it dead posts the died event and sets eof, which lets StepClose finish without
    // waiting for the peer. The window thread thus sees the death before the close.
    MarkDead(c);
    c->closeRequested = true;
    c->closeDeadline = SteadyClock::now();
  }

  // Closes a connection that broke a limit, with a log line and a count.
  void CloseFor(NetConn* c, const char* why, std::atomic<uint64_t>* counter) {
    if (!c) return;
    char text[16];
    NetAddressText(c->address, text);
    NetLog("connection %u from %s closed: %s", c->id, text, why);
    ++*counter;
    Kill(c);
  }

  // Connections of the host that have not logged in in time, or whose
  // message has not ended in time, are closed.
  void CheckTimes(SteadyClock::time_point now) {
    const NetGuardLimits& g = gNetState.guard;
    for (NetConn* c : conns_) {
      if (c->cookie == kClientEndpointCookie || c->eof || c->closeRequested) continue;
      const char* why = nullptr;
      // A logged-in connection is exempt from the login limit but not from the message limit
      // below. Our own client connection is exempt from both, and a limit of 0 is switched off.
      if (!c->trusted && g.loginTimeoutMs > 0 && now - c->loginSince > std::chrono::milliseconds(g.loginTimeoutMs))
        why = "no login in time";
      else if (c->partial && g.messageTimeoutMs > 0 &&
               now - c->partialSince > std::chrono::milliseconds(g.messageTimeoutMs))
        why = "a message did not complete in time";
      if (why) CloseFor(c, why, &gNetStats.timedOut);
    }
  }

  void ReadFrom(NetConn* c) {
    uint8_t buffer[4096];
    size_t taken = 0;
    // The budget is checked before each read: four full reads of 4096 bytes use up the 16384,
    // while after 16383 bytes one more read may bring the turn to 20479.
    while (taken < kReadPerTurn && !c->eof) {
      int32_t n = NetRecv(c->sock, buffer, sizeof buffer);
      if (n == kNetWouldBlock) return;
      if (n <= 0) {
        MarkDead(c);
        return;
      }
      taken += static_cast<size_t>(n);
      // The bytes are thrown away, but the loop goes on because it must notice the peer's end of
      // stream, which lets StepClose finish before its deadline.
      if (c->closeRequested) continue;  // closing: the rest is not read
      MsgError err = c->reader.Feed(buffer, static_cast<size_t>(n), [&](const MessagePacket_t& msg, int32_t len) {
        MsgError e;
        ++gNetStats.messages;
        Enqueue(NewMessageNode(c->id, c->cookie, 0, kNetStreamData, &msg, static_cast<size_t>(len), &e));
      });
      // The time is set when an unfinished rest first appears and not renewed by further bytes, so
      // a peer cannot gain time by sending its message in small pieces.
      if (c->reader.Pending() == 0) {
        c->partial = false;
      } else if (!c->partial) {
        c->partial = true;
        c->partialSince = SteadyClock::now();
      }
      if (err != kMsgOk) {
        ++gNetStats.badStreams;
        NetLog("connection %u sent a malformed message (%d); closed", c->id, static_cast<int>(err));
        // Messages already handed over from this stream stay in the queue and are dispatched
        // before the died event.
        MarkDead(c);
        return;
      }
    }
  }

  void Flush(NetConn* c) {
    while (!c->out.empty() && !c->eof) {
      int32_t n = NetSend(c->sock, c->out.data(), c->out.size());
      if (n == kNetWouldBlock) return;
      if (n <= 0) {
        MarkDead(c);
        return;
      }
      c->out.erase(0, static_cast<size_t>(n));
    }
  }

  // Orderly close: the queued bytes go out, then the end of our stream; the
  // socket closes at the peer's end or at the deadline.
  bool StepClose(NetConn* c, SteadyClock::time_point now) {
    if (!c->closeRequested) return false;
    bool late = now >= c->closeDeadline;
    if (!c->eof && !c->out.empty() && !late) return false;
    if (!c->shutSent && !c->eof) {
      NetShutdownSend(c->sock);
      c->shutSent = true;
    }
    if (!c->eof && !late) return false;
    if (late && !c->eof) ++gNetStats.forcedCloses;
    NetClose(c->sock);
    c->sock = kNoSocket;
    // The last event of a connection: the window thread frees the player on it, so nothing may be
    // posted for this id afterwards.
    Event(c, kNetCloseComplete);
    return true;
  }

  void Run() {
    std::vector<NetSocket> socks;
    std::vector<char> wantWrite, readable, writable;
    std::vector<NetConn*> order;
    // Each turn collects the sockets under the lock, polls without it so that senders do not wait
    // for the poll, and then works under the lock again. The pointers collected stay valid across
    // the poll, because while the thread runs only this loop deletes connections.
    for (;;) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        if (stop_) return;
        socks.clear();
        wantWrite.clear();
        order.clear();
        bool reading = pendingNodes.load() < kMaxPendingNodes;
        if (listener_ != kNoSocket) {
          socks.push_back(listener_);
          wantWrite.push_back(0);
          order.push_back(nullptr);
        }
        for (NetConn* c : conns_) {
          if (c->eof) continue;
          // While the window thread is behind, a connection with nothing to send is left out. Its
          // unread bytes would make the poll return at once, turn after turn.
          if (!reading && c->out.empty()) continue;
          socks.push_back(c->sock);
          wantWrite.push_back(!c->out.empty());
          order.push_back(c);
        }
      }
      readable.assign(socks.size(), 0);
      writable.assign(socks.size(), 0);
      static_assert(sizeof(bool) == sizeof(char), "flags are passed as bool arrays");
      NetPoll(socks.data(), reinterpret_cast<const bool*>(wantWrite.data()), socks.size(), kPollMs,
              reinterpret_cast<bool*>(readable.data()), reinterpret_cast<bool*>(writable.data()));
      std::lock_guard<std::mutex> guard(lock_);
      if (stop_) return;
      bool reading = pendingNodes.load() < kMaxPendingNodes;
      for (size_t i = 0; i < socks.size(); ++i) {
        NetConn* c = order[i];
        if (!c) {
          // The window thread may have closed or replaced the listener during the poll, so the
          // result counts only if it is still the same socket.
          if (readable[i] && listener_ == socks[i]) AcceptAll();
          continue;
        }
        if (writable[i]) Flush(c);
        if (readable[i] && reading) ReadFrom(c);
      }
      if (hostClosePending_) {
        hostClosePending_ = false;
        Enqueue(NewEventNode(0, nullptr, 0, kNetCloseComplete));
      }
      auto now = SteadyClock::now();
      if (now - lastTimeCheck_ > std::chrono::milliseconds(50)) {
        lastTimeCheck_ = now;
        // Runs before the closing loop below, so connections that ran out of time are closed in
        // this same turn.
        CheckTimes(now);
      }
      for (size_t i = 0; i < conns_.size();) {
        if (StepClose(conns_[i], now)) {
          delete conns_[i];
          conns_.erase(conns_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
    }
  }

  std::mutex lock_;
  std::thread thread_;
  bool running_ = false;
  bool stop_ = false;
  bool hostClosePending_ = false;
  NetSocket listener_ = kNoSocket;
  std::vector<NetConn*> conns_;
  SteadyClock::time_point lastTimeCheck_{};
};

NetEngine gEngine;
bool gSocketsStarted = false;

bool EnsureSockets() {
  // A failed start is not remembered, so the next call tries again.
  if (!gSocketsStarted) gSocketsStarted = NetSocketStartup();
  return gSocketsStarted;
}

void ForgetClientPlayer(ClientPlayer* player) {
  // Walks the links rather than the players, so removing the first one needs no special case.
  for (ClientPlayer** link = &gNetState._clientList; *link; link = &(*link)->next) {
    if (*link == player) {
      *link = player->next;
      break;
    }
  }
  delete player;
}

// Handles one node on the window thread.
void DispatchNode(MessageStorageNode* node) {
  // The cookie tells whose event it is: our client connection, the listener (null) or a player.
  // Players are looked up by connection id for the died and close events, because the list shows
  // whether they were registered.
  switch (node->eventCode) {
    case kNetStreamData:
      if (gNetTCPIPObj) gNetTCPIPObj->DispatchNetMessage(node->connId, node->msgTyp, node->text, node->textLen);
      break;
    case kNetAcceptComplete: {
      ClientPlayer* player = static_cast<ClientPlayer*>(node->cookie);
      if (!player || node->cookie == kClientEndpointCookie) break;
      player->next = gNetState._clientList;
      gNetState._clientList = player;
      player->closing = 0;
      player->lastMessageMs = CurrentClock().NowMs();
      break;
    }
    case kNetEndpointDied:
      if (node->cookie == kClientEndpointCookie) {
        NetLog("===> Connection to server lost");
        // NetworkStopClient and NetworkShutdown set the same flag, so the close is requested once,
        // whichever side began it.
        if (!gNetState._clientClosing) {
          NetCloseConnection(node->connId);
          gNetState._clientClosing = true;
        }
      } else if (node->cookie == nullptr) {
        if (!gNetState._hostClosing) {
          gEngine.CloseListener();
          gNetState._hostClosing = true;
        }
      } else {
        ClientPlayer* player = FindClientPlayer(node->connId);
        if (!player) break;
        // Marks that the count and the login have been ended for this player. The close event
        // checks it, so neither is ended twice.
        player->lost = 1;
        if (gNetTCPIPObj) gNetTCPIPObj->ConnectionLost(node->connId);
        gNetState._playerCount.fetch_sub(1);
        NetDatabaseConnectionEnded(node->connId);
        if (!player->closing) {
          player->closing = 1;
          NetCloseConnection(node->connId);
        }
      }
      break;
    case kNetCloseComplete:
      if (node->cookie == kClientEndpointCookie) {
        // The close of an earlier client connection may arrive after a new one has started;
        // comparing ids keeps it from clearing the new one.
        if (gNetState._ourClientEndpoint == node->connId) gNetState._ourClientEndpoint = 0;
      } else if (node->cookie == nullptr) {
        gNetState._ourHostEndpoint = 0;
      } else {
        ClientPlayer* player = FindClientPlayer(node->connId);
        if (player) {
          // A close we asked for without the peer dying first: the
          // connection ends here, so its count and login end too.
          if (!player->lost) {
            player->lost = 1;
            if (gNetTCPIPObj) gNetTCPIPObj->ConnectionLost(node->connId);
            gNetState._playerCount.fetch_sub(1);
            NetDatabaseConnectionEnded(node->connId);
          }
          ForgetClientPlayer(player);
        } else if (node->cookie != nullptr) {
          // Accepted but never registered (shut down before the pump ran).
          ClientPlayer* orphan = static_cast<ClientPlayer*>(node->cookie);
          bool listed = false;
          for (ClientPlayer* p = gNetState._clientList; p; p = p->next) listed |= (p == orphan);
          if (!listed) {
            gNetState._playerCount.fetch_sub(1);
            delete orphan;
          }
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

int32_t NetworkStartup() {
  // The count starts afresh; the connection ids go on where they were, so
  // that no id of an earlier run is given again.
  gNetState._playerCount = 0;
  return 0;
}

int32_t NetworkStartServer(uint16_t port, int16_t maxPlayers, const char* gameName, bool localClient,
                           const char* bindAddress) {
  std::snprintf(gNetState._gameName, sizeof gNetState._gameName, "%s", gameName ? gameName : "");
  gNetState._maxPlayers = maxPlayers < 0 ? 0 : maxPlayers;
  if (!EnsureSockets()) return kNetErrNoSockets;
  // A second host is refused until the close event of the first listener has been handled, not
  // merely until its close was asked for.
  if (gNetState._ourHostEndpoint != 0) return kNetErrListen;
  NetSocket listener = NetListen(bindAddress ? bindAddress : "0.0.0.0", port, 128);
  if (listener == kNoSocket) return kNetErrListen;
  // Read back from the socket, since port 0 lets the system choose one; the local client below
  // connects to this number.
  gNetState.hostPort = NetLocalPort(listener);
  // The listener has no connection id. Any value but 0 marks the host as open, and its close event
  // sets it back to 0.
  gNetState._ourHostEndpoint = 0xFFFFFFFFu;
  gNetState._hostClosing = false;
  gEngine.Start(listener);
  if (localClient) {
    char portText[8];
    std::snprintf(portText, sizeof portText, "%u", gNetState.hostPort);
    // The result is then the client's: an error here leaves the host running.
    return NetworkStartClient("127.0.0.1", portText, 0);
  }
  return 0;
}

int32_t NetworkStartClient(const char* address, const char* port, int32_t) {
  NetworkStopClient();
  if (!EnsureSockets()) return kNetErrNoSockets;
  char* end = nullptr;
  long p = std::strtol(port ? port : "", &end, 10);
  // The whole text must be a number from 1 to 65535, so an empty text, "80x" and "65536" are all
  // refused. The earlier client connection has been stopped by then.
  if (!port || end == port || *end != 0 || p <= 0 || p > 65535) return kNetErrNoConfig;
  NetSocket s = NetConnect(address, static_cast<uint16_t>(p), 3000);
  if (s == kNoSocket) return kNetErrNoAnswer;
  uint32_t id = TakeConnectionId();
  if (id == 0) {
    NetClose(s);
    return kNetErrTooManyUsers;
  }
  gEngine.Start(kNoSocket);
  // No accept event is posted for this connection, so it gets no ClientPlayer and is known only by
  // its cookie and _ourClientEndpoint.
  gEngine.AddConnection(id, s, kClientEndpointCookie);
  gNetState._ourClientEndpoint = id;
  gNetState._clientClosing = false;
  return 0;
}

int32_t NetworkStopClient() {
  if (gNetState._ourClientEndpoint == 0) return 0;
  if (!gNetState._clientClosing) {
    NetCloseConnection(gNetState._ourClientEndpoint);
    gNetState._clientClosing = true;
  }
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(3000);
  // The id is cleared by the close event, which this thread itself must dispatch, so the wait has
  // to pump. Messages of other connections are handled meanwhile too.
  while (gNetState._ourClientEndpoint != 0 && SteadyClock::now() < deadline) {
    NetworkHandleMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (gNetState._ourClientEndpoint != 0) {
    gEngine.ForceCloseAll();
    gNetState._ourClientEndpoint = 0;
  }
  gNetState._clientClosing = false;
  return 0;
}

// Asks for orderly closes and pumps until everything has ended, so it belongs on the window
// thread. With a deadline of 2000 ms the peers have that long; then all is closed by force, and
// the wait ends about 500 ms later at the latest.
int32_t NetworkShutdown(int32_t deadlineMs) {
  if (gNetState._ourClientEndpoint != 0 && !gNetState._clientClosing) {
    NetCloseConnection(gNetState._ourClientEndpoint);
    gNetState._clientClosing = true;
  }
  if (gNetState._ourHostEndpoint != 0) {
    for (ClientPlayer* p = gNetState._clientList; p; p = p->next) {
      if (!p->closing) {
        p->closing = 1;
        NetCloseConnection(p->endpoint);
      }
    }
    if (!gNetState._hostClosing) {
      gEngine.CloseListener();
      gNetState._hostClosing = true;
    }
  }
  auto start = SteadyClock::now();
  auto deadline = start + std::chrono::milliseconds(deadlineMs);
  bool forced = false;
  for (;;) {
    NetworkHandleMessage();
    // The engine's own count is asked as well, because a connection may be accepted there while
    // its event has not yet put a player in the list.
    bool done = gNetState._clientList == nullptr && gNetState._ourHostEndpoint == 0 &&
                gNetState._ourClientEndpoint == 0 && gEngine.OpenCount() == 0;
    if (done) break;
    auto now = SteadyClock::now();
    if (now >= deadline) {
      if (forced) break;
      // The peers had their time: everything still open is closed now.
      NetLog("shutdown: closing %d connections without waiting", static_cast<int>(gEngine.OpenCount()));
      gEngine.ForceCloseAll();
      forced = true;
      deadline = now + std::chrono::milliseconds(500);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  gEngine.Stop();
  // The thread has ended, so nothing new arrives; this dispatches and frees the nodes it left
  // behind.
  NetworkHandleMessage();
  // Whatever did not finish within the deadline is dropped.
  while (ClientPlayer* p = gNetState._clientList) {
    // Players whose death was already handled are skipped, so their user is not logged off twice.
    if (!p->lost && gNetTCPIPObj) gNetTCPIPObj->ConnectionLost(p->endpoint);
    gNetState._clientList = p->next;
    delete p;
  }
  gNetState._ourHostEndpoint = 0;
  gNetState._ourClientEndpoint = 0;
  gNetState._hostClosing = gNetState._clientClosing = false;
  gNetState._our4DClient = 0;
  gNetState._playerCount = 0;
  return 0;
}

// Dispatches on the calling thread until the queue is empty. The queue hands out its newest node
// first, so the list is reversed: A, B, C come out as C, B, A and are handled as A, B, C.
void NetworkHandleMessage() {
  if (gNetTCPIPObj) gNetTCPIPObj->Sweep();
  for (;;) {
    if (!gNetState._pendingMessages) {
      gNetState._pendingMessages = ReverseMessageNodes(gEngine.queue.StealList());
      if (!gNetState._pendingMessages) return;
    }
    MessageStorageNode* node = gNetState._pendingMessages;
    // Unlinked before dispatch, because a handler may pump again. The inner call then goes on with
    // the next node of the same shared list, and none is handled twice.
    gNetState._pendingMessages = node->next;
    gEngine.pendingNodes.fetch_sub(1);
    DispatchNode(node);
    // The message text lives in the node, so a handler that needs it later has to copy it.
    FreeMessageNode(node);
  }
}

// When set, it takes the place of the engine for all sends to a non-zero id, and its result is
// returned in the same sense: 0 sent, otherwise gone.
int32_t (*gNetSendOverride)(uint32_t connId, const void* data, size_t len) = nullptr;

int32_t NetSendBytes(uint32_t connId, const void* data, size_t len) {
  if (connId == 0) return 1;
  if (gNetSendOverride) return gNetSendOverride(connId, data, len);
  return gEngine.Send(connId, data, len);
}

void NetCloseConnection(uint32_t connId) { gEngine.RequestClose(connId); }

void NetSetConnectionTrusted(uint32_t connId, bool trusted) { gEngine.SetTrusted(connId, trusted); }

void NetRestartLoginTime(uint32_t connId) { gEngine.RestartLoginTime(connId); }

void NetAddressText(uint32_t a, char out[16]) {
  // The highest byte comes first: 0x7F000001 gives 127.0.0.1. The longest result has 15
  // characters, which with the closing zero fills the 16 bytes.
  std::snprintf(out, 16, "%u.%u.%u.%u", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
}

ClientPlayer* FindClientPlayer(uint32_t connId) {
  // Zero stands for no connection. Other ids are found only between the handling of their accept
  // and close events.
  if (connId == 0) return nullptr;
  for (ClientPlayer* p = gNetState._clientList; p; p = p->next)
    if (p->playerID == connId) return p;
  return nullptr;
}

// Counts our own client connection and those still closing, but not the listener.
int32_t NetOpenConnectionCount() { return gEngine.OpenCount(); }
