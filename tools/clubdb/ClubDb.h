// The club's account database: nicknames, salted slow password hashes
// (argon2id), a lock flag and a guest flag, kept in one SQLite file.
//
// Nicknames are kept in UTF-8 (as the operator types them); on the wire they
// travel in Windows-1252, the player program's character set. Passwords are
// never stored: only their hash, each with its own random salt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/strgen/Cp1252.h"

struct sqlite3;

namespace clubdb {

// The cost of a password hash: the library's interactive level for the
// club, the least it allows for the tests.
struct HashCost {
  unsigned long long ops;
  size_t mem;
};
HashCost InteractiveCost();
HashCost LeastCost();


// Whether a nickname (UTF-8) can be an account: 1 to 27 characters of
// Windows-1252, each a letter (ASCII or an accented letter such as "ä" or
// "ß"), a digit, "-" or "."; no blank, no "_" (the wire turns "_" into a
// blank), nothing the wire cannot carry. `why` tells the operator why not.
bool ValidNickname(const std::string& utf8, std::string* why);
// Whether a password can be used: 1 to 33 printable ASCII characters. The
// wire turns "_" into a blank, so both are the same character to the club;
// NormalizePassword makes them so before hashing and checking.
bool ValidPassword(const std::string& password, std::string* why);
std::string NormalizePassword(const std::string& password);

struct Account {
  int32_t id = 0;
  std::string nickname;  // UTF-8
  bool locked = false;
  bool guest = false;
  int32_t value = 0;     // the account value the club server shows
};

// The accounts as the list command prints them: id, nickname and state in
// columns, the nicknames padded by letters (an "ü" is one letter, two bytes
// of UTF-8).
std::string ListText(const std::vector<Account>& accounts);

// What a login check found.
enum class LoginResult { kAccepted, kUnknown, kWrongPassword, kLocked };

class ClubDb {
 public:
  ClubDb() = default;
  ~ClubDb();
  ClubDb(const ClubDb&) = delete;
  ClubDb& operator=(const ClubDb&) = delete;

  // Opens (creating when missing) the database file; new hashes are made
  // with `cost`. False with `error` set when it cannot.
  bool Open(const std::string& path, HashCost cost, std::string* error);
  void Close();

  // Adds an account; false with `error` set for an invalid nickname or
  // password or a nickname that is taken (also in other upper/lower case).
  bool Add(const std::string& nickname, const std::string& password, bool guest, std::string* error);
  bool SetLocked(const std::string& nickname, bool locked, std::string* error);
  bool SetPassword(const std::string& nickname, const std::string& password, std::string* error);
  bool Remove(const std::string& nickname, std::string* error);
  std::vector<Account> List();
  bool Find(const std::string& nickname, Account* out);

  // Checks a login as it came over the wire: the nickname in Windows-1252,
  // the password as the server passed it. Takes as long for an unknown
  // nickname as for a known one.
  LoginResult CheckLogin(const std::string& wireNickname, const std::string& password, Account* out);

 private:
  bool Exec(const char* sql, std::string* error);
  sqlite3* db_ = nullptr;
  HashCost cost_{};
  std::string dummyHash_;  // checked for unknown nicknames
};

}  // namespace clubdb
