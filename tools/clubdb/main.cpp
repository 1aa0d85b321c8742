// clubdb: the account database of a Kartolan club.
//
//   clubdb [--db FILE] add NICKNAME [--guest]   a new account; the password is read from
//                                               the terminal (not shown) or one line of input
//   clubdb [--db FILE] passwd NICKNAME          a new password, read the same way
//   clubdb [--db FILE] list                     the accounts
//   clubdb [--db FILE] lock NICKNAME | unlock NICKNAME | remove NICKNAME
//   clubdb [--db FILE] serve [--host ADDRESS] [--port N] [--password-file FILE]
//
// "serve" logs in to the club server (default 127.0.0.1, port 7821) with the
// club's database password and answers its logins until it is stopped
// (Ctrl+C). The password comes from the environment variable
// KARTOLAN_CLUB_PASSWORD (the one the club server takes) or from a file that
// only its owner can read; it is never on the command line and never logged.
// The database file (default club.db) holds password hashes only and is
// created readable by its owner alone.
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "tools/clubdb/ClubDb.h"
#include "tools/clubdb/ClubDbPeer.h"

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

int Usage() {
  std::fprintf(stderr,
               "usage: clubdb [--db FILE] add NICKNAME [--guest] | passwd NICKNAME | list | lock NICKNAME |\n"
               "              unlock NICKNAME | remove NICKNAME |\n"
               "              serve [--host ADDRESS] [--port N] [--password-file FILE]\n");
  return 2;
}

void Say(const std::string& line) { std::fprintf(stderr, "clubdb: %s\n", line.c_str()); }

// One line of input; from a terminal without echo.
bool ReadSecret(const char* prompt, std::string* out) {
  bool tty = isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (tty) {
    std::fprintf(stderr, "%s", prompt);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  bool ok = static_cast<bool>(std::getline(std::cin, *out));
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fprintf(stderr, "\n");
  }
  if (!out->empty() && out->back() == '\r') out->pop_back();
  return ok;
}

bool ReadNewPassword(std::string* out) {
  if (!ReadSecret("Password: ", out)) return false;
  if (isatty(STDIN_FILENO)) {
    std::string again;
    if (!ReadSecret("Password again: ", &again) || again != *out) {
      Say("the passwords differ");
      sodium_memzero(&again[0], again.size());
      return false;
    }
    sodium_memzero(&again[0], again.size());
  }
  return true;
}

void Wipe(std::string* s) {
  if (!s->empty()) sodium_memzero(&(*s)[0], s->size());
  s->clear();
}

// The database password: the environment, or a file only its owner can read.
bool DatabasePassword(const char* file, std::string* out) {
  if (file) {
    struct stat st {};
    if (stat(file, &st) != 0) {
      Say(std::string("cannot read the password file ") + file);
      return false;
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
      Say(std::string("the password file ") + file + " can be read by others; allow its owner only (chmod 600)");
      return false;
    }
    std::ifstream in(file);
    if (!std::getline(in, *out)) {
      Say(std::string("the password file ") + file + " is empty");
      return false;
    }
    if (!out->empty() && out->back() == '\r') out->pop_back();
  } else {
    const char* env = std::getenv("KARTOLAN_CLUB_PASSWORD");
    if (!env || !*env) {
      Say("no database password: set KARTOLAN_CLUB_PASSWORD or give --password-file");
      return false;
    }
    *out = env;
  }
  bool ok = !out->empty() && out->size() <= 33;
  for (char c : *out) ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  if (!ok) {
    Wipe(out);
    Say("the database password must be 1 to 33 letters and digits");
  }
  return ok;
}

int Serve(clubdb::ClubDb* db, const char* host, uint16_t port, const char* passwordFile) {
  std::string password;
  if (!DatabasePassword(passwordFile, &password)) return 1;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);
  if (!NetSocketStartup()) {
    Say("the system's sockets cannot be used");
    return 1;
  }
  clubdb::ClubDbPeer peer(db);
  peer.log = [](const std::string& line) {
    Say(line);
    std::fflush(stderr);
  };
  int refusals = 0;
  int rc = 0;
  while (!gStop) {
    if (!peer.Connect(host, port, 3000)) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      continue;
    }
    peer.Login(password.c_str());
    Say("logged in to the club server " + std::string(host) + ":" + std::to_string(port));
    auto since = std::chrono::steady_clock::now();
    int32_t before = peer.answeredLogins;
    while (!gStop && peer.Serve(200)) {
    }
    if (gStop) {
      peer.Logoff();
      peer.Close();
      break;
    }
    // Closed soon without a single login to answer: the server turned the
    // password away (after wrong passwords from this address its answer may
    // wait up to 8 s). Three times in a row ends the program.
    bool quick = std::chrono::steady_clock::now() - since < std::chrono::seconds(12) && peer.answeredLogins == before;
    refusals = quick ? refusals + 1 : 0;
    if (refusals >= 3) {
      Say("the club server closes the connection at once: is the database password the server's?");
      rc = 1;
      break;
    }
    Say("connection to the club server lost; connecting again");
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  Wipe(&password);
  NetSocketCleanup();
  Say("stopped");
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "club.db";
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "--db") == 0) {
    path = argv[i + 1];
    i += 2;
  }
  if (i >= argc) return Usage();
  std::string cmd = argv[i++];
  // A new database file is its owner's alone: the hashes are no one
  // else's to try passwords against.
  umask(077);
  clubdb::ClubDb db;
  std::string error;
  if (!db.Open(path, clubdb::InteractiveCost(), &error)) {
    Say("cannot open " + path + ": " + error);
    return 1;
  }
  if (cmd == "list") {
    std::fputs(clubdb::ListText(db.List()).c_str(), stdout);
    return 0;
  }
  if (cmd == "serve") {
    const char* host = "127.0.0.1";
    const char* file = nullptr;
    long port = 7821;
    for (; i < argc; ++i) {
      std::string opt = argv[i];
      if (opt == "--host" && i + 1 < argc) {
        host = argv[++i];
      } else if (opt == "--port" && i + 1 < argc) {
        char* end = nullptr;
        port = std::strtol(argv[++i], &end, 10);
        if (*end != 0 || port <= 0 || port > 65535) return Usage();
      } else if (opt == "--password-file" && i + 1 < argc) {
        file = argv[++i];
      } else {
        return Usage();
      }
    }
    return Serve(&db, host, static_cast<uint16_t>(port), file);
  }
  if (i >= argc) return Usage();
  std::string nick = argv[i++];
  bool ok = false;
  if (cmd == "add" || cmd == "passwd") {
    bool guest = false;
    for (; i < argc; ++i) {
      if (cmd == "add" && std::strcmp(argv[i], "--guest") == 0)
        guest = true;
      else
        return Usage();
    }
    std::string why;
    if (!clubdb::ValidNickname(nick, &why)) {
      Say(why);
      return 1;
    }
    std::string password;
    if (!ReadNewPassword(&password)) {
      Say("no password given");
      return 1;
    }
    ok = cmd == "add" ? db.Add(nick, password, guest, &error) : db.SetPassword(nick, password, &error);
    Wipe(&password);
  } else if (i != argc) {
    return Usage();
  } else if (cmd == "lock" || cmd == "unlock") {
    ok = db.SetLocked(nick, cmd == "lock", &error);
  } else if (cmd == "remove") {
    ok = db.Remove(nick, &error);
  } else {
    return Usage();
  }
  if (!ok) {
    Say(nick + ": " + error);
    return 1;
  }
  const char* done = cmd == "add"      ? "account opened"
                     : cmd == "passwd" ? "password changed"
                     : cmd == "lock"   ? "locked"
                     : cmd == "unlock" ? "unlocked"
                                       : "removed";
  Say(nick + ": " + done);
  return 0;
}
