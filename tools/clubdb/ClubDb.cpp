/*
 * Keeps the accounts in an SQLite table, hashes their passwords with libsodium and decides how a
 * login turns out. Open must succeed before the other database calls, because it starts libsodium,
 * creates the table and makes the dummy hash that CheckLogin falls back on. Add and SetPassword
 * validate before they hash, at the cost given to Open. Hashing and checking share one normalising
 * step, so a password matches its hash whichever way its blanks were written. Calls that change
 * accounts return false with an error text when nothing was changed.
 */
#include "tools/clubdb/ClubDb.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cstring>

namespace clubdb {

namespace {

// Whether a Windows-1252 byte is a letter the club takes in nicknames.
bool IsNickLetter(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.') return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;  // accented letters, not the signs of multiplication and division
  // The accepted letters below 0xC0 are Š, Œ, Ž, š, œ, ž and Ÿ, which Windows-1252 keeps apart
  // from the other accented ones.
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// A statement that is finalised when it goes out of scope.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) {
    // A failed prepare leaves a null statement, which sqlite3_finalize takes without harm, so the
    // destructor needs no check.
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Stmt() { sqlite3_finalize(s_); }
  bool ok() const { return s_ != nullptr; }
  sqlite3_stmt* get() { return s_; }
  // Parameters count from 1, as in ?1. SQLITE_TRANSIENT makes SQLite copy the bytes, so `v` may go
  // away before Step runs.
  void Text(int i, const std::string& v) { sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
  void Int(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
  int Step() { return sqlite3_step(s_); }

 private:
  sqlite3_stmt* s_ = nullptr;
};

void Wipe(std::string* s) {
  // sodium_memzero is not optimised away, as a plain memset on a dying buffer may be. It must come
  // before clear(), which sets the size to 0.
  if (!s->empty()) sodium_memzero(&(*s)[0], s->size());
  s->clear();
}

}  // namespace

HashCost InteractiveCost() {
  return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}
HashCost LeastCost() { return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN}; }

bool ValidNickname(const std::string& utf8, std::string* why) {
  std::string cp;
  // Converting first makes the length below count characters instead of UTF-8 bytes: 27 times "ü"
  // is 54 bytes of UTF-8 but 27 in `cp`, and passes.
  if (!Utf8ToCp1252(utf8, &cp)) {
    *why = "the nickname holds a character outside Windows-1252";
    return false;
  }
  if (cp.empty() || cp.size() > 27) {
    *why = "a nickname has 1 to 27 characters";
    return false;
  }
  for (unsigned char c : cp) {
    if (!IsNickLetter(c)) {
      *why = "a nickname holds only letters, digits, \"-\" and \".\"";
      return false;
    }
  }
  return true;
}

bool ValidPassword(const std::string& password, std::string* why) {
  if (password.empty() || password.size() > 33) {
    *why = "a password has 1 to 33 characters";
    return false;
  }
  for (unsigned char c : password) {
    // The UTF-8 bytes of a letter such as "ä" are all above 126, so accented letters are refused
    // here, unlike in nicknames.
    if (c < 32 || c > 126) {
      *why = "a password holds only printable ASCII characters";
      return false;
    }
  }
  return true;
}

// "a_b" becomes "a b", with the length unchanged. MakeHash and CheckLogin must both use this same
// mapping, or stored hashes stop matching.
std::string NormalizePassword(const std::string& password) {
  std::string p = password;
  for (char& c : p)
    if (c == '_') c = ' ';
  return p;
}

namespace {
bool MakeHash(const std::string& password, HashCost cost, std::string* out) {
  // The resulting string carries the salt and the cost beside the hash. One text column is
  // therefore enough to verify later, and hashes of different costs can stand in the same table.
  char hash[crypto_pwhash_argon2id_STRBYTES];
  std::string p = NormalizePassword(password);
  int r = crypto_pwhash_argon2id_str(hash, p.data(), p.size(), cost.ops, cost.mem);
  // Wiped before the result is looked at, so the copy is cleared on failure too.
  Wipe(&p);
  if (r != 0) return false;
  *out = hash;
  return true;
}
}  // namespace

ClubDb::~ClubDb() { Close(); }

void ClubDb::Close() {
  // Clearing the pointer afterwards lets Close run repeatedly: Open calls it at its start and on
  // its failures, and the destructor once more.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool ClubDb::Exec(const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  // SQLite allocated `msg`, so the text is copied out before sqlite3_free releases it.
  if (error) *error = msg ? msg : "database error";
  sqlite3_free(msg);
  return false;
}

bool ClubDb::Open(const std::string& path, HashCost cost, std::string* error) {
  Close();
  // sodium_init gives 1 when it has already run, which is no failure, so a second Open passes.
  if (sodium_init() < 0) {
    *error = "the cryptography library cannot start";
    return false;
  }
  cost_ = cost;
  // SQLite usually hands back a handle even when opening fails. It holds the message and still has
  // to be closed, so the error is copied before Close.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    Close();
    return false;
  }
  // When another connection holds the file's lock, a statement retries for up to 5 seconds before
  // it fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // Ids are never given twice (AUTOINCREMENT): the club server knows its
  // users by them, so a new account must not take a removed one's id.
  if (!Exec("CREATE TABLE IF NOT EXISTS accounts ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " nickname TEXT NOT NULL UNIQUE COLLATE NOCASE,"
            " hash TEXT NOT NULL,"
            " locked INTEGER NOT NULL DEFAULT 0,"
            " guest INTEGER NOT NULL DEFAULT 0,"
            " value INTEGER NOT NULL DEFAULT 0,"
            " created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)",
            error)) {
    Close();
    return false;
  }
  // Made with the same cost as new accounts' hashes, so that verifying against it takes about as
  // long. cost_ must be set by now.
  if (!MakeHash("unknown nickname", cost_, &dummyHash_)) {
    *error = "cannot hash";
    Close();
    return false;
  }
  return true;
}

bool ClubDb::Add(const std::string& nickname, const std::string& password, bool guest, std::string* error) {
  // The password is looked at only when the nickname passes, so `error` tells of the first fault
  // found.
  if (!ValidNickname(nickname, error) || !ValidPassword(password, error)) return false;
  std::string hash;
  if (!MakeHash(password, cost_, &hash)) {
    *error = "the password cannot be hashed (out of memory?)";
    return false;
  }
  // The columns left out take the table's defaults: a new id, not locked, value 0.
  Stmt s(db_, "INSERT INTO accounts (nickname, hash, guest) VALUES (?1, ?2, ?3)");
  if (!s.ok()) {
    *error = sqlite3_errmsg(db_);
    return false;
  }
  s.Text(1, nickname);
  s.Text(2, hash);
  s.Int(3, guest ? 1 : 0);
  int r = s.Step();
  // This is the UNIQUE rule on the nickname, which is NOCASE: with "Anna" stored, "anna" is
  // refused. Extended result codes are not switched on, so the plain code arrives here.
  if (r == SQLITE_CONSTRAINT) {
    *error = "the nickname is taken";
    return false;
  }
  if (r != SQLITE_DONE) {
    *error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

namespace {
bool Changed(sqlite3* db, int r, std::string* error) {
  if (r != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  // An UPDATE or DELETE that matches no row also ends in SQLITE_DONE, so only the row count shows
  // a missing account. SQLite counts matched rows, so locking an account that is already locked
  // still succeeds.
  if (sqlite3_changes(db) == 0) {
    *error = "no such account";
    return false;
  }
  return true;
}
}  // namespace

bool ClubDb::SetLocked(const std::string& nickname, bool locked, std::string* error) {
  // COLLATE BINARY overrides the column's NOCASE, so the spelling must be exact: "anna" does not
  // lock "Anna".
  Stmt s(db_, "UPDATE accounts SET locked = ?1 WHERE nickname = ?2 COLLATE BINARY");
  s.Int(1, locked ? 1 : 0);
  s.Text(2, nickname);
  return Changed(db_, s.Step(), error);
}

bool ClubDb::SetPassword(const std::string& nickname, const std::string& password, std::string* error) {
  if (!ValidPassword(password, error)) return false;
  std::string hash;
  if (!MakeHash(password, cost_, &hash)) {
    *error = "the password cannot be hashed";
    return false;
  }
  // Only the hash is written, so a locked account stays locked under its new password.
  Stmt s(db_, "UPDATE accounts SET hash = ?1 WHERE nickname = ?2 COLLATE BINARY");
  s.Text(1, hash);
  s.Text(2, nickname);
  return Changed(db_, s.Step(), error);
}

bool ClubDb::Remove(const std::string& nickname, std::string* error) {
  Stmt s(db_, "DELETE FROM accounts WHERE nickname = ?1 COLLATE BINARY");
  s.Text(1, nickname);
  return Changed(db_, s.Step(), error);
}

std::vector<Account> ClubDb::List() {
  std::vector<Account> all;
  Stmt s(db_, "SELECT id, nickname, locked, guest, value FROM accounts ORDER BY id");
  while (s.ok() && s.Step() == SQLITE_ROW) {
    Account a;
    a.id = sqlite3_column_int(s.get(), 0);
    // SQLite's text pointer lasts only until the next step or the finalising, so it is copied. The
    // column is NOT NULL, so a row has a text here.
    a.nickname = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    a.locked = sqlite3_column_int(s.get(), 2) != 0;
    a.guest = sqlite3_column_int(s.get(), 3) != 0;
    a.value = sqlite3_column_int(s.get(), 4);
    all.push_back(a);
  }
  return all;
}

bool ClubDb::Find(const std::string& nickname, Account* out) {
  Stmt s(db_, "SELECT id, nickname, locked, guest, value FROM accounts WHERE nickname = ?1 COLLATE BINARY");
  s.Text(1, nickname);
  // `out` is left untouched when no row is found.
  if (!s.ok() || s.Step() != SQLITE_ROW) return false;
  out->id = sqlite3_column_int(s.get(), 0);
  out->nickname = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
  out->locked = sqlite3_column_int(s.get(), 2) != 0;
  out->guest = sqlite3_column_int(s.get(), 3) != 0;
  out->value = sqlite3_column_int(s.get(), 4);
  return true;
}

LoginResult ClubDb::CheckLogin(const std::string& wireNickname, const std::string& password, Account* out) {
  std::string nick;
  // Starts as the dummy and is replaced only when a row is found. A nickname that cannot be
  // converted or is not stored thus still goes through a full verification below.
  std::string hash = dummyHash_;
  bool known = false;
  if (Cp1252ToUtf8(wireNickname, &nick)) {
    Stmt s(db_, "SELECT id, nickname, locked, guest, value, hash FROM accounts WHERE nickname = ?1 COLLATE BINARY");
    s.Text(1, nick);
    if (s.ok() && s.Step() == SQLITE_ROW) {
      known = true;
      out->id = sqlite3_column_int(s.get(), 0);
      out->nickname = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
      out->locked = sqlite3_column_int(s.get(), 2) != 0;
      out->guest = sqlite3_column_int(s.get(), 3) != 0;
      out->value = sqlite3_column_int(s.get(), 4);
      hash = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 5));
    }
  }
  std::string p = NormalizePassword(password);
  // Salt and cost are read from the hash string, not from cost_. This slow step comes before the
  // first return on purpose, so that an unknown nickname does not answer sooner.
  bool match = crypto_pwhash_argon2id_str_verify(hash.c_str(), p.data(), p.size()) == 0;
  Wipe(&p);
  // Tested before `match`, because the dummy hash has a password that fits it, and that must not
  // count as a login. For the later results `out` is already filled, even when the login is
  // refused.
  if (!known) return LoginResult::kUnknown;
  if (!match) return LoginResult::kWrongPassword;
  // A locked account is told so only with its right password, so the lock
  // tells a guesser nothing.
  if (out->locked) return LoginResult::kLocked;
  return LoginResult::kAccepted;
}

}  // namespace clubdb

namespace clubdb {

std::string ListText(const std::vector<Account>& accounts) {
  auto padded = [](const std::string& utf8, size_t width) {
    size_t letters = 0;
    // "ü" is the bytes C3 BC: C3 counts, BC is skipped, which gives one letter and 26 blanks in a
    // column of 27.
    for (unsigned char c : utf8) letters += (c & 0xC0) != 0x80;  // not a continuation byte
    return utf8 + std::string(letters < width ? width - letters : 0, ' ');
  };
  auto line = [&](const std::string& id, const std::string& nick, const std::string& state) {
    // Ids are set to the right in six places, so 42 gets four blanks before it. A longer id is
    // printed whole and pushes its row to the right.
    return std::string(id.size() < 6 ? 6 - id.size() : 0, ' ') + id + "  " + padded(nick, 27) + "  " + state + "\n";
  };
  std::string out = line("id", "nickname", "state");
  for (const Account& a : accounts)
    out += line(std::to_string(a.id), a.nickname, std::string(a.locked ? "locked" : "open") + (a.guest ? ", guest" : ""));
  return out;
}

}  // namespace clubdb
