// The network object of the server: the sender interface `VirtualNetObj`
// and its TCP/IP form `TCPIPSkatNetObj`, which builds, sends and handles the
// messages of the game server, its clients and the account database.
//
// Every received message is bound to the connection it came on: a handler
// acts for the user logged in on that connection, never for a user key
// named inside the message.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/MACDEFPC.h"
#include "server/MessagePacket.h"

// What the network object asks of the server object. Connections are the
// transport's 32-bit ids; user keys are the server's.
class NetServerLink {
 public:
  virtual ~NetServerLink() = default;
  // A login on a connection (club mode: a user waiting for the account
  // database). 0, or the refusal code of the server's login.
  virtual int16_t NetClientLogin(int16_t tableArg, const char* nickname, uint32_t connId) = 0;
  // The account database's answer for the waiting login of a connection:
  // the user key, or -1 (code then tells why).
  virtual int32_t NetClient4DLoginAnswer(int16_t* code, uint32_t connId, int32_t dbUserId, bool playFlag,
                                         int32_t accountValue) = 0;
  // The connection's user leaves (logoff, or the connection ended): it is
  // no longer logged in on this connection.
  virtual void NetClientLogoff(uint32_t connId) = 0;
  // The user key logged in on a connection, -1 when none is.
  virtual int16_t NetUserOfConnection(uint32_t connId) = 0;
  // Whether the connection's user waits for the server (seated at a table,
  // or asking for one): such a user is not idle however long it is silent.
  virtual bool NetUserWaits(uint32_t connId) { return false; }
  // The login on a connection was accepted and answered: true when the
  // user comes back to a seat at a running table (the host then announces
  // the return and calls NetClientResume, which sends the table's state).
  virtual bool NetClientReturns(uint32_t connId) { return false; }
  virtual void NetClientResume(uint32_t connId) {}
  // The network's regular look (at most every 100 ms; `nowMs` the clock).
  virtual void NetSweep(uint64_t nowMs) {}
  // The game requests of a logged-in user (the key is the connection's).
  virtual void NetClientAufgabe(int16_t key, bool flag) {}
  virtual void NetClientQuit(int16_t key) {}
  virtual void NetClientSayRzw(int16_t key, int16_t seat, int16_t value) {}
  virtual void NetClientPlaySpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2) {}
  virtual void NetClientPlayCard(int16_t key, int16_t card) {}
  virtual void NetClientWeglegen(int16_t key) {}
  virtual void NetClientNewCards(int16_t key) {}
  // Kinds 1, 2, 3, 5, 6 carry a text; the others pass null.
  virtual void NetClientMessage(int16_t key, int16_t kind, const char* text) {}
  // The client side: the server's answer to our login.
  virtual void NetServerLoginAnswer(int32_t key, int32_t code) {}
  virtual void NetServerNewUserAnswer(int32_t code) {}
  // The client side: the server's game messages for our table (seats as our
  // table sees them).
  virtual void NetServerNewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1,
                                 const char* name2, int16_t matchDay, int16_t games) {}
  virtual void NetServerAufgabe(int16_t player, bool flag) {}
  virtual void NetServerQuit(int16_t player) {}
  virtual void NetServerWinnerIs(const int16_t values[8]) {}
  virtual void NetServerPaarEnd() {}
  virtual void NetServerNewAusspieler(int16_t leader) {}
  virtual void NetServerSayRzw(int16_t seat, int16_t value) {}
  virtual void NetServerSpielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) {}
  virtual void NetServerPlayCard(int16_t player, int16_t card) {}
  virtual void NetServerMessage(int16_t kind, int32_t data) {}
  virtual void NetServerCanPlayCard() {}
};

class VirtualNetObj : public TObject {
 public:
  virtual int32_t NetTyp() { return 0; }
  virtual int32_t SendClientAufgabe(int32_t user, int32_t flag) { return -1; }
  virtual int32_t SendClientQuit(int32_t user) { return -1; }
  virtual int32_t SendClientSayRzw(int32_t a, int32_t b, int32_t c) { return -1; }
  virtual int32_t SendClientLogin(int32_t* out, const int32_t* id, const char* nickname, const char* password) {
    return -1;
  }
  virtual int32_t SendClientPlayGameArt(int32_t a, int32_t b, int32_t c, int32_t d) { return -1; }
  virtual int32_t SendClientPlayCard(int32_t user, int32_t card) { return -1; }
  virtual int32_t SendClientStichWeglegen(int32_t user) { return -1; }
  virtual int32_t SendClientNewCards(int32_t user) { return -1; }
  virtual int32_t SendClientMessage(int32_t user, int32_t kind, const char* text) { return -1; }
  virtual int32_t SendClientGetTabelle(int32_t kind, int32_t arg) { return -1; }
  // The server's game messages to a remote user's connection.
  virtual int32_t SendServerNewCards(uint32_t endpoint, const unsigned char cards[32], int16_t dealerWord,
                                     const char* name1, const char* name2, int16_t matchDay, int16_t games) {
    return -1;
  }
  virtual int32_t SendServerAufgabe(uint32_t endpoint, int16_t player, bool flag) { return -1; }
  virtual int32_t SendServerQuit(uint32_t endpoint, int16_t player) { return -1; }
  virtual int32_t SendServerWinnerIs(uint32_t endpoint, const int16_t values[8]) { return -1; }
  virtual int32_t SendServerPaarEnd(uint32_t endpoint) { return -1; }
  virtual int32_t SendServerNewPayer(uint32_t endpoint, int16_t leader) { return -1; }
  virtual int32_t SendServerSayRzw(uint32_t endpoint, int16_t seat, int16_t value) { return -1; }
  virtual int32_t SendServerSpielartFromSimu(uint32_t endpoint, int16_t spielart, int16_t card1, int16_t card2,
                                             int16_t declarer) {
    return -1;
  }
  virtual int32_t SendServerPlayCard(uint32_t endpoint, int16_t player, int16_t card) { return -1; }
  virtual int32_t SendServerMsg(uint32_t endpoint, int16_t kind, int32_t data) { return -1; }
  virtual int32_t SendServerCanPlayCard(uint32_t endpoint) { return -1; }

 protected:
  ~VirtualNetObj() override = default;
};

// Limits that keep one peer from flooding the server or the database.
struct NetLimits {
  uint32_t loginsPerWindow = 5;      // logins (and database logins) per connection
  uint32_t loginWindowMs = 60000;
  // Wrong passwords are counted per source address and account (the
  // database's logins count as an account of their own): after
  // `freeWrongPasswords` of them, the logins of that account from that
  // address are taken one at a time, each firstDelayMs after the one before,
  // doubled with every further wrong password up to maxDelayMs; a count
  // without a wrong password for forgetMs starts afresh. A login waits at
  // most maxDelayMs, and never longer than four fifths of the login time
  // (its connection's login time starts again when it waits), so it is
  // always answered; another address, or another account, does not wait.
  uint32_t freeWrongPasswords = 3;
  uint32_t firstDelayMs = 500;
  uint32_t maxDelayMs = 8000;
  uint32_t forgetMs = 600000;
  uint32_t textsPerWindow = 10;      // free texts (types 10 and 12) per connection
  uint32_t textWindowMs = 10000;
};

struct ClientPlayer;

class TCPIPSkatNetObj : public VirtualNetObj {
 public:
  int32_t NetTyp() override { return 2; }
  int32_t SendClientAufgabe(int32_t user, int32_t flag) override;
  int32_t SendClientQuit(int32_t user) override;
  int32_t SendClientSayRzw(int32_t a, int32_t b, int32_t c) override;
  int32_t SendClientLogin(int32_t* out, const int32_t* id, const char* nickname, const char* password) override;
  int32_t SendClientPlayGameArt(int32_t a, int32_t b, int32_t c, int32_t d) override;
  int32_t SendClientPlayCard(int32_t user, int32_t card) override;
  int32_t SendClientStichWeglegen(int32_t user) override;
  int32_t SendClientNewCards(int32_t user) override;
  int32_t SendClientMessage(int32_t user, int32_t kind, const char* text) override;
  int32_t SendClientGetTabelle(int32_t kind, int32_t arg) override { return -2; }
  int32_t SendServerNewCards(uint32_t endpoint, const unsigned char cards[32], int16_t dealerWord, const char* name1,
                             const char* name2, int16_t matchDay, int16_t games) override;
  int32_t SendServerAufgabe(uint32_t endpoint, int16_t player, bool flag) override;
  int32_t SendServerQuit(uint32_t endpoint, int16_t player) override;
  int32_t SendServerWinnerIs(uint32_t endpoint, const int16_t values[8]) override;
  int32_t SendServerPaarEnd(uint32_t endpoint) override;
  int32_t SendServerNewPayer(uint32_t endpoint, int16_t leader) override;
  int32_t SendServerSayRzw(uint32_t endpoint, int16_t seat, int16_t value) override;
  int32_t SendServerSpielartFromSimu(uint32_t endpoint, int16_t spielart, int16_t card1, int16_t card2,
                                     int16_t declarer) override;
  int32_t SendServerPlayCard(uint32_t endpoint, int16_t player, int16_t card) override;
  int32_t SendServerMsg(uint32_t endpoint, int16_t kind, int32_t data) override;
  int32_t SendServerCanPlayCard(uint32_t endpoint) override;

  // The host's senders.
  int32_t SendServerLoginAnswer(uint32_t endpoint, int32_t result, int32_t code);
  int32_t SendServerNewUserAnswer(uint32_t endpoint, int32_t code);
  int32_t SendServerUserGoAuswahl(uint32_t endpoint, int32_t a, int32_t b, const char* text);
  int32_t SendServerLoginAfterDisc(uint32_t endpoint);
  // To the account database: -1 while none is logged in.
  int32_t SendSpSto4DLogin(uint32_t endpoint, const char* nickname, const char* password);
  int32_t SendSpSto4DNewUser(uint32_t endpoint, const char* text);
  // 0 sent, 1 the connection is gone (it is then closed).
  int32_t SendMsg(uint32_t endpoint, const MessagePacket_t& msg, int32_t len);

  // Called by the transport on the window thread.
  void DispatchNetMessage(uint32_t connId, uint32_t typ, const char* text, uint16_t textLen);
  void ConnectionLost(uint32_t connId);
  // The window thread's regular look at the connections: held logins that
  // are due are taken, idle logged-in players are closed. At most every
  // 100 ms however often it is called.
  void Sweep();
  // How long a login of `account` (a nickname; null for the account
  // database's login) from `address` waits now (ms), 0 when it does not.
  uint64_t LoginDelay(uint32_t address, const char* account);
  // The longest a login waits: maxDelayMs, and less than the login time.
  uint64_t MaxLoginWait() const;

  void InitTCPIPNetObj(NetServerLink* link) {
    link_ = link;
    wrongPasswords_.clear();
    lastSweepMs_ = 0;
  }
  NetServerLink* Link() const { return link_; }
  NetLimits limits;

 private:
  // Host handlers.
  void ToServerLogin(uint32_t from, const MessagePacket_t& msg);
  void ToServerGame(uint32_t from, uint32_t typ, const MessagePacket_t& msg);
  void ToServerNewAccount(uint32_t from, const MessagePacket_t& msg);
  void ToSpSfrom4DLogin(uint32_t from, const MessagePacket_t& msg);
  void ToSpSfrom4DLogoff(uint32_t from);
  void ToSpSfrom4DGlogalAnsw(uint32_t from, const MessagePacket_t& msg);
  // Client handlers.
  void ToClientLoginAnswer(const MessagePacket_t& msg);
  void ToClientNewUserAnswer(const MessagePacket_t& msg);
  void ToClientGame(uint32_t typ, const MessagePacket_t& msg);
  // Ends a peer that broke the rules: logged and closed.
  void DropPeer(uint32_t connId, const char* why);
  bool AllowLogin(uint32_t connId);
  bool AllowText(uint32_t connId);

  NetServerLink* link_ = nullptr;
  // Wrong passwords per source address and account (guessing from ever new
  // connections): the key is the address and the nickname in one case.
  using FailKey = std::pair<uint32_t, std::string>;
  struct FailCount {
    uint32_t count = 0;
    uint64_t last = 0;      // the last wrong password
    uint64_t nextDue = 0;   // the next login of the key is taken from then on
    uint32_t holder = 0;    // the connection whose login of the key waits
  };
  std::map<FailKey, FailCount> wrongPasswords_;
  static FailKey KeyOf(uint32_t address, const char* account);
  // The count of a key, null when it has none (a forgotten one is erased).
  FailCount* Count(const FailKey& key);
  uint64_t DelayFor(uint32_t count) const;
  void CountWrongPassword(const FailKey& key);
  // A login of the key is taken now: the next one waits its turn.
  void TakeLogin(const FailKey& key);
  // Holds a login message of a connection whose key waits: 1 held, 0 not
  // held (take it now), -1 refused (another login of the key waits).
  int HoldWhileDelayed(ClientPlayer* player, const FailKey& key, uint32_t typ, const MessagePacket_t& msg);
  // Gives up the login a connection holds (its key no longer waits for it).
  void DropHeld(ClientPlayer* player);
  // A logged-in account database left: the newest other one takes its place.
  void DatabaseLeft(uint32_t connId);
  friend void NetDatabaseConnectionEnded(uint32_t connId);
  // Whether a player's connection lost its user (a quit, or a partner's
  // quit logged it out): then it may log in again.
  void SyncLogin(ClientPlayer* player);
  int32_t LoggedInPlayers() const;
  uint64_t lastSweepMs_ = 0;
  bool releasing_ = false;  // a held login is being taken

 protected:
  ~TCPIPSkatNetObj() override = default;
};

extern TCPIPSkatNetObj* gNetTCPIPObj;
// Creates gNetTCPIPObj when there is none.
TCPIPSkatNetObj* EnsureNetObj(NetServerLink* link);

// A game message of the server (types 500-510) read and handed to the
// client side of `link`; false for another type or a malformed message.
bool DispatchServerGameMessage(NetServerLink* link, const MessagePacket_t& msg);

// The transport's word that a connection ended: when it was the logged-in
// account database, another logged-in one takes its place (or none).
void NetDatabaseConnectionEnded(uint32_t connId);

// Compares two passwords in time that does not depend on where they differ;
// an empty expected password never matches.
bool NetPasswordMatches(const char* expected, const char* given);
