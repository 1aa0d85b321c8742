// The account store: only salted hashes are kept, logins are checked against
// them, accounts are locked and removed, and nicknames with letters beyond
// ASCII travel in the player program's character set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/clubdb/ClubDbFixture.h"
#include "tools/clubdb/ClubDb.h"

namespace {

using namespace clubdb;

class ClubDbStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = clubdbtest::FreshFolder("store");
    path_ = dir_ + "/club.db";
    std::string error;
    ASSERT_TRUE(db_.Open(path_, LeastCost(), &error)) << error;
  }
  void TearDown() override {
    db_.Close();
    std::filesystem::remove_all(dir_);
  }
  std::string FileBytes() {
    db_.Close();
    std::ifstream in(path_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    EXPECT_TRUE(db_.Open(path_, LeastCost(), &error)) << error;
    return bytes;
  }
  LoginResult Check(const std::string& wireNick, const std::string& password) {
    Account a;
    return db_.CheckLogin(wireNick, password, &a);
  }
  std::string dir_, path_;
  ClubDb db_;
};

TEST_F(ClubDbStore, KeepsOnlySaltedArgon2idHashesOfThePasswords) {
  std::string error;
  ASSERT_TRUE(db_.Add("Anna", "Rosengarten77", false, &error)) << error;
  ASSERT_TRUE(db_.Add("Bernd", "Rosengarten77", false, &error)) << error;
  const std::string bytes = FileBytes();
  EXPECT_EQ(bytes.find("Rosengarten77"), std::string::npos);
  // One hash per account, each with its own salt: the same password gives
  // two different hashes.
  const size_t first = bytes.find("$argon2id$");
  ASSERT_NE(first, std::string::npos);
  const size_t second = bytes.find("$argon2id$", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(bytes.substr(first, 90), bytes.substr(second, 90));
  EXPECT_EQ(Check("Anna", "Rosengarten77"), LoginResult::kAccepted);
  EXPECT_EQ(Check("Bernd", "Rosengarten77"), LoginResult::kAccepted);
}

TEST_F(ClubDbStore, ChecksLoginsAndLocksAndRemovesAccounts) {
  std::string error;
  ASSERT_TRUE(db_.Add("Anna", "rose7", false, &error)) << error;
  Account anna;
  ASSERT_TRUE(db_.Find("Anna", &anna));
  struct Case {
    const char* nick;
    const char* password;
    LoginResult want;
  } cases[] = {
      {"Anna", "rose7", LoginResult::kAccepted},
      {"Anna", "rose8", LoginResult::kWrongPassword},
      {"Anna", "", LoginResult::kWrongPassword},
      {"Anna", "rose7 ", LoginResult::kWrongPassword},
      {"anna", "rose7", LoginResult::kUnknown},  // nicknames are exact
      {"Nobody", "rose7", LoginResult::kUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.nick, c.password), c.want) << c.nick << "/" << c.password;

  // A locked account is told so only with its right password.
  ASSERT_TRUE(db_.SetLocked("Anna", true, &error)) << error;
  EXPECT_EQ(Check("Anna", "rose7"), LoginResult::kLocked);
  EXPECT_EQ(Check("Anna", "rose8"), LoginResult::kWrongPassword);
  ASSERT_TRUE(db_.SetLocked("Anna", false, &error)) << error;
  EXPECT_EQ(Check("Anna", "rose7"), LoginResult::kAccepted);

  // A removed account cannot log in; a new account of the same name does not
  // get the old one's id (the club server knows its users by it).
  ASSERT_TRUE(db_.Remove("Anna", &error)) << error;
  EXPECT_EQ(Check("Anna", "rose7"), LoginResult::kUnknown);
  EXPECT_FALSE(db_.Remove("Anna", &error));
  EXPECT_FALSE(db_.SetLocked("Anna", true, &error));
  ASSERT_TRUE(db_.Add("Anna", "neu9", false, &error)) << error;
  Account again;
  ASSERT_TRUE(db_.Find("Anna", &again));
  EXPECT_GT(again.id, anna.id);
  EXPECT_EQ(Check("Anna", "rose7"), LoginResult::kWrongPassword);
  EXPECT_EQ(db_.List().size(), 1u);
}

TEST_F(ClubDbStore, ANicknameWithUmlautsRoundTripsThroughTheWire) {
  std::string error;
  ASSERT_TRUE(db_.Add("J\xC3\xA4ger", "wald5", false, &error)) << error;  // "Jäger" in UTF-8
  // The player program sends Windows-1252: "ä" is the byte E4.
  Account a;
  EXPECT_EQ(db_.CheckLogin("J\xE4ger", "wald5", &a), LoginResult::kAccepted);
  EXPECT_EQ(a.nickname, "J\xC3\xA4ger");
  // What the escape of the wire made of it in the past is another name.
  EXPECT_EQ(Check("J ger", "wald5"), LoginResult::kUnknown);
  EXPECT_EQ(Check("J_ger", "wald5"), LoginResult::kUnknown);
  ASSERT_EQ(db_.List().size(), 1u);
  EXPECT_EQ(db_.List()[0].nickname, "J\xC3\xA4ger");
  // The list pads the nickname column by letters: the state column begins
  // at the same letter after "Jäger" (six bytes) as after "Anna".
  ASSERT_TRUE(db_.Add("Anna", "rose7", true, &error)) << error;
  const std::string list = ListText(db_.List());
  auto stateColumn = [&](const std::string& nick) {
    const size_t at = list.find(nick);
    const size_t state = list.find("open", at);
    size_t letters = 0;
    for (size_t k = list.rfind('\n', at) + 1; k < state; ++k) letters += (list[k] & 0xC0) != 0x80;
    return letters;
  };
  EXPECT_EQ(stateColumn("J\xC3\xA4ger"), stateColumn("Anna")) << list;
  EXPECT_EQ(stateColumn("Anna"), 6u + 2 + 27 + 2) << list;
  EXPECT_NE(list.find("open, guest"), std::string::npos);

  std::string out;
  EXPECT_TRUE(Utf8ToCp1252("\xE2\x82\xAC\xC3\x9F", &out));  // "€ß"
  EXPECT_EQ(out, "\x80\xDF");
  std::string back;
  EXPECT_TRUE(Cp1252ToUtf8(out, &back));
  EXPECT_EQ(back, "\xE2\x82\xAC\xC3\x9F");
  EXPECT_FALSE(Utf8ToCp1252("\xE6\x97\xA5", &out));  // a character Windows-1252 lacks
  EXPECT_FALSE(Utf8ToCp1252("\xC3", &out));          // cut UTF-8
  EXPECT_FALSE(Cp1252ToUtf8("\x81", &out));          // a hole of Windows-1252
}

TEST_F(ClubDbStore, RefusesNicknamesAndPasswordsTheWireCannotCarryAsThemselves) {
  std::string error;
  ASSERT_TRUE(db_.Add("Anna", "rose7", false, &error)) << error;
  struct Case {
    const char* nick;
    const char* password;
  } refused[] = {
      {"anna", "x1"},                           // taken in other case
      {"Anna B", "x1"},                         // a blank
      {"Anna_B", "x1"},                         // "_" travels as a blank
      {"", "x1"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZab", "x1"},   // 28 characters
      {"Eva", ""},
      {"Eva", "0123456789012345678901234567890123"},  // 34 characters
      {"Eva", "tab\there"},
      {"Eva", "gr\xC3\xBCn"},                    // not ASCII
  };
  for (const Case& c : refused) EXPECT_FALSE(db_.Add(c.nick, c.password, false, &error)) << c.nick << "/" << c.password;
  EXPECT_TRUE(db_.Add("ABCDEFGHIJKLMNOPQRSTUVWXYZa", "x1", false, &error)) << error;  // 27 characters
  EXPECT_TRUE(db_.Add("\xC3\x84rger-M.", "x1", false, &error)) << error;             // "Ärger-M."
  // The wire turns "_" in a password into a blank: both are the same.
  ASSERT_TRUE(db_.Add("Eva", "a_b c", false, &error)) << error;
  EXPECT_EQ(Check("Eva", "a b c"), LoginResult::kAccepted);
  EXPECT_EQ(Check("Eva", "a_b_c"), LoginResult::kAccepted);
}

}  // namespace
