// Peers of a running club server on this machine, for trying it by hand:
//   clubpeer <port> <database password> <nickname>:<password>...
// The account database stand-in logs in with the password and knows the
// given accounts; one scripted client per account logs in, prints the
// answer and logs off. Only the loopback address is used.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/NetTestKit.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: clubpeer <port> <database password> <nickname>:<password>...\n");
    return 2;
  }
  if (!NetSocketStartup()) return 1;
  uint16_t port = static_cast<uint16_t>(std::atoi(argv[1]));
  nettest::DatabaseStandIn db;
  std::vector<std::unique_ptr<nettest::ScriptClient>> clients;
  std::vector<std::pair<std::string, std::string>> logins;
  for (int i = 3; i < argc; ++i) {
    const char* colon = std::strchr(argv[i], ':');
    if (!colon) continue;
    std::string nick(argv[i], static_cast<size_t>(colon - argv[i])), pass(colon + 1);
    db.accounts[nick] = {pass, 100 + i, false};
    logins.emplace_back(nick, pass);
  }
  if (!db.Connect(port) || !db.LoginToServer(argv[2])) {
    std::fprintf(stderr, "clubpeer: no club server on 127.0.0.1:%u\n", port);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int failed = 0;
  for (const auto& login : logins) {
    auto c = std::make_unique<nettest::ScriptClient>();
    if (!c->Connect(port) || !c->Login(login.first.c_str(), login.second.c_str())) {
      std::printf("%s: cannot connect\n", login.first.c_str());
      ++failed;
      continue;
    }
    nettest::Received answer;
    bool got = false;
    for (int t = 0; t < 500 && !got; ++t) {
      db.Serve();
      c->Poll();
      got = c->Take(kMsgLoginAnswer, &answer);
      if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("%s: %s\n", login.first.c_str(), got ? answer.text.c_str() : "no answer");
    failed += !got;
    c->Logoff();
    clients.push_back(std::move(c));
  }
  std::printf("database %s\n", db.PeerClosed() ? "was turned away" : "stayed logged in");
  NetSocketCleanup();
  return failed == 0 && !db.PeerClosed() ? 0 : 1;
}
