/*
 * Builds the club server's settings and turns command-line words and environment variables into
 * them. InitServerClub allocates the block behind gClubPara and InitServerData fills it with
 * defaults, which ParseClubSwitches then overrides one by one. ParseClubConnect serves the client
 * side and writes only to the caller's request. Both parsers split at spaces and tabs, take a
 * leading '-' as '/', and pass over words they do not accept, so a bad value leaves the earlier
 * setting in place.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "server/ClubServer.h"
#include "server/NetTransport.h"

ClubServerParameter* gClubPara = nullptr;
// Stays empty until /clubbind: gives an accepted value; ClubStartServer passes a null address
// while it is empty.
char gClubBindAddress[16] = {};

namespace {
// Takes null as an empty string, cuts text that is too long and still ends it with a zero byte.
void Copy(char* dst, size_t size, const char* src) { std::snprintf(dst, size, "%s", src ? src : ""); }

// Clears a password's bytes in place.
void Wipe(char* s, size_t size) {
  // Writes through a volatile pointer count as side effects, so the compiler may not drop them
  // even if the bytes are never read again.
  volatile char* p = s;
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

void InitServerData(ClubServerParameter* para) {
  // Zeroing first gives every field not set below a defined value, the database password included.
  std::memset(para, 0, sizeof *para);
  para->version = 100;
  Copy(para->serverName, sizeof para->serverName, "Kartolan Skatclub");
  Copy(para->serverAddress, sizeof para->serverAddress, "127.0.0.1");
  para->gamePort = 7821;
  // In seconds; ClubStartServer multiplies it by 1000, so 15 becomes 15000 ms.
  para->answerTimeout = 15;
  para->secondPort = 7820;
  // No database password until the operator sets one: database logins are
  // refused while it is empty.
  for (ClubTableEntry& t : para->tables) {
    t.inUse = 0;
    t.playerLimit = 2;
    t.open = 0;
    t.seatsPerTable = 3;
    t.spare[0] = t.spare[1] = t.spare[2] = -1;
  }
  // ClubStartServer takes the player limit of the whole server from this entry, so the default is
  // 10 and not the 2 set in the loop.
  para->tables[0].inUse = 1;
  para->tables[0].playerLimit = 10;
  para->tables[0].open = 1;
  para->tables[0].seatsPerTable = 3;
  Copy(para->accountName, sizeof para->accountName, "Kartolan Gast");
  para->accountSet = 1;
}

// Allocates only once, but resets the settings to the defaults on every call. Callers therefore
// test gClubPara for null first, or they would lose values already set. Returns false when memory
// runs out.
bool InitServerClub() {
  if (!gClubPara) gClubPara = new (std::nothrow) ClubServerParameter;
  if (!gClubPara) return false;
  InitServerData(gClubPara);
  return true;
}


// Returns true only if /clubserver is present. The other switches take effect without it, and a
// time-out or port creates the settings block even when the result is false.
bool ParseClubSwitches(const char* commandLine) {
  if (!commandLine) return false;
  bool on = false;
  const char* p = commandLine;
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    size_t len = static_cast<size_t>(p - start);
    // An empty word occurs only when blanks end the line.
    if (len == 0) break;
    char word[64];
    // p already stands behind the word, so continue skips a word of 64 or more characters without
    // looping on it.
    if (len >= sizeof word) continue;
    std::memcpy(word, start, len);
    word[len] = 0;
    if (word[0] == '-') word[0] = '/';
    if (std::strcmp(word, "/clubserver") == 0) {
      on = true;
    } else if (std::strncmp(word, "/clubbind:", 10) == 0) {
      const char* a = word + 10;
      // Room for the final zero is needed, so at most 15 characters pass. Only digits and dots are
      // let through; the form of the address is not checked here.
      bool ok = *a != 0 && std::strlen(a) < sizeof gClubBindAddress;
      for (const char* c = a; ok && *c; ++c) ok = (*c >= '0' && *c <= '9') || *c == '.';
      if (ok) std::snprintf(gClubBindAddress, sizeof gClubBindAddress, "%s", a);
    } else if (std::strncmp(word, "/clubtimeout:", 13) == 0) {
      // The answer time-out in seconds: how long an idle player, an
      // unfinished message and the seat of a player who lost the connection
      // are waited for.
      char* end = nullptr;
      long seconds = std::strtol(word + 13, &end, 10);
      // The whole rest must be a number from 1 to 3600: "20" is taken, while "20s" stops at the
      // 's' and is ignored.
      if (end != word + 13 && *end == 0 && seconds >= 1 && seconds <= 3600) {
        // The defaults must be in place before the value is stored, since InitServerData would
        // overwrite it.
        if (!gClubPara) InitServerClub();
        if (gClubPara) gClubPara->answerTimeout = static_cast<int32_t>(seconds);
      }
    } else if (std::strncmp(word, "/clubport:", 10) == 0) {
      char* end = nullptr;
      long port = std::strtol(word + 10, &end, 10);
      if (end != word + 10 && *end == 0 && port > 0 && port <= 65535) {
        if (!gClubPara) InitServerClub();
        if (gClubPara) gClubPara->gamePort = static_cast<int32_t>(port);
      }
    }
  }
  if (on) {
    if (!gClubPara) InitServerClub();
    // The database password is an operator setting that is kept off the
    // command line (where every user of the machine could read it).
    const char* pass = std::getenv("KARTOLAN_CLUB_PASSWORD");
    if (gClubPara && pass) {
      // Clearing comes first so that a rejected password leaves none set, and so that the copy
      // below, which brings no final zero, is followed by zero bytes.
      Wipe(gClubPara->databasePassword, sizeof gClubPara->databasePassword);
      size_t n = std::strlen(pass);
      bool ok = n > 0 && n < sizeof gClubPara->databasePassword;
      for (size_t i = 0; ok && i < n; ++i) {
        char c = pass[i];
        ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      }
      if (ok) {
        std::memcpy(gClubPara->databasePassword, pass, n);
      } else {
        NetLog("the database password must be 1 to 33 letters and digits; none is set");
      }
    }
  }
  return on;
}

// Needs an accepted /clubconnect:, a nickname and the password variable. On false the request may
// be partly filled, so callers should use it only after true.
bool ParseClubConnect(const char* commandLine, ClubConnectRequest* out) {
  if (!commandLine || !out) return false;
  std::memset(out, 0, sizeof *out);
  bool on = false;
  const char* p = commandLine;
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    size_t len = static_cast<size_t>(p - start);
    if (len == 0) break;
    char word[96];
    if (len >= sizeof word) continue;
    std::memcpy(word, start, len);
    word[len] = 0;
    if (word[0] == '-') word[0] = '/';
    if (std::strncmp(word, "/clubconnect:", 13) == 0) {
      // <host>:<port>, the host a name or a dotted address.
      const char* a = word + 13;
      // The last colon splits host from port: "club-host:7821" gives "club-host" and "7821". A
      // host with a colon of its own fails the character test below.
      const char* colon = std::strrchr(a, ':');
      if (!colon || colon == a || static_cast<size_t>(colon - a) >= sizeof out->host) continue;
      char* end = nullptr;
      long port = std::strtol(colon + 1, &end, 10);
      if (end == colon + 1 || *end != 0 || port <= 0 || port > 65535) continue;
      bool ok = true;
      for (const char* c = a; c < colon && ok; ++c)
        ok = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || *c == '.' ||
             *c == '-';
      if (!ok) continue;
      std::memcpy(out->host, a, static_cast<size_t>(colon - a));
      // Written anew from the number, so "07821" becomes "7821".
      std::snprintf(out->port, sizeof out->port, "%ld", port);
      on = true;
    } else if (std::strncmp(word, "/clubuser:", 10) == 0) {
      std::snprintf(out->nickname, sizeof out->nickname, "%.28s", word + 10);
    }
  }
  // Tested after the loop, so the two switches may come in either order.
  if (!on || out->nickname[0] == 0) return false;
  // The player's password is kept off the command line.
  const char* pass = std::getenv("KARTOLAN_CLUB_USER_PASSWORD");
  if (!pass || *pass == 0 || std::strlen(pass) >= sizeof out->password) {
    NetLog("no password for the club login (KARTOLAN_CLUB_USER_PASSWORD, 1 to 33 characters)");
    return false;
  }
  // The length test above leaves at least one byte free, and the memset at the start made it zero,
  // which ends the string.
  std::memcpy(out->password, pass, std::strlen(pass));
  return true;
}
