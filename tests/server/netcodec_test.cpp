/*
 * Checks the server's message format from three sides: single packets, byte streams cut at
 * arbitrary points, and the list that hands received messages from network threads to a consumer.
 * On the wire a message is a four-byte type with the high byte first, a text whose fields are
 * separated by blanks, and a closing zero byte, 850 bytes at most. Builders turn fields into
 * packets and return the length or an error code; readers undo this and return an error code.
 * Malformed input is written with Raw, which goes around the builders, and valid packets are
 * compared through Bytes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "server/MessagePacket.h"
#include "server/NetMessageList.h"

namespace {

// Copies what would go on the wire: type, text and closing zero byte, without the unused rest of
// the packet. The text must contain its zero byte, because MsgLength is negative otherwise and the
// range would run backwards.
std::vector<uint8_t> Bytes(const MessagePacket_t& msg) {
  int32_t len = MsgLength(msg);
  return std::vector<uint8_t>(MsgBytes(msg), MsgBytes(msg) + len);
}

// Copies the text with its zero byte but without escaping or checking it, so a test can present
// fields that the builders would refuse. The caller keeps the text short enough for the packet.
MessagePacket_t Raw(uint32_t typ, const std::string& text) {
  MessagePacket_t msg{};
  SetMsgTyp(&msg, typ);
  std::memcpy(msg.text, text.c_str(), text.size() + 1);
  return msg;
}

// Sample fields for a type: numbers over the whole 32-bit range and strings
// that fill their receiver's field.
MsgFields Sample(const MsgTypeInfo& info, int variant) {
  MsgFields f;
  // Each variant takes one row, and a form with fewer than four numbers uses only the front of it.
  // 0x80000000 and 0xFFFFFFFF need all eight hex digits, so they show a parser that works with
  // signed values.
  const uint32_t nums[3][4] = {{0, 1, 0xFFFFFFFFu, 0x80000000u},
                               {0x7FFFFFFFu, 0xABCDEFu, 14, 0x4000},
                               {0x10, 0xFFFFFFFEu, 0x200, 3}};
  for (int i = 0; i < 4; ++i) f.num[i] = nums[variant][i];
  for (int i = 0; i < 2; ++i) {
    // A size of 0 means that the type has no string in this place.
    if (!info.strSize[i]) continue;
    std::string s;
    if (variant == 0) s = "Anna" + std::to_string(i);
    // strSize counts the zero byte, so a size of 29 gives 28 letters and fills the field to its
    // last usable character. No sample contains an underscore, which would come back from an
    // escaped field as a blank and fail the comparison.
    if (variant == 1) s = std::string(info.strSize[i] - 1, static_cast<char>('a' + i));
    // Blanks go only to the two forms whose text runs to the end of the message; there a blank is
    // content and not a separator.
    if (variant == 2) s = info.form == MsgForm::kNRest || info.form == MsgForm::kText ? "Name Ort 12" : "x";
    std::strcpy(f.str[i], s.c_str());
  }
  return f;
}

// Takes each table entry through build, stream reader, frame check and parser. The samples come
// from the entry's own form and sizes, so a type added to the table is covered once the expected
// count is raised.
TEST(NetCodec, EveryTypeRoundTrips) {
  size_t count = 0;
  const MsgTypeInfo* table = MsgTypeTable(&count);
  EXPECT_EQ(count, 36u);  // 12 client, 19 server, 5 account database messages
  for (size_t t = 0; t < count; ++t) {
    const MsgTypeInfo& info = table[t];
    // Compares addresses, not contents. If two entries had the same type number, the lookup would
    // return one of them for both and this would fail for the other.
    EXPECT_EQ(FindMsgType(info.typ), &info);
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE(std::string(info.name) + " variant " + std::to_string(variant));
      MsgFields in = Sample(info, variant);
      MessagePacket_t msg{};
      int32_t len = BuildMsg(&msg, info.typ, in);
      // The smallest message is four type bytes and the zero byte of an empty text.
      ASSERT_GE(len, 5);
      std::vector<uint8_t> wire = Bytes(msg);
      ASSERT_EQ(wire.size(), static_cast<size_t>(len));
      EXPECT_EQ(wire[0] << 24 | wire[1] << 16 | wire[2] << 8 | wire[3], static_cast<int>(info.typ));
      // Through the stream reader, one byte at a time.
      MessageStreamReader reader;
      std::vector<std::vector<uint8_t>> got;
      for (uint8_t b : wire) {
        ASSERT_EQ(reader.Feed(&b, 1, [&](const MessagePacket_t& m, int32_t n) {
          got.emplace_back(MsgBytes(m), MsgBytes(m) + n);
        }), kMsgOk);
      }
      // Exactly one delivery shows that the zero bytes within a small type number, such as 00 00
      // 00 02, were not taken for the end of a message.
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], wire);
      MessagePacket_t back{};
      ASSERT_EQ(MsgFromBytes(got[0].data(), got[0].size(), &back), kMsgOk);
      MsgFields out;
      ASSERT_EQ(ParseMsg(back, &out), kMsgOk) << msg.text;
      // Counts the numbers that the form carries, for example two for kNNS. Values of the sample
      // beyond that count never reach the wire, so they must not be compared.
      int numbers = 0;
      switch (info.form) {
        case MsgForm::kN: case MsgForm::kS: case MsgForm::kNRest: case MsgForm::kNSS: numbers = 1; break;
        case MsgForm::kNN: case MsgForm::kNNS: numbers = 2; break;
        case MsgForm::kNNN: case MsgForm::kNNNS: numbers = 3; break;
        case MsgForm::kNNNN: numbers = 4; break;
        default: break;
      }
      if (info.form == MsgForm::kS) numbers = 0;
      for (int i = 0; i < numbers; ++i) EXPECT_EQ(out.num[i], in.num[i]);
      for (int i = 0; i < 2; ++i) {
        if (info.strSize[i]) {
          EXPECT_STREQ(out.str[i], in.str[i]);
        }
      }
    }
  }
}

// Pins the format byte by byte. A round trip alone would still pass if builder and parser shared
// the same mistake.
TEST(NetCodec, ExactBytes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // One packet serves all cases, so Bytes has to copy each message before the next build
  // overwrites it.
  MessagePacket_t m{};
  std::vector<Case> cases;
  ToMsg(&m, kMsgToClientNewCards);
  cases.push_back({"type 500, empty text", Bytes(m)});
  ToMsg(&m, kMsgQuit, 0x1Fu);
  cases.push_back({"lower-case hex", Bytes(m)});
  // Numbers travel as unsigned 32-bit hex without a sign, so -1 becomes ffffffff.
  ToMsg(&m, kMsgPlayCard, static_cast<uint32_t>(-1), 5u);
  cases.push_back({"negative as two's complement", Bytes(m)});
  // An empty field would leave two blanks in a row and the receiver could not tell where it
  // belongs; "&&&" holds its place.
  BuildLogin(&m, 0, "", "pw");
  cases.push_back({"empty nickname", Bytes(m)});
  BuildLogin(&m, 2, "Hans Peter", "J\xFCrgen\t");
  cases.push_back({"blank and control escaped, a letter of Windows-1252 kept", Bytes(m)});
  ToMsg(&m, kMsg4DLogin, "", MsgEscape::kYes);
  cases.push_back({"empty string alone", Bytes(m)});
  // In the same order as the cases above, since the two lists are matched by index.
  const std::vector<std::vector<uint8_t>> want = {
      {0x00, 0x00, 0x01, 0xF4, 0x00},
      {0x00, 0x00, 0x00, 0x02, '1', 'f', 0x00},
      {0x00, 0x00, 0x00, 0x07, 'f', 'f', 'f', 'f', 'f', 'f', 'f', 'f', ' ', '5', 0x00},
      {0x00, 0x00, 0x00, 0x04, '0', ' ', '&', '&', '&', ' ', 'p', 'w', 0x00},
      {0x00, 0x00, 0x00, 0x04, '2', ' ', 'H', 'a', 'n', 's', '_', 'P', 'e', 't', 'e', 'r', ' ',
       'J', 0xFC, 'r', 'g', 'e', 'n', '_', 0x00},
      {0x00, 0x00, 0x07, 0xD0, '&', '&', '&', 0x00},
  };
  ASSERT_EQ(cases.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(cases[i].bytes, want[i]) << cases[i].what;
}

TEST(NetCodec, EscapedTextsArriveUnescaped) {
  struct Case {
    const char* wire;
    const char* nickname;
  };
  const Case cases[] = {
      {"0 &&& x", ""},          // the empty text
      {"0 Hans_Peter x", "Hans Peter"},
      {"0 a_b x", "a b"},       // an underscore arrives as a blank
      {"0 &&&x x", "&&&x"},     // only "&&&" alone is the empty text
      {"0 && x", "&&"},
  };
  for (const Case& c : cases) {
    LoginFields f{};
    EXPECT_EQ(ReadLogin(Raw(kMsgLogin, c.wire), &f), kMsgOk) << c.wire;
    EXPECT_STREQ(f.nickname, c.nickname) << c.wire;
  }
  // In a login a letter of Windows-1252 (a byte of 128 or more) travels as
  // it is and arrives as the same letter, so "Jürgen" is not "J rgen"; in
  // other escaped texts such a byte still travels as "_".
  MessagePacket_t m{};
  ASSERT_GT(BuildLogin(&m, 1, "J\xFCrgen", "geheim"), 0);
  LoginFields f{};
  ASSERT_EQ(ReadLogin(m, &f), kMsgOk);
  EXPECT_STREQ(f.nickname, "J\xFCrgen");
  ASSERT_GT(ToMsg(&m, kMsgLogin, 1, "J\xFCrgen", "geheim", MsgEscape::kYes), 0);
  ASSERT_EQ(ReadLogin(m, &f), kMsgOk);
  EXPECT_STREQ(f.nickname, "J rgen");
  // A control character and byte 127 are still escaped.
  ASSERT_GT(BuildLogin(&m, 1, "a\x7f" "b", "x\ty"), 0);
  EXPECT_STREQ(m.text, "1 a_b x_y");
}

// MsgFromBytes judges the frame alone: length, closing zero byte and nothing after it. The type is
// left to ParseMsg, so the 850 bytes below pass although their type bytes are just letters.
TEST(NetCodec, MalformedFramesAreRefused) {
  MessagePacket_t m{};
  const uint8_t ok[] = {0, 0, 0, 2, '1', 0};
  for (size_t len = 0; len < 5; ++len) EXPECT_EQ(MsgFromBytes(ok, len, &m), kMsgTruncated) << len;
  EXPECT_EQ(MsgFromBytes(ok, 5, &m), kMsgTruncated);  // text without its zero byte
  EXPECT_EQ(MsgFromBytes(ok, 6, &m), kMsgOk);
  const uint8_t trailing[] = {0, 0, 0, 2, '1', 0, '2'};
  EXPECT_EQ(MsgFromBytes(trailing, sizeof trailing, &m), kMsgTrailingBytes);
  // 851 bytes are four for the type, 846 characters and the zero byte, one character more than a
  // message may have.
  std::vector<uint8_t> big(851, 'a');
  big.back() = 0;
  EXPECT_EQ(MsgFromBytes(big.data(), big.size(), &m), kMsgTooLong);
  // Removes the old zero byte and turns the last letter into the new one, which leaves 850 bytes.
  big.pop_back();
  big.back() = 0;
  EXPECT_EQ(MsgFromBytes(big.data(), big.size(), &m), kMsgOk);  // 850 bytes, 845 characters
  // A message built in a packet without a zero byte has no length.
  SetMsgTyp(&m, kMsgQuit);
  std::memset(m.text, 'a', sizeof m.text);
  EXPECT_LT(MsgLength(m), 0);
  MsgFields f;
  EXPECT_EQ(ParseMsg(m, &f), kMsgTruncated);
}

// The parser is strict: a number is one to eight hex digits without sign or prefix, and exactly
// one blank separates fields. So "1  2" has an empty second number, and the blank in "1 " is extra
// text for a one-number type but announces a missing field for a two-number type.
TEST(NetCodec, MalformedFieldsAreRefused) {
  // A nickname may have 28 characters; the pair lies on both sides of that limit. The cases do the
  // same for the password with 33 and 34 and for the chat text with 255 and 256.
  const std::string longNick(29, 'n');
  const std::string fitNick(28, 'n');
  struct Case {
    uint32_t typ;
    std::string text;
    MsgError want;
  };
  const Case cases[] = {
      {kMsgQuit, "", kMsgMissingField},
      {kMsgQuit, "g", kMsgBadNumber},
      {kMsgQuit, "123456789", kMsgBadNumber},  // more than 32 bits
      {kMsgQuit, "12345678", kMsgOk},
      {kMsgQuit, "-1", kMsgBadNumber},
      {kMsgQuit, "0x1", kMsgBadNumber},
      {kMsgQuit, "1 ", kMsgExtraText},
      {kMsgQuit, " 1", kMsgBadNumber},
      {kMsgPlayCard, "1", kMsgMissingField},
      {kMsgPlayCard, "1 ", kMsgMissingField},
      {kMsgPlayCard, "1  2", kMsgBadNumber},
      {kMsgPlayCard, "1 2 3", kMsgExtraText},
      {kMsgPlayCard, "1\t2", kMsgBadNumber},
      {kMsgLogin, "0 " + fitNick + " pw", kMsgOk},
      {kMsgLogin, "0 " + longNick + " pw", kMsgFieldTooLong},
      {kMsgLogin, "0 nick " + std::string(33, 'p'), kMsgOk},
      {kMsgLogin, "0 nick " + std::string(34, 'p'), kMsgFieldTooLong},
      {kMsgLogin, "0 nick", kMsgMissingField},
      {kMsgLogin, "0 nick ", kMsgMissingField},
      {kMsgLogin, "0 ni\tck pw", kMsgBadText},
      {kMsgLogin, "0 nick pw more", kMsgExtraText},
      {kMsgLogoff, "", kMsgOk},
      {kMsgLogoff, "x", kMsgExtraText},
      {kMsgMessage, "1 6 " + std::string(255, 'c'), kMsgOk},
      {kMsgMessage, "1 6 " + std::string(256, 'c'), kMsgFieldTooLong},
      {kMsg4DGlobalAnswer, "7d5 3 0 YP17", kMsgOk},
      {kMsg4DGlobalAnswer, "7d5 3 0", kMsgMissingField},
      {kMsgNewAccount, "", kMsgMissingField},
      {kMsgNewAccount, "Name Ort 12", kMsgOk},
      {kMsgNewAccount, "Name\x01", kMsgBadText},
      {kMsgNewAccount, std::string(kMsgNewAccountMax, 'x'), kMsgOk},
      {kMsgNewAccount, std::string(kMsgNewAccountMax + 1, 'x'), kMsgFieldTooLong},
      {kMsgSpSto4DNewUser, "5", kMsgMissingField},
      {kMsgSpSto4DNewUser, "5 Name Ort", kMsgOk},
      {13, "1", kMsgUnknownType},
      {0x01000000, "", kMsgUnknownType},
  };
  for (const Case& c : cases) {
    MsgFields f;
    EXPECT_EQ(ParseMsg(Raw(c.typ, c.text), &f), c.want) << c.typ << " \"" << c.text << "\"";
  }
}

TEST(NetCodec, BuildersRefuseWhatDoesNotFit) {
  MessagePacket_t m{};
  const std::string text845(845, 't');
  // 845 characters plus four type bytes and the zero byte make exactly 850.
  EXPECT_EQ(ToMsg(&m, kMsg4DLogin, text845.c_str(), MsgEscape::kYes), 850);
  EXPECT_EQ(ToMsg(&m, kMsg4DLogin, (text845 + "t").c_str(), MsgEscape::kYes), kMsgTooLong);
  // The two numbers and their blanks share the 845 characters with the text, so the same text no
  // longer fits here.
  EXPECT_EQ(ToMsg(&m, kMsgMessage, 1u, uint32_t(kMsgKindChat), text845.c_str(), MsgEscape::kYes), kMsgTooLong);
  // Unescaped fields that the receiver would split or miss.
  EXPECT_EQ(ToMsg(&m, kMsgMessage, 1u, uint32_t(kMsgKindChat), "a b", MsgEscape::kNo), kMsgBadField);
  EXPECT_EQ(ToMsg(&m, kMsgMessage, 1u, uint32_t(kMsgKindChat), "", MsgEscape::kNo), kMsgBadField);
  // The login builder reports an overlong name or password as kMsgBadField, whereas BuildMsg below
  // answers kMsgFieldTooLong for a string over its type's size.
  EXPECT_EQ(BuildLogin(&m, 0, std::string(29, 'n').c_str(), "pw"), kMsgBadField);
  EXPECT_EQ(BuildLogin(&m, 0, "nick", std::string(34, 'p').c_str()), kMsgBadField);
  MsgFields f;
  std::strcpy(f.str[0], std::string(29, 'n').c_str());
  EXPECT_EQ(BuildMsg(&m, kMsgUserGoAuswahl, f), kMsgFieldTooLong);
  EXPECT_EQ(BuildMsg(&m, 13, f), kMsgUnknownType);
  // The new-account text travels unescaped, so there is no "&&&" to stand for an empty one and no
  // "_" to replace a control character. Both are refused, here and in the forwarding builder.
  f.str[0][0] = 0;
  EXPECT_EQ(BuildMsg(&m, kMsgNewAccount, f), kMsgBadField);
  std::strcpy(f.str[0], "Name\rOrt");
  EXPECT_EQ(BuildMsg(&m, kMsgNewAccount, f), kMsgBadField);
  // The new-account text forwarded behind the largest id still fits.
  const std::string account(kMsgNewAccountMax, 'x');
  // The largest id takes eight hex digits and a blank, nine characters of the 845. That leaves 836
  // for the account text, and this line ties kMsgNewAccountMax to that sum: 4 + 9 + 836 + 1 = 850.
  // Raising the limit would let in accounts that cannot be forwarded.
  EXPECT_EQ(BuildSpSto4DNewUser(&m, 0xFFFFFFFFu, account.c_str()), 850);
  EXPECT_EQ(BuildSpSto4DNewUser(&m, 0xFFFFFFFFu, (account + "x").c_str()), kMsgTooLong);
  EXPECT_EQ(BuildSpSto4DNewUser(&m, 1, ""), kMsgBadField);
  EXPECT_EQ(BuildSpSto4DNewUser(&m, 1, "a\nb"), kMsgBadField);
}

TEST(NetCodec, ForwardedLoginKeepsItsFields) {
  // A blank in a field must not shift the password when the login goes on
  // to the account database, and a letter of Windows-1252 reaches it as it is.
  MessagePacket_t in{};
  ASSERT_GT(BuildLogin(&in, 0, "J\xFCrgen", "mein pass"), 0);
  LoginFields login{};
  ASSERT_EQ(ReadLogin(in, &login), kMsgOk);
  MessagePacket_t out{};
  // The fields were unescaped on reading and are escaped again here. Passed on raw, "mein pass"
  // would arrive as the password "mein" followed by extra text.
  ASSERT_GT(BuildSpSto4DLogin(&out, 0x2A, login.nickname, login.password), 0);
  EXPECT_STREQ(out.text, "2a J\xFCrgen mein_pass");
  LoginFields db{};
  ASSERT_EQ(ReadSpSto4DLogin(out, &db), kMsgOk);
  EXPECT_EQ(db.id, 0x2Au);
  EXPECT_STREQ(db.nickname, "J\xFCrgen");
  EXPECT_STREQ(db.password, "mein pass");
  // A handler reads only the type it is given.
  EXPECT_EQ(ReadLogin(out, &db), kMsgUnknownType);
}

TEST(NetCodec, HandlerFields) {
  uint32_t user = 0, flag = 0;
  // The highest bit of the user number is not handed on: 80000003 arrives as 3.
  ASSERT_EQ(ReadAufgabe(Raw(kMsgAufgabe, "80000003 1"), &user, &flag), kMsgOk);
  EXPECT_EQ(user, 3u);
  EXPECT_EQ(flag, 1u);
  ChatFields chat{};
  ASSERT_EQ(ReadClientMessage(Raw(kMsgMessage, "2 6 Guten_Tag"), &chat), kMsgOk);
  EXPECT_EQ(chat.kind, 6u);
  EXPECT_STREQ(chat.text, "Guten Tag");
  EXPECT_TRUE(ClientMessageCarriesText(6));
  EXPECT_FALSE(ClientMessageCarriesText(4));
  char pw[kMsgPasswordSize];
  EXPECT_EQ(Read4DLogin(Raw(kMsg4DLogin, "Club7"), pw, sizeof pw), kMsgOk);
  EXPECT_STREQ(pw, "Club7");
  // The reader is given the size of the caller's buffer and refuses a password of 34 characters
  // instead of cutting it.
  EXPECT_EQ(Read4DLogin(Raw(kMsg4DLogin, std::string(34, 'p')), pw, sizeof pw), kMsgFieldTooLong);
  DbAnswerFields ans{};
  ASSERT_EQ(Read4DGlobalAnswer(Raw(kMsg4DGlobalAnswer, "7d5 3 0 YP17"), &ans), kMsgOk);
  // The first number is the kind of answer and the second the connection it is meant for; both are
  // hex, so 7d5 is 2005.
  EXPECT_EQ(ans.kind, k4DAnswerLogin);
  EXPECT_EQ(ans.connId, 3u);
  char account[kMsgNewAccountMax + 1];
  ASSERT_EQ(ReadNewAccount(Raw(kMsgNewAccount, "Name Ort 12"), account, sizeof account), kMsgOk);
  MessagePacket_t fwd{};
  ASSERT_GT(BuildSpSto4DNewUser(&fwd, 9, account), 0);
  EXPECT_STREQ(fwd.text, "9 Name Ort 12");
}

// The first character selects the code: Y gives 3, N 6, W 5 and everything else, the empty answer
// included, 4. The flag is set when the second character is P, and the number begins at the third.
// Unlike the numbers in message fields it is decimal and may be negative. Text without digits
// counts as 0 without an error, while a value beyond 32 bits gives 0 and kMsgBadNumber, with code
// and flag still set.
TEST(NetCodec, DatabaseAnswers) {
  struct Case {
    const char* text;
    int32_t code;
    bool flag;
    int32_t number;
    MsgError err;
  };
  const Case cases[] = {
      {"YP17", 3, true, 17, kMsgOk},
      {"Y", 3, false, 0, kMsgOk},      // no third character: no number
      {"YP", 3, true, 0, kMsgOk},
      {"Y-17", 3, false, 17, kMsgOk},  // the number starts at the third character
      {"Yx-17", 3, false, -17, kMsgOk},
      {"YPabc", 3, true, 0, kMsgOk},
      {"YP2147483647", 3, true, 2147483647, kMsgOk},
      {"YP2147483648", 3, true, 0, kMsgBadNumber},
      {"YP99999999999999999999", 3, true, 0, kMsgBadNumber},
      {"NP17", 6, true, 0, kMsgOk},
      {"W", 5, false, 0, kMsgOk},
      {"", 4, false, 0, kMsgOk},
      {"?", 4, false, 0, kMsgOk},
  };
  for (const Case& c : cases) {
    // Starts from values that no case expects, so an output left unwritten is noticed.
    int32_t code = -1, number = -1;
    bool flag = false;
    EXPECT_EQ(Interpret4DLoginAnswer(c.text, &code, &flag, &number), c.err) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(flag, c.flag) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
  }
  // Only a capital Y or N is an answer; anything else, a small y included, gives 1000.
  EXPECT_EQ(Interpret4DNewUserAnswer("Y"), 1);
  EXPECT_EQ(Interpret4DNewUserAnswer("N"), 2);
  EXPECT_EQ(Interpret4DNewUserAnswer(""), 1000);
  EXPECT_EQ(Interpret4DNewUserAnswer("y"), 1000);
}

// Messages cut anywhere and joined in any way come out whole and in order.
TEST(NetCodec, GameMessagesToARemoteTable) {
  DealFields d{};
  for (int i = 0; i < 32; ++i) d.cards[i] = static_cast<unsigned char>(i + 1);
  d.dealerWord = 0xA1;
  d.matchDay = 7;
  d.games = 12;
  // The arriving names are listed apart because an underscore comes back as a blank. The last pair
  // fills both fields with 28 characters and differs only in the final one, so a cut or swapped
  // name shows.
  struct Names {
    const char* name1;
    const char* name2;
    const char* arrive1;
    const char* arrive2;
  } names[] = {{"Anna", "Bernd", "Anna", "Bernd"},
               {"", "", "", ""},
               {"Karl Otto", "", "Karl Otto", ""},
               {"J\xfcrgen", "a_b", "J\xfcrgen", "a b"},  // the letter as it is, not "J rgen"
               {"Achtundzwanzig Zeichen lang.", "Achtundzwanzig Zeichen lang!", "Achtundzwanzig Zeichen lang.",
                "Achtundzwanzig Zeichen lang!"}};
  for (const Names& n : names) {
    std::snprintf(d.name1, sizeof d.name1, "%s", n.name1);
    std::snprintf(d.name2, sizeof d.name2, "%s", n.name2);
    MessagePacket_t m;
    ASSERT_GT(BuildDeal(&m, d), 0) << n.name1;
    DealFields back{};
    ASSERT_EQ(ReadDeal(m, &back), kMsgOk) << m.text;
    EXPECT_EQ(std::memcmp(back.cards, d.cards, 32), 0);
    EXPECT_EQ(back.dealerWord, 0xA1);
    EXPECT_EQ(back.matchDay, 7);
    EXPECT_EQ(back.games, 12);
    EXPECT_STREQ(back.name1, n.arrive1);
    EXPECT_STREQ(back.name2, n.arrive2);
  }
  // A card outside the deck is not sent; a received one is refused.
  d.cards[5] = 33;
  MessagePacket_t m;
  EXPECT_EQ(BuildDeal(&m, d), kMsgBadField);
  // 32 cards of two digits each. A case that replaces the last two with "21" therefore has 33 as
  // its last card; one with only 60 digits ends two cards early.
  const std::string cards(64, '0');
  // The two digits after the cards announce the name: "05" promises five characters where "Ann"
  // has three, and "1e" announces 30, over the limit of 28. "10000" needs more than the 16 bits of
  // its field.
  struct Bad {
    std::string text;
    MsgError err;
  } bad[] = {{"a1 7 c " + cards.substr(0, 62) + "21" + "00", kMsgBadField},      // card 33
             {"a1 7 c " + cards.substr(0, 60), kMsgMissingField},               // cards cut
             {"a1 7 c " + cards + "05Ann", kMsgBadField},                      // name longer than the text
             {"a1 7 c " + cards + "1e" + std::string(30, 'x'), kMsgFieldTooLong},  // name over 28
             {"a1 7 c " + cards + "zz", kMsgBadField},
             {"10000 7 c " + cards + "00", kMsgBadField}};
  for (const Bad& b : bad) {
    DealFields out{};
    EXPECT_EQ(ReadDeal(Raw(kMsgToClientNewCards, b.text), &out), b.err) << b.text;
  }
  // The eight result values travel in four numbers, negatives included.
  const int16_t values[8] = {2, -120, 1, 0, 1, -3, 0, 4};
  ASSERT_GT(BuildWinner(&m, values), 0);
  EXPECT_STREQ(m.text, "2ff88 10000 1fffd 4");
  int16_t back[8] = {};
  ASSERT_EQ(ReadWinner(m, back), kMsgOk);
  EXPECT_EQ(std::memcmp(back, values, sizeof values), 0);
}

// The reader has to count four type bytes before it looks for the closing zero byte. The first and
// last messages would be cut too early if it searched for a zero from the start.
TEST(NetStream, ReassemblesAtEveryBoundary) {
  MessagePacket_t a{}, b{}, c{};
  ToMsg(&a, 500);                                   // zero bytes inside the type
  ToMsg(&b, kMsgMessage, 1u, uint32_t(kMsgKindChat), "Hallo Welt", MsgEscape::kYes);
  ToMsg(&c, 0x00000100, 0u);                        // a zero byte as the last type byte
  std::vector<uint8_t> stream;
  for (const MessagePacket_t* m : {&a, &b, &c}) {
    std::vector<uint8_t> bytes = Bytes(*m);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  const std::vector<std::vector<uint8_t>> want = {Bytes(a), Bytes(b), Bytes(c)};
  // Splits the stream into three pieces at every pair of positions. Both ends are included, so
  // empty pieces occur as well and must change nothing. Each pair gets a new reader, so no state
  // carries over.
  for (size_t i = 0; i <= stream.size(); ++i) {
    for (size_t j = i; j <= stream.size(); ++j) {
      MessageStreamReader reader;
      std::vector<std::vector<uint8_t>> got;
      auto deliver = [&](const MessagePacket_t& m, int32_t n) { got.emplace_back(MsgBytes(m), MsgBytes(m) + n); };
      ASSERT_EQ(reader.Feed(stream.data(), i, deliver), kMsgOk);
      ASSERT_EQ(reader.Feed(stream.data() + i, j - i, deliver), kMsgOk);
      ASSERT_EQ(reader.Feed(stream.data() + j, stream.size() - j, deliver), kMsgOk);
      ASSERT_EQ(got, want) << "cut at " << i << " and " << j;
      // Finish succeeds only when no partial message is waiting.
      EXPECT_EQ(reader.Finish(), kMsgOk);
    }
  }
}

TEST(NetStream, OversizedAndCutMessagesBreakTheStream) {
  auto ignore = [](const MessagePacket_t&, int32_t) {};
  // The largest message passes; one byte more without a zero breaks the stream.
  std::vector<uint8_t> max = {0, 0, 0, 12};
  max.insert(max.end(), 845, 'x');
  max.push_back(0);
  MessageStreamReader ok;
  int delivered = 0;
  EXPECT_EQ(ok.Feed(max.data(), max.size(), [&](const MessagePacket_t&, int32_t n) {
    EXPECT_EQ(n, 850);
    ++delivered;
  }), kMsgOk);
  EXPECT_EQ(delivered, 1);

  // Four type bytes and 846 letters are already 850 bytes, with no zero byte among them.
  std::vector<uint8_t> over = {0, 0, 0, 12};
  over.insert(over.end(), 846, 'x');
  MessageStreamReader reader;
  // At 849 bytes the message can still be valid, because the next byte could be its zero. The
  // error therefore comes with the 850th byte and not earlier.
  EXPECT_EQ(reader.Feed(over.data(), over.size() - 1, ignore), kMsgOk);
  EXPECT_EQ(reader.Pending(), 849u);
  EXPECT_EQ(reader.Feed(over.data() + over.size() - 1, 1, ignore), kMsgTooLong);
  EXPECT_TRUE(reader.Broken());
  const uint8_t quit[] = {0, 0, 0, 2, '1', 0};
  // A broken stream stays broken: once the end of a message is lost, the start of the next one
  // cannot be found, so even a complete message is refused.
  EXPECT_EQ(reader.Feed(quit, sizeof quit, ignore), kMsgStreamBroken);

  // A flood without a zero byte is refused without being kept.
  std::vector<uint8_t> flood(1 << 20, 'f');
  MessageStreamReader flooded;
  EXPECT_EQ(flooded.Feed(flood.data(), flood.size(), ignore), kMsgTooLong);
  EXPECT_EQ(flooded.Pending(), 0u);

  // A stream that ends inside a message, in the type or in the text.
  for (size_t cut : {1u, 3u, 4u, 5u}) {
    MessageStreamReader r;
    EXPECT_EQ(r.Feed(quit, cut, ignore), kMsgOk);
    EXPECT_EQ(r.Finish(), kMsgTruncated) << cut;
  }
}

TEST(NetMessageList, NodesCheckTheirBytes) {
  MsgError err = kMsgOk;
  const uint8_t quit[] = {0, 0, 0, 2, '1', 'f', 0};
  MessageStorageNode* node = NewMessageNode(7, nullptr, 0, 3, quit, sizeof quit, &err);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->msgTyp, 2u);
  // The text length leaves out the zero byte: seven bytes less four for the type and one for the
  // end.
  EXPECT_EQ(node->textLen, 2);
  EXPECT_STREQ(node->text, "1f");
  EXPECT_EQ(node->connId, 7u);
  FreeMessageNode(node);
  // On failure there is no node to free, only the reason in err. Four bytes are a type without
  // text, and the next call has a text without its zero byte.
  EXPECT_EQ(NewMessageNode(7, nullptr, 0, 3, quit, 4, &err), nullptr);
  EXPECT_EQ(err, kMsgTruncated);
  EXPECT_EQ(NewMessageNode(7, nullptr, 0, 3, quit, sizeof quit - 1, &err), nullptr);
  EXPECT_EQ(err, kMsgTruncated);
  MessageStorageNode* event = NewEventNode(7, nullptr, 0, 8);
  ASSERT_NE(event, nullptr);
  // An event node has an empty text rather than a null pointer, so it can be read like a message.
  EXPECT_STREQ(event->text, "");
  FreeMessageNode(event);
}

// Two network threads push while the window thread takes batches: nothing is
// lost and each sender's messages come out in the order they were pushed.
TEST(NetMessageList, BatchesKeepArrivalOrder) {
  NMLIFO list;
  constexpr uint32_t kPerThread = 20000;
  // Counts the producers still at work. Each one lowers it after its last push, so zero means that
  // everything is in the list.
  std::atomic<int> running{2};
  auto produce = [&](uint32_t conn) {
    for (uint32_t i = 0; i < kPerThread; ++i) {
      // The sequence number travels in extra and the sender in connId, which is all the consumer
      // needs to check the order.
      MessageStorageNode* node = NewEventNode(conn, nullptr, i, 3);
      ASSERT_NE(node, nullptr);
      list.Enqueue(node);
    }
    --running;
  };
  std::thread t1(produce, 1), t2(produce, 2);
  // The next expected number for each sender, indexed by connection 1 or 2; entry 0 is not used.
  // These and the flag need no lock because drain runs on this thread alone.
  uint32_t next[3] = {0, 0, 0};
  bool ordered = true;
  auto drain = [&] {
    // The list is taken as a whole, newest node first, and must be reversed before use. The batch
    // then belongs to drain, which frees it after the last node has been read.
    MessageStorageNode* batch = ReverseMessageNodes(list.StealList());
    for (MessageStorageNode* n = batch; n; n = n->next) {
      // A gap, a repeat or a swap clears the flag. Only the order within one sender is checked,
      // since the two threads may interleave in any way.
      if (n->extra != next[n->connId]) ordered = false;
      next[n->connId] = n->extra + 1;
    }
    FreeMessageNodes(batch);
  };
  while (running > 0) drain();
  t1.join();
  t2.join();
  // Nodes pushed between the last pass of the loop and the end of the threads are still in the
  // list. Without this pass after both joins the totals below could fall short.
  drain();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(next[1], kPerThread);
  EXPECT_EQ(next[2], kPerThread);
  EXPECT_EQ(list.StealList(), nullptr);
}

}  // namespace
