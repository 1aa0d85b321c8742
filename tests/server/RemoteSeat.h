// A remote table of the club's tests: the client side of a server object on
// a scripted client's connection, with a computer player that plays from its
// own module (ModuleSeat). Its requests go out on its connection; the
// server's game messages come in and reach the same handlers a table uses.
#pragma once

#include <cstdio>
#include <string>

#include "server/MessagePacket.h"
#include "server/NetServerLinkSkat.h"
#include "server/SkatServer.h"
#include "tests/server/ModuleSeat.h"
#include "tests/server/NetTestKit.h"

namespace nettest {

// The requests of a remote table, sent on a scripted client's connection.
class SocketNetObj : public VirtualNetObj {
 public:
  explicit SocketNetObj(ScriptClient* c) : c_(c) {}
  int32_t NetTyp() override { return 2; }
  int32_t SendClientAufgabe(int32_t user, int32_t flag) override {
    return Send(ToMsg(&m_, kMsgAufgabe, uint32_t(user), uint32_t(flag)));
  }
  int32_t SendClientQuit(int32_t user) override { return Send(ToMsg(&m_, kMsgQuit, uint32_t(user))); }
  int32_t SendClientSayRzw(int32_t a, int32_t b, int32_t c) override {
    return Send(ToMsg(&m_, kMsgSayRzw, uint32_t(a), uint32_t(b), uint32_t(c)));
  }
  int32_t SendClientPlayGameArt(int32_t a, int32_t b, int32_t c, int32_t d) override {
    return Send(ToMsg(&m_, kMsgPlayGameArt, uint32_t(a), uint32_t(b), uint32_t(c), uint32_t(d)));
  }
  int32_t SendClientPlayCard(int32_t user, int32_t card) override {
    return Send(ToMsg(&m_, kMsgPlayCard, uint32_t(user), uint32_t(card)));
  }
  int32_t SendClientStichWeglegen(int32_t user) override { return Send(ToMsg(&m_, kMsgStichWeglegen, uint32_t(user))); }
  int32_t SendClientNewCards(int32_t user) override { return Send(ToMsg(&m_, kMsgNewCards, uint32_t(user))); }
  int32_t SendClientMessage(int32_t user, int32_t kind, const char* text) override {
    return Send(ToMsg(&m_, kMsgMessage, uint32_t(user), uint32_t(kind), text, MsgEscape::kYes));
  }

 private:
  int32_t Send(int32_t len) { return c_->Send(m_, len) ? 0 : 1; }
  ScriptClient* c_;
  MessagePacket_t m_{};
};

// The client side of a server object: what this program is when it plays at
// a remote server.
class ClientServerObject : public Game4ServerCl {};

inline ClientServerObject* NewClientObject(SkatDisplayPref* pref) {
  ClientServerObject* c = new ClientServerObject;
  c->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  return c;
}

// A computer player's remote table that plays from its own module (a
// ModuleSeat, or a class built on it).
template <class Seat>
struct ModuleTableOf {
  explicit ModuleTableOf(SkatDisplayPref* pref)
      : net(new SocketNetObj(&conn)), client(NewClientObject(pref)), link(client), seat(pref) {
    client->netObj = net;
    client->SetClientPort(&seat);
  }
  ~ModuleTableOf() {
    client->SetClientPort(nullptr);
    client->Free();
    net->Free();
  }
  ModuleTableOf(const ModuleTableOf&) = delete;
  ModuleTableOf& operator=(const ModuleTableOf&) = delete;
  // Hands what arrived to the client side; counts what it could not read.
  void Receive() {
    conn.Poll();
    for (const Received& r : conn.inbox) {
      MessagePacket_t m{};
      SetMsgTyp(&m, r.typ);
      std::snprintf(m.text, sizeof m.text, "%s", r.text.c_str());
      if (r.typ == kMsgLoginAnswer) {
        uint32_t key = 0, code = 0;
        if (FromMsg(m, &key, &code) != kMsgOk) ++malformed;
        link.NetServerLoginAnswer(int32_t(key), int32_t(code));
        loginCode = int32_t(code);
      } else if (r.typ == kMsgNewUserAnswer) {
        newUserAnswer = r.text;
      } else if (r.typ == kMsgToClientQuit) {
        ++quitsHeard;
        DispatchServerGameMessage(&link, m);
      } else if (r.typ == kMsgLoginAfterDiscForPlay) {
        ++comebacks;
      } else if (r.typ == kMsgUserGoAuswahl) {
        ++lobbyNews;
      } else if (!DispatchServerGameMessage(&link, m)) {
        ++malformed;
      }
    }
    conn.inbox.clear();
  }
  bool Login(const char* nickname, const char* password) {
    loginCode = -1;
    return conn.Login(nickname, password);
  }
  ScriptClient conn;
  SocketNetObj* net;
  ClientServerObject* client;
  ServerNetLink<ClientServerObject> link;
  Seat seat;
  int32_t loginCode = -1;
  int malformed = 0, lobbyNews = 0, comebacks = 0;
  int quitsHeard = 0;  // the server told another player's quit
  std::string newUserAnswer;
};
using ModuleTable = ModuleTableOf<ModuleSeat>;

}  // namespace nettest
