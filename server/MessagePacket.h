// The network messages: a 32-bit type in network byte order followed by one
// zero-terminated line of text. Building (ToMsg) and reading (FromMsg) the text
// forms, the escape of string fields, the table of message types with their
// forms, and the reassembly of messages from a byte stream.
//
// Everything here treats received bytes as hostile: every length is bounded,
// a malformed or cut message is refused with an MsgError code, and nothing is
// read past the end of a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "server/MessageKinds.h"

// Limits of one message on the wire.
constexpr size_t kMsgHeadSize = 4;     // the type
constexpr size_t kMsgMaxFrame = 850;   // type, text and its zero byte
constexpr size_t kMsgMaxText = kMsgMaxFrame - kMsgHeadSize - 1;  // 845 characters
constexpr size_t kMsgMinFrame = kMsgHeadSize + 1;               // empty text

// Capacities (with the zero byte) of the string fields the receiver keeps.
constexpr size_t kMsgNicknameSize = 29;
constexpr size_t kMsgPasswordSize = 34;
constexpr size_t kMsgChatSize = 256;      // text of a type 10 message
constexpr size_t kMsgAnswerSize = 256;    // answer text of the account database
// A new-account text (type 12) is forwarded behind the sender's id and a
// blank (type 2501); it may not be longer than what still fits then.
constexpr size_t kMsgNewAccountMax = kMsgMaxText - 9;

// Results of building, reading and reassembling messages.
enum MsgError : int32_t {
  kMsgOk = 0,
  kMsgTruncated = -1,      // fewer than 5 bytes, or the text has no zero byte
  kMsgTooLong = -2,        // more than 850 bytes, or a text that does not fit
  kMsgTrailingBytes = -3,  // bytes after the text's zero byte
  kMsgUnknownType = -4,    // a type that is not in the table
  kMsgBadNumber = -5,      // a number field that is not 1..8 hexadecimal digits
  kMsgMissingField = -6,   // the text ends before all fields are read
  kMsgFieldTooLong = -7,   // a string field longer than its receiver's field
  kMsgExtraText = -8,      // text after the last field
  kMsgBadText = -9,        // a control character in a field or text
  kMsgBadField = -10,      // a field the sender cannot put into its form
  kMsgStreamBroken = -11,  // the stream had an error before; it cannot resynchronise
};

// Message types.
enum : uint32_t {
  // client to server
  kMsgAufgabe = 1,
  kMsgQuit = 2,
  kMsgSayRzw = 3,
  kMsgLogin = 4,
  kMsgLogoff = 5,
  kMsgPlayGameArt = 6,
  kMsgPlayCard = 7,
  kMsgStichWeglegen = 8,
  kMsgNewCards = 9,
  kMsgMessage = 10,
  kMsgGetTabelle = 11,
  kMsgNewAccount = 12,
  // server to client
  kMsgToClientNewCards = 500,
  kMsgToClientAufgabe = 501,
  kMsgToClientQuit = 502,
  kMsgToClientWinnerIs = 503,
  kMsgToClientPaarEnd = 504,
  kMsgToClientNewPayer = 505,
  kMsgToClientSayRzw = 506,
  kMsgToClientSpielartFromSimu = 507,
  kMsgToClientPlayCard = 508,
  kMsgToClientMsg = 509,
  kMsgToClientCanPlayCard = 510,
  kMsgLoginAnswer = 511,
  kMsgToClient512 = 512,
  kMsgNewUserAnswer = 513,
  kMsgTableMUser = 514,
  kMsgUserGoAuswahl = 515,
  kMsgUserGoTable = 516,
  kMsgDisconMUser = 517,
  kMsgLoginAfterDiscForPlay = 518,
  // account database server and game server
  kMsg4DLogin = 2000,
  kMsg4DLogoff = 2001,
  kMsg4DGlobalAnswer = 2002,
  kMsgSpSto4DLogin = 2500,
  kMsgSpSto4DNewUser = 2501,
};

// Answer kinds of type 2002.
constexpr uint32_t k4DAnswerLogin = 2005;
constexpr uint32_t k4DAnswerNewUser = 2006;

// One message as it travels: the type (most significant byte first) and the
// zero-terminated text. The length of a message is 4 + text length + 1.
#pragma pack(push, 1)
struct MessagePacket_t {
  uint8_t typ[kMsgHeadSize];
  char text[kMsgMaxText + 1];
};
#pragma pack(pop)
static_assert(sizeof(MessagePacket_t) == kMsgMaxFrame, "a message is at most 850 bytes");

void SetMsgTyp(MessagePacket_t* msg, uint32_t typ);
uint32_t GetMsgTyp(const MessagePacket_t& msg);
// The length of a built message: 4 + text length + 1.
int32_t MsgLength(const MessagePacket_t& msg);

// Escape of string fields. `WandelBlankToUnderline` turns an empty string into
// "&&&" and every blank and every byte below 32 taken as signed (control
// characters, bytes 128..255) into "_"; `size` is the room of `s` (at least 4
// for the empty string). `WandelUnderlineToBlank` reverses: "&&&" becomes
// empty, every "_" a blank.
void SetSpecialEmpty(char* s);
bool GetSpecialEmpty(const char* s);
void WandelBlankToUnderline(char* s, size_t size);
void WandelUnderlineToBlank(char* s);

// Whether string fields are escaped when the message is built.
// kNames escapes like kYes but keeps the bytes 128..255 (the letters of
// Windows-1252 such as "ä"), which every receiver reads as they stand: the
// logins (types 4 and 2500), the lobby's nicknames (515, 516) and the deal's
// names (500) carry them, so a nickname reaches the account database and the
// other tables as it was typed.
enum class MsgEscape : uint8_t { kNo, kYes, kNames };
// The escape of kNames: an empty string becomes "&&&", every blank, control
// character and byte 127 becomes "_".
void WandelBlankToUnderlineKeepLetters(char* s, size_t size);

// Building a message: each form writes the type and the text and returns the
// message length, or kMsgTooLong when the text would not fit, or kMsgBadField
// when a string field could not be read back as one field (an unescaped field
// that is empty or holds a blank or control character). Numbers are written
// in lower-case hexadecimal without prefix; negative values are passed as
// their 32-bit two's complement.
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, uint32_t c);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, const char* s, MsgEscape esc);
// A number, a blank and the string as it stands (it may hold blanks).
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, MsgEscape esc);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, const char* t, MsgEscape esc);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, const char* t, const char* u,
              MsgEscape esc);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, const char* s, const char* t, MsgEscape esc);
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, const char* s, MsgEscape esc);

// Reading a received message's text: every field must be present and in its
// form (numbers 1..8 hexadecimal digits, fields separated by one blank, no
// text after the last field); strings must fit their field (`size` with the
// zero byte) and are unescaped. On an error the outputs are undefined.
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, char* s, size_t sSize);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c, char* s, size_t sSize);
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, char* s, size_t sSize, char* t, size_t tSize);
MsgError FromMsg(const MessagePacket_t& msg, char* s, size_t sSize, char* t, size_t tSize);
MsgError FromMsg(const MessagePacket_t& msg, char* s, size_t sSize);
// A number, a blank and the rest of the text as it stands (type 2501).
MsgError FromMsgNumberAndRest(const MessagePacket_t& msg, uint32_t* a, char* rest, size_t restSize);
// A free text as it stands (type 12): at most `size` - 1 characters, no
// control characters.
MsgError FromMsgText(const MessagePacket_t& msg, char* s, size_t size);

// The forms of the message types.
enum class MsgForm : uint8_t {
  kEmpty,        // no text
  kN,            // "%lx"
  kNN,           // "%lx %lx"
  kNNN,          // "%lx %lx %lx"
  kNNNN,         // "%lx %lx %lx %lx"
  kNNS,          // "%lx %lx %s"
  kNNNS,         // "%lx %lx %lx %s"
  kNSS,          // "%lx %s %s"
  kS,            // "%s"
  kNRest,        // a number, a blank and a text that may hold blanks
  kText,         // a free text
};

struct MsgTypeInfo {
  uint32_t typ;
  const char* name;
  MsgForm form;
  MsgEscape escape;      // how the sender builds its string fields
  uint16_t strSize[2];   // room of the string fields with the zero byte
};

// The entry of a message type, or null for a type that is not in the table.
const MsgTypeInfo* FindMsgType(uint32_t typ);
// All entries, `count` set to their number.
const MsgTypeInfo* MsgTypeTable(size_t* count);

// The fields of any message, by the form of its type: numbers first, then
// strings (a free text in str[0]).
struct MsgFields {
  uint32_t num[4] = {};
  char str[2][kMsgMaxText + 1] = {};
};
// Builds a message of a type in the table from its fields.
int32_t BuildMsg(MessagePacket_t* msg, uint32_t typ, const MsgFields& fields);
// Reads a received message by the form of its type; kMsgUnknownType for a
// type that is not in the table.
MsgError ParseMsg(const MessagePacket_t& msg, MsgFields* fields);

// Bytes of a built message (its length, as MsgLength) and reading one message
// from exactly `len` received bytes: at least 5, at most 850, the text ending
// with the last byte.
const uint8_t* MsgBytes(const MessagePacket_t& msg);
MsgError MsgFromBytes(const void* data, size_t len, MessagePacket_t* msg);

// The fields a handler uses.
struct LoginFields {  // type 4 and, with the sender's id, type 2500
  uint32_t id;
  char nickname[kMsgNicknameSize];
  char password[kMsgPasswordSize];
};
MsgError ReadLogin(const MessagePacket_t& msg, LoginFields* out);
int32_t BuildLogin(MessagePacket_t* msg, uint32_t id, const char* nickname, const char* password);
// The login forwarded to the account database: the client's connection id,
// nickname and password, escaped so that a blank cannot shift the fields.
int32_t BuildSpSto4DLogin(MessagePacket_t* msg, uint32_t connId, const char* nickname, const char* password);
MsgError ReadSpSto4DLogin(const MessagePacket_t& msg, LoginFields* out);

// Type 1: the user without its top bit.
MsgError ReadAufgabe(const MessagePacket_t& msg, uint32_t* user, uint32_t* flag);

struct ChatFields {  // type 10
  uint32_t user;
  uint32_t kind;
  char text[kMsgChatSize];
};
MsgError ReadClientMessage(const MessagePacket_t& msg, ChatFields* out);
// The message kinds whose data is the text (1, 2, 3, 5, 6); for the others
// the handler passes a 32-bit zero.
bool ClientMessageCarriesText(uint32_t kind);

// Type 2000: the database password.
MsgError Read4DLogin(const MessagePacket_t& msg, char* password, size_t size);

struct DbAnswerFields {  // type 2002
  uint32_t kind;
  uint32_t connId;
  uint32_t value;
  char text[kMsgAnswerSize];
};
MsgError Read4DGlobalAnswer(const MessagePacket_t& msg, DbAnswerFields* out);
// The login answer (kind 2005): "Y" 3, "N" 6, "W" 5, anything else 4; the
// second character "P" sets the flag; with code 3 the text from its third
// character is a decimal number (0 when there is none). kMsgBadNumber when
// the number does not fit 32 bits.
MsgError Interpret4DLoginAnswer(const char* text, int32_t* code, bool* flag, int32_t* number);
// The new-account answer (kind 2006): "Y" 1, "N" 2, anything else 1000.
int32_t Interpret4DNewUserAnswer(const char* text);

// The server's game messages to a remote table (types 500-510). A deal
// (500) is "%lx %lx %lx %s": the dealer word, the match day, the games
// played, and one field of the 32 cards (64 hexadecimal digits), the length
// of the first name (2 hexadecimal digits) and both names, escaped as names
// (letters of Windows-1252 travel as they are). A result
// (503) carries its eight 16-bit values in four numbers, two in each (the
// first in the high half).
constexpr size_t kMsgDealTextSize = 64 + 2 + 2 * (kMsgNicknameSize - 1) + 1;
struct DealFields {
  unsigned char cards[32];
  int16_t dealerWord;
  int16_t matchDay;
  int16_t games;
  char name1[kMsgNicknameSize];
  char name2[kMsgNicknameSize];
};
// kMsgBadField for a card outside 0..32 or a name that does not fit.
int32_t BuildDeal(MessagePacket_t* msg, const DealFields& deal);
MsgError ReadDeal(const MessagePacket_t& msg, DealFields* out);
int32_t BuildWinner(MessagePacket_t* msg, const int16_t values[8]);
MsgError ReadWinner(const MessagePacket_t& msg, int16_t values[8]);

// Type 12 and its forwarding as type 2501.
MsgError ReadNewAccount(const MessagePacket_t& msg, char* text, size_t size);
int32_t BuildSpSto4DNewUser(MessagePacket_t* msg, uint32_t connId, const char* text);

// Reassembles messages from the bytes of one stream connection, which may cut
// a message anywhere or deliver several at once. A message ends at the first
// zero byte after its 4-byte type; more than 850 bytes without one is an
// error. After an error the stream cannot be resynchronised: every later call
// answers kMsgStreamBroken and the connection should be closed.
class MessageStreamReader {
 public:
  using Deliver = std::function<void(const MessagePacket_t& msg, int32_t len)>;
  // Feeds received bytes; every complete message is handed to `deliver` in
  // order. Returns kMsgOk, or the error that broke the stream (messages
  // before the error were delivered).
  MsgError Feed(const void* data, size_t len, const Deliver& deliver);
  // Bytes of an unfinished message.
  size_t Pending() const { return fill_; }
  bool Broken() const { return broken_; }
  // Error for a stream that ended: kMsgTruncated when a message was cut.
  MsgError Finish() const { return broken_ ? kMsgStreamBroken : (fill_ ? kMsgTruncated : kMsgOk); }

 private:
  MessagePacket_t frame_{};
  size_t fill_ = 0;
  bool broken_ = false;
};
